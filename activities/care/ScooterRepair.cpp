/*
 * Runs a repair scene in which finishing one tool lights the next. Rubbing tools go from
 * onToolMoved to rubTarget, which wears marks down by opacity until finishTool is reached; other
 * tools open a popup or a strip of choices. These routes meet in ToolsEntry, which puts out the
 * finished thumbnail and lights the following one, while the sticker leads to endLevel.
 * selectedTool_ remembers the tool last picked or tapped, and the Done button and the strip items
 * read it to know what they apply to.
 */
#include "activities/care/ScooterRepair.h"

#include "activities/care/ScooterRepair_BulbPopup.h"
#include "activities/care/ScooterRepair_WheelAirPopup.h"
#include "core/EffectHelpers.h"
#include "core/Globals.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/ActivityPopup.h"
#include "core/activity/ToolSteps.h"
#include "core/activity/TouchLog.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Layer.h"
#include "engine/services/Log.h"

using namespace scooter_layout;
namespace act = engine::actions;

namespace {

ActivitySetup scooterSetup() {
    ActivitySetup setup;
    setup.mainHintZ = 80;
    setup.pickedTag = kUsedTag;
    // The end line is not written while the background is busy.
    setup.logTouchEnds = false;
    // The workshop stands half a HeightAdjust lower than other scenes.
    setup.ownOffset = {0, -HeightAdjust / 2};
    return setup;
}

// With HeightAdjust at 100 the layer's own offset is -50, and the 50 added here cancels it for
// this node. A null node is passed over.
void raiseByHalfHeightAdjust(engine::Node* node) {
    if (node) node->setPositionY(node->getPositionY() + HeightAdjust / 2);
}

}  // namespace

engine::ScenePtr ScooterRepair::createScene() { return sceneWith<ScooterRepair>(); }

ScooterRepair::ScooterRepair() : ActivityLayer(scooterSetup()) {}

bool ScooterRepair::init() {
    if (!ActivityLayer::init()) return false;
    // The background and the panel reach the real screen edges: raised by what the layer lacks.
    background_ = addBackground(kBackground);
    raiseByHalfHeightAdjust(background_);
    raiseByHalfHeightAdjust(settingPanel());
    addPanel();
    addScooter();
    addTargets();
    addChoicePanel();
    // The hand points at a thumbnail, so the panel has to be built before this call.
    showTapHandOver(Towel);
    return true;
}

void ScooterRepair::addScooter() {
    addPlaced(*this, kScooter);
    seatColour_ = addPlaced(*this, kSeatColour).get();
    seatColour_->setVisible(false);
    sticker_ = addPlaced(*this, kSticker).get();
    sticker_->setVisible(false);
    light_ = addPlaced(*this, kLight).get();
    airPumpPicture_ = addPlaced(*this, kAirPumpPicture).get();
    airPumpPicture_->setScaleX(kAirPumpPictureScale.x);
    airPumpPicture_->setScaleY(kAirPumpPictureScale.y);
}

// The lists are filed under the tool that works on them, and their sizes are the totals that
// rubTarget counts up to. A mark added here therefore has to be rubbed away before its tool can
// finish.
void ScooterRepair::addTargets() {
    for (const Placement& scratch : kScratches) targets_[Polisher].push_back(addPlaced(*this, scratch).get());
    polishParticles_ = addRubParticles(kSprayParticleScale).get();
    for (const Placement& mark : kPaintMarks) targets_[PaintSpray].push_back(addPlaced(*this, mark).get());
    // One system serves both sprays, so they share its throttle as well.
    sprayParticles_ = addRubParticles(kSprayParticleScale).get();
    for (const Placement& spot : kRustSpots) targets_[RustSpray].push_back(addPlaced(*this, spot).get());
    for (const Placement& dirt : kDirtMarks) targets_[Towel].push_back(addPlaced(*this, dirt).get());
    towelParticles_ = addRubParticles(1).get();
}

engine::ParticleSystemPtr ScooterRepair::addRubParticles(float scale) {
    engine::ParticleSystemPtr system = engine::ParticleSystem::create(kRubParticles);
    // Stopped at birth so that nothing is emitted before the first rub, when rubTarget resets it.
    system->stopSystem();
    system->setScale(scale);
    addChild(system, kParticlesZ);
    return system;
}

