/*
 * Builds the doctor's room and decides which tool can be picked, where the hints point and what
 * follows a popup. init lays out the sprites and lights the first shelf page; a touch then goes
 * through pickToolAt, isToolAvailable and onToolPicked, which records the tool and shows arrows
 * over its open targets. Opacity carries the progress, both for thumbnails (pickable or done) and
 * for most targets (untreated, sprayed and so on). Popups come back through showPanelItem, which
 * turns to the next page or ends the level.
 */
#include "activities/care/DoctorCare.h"

#include "core/EffectHelpers.h"
#include "core/Globals.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/services/Services.h"

using namespace doctor_layout;
namespace act = engine::actions;

namespace {

ActivitySetup doctorSetup() {
    ActivitySetup setup;
    setup.style = InputStyle::ListenerSwitch;
    setup.touchRegistrationDelay = kTouchRegistrationSeconds;
    return setup;
}

// The ointment has a slot of its own; the other tools take their column on the page, so with three
// to a page tool 6 gives 6 % 3 = 0, the first slot.
engine::Vec2 slotOf(int tool) {
    if (tool == Ointment) return kOintmentSlot;
    return kSlots[static_cast<std::size_t>(tool % kToolsPerPage)];
}

// Everything is first made far away, then put in its place.
engine::Sprite* placed(engine::Node* parent, const char* image, engine::Vec2 at, int z) {
    engine::SpritePtr sprite = createSprite(parent, image, kFarAway, z);
    sprite->setPosition(at);
    return sprite.get();
}

}  // namespace

engine::ScenePtr DoctorCare::createScene() { return sceneWith<DoctorCare>(); }

DoctorCare::DoctorCare() : ActivityLayer(doctorSetup()) {}

engine::Rect DoctorCare::spotBox(engine::Vec2 origin) { return {origin.x, origin.y, kSpotSize, kSpotSize}; }

bool DoctorCare::init() {
    if (!ActivityLayer::init()) return false;
    addRoom();
    toolIndex_ = -1;
    // Must come before setpanel, which goes through the thumbnails of all the tools.
    createPanel();
    setpanel(0);
    return true;
}

void DoctorCare::addRoom() {
    background_ = addBackground(kBackground);
    table_ = addPlaced(*this, kTable).get();
    probe_ = addPlaced(*this, kProbe).get();
    probe_->setScale(kProbeScale);
    // Both shelves use one image at one position. This one is flipped and anchored at its top
    // edge, the other at its bottom edge, so they meet at that line as mirror images.
    mirrorShelf_ = addPlaced(*this, kShelf).get();
    mirrorShelf_->setAnchorPoint({0.5f, 1});
    mirrorShelf_->setFlippedY(true);
    shelf_ = addPlaced(*this, kShelf).get();
    shelf_->setAnchorPoint({0.5f, 0});
}

void DoctorCare::createPanel() {
    addThumbnails();
    addCharacter();
    redEyes_[0] = createSprite(this, kRedEyeImage, kRedEyes[0], kMarkZ).get();
    redEyes_[0]->setFlippedX(true);
    redEyes_[1] = createSprite(this, kRedEyeImage, kRedEyes[1], kMarkZ).get();
    heartMonitor_ = addPlaced(*this, kHeartMonitor).get();
    addWounds();
    icePackMark_ = addPlaced(*this, kIcePackMark).get();
    tray_ = addPlaced(*this, kTray).get();
    tray_->setFlippedX(true);
    injectionMark_ = addPlaced(*this, kInjectionMark).get();
}

void DoctorCare::addThumbnails() {
    for (int tool = 0; tool < ToolCount; ++tool) {
        const ToolRow& row = kTools[static_cast<std::size_t>(tool)];
        engine::SpritePtr thumb = createSprite(this, row.thumbnail, slotOf(tool), kThumbnailZ);
        thumb->setAnchorPoint(kThumbnailAnchor);
        // Each thumbnail starts as done, which isToolAvailable refuses, until a page or
        // advanceFrom lights it.
        thumb->setOpacity(tool_marks::kDone);
        ToolLook look;
        look.tapHandOffset = {0, kTapHandAbove};
        look.copyZ = kCopyZ;
        look.copyImage = row.copy;
        addTool(thumb, look);
    }
}

