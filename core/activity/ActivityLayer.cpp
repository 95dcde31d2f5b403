/*
 * Runs an activity in which the player drags a copy of a tool's thumbnail onto a target. Set-up
 * adds the panel and hints and registers input; each touch is then stored in layer coordinates,
 * checked against the busy lock and passed to overridable handlers that pick, drag or return the
 * tool. Finishing a tool marks its thumbnail, and a hand-over row can then time the offer of the
 * next one. The busy node and the held tool are the state these paths share: the first decides
 * whether input counts, the second what a move or lift acts on.
 */
#include "core/activity/ActivityLayer.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/LevelTable.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/activity/BusyLock.h"
#include "core/activity/TouchListening.h"
#include "core/activity/TouchLog.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/services/Log.h"

namespace {

constexpr int kSettingPanelZ = 1000;
constexpr const char* kRegisterTouchKey = "registerTouch";
// Wherever a level ends, the shower falls from the same place.
constexpr engine::Vec2 kShowerPoint{384, 650};

}  // namespace

ActivityLayer::ActivityLayer(ActivitySetup setup)
    : setup_(setup), touchSwitch_(this, "EnableTouch"), keySwitch_(this, "EnableBackKey") {}

bool ActivityLayer::init() {
    if (!engine::Layer::init()) return false;

    // The factory gives null when no panel is registered, and the activity then runs without one.
    if (setup_.settingPanel) {
        settingPanel_ = createActivityPanel();
        if (settingPanel_) addChild(settingPanel_, kSettingPanelZ);
    }
    addHintLayers();

    // The BusyLock style listens at once, as its lock can hold early touches back; otherwise
    // listening starts after the set-up's delay.
    if (setup_.style == InputStyle::BusyLock)
        registerTouch();
    else
        scheduleOnce(kRegisterTouchKey, setup_.touchRegistrationDelay, [this](float) { registerTouch(); });

    if (setup_.raiseByHeightAdjust) raiseByHeightAdjust(*this);
    // Added to the current position, not assigned, so the raise made just before is kept.
    if (setup_.ownOffset != engine::Vec2{0, 0}) setPosition(getPosition() + setup_.ownOffset);
    return true;
}

void ActivityLayer::addHintLayers() {
    if (setup_.mainHint) {
        mainHint_ = HintAnimation::create();
        if (mainHint_) addChild(mainHint_, setup_.mainHintZ);
    }
    // Layers that could not be created are left out, so arrowHints_ holds no null and the loops
    // over it need no test.
    for (int index = 0; index < setup_.arrowHintCount; ++index) {
        if (auto hint = HintAnimation::create()) {
            addChild(hint, setup_.arrowHintZ);
            arrowHints_.push_back(std::move(hint));
        }
    }
}

// Starts at the parent, so the result is the nearest enclosing activity and never this one.
ActivityLayer* ActivityLayer::parentActivity() const {
    for (engine::Node* node = getParent(); node; node = node->getParent())
        if (auto* activity = dynamic_cast<ActivityLayer*>(node)) return activity;
    return nullptr;
}

// An activity nested in another may have no panel of its own; the search then climbs to the
// nearest enclosing activity that has one.
ActivityPanel* ActivityLayer::levelPanel() const {
    for (const ActivityLayer* activity = this; activity; activity = activity->parentActivity())
        if (activity->settingPanel()) return activity->settingPanel();
    return nullptr;
}

HintAnimation* ActivityLayer::arrowHint(int index) const {
    if (index < 0 || index >= arrowHintCount()) return nullptr;
    return arrowHints_[static_cast<std::size_t>(index)].get();
}

void ActivityLayer::HideAllArrowHint() {
    for (const auto& hint : arrowHints_) hint->HideArrowHint();
}

void ActivityLayer::hideAllHints() {
    HideAllArrowHint();
    if (mainHint_) mainHint_->HideHint();
}

