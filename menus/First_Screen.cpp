/*
 * Runs a timed splash: init builds the bar, title and hidden percentage, and Enter_Effect starts
 * two timers. progress_done adds one step per tick unless waitsForConsent holds it, while AdLoad
 * checks for a loaded interstitial and, once there is one, schedules the bar again at the fast
 * interval. The last step calls finish, which stops both timers, reports whether the ad was ready
 * and fades to the main screen. stepInterval_ links pace and holding: each held step counts as one
 * interval of waiting.
 */
#include "menus/First_Screen.h"

#include <cstdio>
#include <optional>

#include "bridge/BridgeClass.h"
#include "bridge/Connectivity.h"
#include "bridge/Vexilo.h"
#include "core/Globals.h"
#include "core/LabelHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "menus/LoadingLayout.h"
#include "menus/MainScreen.h"
#include "menus/MenuEffects.h"
#include "core/activity/TouchListening.h"
#include "core/activity/SceneWrapper.h"

namespace {

constexpr double kEnterDelay = 2.0;
constexpr double kSlowStep = 0.6;
constexpr double kFastStep = 0.05;
constexpr double kAdCheckInterval = 1.0;
// Step 100 stays on screen for one interval before step 101 ends the splash. Without holds, 101
// steps take about 60.6 s at the slow pace and 5.05 s at the fast one.
constexpr int kLastStep = 101;
constexpr double kFadeSeconds = 1.0;

constexpr engine::Vec2 kTitlePosition{392, 979};
constexpr int kTitleZ = 3;
constexpr float kTitlePulseScale = 0.95f;
constexpr double kTitlePulseSeconds = 0.5;

constexpr engine::Vec2 kPercentagePosition{384, 225};
constexpr float kPercentageFontSize = 50;
constexpr engine::Color3B kMagenta{255, 0, 255};
constexpr float kOutlineWidth = 1;

// Held steps add up in steps of 0.6 or 0.05; a sum of them may fall short of a round limit by rounding.
constexpr double kHoldEpsilon = 1e-6;

// Shared by all splashes and read at each held step, so a new limit also applies to one already
// running.
double consentHoldSeconds = First_Screen::kDefaultConsentHoldSeconds;

}  // namespace

void First_Screen::setConsentHoldLimit(double seconds) { consentHoldSeconds = seconds; }
double First_Screen::consentHoldLimit() { return consentHoldSeconds; }

engine::ScenePtr First_Screen::createScene() { return sceneWith<First_Screen>(); }

bool First_Screen::init() {
    if (!engine::Layer::init()) return false;
    setName("First_Screen");
    engine::audio().stopAllEffects();

    const LoadingLayout layout = buildLoadingLayout(this);
    bar_ = layout.bar;

    engine::SpritePtr title = engine::Sprite::create("MainScreen_Title.png");
    title->setPosition(kTitlePosition);
    title->setScale(0);
    addChild(title, kTitleZ);
    growAndPulse(title.get(), kTitlePulseScale, kTitlePulseSeconds);

    engine::LabelPtr percentage = createLabel(this, "0%", "arial.ttf", kPercentagePosition.x,
                                              kPercentagePosition.y, kPercentageFontSize, kMagenta,
                                              engine::kInvalidTag);
    percentage->enableOutline(engine::Color3B::white(), kOutlineWidth);
    // Stays hidden until the first step that is not held, so the child does not watch a stuck 0%.
    percentage->setVisible(false);
    percentage_ = percentage.get();

    scheduleOnce("Enter_Effect", kEnterDelay, [this](float) { Enter_Effect(); });

    // Touches are only read, never acted on: nothing on the splash reacts to a finger.
    touches_ = engine::MultiTouchListener::create();
    auto readFirstTouch = [this](const std::vector<engine::Touch*>& touches) {
        if (!touches.empty()) lastTouchPoint_ = touchInNode(*this, *touches.front());
    };
    touches_->onTouchesBegan = readFirstTouch;
    touches_->onTouchesMoved = readFirstTouch;
    touches_->onTouchesEnded = readFirstTouch;
    touches_->onTouchesCancelled = readFirstTouch;
    engine::EventDispatcher::instance().addListener(touches_, this);

    setPositionY(HeightAdjust);
    return true;
}

void First_Screen::Enter_Effect() {
    scheduleBarStep(kSlowStep);
    schedule("AdLoad", kAdCheckInterval, [this](float dt) { AdLoad(dt); });
}

void First_Screen::scheduleBarStep(double interval) {
    // Remembered for waitsForConsent, which adds this interval for a held step.
    stepInterval_ = interval;
    schedule("progress_done", interval, [this](float dt) { progress_done(dt); });
}

bool First_Screen::waitsForConsent() {
    if (BridgeClass::Get_Consent()) return false;
    const std::optional<bool> connected = bridge::isConnectedToInternet();
    // No connectivity class on the host: the query was not made, go on as if offline.
    if (!connected) return false;
    engine::log("is connected: %d", *connected ? 1 : 0);
    if (!*connected) return false;
    // Held time counts from the first held step and is never given back, so the
    // limit bounds the whole splash, however the holds are spread.
    if (heldBefore_) heldSeconds_ += stepInterval_;
    heldBefore_ = true;
    return heldSeconds_ + kHoldEpsilon < consentHoldLimit();
}

void First_Screen::progress_done(float) {
    if (waitsForConsent()) return;

    percentage_->setVisible(true);
    ++stepCounter_;
    bar_->setPercentage(static_cast<float>(stepCounter_));
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", stepCounter_);
    percentage_->setString(text);

    if (stepCounter_ >= kLastStep) finish();
}

void First_Screen::AdLoad(float) {
    if (!Vexilo::isInterstitalADLoaded()) return;
    adReady_ = true;
    unschedule("AdLoad");
    // The step count carries on from where it was: if the ad arrives at step 20, the other 81
    // steps take about 4 s instead of 48.6 s.
    scheduleBarStep(kFastStep);
}

void First_Screen::finish() {
    // Both timers must stop before the fade, or a further step during it would call finish again.
    // AdLoad may already have removed its own.
    unschedule("progress_done");
    unschedule("AdLoad");
    percentage_->setVisible(false);
    BridgeClass::AppOpenMethod();
    // The event name depends on adReady_ alone, not on a measured time.
    Vexilo::setFirebaseEvent(adReady_ ? "Below60" : "Above60");
    MainScreen_Scene();
}

void First_Screen::MainScreen_Scene() {
    engine::Director::instance().replaceSceneWithFade(kFadeSeconds, MainScreen::createScene());
}