void DoctorCare::addCharacter() {
    for (std::size_t part = 0; part < bodyParts_.size(); ++part) {
        // The third body part has a z of its own, so it can be layered apart from the others.
        const int z = part == 2 ? kBodyPart3Z : kBodyZ;
        bodyParts_[part] =
            createSprite(this, imageName(kBodyPartImage, WhichCharacter, static_cast<int>(part) + 1),
                         kBodyParts[part], z)
                .get();
    }
    closedEyes_ = createSprite(this, imageName(kClosedEyes.image, WhichCharacter), kClosedEyes.position, kBlinkZ)
                      .get();
    startBlinking();
}

void DoctorCare::startBlinking() {
    // Shut for 0.2 s every 3.2 s, from the first tick: the overlay shows while the open eyes hide.
    closedEyes_->setOpacity(0);
    closedEyes_->runAction(act::repeatForever(act::sequence(
        {act::fadeIn(0), act::delay(kBlinkShutSeconds), act::fadeOut(0), act::delay(kBlinkOpenSeconds)})));
    // The open eyes run the opposite loop. Both loops must keep the same total length, or the two
    // sprites would drift apart and show together or not at all.
    engine::Sprite* openEyes = bodyParts_[kOpenEyesPart];
    openEyes->setOpacity(0);
    openEyes->runAction(act::repeatForever(act::sequence(
        {act::fadeOut(0), act::delay(kBlinkShutSeconds), act::fadeIn(0), act::delay(kBlinkOpenSeconds)})));
}

void DoctorCare::addWounds() {
    // Interleaved, so that each thorn is drawn over its mark.
    for (std::size_t k = 0; k < cuts_.size(); ++k) {
        // Cuts and pimples share the index k, so their arrays must stay equally long; the thorns,
        // five instead of four, need their own loop.
        cuts_[k] = placed(this, kCutImage, kCuts[k], kMarkZ);
        // Dividing by 2^32 brings a 32-bit draw into [0, 1): a draw of 2147483648 gives 0.5, a
        // turn in the middle of the span.
        const double r = engine::rawRandom().next() / 4294967296.0;
        cuts_[k]->setRotation(static_cast<float>(kCutTurnFrom + kCutTurnSpan * r));
        pimples_[k] = placed(this, kPimpleImage, kPimples[k], kMarkZ);
    }
    for (std::size_t k = 0; k < thorns_.size(); ++k) {
        thornMarks_[k] = placed(this, kThornMarkImage, kThorns[k], kMarkZ);
        thorns_[k] = placed(this, kThornImage, kThorns[k], kMarkZ);
    }
}

// --- the shelf ---------------------------------------------------------------------

void DoctorCare::setpanel(int page) {
    // A fade still running on a thumbnail would go on changing its opacity, and with it whether
    // the tool can be picked.
    for (int tool = 0; tool < ToolCount; ++tool) thumbnail(tool)->stopAllActions();
    // A page out of range shows an empty phase and no tap hand, and never reaches the kPages
    // lookup.
    if (page < 0 || page >= kPageCount) {
        showPhase({});
        return;
    }
    showPhase(kPages[static_cast<std::size_t>(page)]);
    // Pages count from 0: page 2 starts at tool 2 * 3 = 6.
    showTapHandAt(slotOf(page * kToolsPerPage));
}

void DoctorCare::advanceFrom(int tool) {
    thumbnail(tool)->stopAllActions();
    thumbnail(tool)->setOpacity(tool_marks::kDone);
    // After the last tool there is no thumbnail to light and no slot for the hand.
    if (tool + 1 >= ToolCount) return;
    thumbnail(tool + 1)->setOpacity(tool_marks::kPickable);
    showTapHandAt(slotOf(tool + 1));
}

void DoctorCare::showTapHandAt(engine::Vec2 slot) {
    if (mainHint()) mainHint()->ShowTapHintHand({slot.x, slot.y + kTapHandAbove}, 0, 0);
}

// Only the exact pickable opacity counts, so a thumbnail partway through a fade is refused.
bool DoctorCare::isToolAvailable(int /*index*/, const engine::Sprite& thumbnail) const {
    // Visibility is not asked: the medicine's thumbnail stays shown while it is dragged.
    return thumbnail.getOpacity() == tool_marks::kPickable;
}

bool DoctorCare::touchBegan(engine::Vec2 point) {
    // An open popup has the player's attention; the touch is still claimed.
    if (!popup()) pickToolAt(point);
    return true;
}