void ActivityLayer::moveHintLayersInto(engine::Node& holder) {
    // The reference is to the member pointer, which keeps the layer alive between its removal from
    // one parent and its adding to the next.
    const auto move = [&holder](const std::shared_ptr<HintAnimation>& hint) {
        if (!hint || hint->getParent() == &holder) return;
        const int z = hint->getLocalZOrder();
        // Without clean-up: a hint already showing keeps its animation.
        hint->removeFromParentAndCleanup(false);
        holder.addChild(hint, z);
    };
    move(mainHint_);
    for (const auto& hint : arrowHints_) move(hint);
}

// Makes the background the busy node. The start lock is a bare delay whose only effect is to keep
// that sprite running an action, so input stays locked for startLock seconds.
engine::Sprite* ActivityLayer::addBackground(const Placement& background, Seconds startLock) {
    engine::Sprite* sprite = addPlaced(*this, background).get();
    setBusyNode(sprite);
    if (startLock > 0) sprite->runAction(engine::actions::delay(startLock));
    return sprite;
}

// --- input -----------------------------------------------------------------

bool ActivityLayer::isInputBusy() const { return isInputLocked(busyNode_); }

// Start any animation on the busy node after this call, because locking stops what is already
// running there.
void ActivityLayer::Touch_Method(Seconds seconds) { lockInputFor(busyNode_, seconds); }

void ActivityLayer::registerTouch() {
    // Makes a second call harmless, for instance when the scheduled registration fires after a
    // scene has registered by itself.
    if (touchListener_) return;
    listenForKeys();
    listenForTouches();
}

void ActivityLayer::listenForTouches() {
    // Scene-graph priority on the layer: children drawn above it (the panel's menu) ask first.
    touchListener_ = ::listenForTouches(this,
                                      handlersOf(this, &ActivityLayer::handleTouchBegan, &ActivityLayer::handleTouchMoved,
                                                 &ActivityLayer::handleTouchEnded, &ActivityLayer::handleTouchCancelled),
                                      setup_.swallowTouches);
    touchSwitch_.attach(touchListener_);
}

void ActivityLayer::listenForKeys() {
    keyListener_ = listenInertBackKey(this);
    keySwitch_.attach(keyListener_);
}

void ActivityLayer::DisableTouch() { touchSwitch_.disable(); }
void ActivityLayer::EnableTouch() { touchSwitch_.enable(); }
void ActivityLayer::HoldTouchOFF(Seconds seconds) { touchSwitch_.holdOff(seconds); }
void ActivityLayer::DisableBackKey() { keySwitch_.disable(); }
void ActivityLayer::EnableBackKey() { keySwitch_.enable(); }
void ActivityLayer::HoldKeyBackOFF(Seconds seconds) { keySwitch_.holdOff(seconds); }

// Every touch handler calls this before its busy check, so the point follows the finger even while
// the touch is otherwise ignored, and a drag resumes from the right place.
void ActivityLayer::storeTouchPoint(const engine::Touch& touch) {
    // Touches arrive in design units (the shells convert view pixels); the layer is raised by HeightAdjust.
    lastTouchPoint_ = convertToNodeSpace(touch.getLocation());
}


bool ActivityLayer::handleTouchBegan(engine::Touch& touch) {
    storeTouchPoint(touch);
    // While busy no tool is picked; the set-up decides only whether the touch is still claimed.
    if (isInputBusy()) return setup_.claimsWhileBusy();
    return touchBegan(lastTouchPoint_);
}

void ActivityLayer::handleTouchMoved(engine::Touch& touch) {
    storeTouchPoint(touch);
    if (setup_.busyHoldsMoves() && isInputBusy()) return;
    touchMoved(lastTouchPoint_);
}

void ActivityLayer::handleTouchEnded(engine::Touch& touch) {
    storeTouchPoint(touch);
    // The drop waits for the lock here, never inside toolTouchEnd: scenes call that from
    // their own finish paths while they are busy, and the tool must still come back.
    if (!(setup_.busyHoldsEnds() && isInputBusy())) touchEnded(lastTouchPoint_);
    // Logged after the drop, so the held tool is reported as the drop left it.
    if (setup_.logsTouchEnds()) logTouchEnd(heldTool(), lastTouchPoint_);
}