void ScooterRepair::addPanel() {
    auto panelLayer = engine::Layer::create();
    panelLayer->setPosition(kPanelLayerHome);
    addChild(panelLayer, kPanelZ);
    panelLayer_ = panelLayer.get();
    addPlaced(*panelLayer_, kPanel);
    // addTool is given no index, so going through the tools in order is what ties a thumbnail to
    // its number.
    for (int tool = 0; tool < ToolCount; ++tool) {
        const ToolRow& row = kTools[static_cast<std::size_t>(tool)];
        engine::SpritePtr thumb = createSprite(panelLayer_, row.thumbnail, row.slot, kPanelZ);
        const engine::Size size = thumb->getContentSize();
        createSprite(thumb.get(), kPanelIcon, {size.width / 2, size.height / 2}, kPanelIconZ);
        thumb->setOpacity(tool == Towel ? kPickable : kDone);
        // Tools of the second page exist from the start at scale 0, and ToolsEntry brings them to
        // full size when the air pump is finished.
        if (tool >= kFirstSecondPageTool) thumb->setScale(0);
        ToolLook look;
        look.copyZ = kCopyZ;
        // A row without a copy image has nothing to drag: it becomes a button and answers through
        // onToolTapped instead of onToolPicked.
        look.button = row.copy == nullptr;
        if (row.copy) look.copyImage = row.copy;
        if (tool == PaintSpray) look.copyAnchor = kPaintSprayAnchor;
        addTool(thumb, look);
    }
}

void ScooterRepair::addChoicePanel() {
    choicePanel_ = addPlaced(*this, kChoicePanel).get();
    const engine::Size size = choicePanel_->getContentSize();
    done_ = createSprite(choicePanel_, kDoneImage, engine::Vec2{size.width, size.height} + kDoneFromTopRight, kDoneZ)
                .get();
    strips_.buildItemStrips(stripsLayout(), *choicePanel_, [this](engine::Node* sender, engine::Button::TouchEventType type) {
        TouchEvent_SubThumb(sender, type);
    });
    strips_.show(kStickerStrip);
}

// Null for a tool that rubs nothing; rubTarget checks for it before use.
engine::ParticleSystem* ScooterRepair::rubParticles(int tool) const {
    switch (tool) {
        case Towel: return towelParticles_;
        case Polisher: return polishParticles_;
        case PaintSpray:
        case RustSpray: return sprayParticles_;
        default: return nullptr;
    }
}

engine::Node* ScooterRepair::popup() const {
    if (engine::Node* air = getChildByTag(kWheelAirPopupTag)) return air;
    return getChildByTag(kBulbPopupTag);
}

// --- touches ----------------------------------------------------------------------

bool ScooterRepair::touchBegan(engine::Vec2 point) {
    // The Done button comes before the tools, so a touch on it cannot also pick a thumbnail.
    if (pressDone(point)) return true;
    // The tools that open something leave the touch unclaimed.
    if (!isToolHeld() && pickToolAt(point)) return isToolHeld();
    return true;
}

bool ScooterRepair::pressDone(engine::Vec2 point) {
    // The Done's box is in the choice panel's space: the touch goes there too.
    const engine::Vec2 inPanel = choicePanel_->convertToNodeSpace(convertToWorldSpace(point));
    // A Done button scaled to 0 is hidden and takes no touch.
    if (done_->getScaleX() <= 0 || !done_->getBoundingBox().containsPoint(inPanel)) return false;
    TapSound();
    ScaleInOutEffectOnce(done_);
    Touch_Method(kDoneLock);
    // The panels change places: the choice panel leaves at once and the tool panel returns after a
    // delay.
    ToolEntry(panelLayer_, kPanelLayerHome, kChoicePanelDelay);
    ToolExit(choicePanel_, kChoicePanel.position, 0);
    // The selected tool is read when the wait ends, not at the press. The seat colour moves on to
    // the next tool and the sticker ends the level; with another tool selected nothing follows.
    runAfter(this, kLaterSeconds, [this] {
        if (selectedTool_ == SeatColour) ToolsEntry(SeatColour);
        if (selectedTool_ == Sticker) endLevel();
    });
    return true;
}

void ScooterRepair::onToolTapped(int index) {
    selectedTool_ = index;
    if (index == AirPump || index == Bulb) openPopup(index);
    if (index == SeatColour || index == Sticker) openStrip(index);
}

void ScooterRepair::onToolPicked(int index, engine::Sprite& copy) {
    selectedTool_ = index;
    ShowHint(index);
    // Marked by opacity as well as by the hidden thumbnail: the pick test reads both.
    thumbnail(index)->setOpacity(0);
    if (index == Polisher) {
        // Swaps two pictures for as long as the polisher is held. The action belongs to the copy
        // it captures by reference, so it cannot outlive that copy.
        copy.runAction(act::repeatForever(act::sequence({
            act::delay(kPolisherFrameSeconds),
            act::callFunc([&copy] { copy.setTexture(kPolisherFrames[0]); }),
            act::delay(kPolisherFrameSeconds),
            act::callFunc([&copy] { copy.setTexture(kPolisherFrames[1]); }),
        })));
    }
}