void DoctorCare::onToolPicked(int index, engine::Sprite& copy) {
    // Set before ShowArrowHint, which reads this field and ignores its argument.
    toolIndex_ = index;
    ShowArrowHint(index);
    switch (index) {
        case Cloth:
            copy.setRotation(kClothTurn);
            break;
        case Syringe:
            copy.setScale(kSyringeScale);
            copy.setRotation(kSyringeTurn);
            copy.setFlippedY(true);
            break;
        case Medicine:
            thumbnail(Medicine)->setVisible(true);
            // The lowest bit of the draw is 0 or 1, so image 1 or 2 is chosen.
            copy.setTexture(imageName(kMedicineImage, static_cast<int>(engine::rawRandom().next() & 1u) + 1));
            break;
        default:
            break;
    }
}

// --- arrows ---------------------------------------------------------------------------

void DoctorCare::showArrow(int arrow, engine::Vec2 at) {
    // Arrows are numbered from 1, as their targets are.
    if (HintAnimation* hint = arrowHint(arrow - 1)) hint->ShowArrowHint({at.x, at.y + kArrowAbove}, 0, 0, 0);
}

// Arrows go only to targets that still need the tool, judged by their opacity or scale. Target k
// gets arrow k + 1, so a treated target leaves its arrow unused and the others keep their numbers.
void DoctorCare::ShowArrowHint(int /*unused*/) {
    const auto overEach = [this](const auto& targets, const auto& shows) {
        for (std::size_t k = 0; k < targets.size(); ++k)
            if (shows(*targets[k])) showArrow(static_cast<int>(k) + 1, targets[k]->getPosition());
    };
    const auto at = [](int opacity) { return [opacity](const engine::Sprite& s) { return s.getOpacity() == opacity; }; };
    switch (toolIndex_) {
        case Spray: overEach(pimples_, at(kUntreated)); break;
        // Works on the same pimples as the spray, one step later: a pimple that has not been
        // sprayed gets no arrow here.
        case Ointment: overEach(pimples_, at(kSprayed)); break;
        case Tweezers: overEach(thorns_, at(kUntreated)); break;
        case Cloth: overEach(thornMarks_, [](const engine::Sprite& s) { return s.getOpacity() != 0; }); break;
        case BandAid: overEach(cuts_, at(kUntreated)); break;
        case EyeDropper: overEach(redEyes_, at(kUntreated)); break;
        case Syringe:
            // A mark scaled down to zero counts as gone and gets no arrow.
            if (injectionMark_->getScaleX() > 0) showArrow(1, injectionMark_->getPosition());
            break;
        case Thermometer:
        case Medicine: showArrow(1, kMouthArrow); break;
        case Stethoscope: showArrow(1, kChestArrow); break;
        case IcePack:
            if (icePackMark_->getScaleX() > 0) showArrow(1, icePackMark_->getPosition());
            break;
        case XRay: showArrow(1, kLegArrow); break;
        default: break;
    }
}

// --- popups ------------------------------------------------------------------------------

void DoctorCare::openPopup(const std::shared_ptr<ActivityPopup>& popup, int item) {
    // One popup at a time: a second one would never be closed, and its tag would refuse every later pick.
    if (!popup || this->popup()) return;
    // The item travels in the hand-back, so showPanelItem knows which popup has finished.
    ActivityPopup::open(*this, popup, kPopupZ, kPopupTag, [this, item] { showPanelItem(item); });
}

void DoctorCare::showPanelItem(int item) {
    if (engine::Node* open = popup()) PopupClose(open, {0, 0}, 0);
    // The wait runs on the background, not on the popup being closed, so it does not depend on how
    // long the popup lives. For the bones, the popup's own 2 s and this 1 s put the end of the
    // level 3 s after the last piece.
    background_->runAction(act::sequence({act::delay(kNextPageWaitSeconds), act::callFunc([this, item] {
                                              if (item == kEyeDropItem) {
                                                  // Page index 2 is the third page, whose first tool
                                                  // follows the eye dropper: 5 + 1 = 6.
                                                  setpanel(2);
                                                  for (engine::Sprite* eye : redEyes_) eye->setOpacity(0);
                                                  burstAt(kEyesBurstAt);
                                              } else if (item == kBoneItem) {
                                                  completeLevel({.showerZ = kBurstZ, .showerRemovesItself = true});
                                              }
                                          })}));
}

void DoctorCare::burstAt(engine::Vec2 at) { AddParticle(this, at, false, true, kBurstZ, true); }
