/*
 * Runs a timed pause between levels. The bar's own action is the clock: when the fill ends, its
 * last step shows the ad, advances the level counter and routes onwards, so no touch is needed to
 * continue.
 */
#include "menus/Loading_Screen.h"

#include "bridge/BridgeClass.h"
#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/services/Log.h"
#include "engine/widgets/ProgressActions.h"
#include "menus/AdPlacement.h"
#include "menus/LoadingLayout.h"
#include "core/activity/SceneWrapper.h"

namespace act = engine::actions;

namespace {
constexpr double kFillSeconds = 6.0;
constexpr double kBackKeyQuietSeconds = 1.0;
}  // namespace

engine::ScenePtr Loading_Screen::createScene() { return sceneWith<Loading_Screen>(); }

bool Loading_Screen::init() {
    if (!MenuLayer::init()) return false;
    setName("Loading_Screen");
    showBoxInsteadOfBanner();

    listenForInput(false);
    // The key listener exists only after listenForInput, so it is switched off here and back on by
    // the timer 1 s later.
    backKey()->setEnabled(false);
    scheduleOnce("EnableBackKey", kBackKeyQuietSeconds, [this](float) { backKey()->setEnabled(true); });
    engine::EventDispatcher::instance().setEnabled(true);

    const LoadingLayout layout = buildLoadingLayout(this);
    layout.bar->runAction(
        act::sequence({act::progressFromTo(kFillSeconds, 0, 100), act::callFunc([this] { startNextLevel(); })}));

    raiseByHeightAdjust();
    return true;
}

bool Loading_Screen::onTouchBegan(engine::Touch& touch) {
    trackTouch(touch);
    return true;
}

void Loading_Screen::startNextLevel() {
    BridgeClass::Show_Admob_FullAd();
    // The counter moves before routing, so coming from level 3 the router receives 4.
    ++WhichLevel;
    engine::logDebug("WhichLevel==%d", WhichLevel);
    RedirectView(WhichLevel);
}