void ScooterRepair::touchEnded(engine::Vec2 point) {
    toolTouchEnd();
    logTouchEnd(nullptr, point);
}

// Undoes the opacity 0 set at the pick, so an unfinished tool can be taken again. A finished one
// gets kDone from ToolsEntry instead.
void ScooterRepair::onToolReturned(int index) { thumbnail(index)->setOpacity(kPickable); }

void ScooterRepair::onToolMoved(int index, engine::Sprite& copy) {
    // Limits the work to the run of rubbing tools from Towel to RustSpray, the ones that
    // addTargets fills lists for.
    if (index < Towel || index > RustSpray) return;
    for (engine::Sprite* target : targets(index)) {
        // A mark at 0 is finished. When the last one goes and finishTool lets the copy leave, the
        // rest of the loop finds nothing but zeros and does no more with it.
        if (target->getOpacity() == 0 || !hits(index, copy, *target)) continue;
        rubTarget(index, copy, *target);
    }
}

// A tool with the box shape works with its whole picture; the others work within a radius of their
// nozzle, so the body of a can may pass over a mark without touching it.
bool ScooterRepair::hits(int tool, const engine::Sprite& copy, const engine::Sprite& target) const {
    const RubRow& rub = kRubs[static_cast<std::size_t>(tool)];
    if (rub.shape == HitShape::Box) return copy.getBoundingBox().intersectsRect(target.getBoundingBox());
    return target.getBoundingBox().intersectsCircle(effectPoint(tool, copy), rub.radius);
}

// Gives the spot where particles appear and, for a nozzle tool, where it hits. With the copy's
// left edge at 200, its top at 500 and offsets of 10 and -20, the nozzle is at (210, 480).
engine::Vec2 ScooterRepair::effectPoint(int tool, const engine::Sprite& copy) const {
    const RubRow& rub = kRubs[static_cast<std::size_t>(tool)];
    if (rub.shape == HitShape::Box) return lastTouchPoint();
    const engine::Rect box = copy.getBoundingBox();
    return {box.getMinX() + rub.nozzleFromMinX, box.getMaxY() + rub.nozzleFromMaxY};
}

void ScooterRepair::rubTarget(int tool, engine::Sprite& copy, engine::Sprite& target) {
    stepOpacity(target, -kRubStep);
    const RubRow& rub = kRubs[static_cast<std::size_t>(tool)];
    // The system's own delay is its throttle; its emission is no action.
    if (engine::ParticleSystem* particles = rubParticles(tool); particles && !particles->isBusy()) {
        // The delay marks the system as busy, so until it ends further rubs still wear the mark
        // down but neither restart the particles nor repeat the sound.
        particles->runAction(act::delay(rub.throttle));
        particles->resetSystem();
        particles->setPosition(effectPoint(tool, copy));
        PlaySound(rub.sound);
    }
    if (target.getOpacity() > kFinishedAtOrBelow) return;
    AddParticle(this, target.getPosition(), false, true, kBurstZ, true);
    AppriciationSound(this);
    // Set to 0 before ShowHint runs, because that call skips marks at 0; otherwise an arrow would
    // point at the mark just finished.
    target.setOpacity(0);
    HideAllArrowHint();
    ShowHint(tool);
    int& cleaned = cleaned_[static_cast<std::size_t>(tool)];
    // onToolMoved skips finished marks, so a mark is counted once and the total is met exactly
    // once.
    ++cleaned;
    if (cleaned == static_cast<int>(targets(tool).size())) finishTool(tool);
}

void ScooterRepair::finishTool(int tool) {
    engine::log("Done");
    // The copy is taken from the tools first, so it can slide away and remove itself on its own.
    // The thumbnail stays hidden until ToolsEntry runs after the wait. The returned pointer may be
    // null, hence the test.
    engine::SpritePtr copy = tools().letGo();
    Touch_Method(kToolFinishedLock);
    if (copy) copy->runAction(act::sequence({act::moveBy(kCopyLeavesSeconds, kCopyLeaves), act::removeSelf()}));
    runAfter(this, kLaterSeconds, [this, tool] { ToolsEntry(tool); });
}

void ScooterRepair::ShowHint(int tool) {
    // onToolPicked passes on whatever index was picked, so a tool without marks is turned away
    // here.
    if (tool < Towel || tool > RustSpray) return;
    const std::vector<engine::Sprite*>& marks = targets(tool);
    for (std::size_t k = 0; k < marks.size(); ++k) {
        if (marks[k]->getOpacity() == 0) continue;
        // Mark k uses arrow k. Where there is no such arrow, the mark goes without one.
        if (HintAnimation* arrow = arrowHint(static_cast<int>(k)))
            arrow->ShowArrowHint(marks[k]->getPosition() + kArrowAboveTarget, 0, 0, 0);
    }
}

