/*
 * Builds a dimmed popup with three buttons and turns a tap into one delayed action. init places
 * the pieces and leaves listening for a later tick; onTouchBegan then finds the button that was
 * hit, whose handler pulses it and gives the real work to afterChoice. That work waits as an
 * action on the dim layer, the node registered as busy, which holds off further taps. The answers
 * and onExit share adsRestored_, so the ads are switched back once.
 */
#include "menus/ExitPopup.h"

#include <utility>

#include "bridge/BridgeClass.h"
#include "core/EffectHelpers.h"
#include "core/Globals.h"
#include "core/LevelRouter.h"
#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"
#include "menus/AdPlacement.h"
#include "core/activity/TouchListening.h"
#include "core/activity/SceneWrapper.h"

namespace act = engine::actions;

namespace {
constexpr std::uint8_t kDimOpacity = 150;
constexpr float kDimScaleY = 4.25f;
// Above every part of the activity below, wherever the popup sits in the graph.
constexpr float kGlobalZ = 10;
constexpr int kPieceZ = 1;
constexpr double kChoiceDelaySeconds = 0.4;
}  // namespace

engine::ScenePtr ExitPopup::createScene() { return sceneWith<ExitPopup>(); }

bool ExitPopup::init() {
    if (!MenuLayer::init()) return false;
    setName("ExitPopup");
    showBoxInsteadOfBanner();

    auto dim = engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimOpacity});
    dim->setScaleY(kDimScaleY);
    dim->setGlobalZOrder(kGlobalZ);
    addChild(dim);
    dim_ = dim.get();
    setBusyNode(dim_);

    // Each slot is a reference to a member pointer, so the loop below fills board_ and the button
    // members directly.
    const struct {
        engine::Sprite*& slot;
        const char* image;
        engine::Vec2 position;
    } pieces[] = {
        {board_, "Exit_Popup.png", {384, 517}},
        {yesButton_, "Exit_Yes.png", {600, 367}},
        {noButton_, "Exit_No.png", {384, 367}},
        {moreButton_, "Exit_More.png", {165, 367}},
    };
    for (const auto& piece : pieces) {
        piece.slot = createSprite(this, piece.image, piece.position, kPieceZ).get();
        piece.slot->setGlobalZOrder(kGlobalZ);
    }
    yesButton_->setName("yes");
    noButton_->setName("no");
    moreButton_->setName("more");

    scheduleOnce("setTouchRegister", 0, [this](float) { setTouchRegister(); });
    return true;
}

void ExitPopup::setTouchRegister() { listenForInput(true); }

void ExitPopup::onExit() {
    // An activity that replaces itself on a timer takes the popup with it; the next
    // scene must not inherit the rectangle ad and a hidden banner.
    if (!adsRestored_) {
        adsRestored_ = true;
        showTopBannerInsteadOfBox();
    }
    MenuLayer::onExit();
}

bool ExitPopup::onTouchBegan(engine::Touch& touch) {
    trackTouch(touch);
    if (inputLocked()) return true;
    const std::pair<engine::Sprite*, void (ExitPopup::*)()> buttons[] = {
        {noButton_, &ExitPopup::answerNo},
        {yesButton_, &ExitPopup::answerYes},
        {moreButton_, &ExitPopup::showMoreApps},
    };
    // A button still busy with its pulse is passed over, and the break lets one touch press one
    // button at most.
    for (const auto& [button, press] : buttons) {
        if (button->isBusy() || !touchHits(*button, touch)) continue;
        (this->*press)();
        break;
    }
    return true;
}

void ExitPopup::afterChoice(std::function<void()> then) {
    dim_->runAction(act::sequence({act::delay(kChoiceDelaySeconds), act::callFunc(std::move(then))}));
}

void ExitPopup::answerNo() {
    ScaleInOutEffectOnce(noButton_);
    afterChoice([this] {
        // Set before the removal, since leaving the tree runs onExit, which would otherwise switch
        // the ads a second time.
        adsRestored_ = true;
        showTopBannerInsteadOfBox();
        // The parent holds the last reference; keep this alive until the call returns.
        const engine::NodePtr self = shared_from_this();
        removeFromParent();
    });
}

void ExitPopup::answerYes() {
    ScaleInOutEffectOnce(yesButton_);
    afterChoice([this] {
        adsRestored_ = true;
        showTopBannerInsteadOfBox();
        WhichLevel = 0;
        RedirectView(0);
    });
}

// Unlike the two answers, this keeps the popup open and leaves adsRestored_ alone, so the ads are
// still put back by a later no, yes or onExit.
void ExitPopup::showMoreApps() {
    ScaleInOutEffectOnce(moreButton_);
    afterChoice([] { BridgeClass::MoreGame(); });
}