void ActivityLayer::handleTouchCancelled(engine::Touch& touch) {
    storeTouchPoint(touch);
    if (setup_.style == InputStyle::BusyLock) logTouchCancel();
    if (!(setup_.busyHoldsCancels() && isInputBusy())) touchCancelled(lastTouchPoint_);
}

// Claims the touch even when no tool lies under it; a scene that wants such touches to pass on
// must override this.
bool ActivityLayer::touchBegan(engine::Vec2 point) {
    pickToolAt(point);
    return true;
}

// The point goes unused because dragHeldTool reads lastTouchPoint_, which the handler has just
// stored.
void ActivityLayer::touchMoved(engine::Vec2 /*point*/) { dragHeldTool(); }

void ActivityLayer::touchEnded(engine::Vec2 /*point*/) { toolTouchEnd(); }

void ActivityLayer::touchCancelled(engine::Vec2 point) {
    // Only the ListenerSwitch style treats a cancel as a lift and brings the tool back; otherwise
    // the default does nothing.
    if (setup_.style == InputStyle::ListenerSwitch) touchEnded(point);
}

// --- the drag-a-copy tool --------------------------------------------------------

int ActivityLayer::addTool(engine::SpritePtr thumbnail, ToolLook look) {
    return tools_.add(std::move(thumbnail), std::move(look));
}

// The opacity must match exactly, so marking a thumbnail with any other value takes the tool out
// of play without hiding it.
bool ActivityLayer::isToolAvailable(int /*index*/, const engine::Sprite& thumbnail) const {
    return thumbnail.isVisible() && thumbnail.getOpacity() == kAvailableOpacity;
}

void ActivityLayer::onToolPicked(int /*index*/, engine::Sprite& /*copy*/) {}
void ActivityLayer::onToolTapped(int /*index*/) {}
void ActivityLayer::onToolMoved(int /*index*/, engine::Sprite& /*copy*/) {}
void ActivityLayer::onToolReturned(int /*index*/) {}

bool ActivityLayer::pickToolAt(engine::Vec2 point) {
    // Tested in world coordinates, as thumbnails may sit in panels of their own. With a pickedTag
    // set, one that already carries the tag is refused, so each tool can be picked only once.
    const int index = tools_.availableAt(convertToWorldSpace(point), [this](int i, const engine::Sprite& thumbnail) {
        if (setup_.pickedTag && thumbnail.getTag() == *setup_.pickedTag) return false;
        return isToolAvailable(i, thumbnail);
    }, setup_.pickLastFirst);
    if (index < 0) return false;
    TapSound();
    if (mainHint_) {
        mainHint_->stopAllActions();
        mainHint_->HideHint();
    }
    // A button tool ends here: no copy is made and no tag is set, so it can be tapped again.
    if (tools_.look(index).button) {
        onToolTapped(index);
        return true;
    }
    const ToolLook& look = tools_.look(index);
    // Where the copy appears: a fixed pickAt wins; failing that it is the bare touch point for a
    // tool placed from its first move, or else the point copyPointFor derives from the touch.
    const engine::Vec2 start = look.placedFromFirstMove ? point : look.copyPointFor(point);
    engine::Sprite& copy = tools_.pick(index, *this, look.pickAt.value_or(start));
    if (setup_.pickedTag) tools_.thumbnail(index)->setTag(*setup_.pickedTag);
    onToolPicked(index, copy);
    return true;
}

// Moves the copy first and reports afterwards, so a hit test in onToolMoved sees the new position.
void ActivityLayer::dragHeldTool() {
    // Held here as well: the hit test may finish the tool and let go of its copy.
    engine::SpritePtr copy = tools_.isHeld() ? std::static_pointer_cast<engine::Sprite>(heldTool()->shared()) : nullptr;
    if (!copy) return;
    tools_.moveHeldTo(convertToWorldSpace(tools_.look(tools_.heldIndex()).copyPointFor(lastTouchPoint_)));
    onToolMoved(tools_.heldIndex(), *copy);
}