// --- advancing ----------------------------------------------------------------------

void ScooterRepair::ToolsEntry(int tool) {
    // Nothing follows the sticker, so it must leave before tool + 1 is worked out below.
    if (tool == Sticker) {
        endLevel();
        return;
    }
    engine::Sprite* finished = thumbnail(tool);
    if (!finished) return;
    // finishTool leaves the thumbnail hidden and at opacity 0, so both are put right here.
    finished->setVisible(true);
    finished->setOpacity(kDone);
    if (tool == AirPump) {
        // Turns the page: first-page thumbnails shrink to 0 and the second page appears. This
        // comes before lightNext, whose tap hand points at a thumbnail.
        for (int other = 0; other < ToolCount; ++other) thumbnail(other)->setScale(other >= kFirstSecondPageTool ? 1 : 0);
    }
    lightNext(tool + 1);
    Touch_Method(kToolsEntryLock);
}

void ScooterRepair::lightNext(int tool) {
    engine::Sprite* next = thumbnail(tool);
    // The tap hand waits for the end of the fade, when the thumbnail has reached kPickable.
    next->runAction(act::sequence({act::delay(kNextFadeWait), act::fadeTo(kNextFadeSeconds, kPickable),
                                   act::callFunc([this, tool] { showTapHandOver(tool, kTapHandBeside); })}));
}

void ScooterRepair::openPopup(int tool) {
    // Anything but the air pump opens the bulb popup, which holds because onToolTapped sends just
    // these two. The callback hides the picture of the fault and then moves the shelf on.
    if (tool == AirPump) {
        ActivityPopup::open(*this, engine::makeNode<ScooterRepair_WheelAirPopup>(), kPopupZ, kWheelAirPopupTag, [this] {
            airPumpPicture_->setVisible(false);
            ToolsEntry(AirPump);
        });
    } else {
        ActivityPopup::open(*this, engine::makeNode<ScooterRepair_BulbPopup>(), kPopupZ, kBulbPopupTag, [this] {
            light_->setVisible(false);
            ToolsEntry(Bulb);
        });
    }
}

void ScooterRepair::openStrip(int tool) {
    Touch_Method(kStripLock);
    ToolExit(panelLayer_, kPanelLayerAway, 0);
    ToolEntry(choicePanel_, kChoicePanelUp, kChoicePanelDelay);
    const int shown = tool == SeatColour ? kSeatColourStrip : kStickerStrip;
    const int other = tool == SeatColour ? kStickerStrip : kSeatColourStrip;
    strips_.show(shown);
    engine::ScrollView* strip = strips_.itemStrip(shown);
    // The strip runs to its right end and later back to the left, which shows the player that
    // there is more than fits in view.
    strip->scrollToRightEnd(static_cast<float>(kStripToRightSeconds), true);
    // Beside the lock, not instead of it: the lock's delay keeps running.
    background_->runAction(act::sequence({act::delay(kStripBackWait), act::callFunc([strip] {
                                              strip->scrollToLeftEnd(static_cast<float>(kStripToLeftSeconds), true);
                                          })}));
    // The strip that is not wanted is moved out of the way, so the two do not lie on each other in
    // the choice panel.
    strips_.itemStrip(other)->setPosition(kStripParked);
}

void ScooterRepair::TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type) {
    if (type != engine::Button::TouchEventType::Ended || !sender) return;
    // The tag is the number that goes into the image name: tag 3 on the sticker strip loads
    // sticker picture 3.
    const int k = sender->getTag();
    TapSound();
    ScaleInOutEffectOnce(sender);
    AppriciationSound(this);
    engine::Sprite* chosen = nullptr;
    if (selectedTool_ == Sticker) {
        chosen = sticker_;
        chosen->setTexture(imageName(kStickerImage, k));
    } else if (selectedTool_ == SeatColour) {
        chosen = seatColour_;
        chosen->setTexture(imageName(kSeatColourImage, k));
    }
    // Stays null when neither choosing tool is selected, and then no picture changes. Otherwise a
    // later choice simply replaces the picture of an earlier one.
    if (!chosen) return;
    chosen->setVisible(true);
    AddParticle(this, chosen->getPosition(), false, false, kStripParticleZ, true);
}

void ScooterRepair::endLevel() {
    // Both Done and ToolsEntry can lead here, and Done can be pressed again during its wait, so
    // the flag lets the level complete once.
    if (levelFinished_) return;
    levelFinished_ = true;
    completeLevel({.showerZ = kShowerZ, .showerRemovesItself = false, .lockSeconds = kLevelEndLock});
}
