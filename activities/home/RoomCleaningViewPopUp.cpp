/*
 * Sews the pillow one tap at a time and reports the result to the room. A tap on the idle needle
 * runs sew(), which moves the needle, swaps the seam picture and raises stitches_. The needle's
 * own rocking holds off the next tap. After the fourth stitch a second action on the needle calls
 * end(), which shrinks the popup and then, through finish(), tells the parent room.
 */
#include "activities/home/RoomCleaningViewPopUp.h"

#include "activities/home/RoomCleaningView.h"
#include "activities/home/RoomCleaningViewPopUpLayout.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/TouchLog.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"

using namespace room_popup_layout;
namespace act = engine::actions;

namespace {

ActivitySetup popupSetup() {
    ActivitySetup setup;
    setup.mainHintZ = kHintZ;
    setup.arrowHintCount = 0;
    setup.swallowTouches = true;
    setup.claimTouchesWhileBusy = true;
    // An end is logged only while the panel is idle: the end handler logs when it runs.
    setup.logTouchEnds = false;
    return setup;
}

std::string seamImage(int stitchesShown) { return imageName(kSeamImage, stitchesShown); }

}  // namespace

RoomCleaningViewPopUp::RoomCleaningViewPopUp() : ActivityPopup(popupSetup()) {}

bool RoomCleaningViewPopUp::init() {
    if (!ActivityPopup::init()) return false;
    addPlaced(*this, kBackdrop);
    panel_ = addPlaced(*this, kPanel).get();
    setBusyNode(panel_);
    // The seam picture and the needle's tag start at the same number and rise together: tag 1 goes
    // with picture 1, and the fourth stitch brings both to 5.
    seam_ = sprite1(seamImage(kFirstNeedleTag), kSeamAt, this, 0).get();
    needle_ = addPlaced(*this, kNeedle);
    needle_->setAnchorPoint(kNeedleAnchor);
    needle_->setTag(kFirstNeedleTag);
    if (mainHint()) mainHint()->ShowTapHintHand(kNeedle.position + kFirstHandFromNeedle, 0, kHandDelaySeconds);
    return true;
}

bool RoomCleaningViewPopUp::touchBegan(engine::Vec2 point) {
    // Swallowed whatever happens: the room beneath never sees a touch while the popup is up.
    // At scale 0 the popup has no space to hit in.
    if (getScaleX() == 0 || getScaleY() == 0) return true;
    // After the last stitch the needle takes no more taps, even while it is still drawn.
    if (stitches_ >= kStitches || !needle_->getParent()) return true;
    // The panel's hold lasts 1.5 s but the rocking takes 0.3 + 0.2 + 0.3 + 1.0 = 1.8 s, so this
    // check covers the last 0.3 s.
    if (needle_->isBusy() || !needle_->getBoundingBox().containsPoint(point)) return true;
    sew();
    return true;
}

void RoomCleaningViewPopUp::touchEnded(engine::Vec2 point) { logTouchEnd(nullptr, point); }

void RoomCleaningViewPopUp::sew() {
    Touch_Method(kPanelHoldSeconds);
    if (mainHint()) mainHint()->HideHint();

    ++stitches_;
    needle_->stopAllActions();
    // The tag runs one ahead of the count: the first tap makes stitches_ 1 and the tag 2, and
    // takes kStitchPoints[0].
    const int tag = needle_->getTag() + 1;
    needle_->setTag(tag);
    const engine::Vec2 stitch = kStitchPoints[static_cast<std::size_t>(stitches_ - 1)];
    needle_->setPosition(stitch);
    needle_->runAction(act::sequence({act::rotateTo(kRockSeconds, kRockDegrees), act::delay(kRockPauseSeconds),
                                      act::rotateTo(kRockSeconds, 0), act::delay(kRockRestSeconds)}));
    PlaySound(kStitchSound);
    if (stitches_ == kStitches) {
        // Runs beside the rocking and waits just as long, 0.8 + 1.0 = 1.8 s. end() only starts the
        // shrinking, so the needle goes while the popup is still closing.
        needle_->runAction(act::sequence({act::delay(kEndFirstWaitSeconds), act::delay(kEndSecondWaitSeconds),
                                          act::callFunc([this] { end(); }), act::removeSelf()}));
    } else if (mainHint()) {
        mainHint()->ShowTapHintHand(stitch + kHandFromStitch, 0, kHandDelaySeconds);
    }
    if (getParent()) AddParticle(getParent(), stitch + kBurstFromStitch, false, false, kBurstZ, true);

    engine::ParticleSystemPtr cut = engine::ParticleSystem::create(kCutParticles);
    cut->setTotalParticles(kCutParticleCount);
    cut->setDuration(kCutSeconds);
    cut->setPosition(kCutAt);
    addChild(cut, kCutZ);

    seam_->setTexture(seamImage(tag));
}

void RoomCleaningViewPopUp::end() {
    PlaySound(kCloseSound);
    // finish() must come before removeSelf(), because it reaches the room through the popup's
    // parent.
    runAction(
        act::sequence({act::scaleTo(kCloseSeconds, 0.0f), act::callFunc([this] { finish(); }), act::removeSelf()}));
}

void RoomCleaningViewPopUp::finish() {
    if (auto* room = parentAs<RoomCleaningView>()) room->pillowMended();
}