void ActivityLayer::toolTouchEnd() {
    // A tool finished in the middle of a drag is already released, so the lift that follows does
    // nothing.
    if (!tools_.isHeld()) return;
    HideAllArrowHint();
    tools_.stopLoopingSound();
    // Hides the hint before the tap hand is shown again; in the other order the hand would vanish
    // at once.
    if (mainHint_) mainHint_->HideHint();
    const int index = tools_.returnToPanel();
    showTapHandOver(index);
    // Called last, so an override can replace the hint just shown over the returned tool.
    onToolReturned(index);
}

// --- finishing ------------------------------------------------------------------

void ActivityLayer::toolCompleteFeedback(engine::Vec2 target, int burstZ, bool praise) {
    // The burst keeps emitting and removes itself at its end; the last argument selects the
    // current level's burst and its sound.
    AddParticle(this, target, false, true, burstZ, true);
    // The praise is throttled on this layer, so it stays silent while the layer runs any action,
    // and once started it keeps the layer busy for 3 seconds.
    if (praise) AppriciationSound(this);
}

void ActivityLayer::finishHeldTool(engine::Vec2 target, int burstZ, std::uint8_t usedMark) {
    // A second finish of the same tool must not burst and praise again.
    if (!tools_.isHeld()) return;
    // Must come before the release, while the held index is still known, and before the search for
    // the next tool, which skips thumbnails with this opacity. With usedMark 100, a finished tool
    // 0 is passed over and the hand can go to tool 1.
    if (engine::Sprite* thumb = tools_.thumbnail(tools_.heldIndex())) thumb->setOpacity(usedMark);
    toolCompleteFeedback(target, burstZ);
    tools_.release();
    showTapHandAtNextTool(usedMark);
}

void ActivityLayer::showTapHandOver(int toolIndex) {
    showTapHandOver(toolIndex, tools_.look(toolIndex).tapHandOffset, 0);
}

void ActivityLayer::showTapHandOver(int toolIndex, engine::Vec2 offset, Seconds delay) {
    engine::Sprite* thumb = tools_.thumbnail(toolIndex);
    if (!thumb || !mainHint_) return;
    // The thumbnail may sit in a panel of its own: its place is taken through the world.
    const engine::Node* panel = thumb->getParent();
    const engine::Vec2 world = panel ? panel->convertToWorldSpace(thumb->getPosition()) : thumb->getPosition();
    // The offset is added after the conversion, so it is measured in the hint layer's own units,
    // wherever that layer has been moved.
    mainHint_->ShowTapHintHand(mainHint_->convertToNodeSpace(world) + offset, 0, delay);
}

// Takes the lowest index that qualifies. Any opacity other than usedMark counts as unused, even a
// dimmed one; false means no tool is left to point at.
bool ActivityLayer::showTapHandAtNextTool(std::uint8_t usedMark) {
    for (int index = 0; index < tools_.count(); ++index) {
        const engine::Sprite& thumb = *tools_.thumbnail(index);
        // Thumbnails of another phase are hidden or at scale 0: never point at them.
        if (thumb.getOpacity() == usedMark || !thumb.isVisible() || thumb.getScaleX() == 0 || thumb.getScaleY() == 0)
            continue;
        showTapHandOver(index);
        return true;
    }
    return false;
}

// --- phases -----------------------------------------------------------------------

void ActivityLayer::showPhase(PhaseSlots slots) {
    // Everything is hidden first, by scale and not by visibility, so only the listed slots come
    // back and a tool's visible flag keeps its own meaning.
    for (int index = 0; index < tools_.count(); ++index) tools_.thumbnail(index)->setScale(0);
    for (const PhaseSlot& slot : slots) {
        engine::Sprite* thumb = tools_.thumbnail(slot.tool);
        if (!thumb) {
            engine::log("phase panel: no tool %d", slot.tool);
            continue;
        }
        thumb->setScale(1);
        // The slot's opacity also decides whether the tool can be picked, since by default only
        // kAvailableOpacity passes.
        thumb->setOpacity(slot.opacity);
    }
}

// Runs at the start of each step, before the row's own changes, which may therefore overwrite what
// an override sets.
void ActivityLayer::onHandOverStep(const HandOverRow& /*row*/, HandOverStep /*step*/) {}
// Runs as the very last act of a hand-over, after the thumbnails and the tap hand are in place.
void ActivityLayer::onHandOverPhase(int /*phase*/) {}

void ActivityLayer::runHandOver(const HandOverRow& row, engine::Node* runner) {
    if (!runner) {
        engine::log("hand-over of tool %d: no runner", row.tool);
        return;
    }
    namespace act = engine::actions;
    // The lock first: it stops whatever the busy node runs, and the runner may be that node.
    // A row without a lock leaves the busy node alone (a lock still running goes on).
    if (row.lockSeconds > 0) Touch_Method(row.lockSeconds);
    // The row is copied into each callback because they run long after this call returns. The
    // waits add up: with firstWait 1 and secondWait 0.5, step A comes at 1 s and step B at 1.5 s.
    // The callbacks also hold this layer, so the runner must not outlive it.
    std::vector<engine::ActionPtr> steps = {act::delay(row.firstWait),
                                            act::callFunc([this, row] { handOverStep(row, HandOverStep::A); })};
    if (row.hasStepB()) {
        steps.push_back(act::delay(row.secondWait));
        steps.push_back(act::callFunc([this, row] { handOverStep(row, HandOverStep::B); }));
    }
    runner->runAction(act::sequence(std::move(steps)));
    if (row.offerFade) fadeInOffered(row);
}

void ActivityLayer::fadeInOffered(const HandOverRow& row) {
    engine::Sprite* offered = tools_.thumbnail(row.offered);
    if (!offered) return;
    namespace act = engine::actions;
    // Started with the runner's steps, so the fade lands in the tick of the last step.
    const Seconds lastStepAt = row.firstWait + (row.hasStepB() ? row.secondWait : 0);
    // Capped so that the delay below cannot turn negative. With the last step at 1.5 s, a fade of
    // 0.5 starts at 1.0, while one of 2 is cut to 1.5 and starts at once.
    const Seconds fade = std::min(*row.offerFade, lastStepAt);
    offered->runAction(act::sequence({act::delay(lastStepAt - fade), act::fadeTo(fade, kAvailableOpacity)}));
}

void ActivityLayer::handOverStep(const HandOverRow& row, HandOverStep step) {
    onHandOverStep(row, step);
    if (step == HandOverStep::A) {
        // Without a finishedMark the used thumbnail is left exactly as it is.
        if (engine::Sprite* finished = row.finishedMark ? tools_.thumbnail(row.tool) : nullptr) {
            finished->setVisible(true);
            finished->setOpacity(*row.finishedMark);
        }
        engine::Sprite* offered = tools_.thumbnail(row.offered);
        // When the row has a fade, the opacity belongs to that action; setting it here would make
        // the thumbnail jump to full early.
        if (offered && !row.offerFade) offered->setOpacity(kAvailableOpacity);
    }
    // A row without step B ends with step A, so the tap hand and the phase change happen exactly
    // once in either case.
    const bool lastStep = step == HandOverStep::B || !row.hasStepB();
    if (!lastStep) return;
    if (row.handTool != kNoTool)
        showTapHandOver(row.handTool, row.handOffset.value_or(tools_.look(row.handTool).tapHandOffset), row.handDelay);
    if (row.nextPhase) onHandOverPhase(*row.nextPhase);
}

void ActivityLayer::completeLevel(LevelEnd end) {
    // A length of 0 leaves a lock that is already running untouched.
    if (end.lockSeconds > 0) Touch_Method(end.lockSeconds);
    AddParticle(this, kShowerPoint, false, end.showerRemovesItself, end.showerZ, false);
    // Looks upwards as well, so a nested part opens the panel of the activity that holds it.
    if (ActivityPanel* panel = levelPanel()) panel->OpenSettingPanel();
}

void ActivityLayer::goToNextPart(const engine::ScenePtr& next, double fadeSeconds) {
    // A scene that could not be created leaves the current one running.
    if (!next) return;
    // Zero or a negative time means an immediate change without a fade.
    if (fadeSeconds > 0)
        engine::Director::instance().replaceSceneWithFade(fadeSeconds, next);
    else
        engine::Director::instance().replaceScene(next);
}
