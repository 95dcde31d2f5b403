/*
 * Plays the doctor level from start to finish with one finger and checks the outcome of each
 * treatment in the sprites themselves. DoctorRound first collects the targets, then works through
 * the tools in a fixed order, because each step waits for its own thumbnail to be ready. A tool
 * step goes through pick, which leaves the finger down on the tool, then moves to the target and
 * lifts. Opacity tells whether a target was treated, and a layer that stops taking touches tells
 * that a single-target tool hit. The first surprise ends the round through BotContext::fail.
 */
#include "testkit/bots/DoctorBot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "activities/care/BonePopUpLayout.h"
#include "activities/care/DoctorCareLayout.h"
#include "activities/care/EyeDropPopupLayout.h"
#include "core/ImageNames.h"
#include "core/activity/ActivityLayer.h"
#include "engine/nodes/Sprite.h"
#include "testkit/SceneName.h"
#include "testkit/bots/SceneSprites.h"

namespace testkit {
namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using namespace doctor_layout;

// The cloth takes 118 steps per mark; a few more are allowed for.
constexpr int kClothMoves = 130;
// One more than the four taps the eye is expected to need, so a dropper without effect ends in a
// failure and not in an endless loop.
constexpr int kMostDropperTaps = 5;

// Twice the wait before each tool can be picked, plus half a second.
constexpr double kStartTimeout = 3.0;     // 2 s registration
constexpr double kShortTimeout = 2.5;     // 1 s holds and waits
constexpr double kOintmentTimeout = 4.5;  // 1 s fade, then 1 s more
constexpr double kLongTimeout = 6.5;      // 3 s holds
constexpr double kEyePopupTimeout = 3.0;  // 2 s registration
constexpr double kBetweenTapsTimeout = 1.5;
constexpr double kEyeHandBackTimeout = 4.5;  // 3 s after the fourth tap
constexpr double kBonePopupTimeout = 5.0;    // 4.2 s after the x-ray's hit
constexpr double kLevelEndTimeout = 5.0;     // 3 s after the third bone

// A finger goes unseen until touch is registered (2 s after building) and while a hold is on.
bool listening(const Node* layer) {
    // The cast yields null for a null layer or one that is no ActivityLayer, so both simply count
    // as not listening.
    const auto* activity = dynamic_cast<const ActivityLayer*>(layer);
    return activity && activity->isRunning() && activity->isTakingTouches();
}

// Looks at direct children only and returns the first match or null. The z order tells apart nodes
// that show the same picture at different depths.
Sprite* childShowing(const Node& parent, const std::string& image, int z) {
    for (const auto& child : parent.getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        if (sprite && sprite->getFileName() == image && sprite->getLocalZOrder() == z) return sprite;
    }
    return nullptr;
}

Sprite* childStartingWith(const Node& parent, const std::string& prefix) {
    for (const auto& child : parent.getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child.get());
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test.
        if (sprite && sprite->getFileName().rfind(prefix, 0) == 0) return sprite;
    }
    return nullptr;
}

// A picked tool shows as a child at kCopyZ tagged with the tool's number, which is how pick learns
// that its press was accepted.
Node* copyOf(const Node& doctor, int tool) {
    for (const auto& child : doctor.getChildren())
        if (child->getLocalZOrder() == kCopyZ && child->getTag() == tool) return child.get();
    return nullptr;
}

bool anyCopy(const Node& doctor) {
    return std::any_of(doctor.getChildren().begin(), doctor.getChildren().end(),
                       [](const engine::NodePtr& child) { return child->getLocalZOrder() == kCopyZ; });
}

// Holds the state of one play-through. The node pointers are not owned: they are taken once at the
// start, so the scene must keep those nodes alive until the round ends.
class DoctorRound {
public:
    explicit DoctorRound(BotContext& bot) : bot_(bot) {}

    void play() {
        bot_.step("wait for the doctor");
        bot_.waitForScene("DoctorCare", kStartTimeout);
        doctor_ = firstOfKind(bot_.game(), "DoctorCare");
        if (!doctor_) bot_.fail("found no doctor layer");
        background_ = &spriteShowing(bot_, kBackground.image);
        // Targets change their pictures as they are treated: they are taken now.
        pimples_ = spritesShowing(bot_.game(), kPimpleImage);
        thorns_ = spritesShowing(bot_.game(), kThornImage);
        marks_ = spritesShowing(bot_.game(), kThornMarkImage);
        cuts_ = spritesShowing(bot_.game(), kCutImage);
        eyes_ = spritesShowing(bot_.game(), kRedEyeImage);
        // Later steps index these lists and call front() without checking, so a wrong count has to
        // stop the round here.
        if (pimples_.size() != 4 || thorns_.size() != 5 || marks_.size() != 5 || cuts_.size() != 4 || eyes_.size() != 2)
            bot_.fail("found the wrong number of targets");

        spray();
        ointment();
        tweezers();
        cloth();
        bandAid();
        eyeDropper();
        // The mark's position is worked out before atSpot runs, so the mark must already be found
        // at this point, before the syringe is picked.
        atSpot(Syringe, "syringe", centreOf(spriteShowing(bot_, kInjectionMark.image)), kLongTimeout);
        atSpot(Thermometer, "thermometer", spotCentre(kMouthSpot), kLongTimeout);
        // The stethoscope listens above the finger.
        atSpot(Stethoscope, "stethoscope", spotCentre(kChestSpot) - kProbeFromFinger, kLongTimeout);
        atSpot(Medicine, "medicine", spotCentre(kMouthSpot), kLongTimeout);
        atSpot(IcePack, "ice pack", centreOf(spriteShowing(bot_, kIcePackMark.image)), kLongTimeout);
        atSpot(XRay, "x-ray", spotCentre(kLegSpot), kLongTimeout);
        bones();

        bot_.step("wait for the level's end");
        // The popup must be gone as well as the background idle, since either one alone could hold
        // while the level is still finishing.
        bot_.waitUntil([&] { return !popup() && !background_->isBusy(); }, kLevelEndTimeout);
        leaveThroughNextButton(bot_);
    }

private:
    Node* popup() const { return doctor_->getChildByTag(kPopupTag); }
    Vec2 centreOf(const Node& node) const { return worldCentreOf(node); }
    // Spots are rectangles (x, y, 20, 20) of the doctor layer.
    Vec2 spotCentre(Vec2 origin) const {
        // With a spot size of 20, an origin of (100, 50) gives (110, 60) in the layer, which is
        // then converted to the world position a touch needs.
        return doctor_->convertToWorldSpace(origin + Vec2{kSpotSize / 2, kSpotSize / 2});
    }

    // The tool number is also the index into kTools, so it must be one of that table's entries.
    Sprite& thumbnail(int tool) {
        Sprite* thumb = childShowing(*doctor_, kTools[static_cast<std::size_t>(tool)].thumbnail, kThumbnailZ);
        if (!thumb) bot_.fail("found no thumbnail for tool " + std::to_string(tool));
        return *thumb;
    }

    // Returns with the finger still down on the tool, so each caller has to move and then release.
    void pick(int tool, double timeout) {
        Sprite& thumb = thumbnail(tool);
        bot_.waitUntil(
            [&] {
                // A tool is ready only when nothing else is going on: no hold, no popup, no
                // earlier copy still about, and its own thumbnail fully opaque and back at normal
                // scale.
                return listening(doctor_) && !background_->isBusy() && !popup() && !anyCopy(*doctor_) &&
                       thumb.getOpacity() == 255 && thumb.getScaleX() == 1;
            },
            timeout);
        expectReachable(bot_, thumb, "thumbnail " + std::to_string(tool));
        bot_.press(centreOf(thumb));
        if (!copyOf(*doctor_, tool)) bot_.fail("pick " + std::to_string(tool) + " refused");
    }

    // Tools that treat one target per pick hold the touch off on a hit.
    void hitAndLift(const std::string& what, Vec2 at) {
        bot_.moveTo(at);
        // Still listening right after the move means no hold began, so the tool touched nothing.
        // The lift then happens under the hold.
        if (listening(doctor_)) bot_.fail("missed " + what);
        bot_.release();
    }

    void spray() {
        for (std::size_t k = 0; k < pimples_.size(); ++k) {
            bot_.step("spray pimple " + std::to_string(k + 1));
            // The first pick may have to outwait touch registration, so it gets 3 s where the
            // later ones get 2.5 s.
            pick(Spray, k == 0 ? kStartTimeout : kShortTimeout);
            hitAndLift("the pimple", centreOf(*pimples_[k]));
            if (pimples_[k]->getOpacity() != kSprayed) bot_.fail("left the pimple unsprayed");
        }
    }

    void ointment() {
        for (std::size_t k = 0; k < pimples_.size(); ++k) {
            bot_.step("ointment on pimple " + std::to_string(k + 1));
            pick(Ointment, kOintmentTimeout);
            hitAndLift("the pimple", centreOf(*pimples_[k]));
            // An upper bound, where the spray check wants an exact value: an opacity already below
            // kCreamed passes too.
            if (pimples_[k]->getOpacity() > kCreamed) bot_.fail("put no ointment on");
        }
    }

    void tweezers() {
        for (int pluck = 0; pluck < 5; ++pluck) {
            // Chooses by present opacity and not by index, so a thorn that has already gone is
            // passed over. If the third thorn is the first one left, the step reads "pluck thorn
            // 3".
            const auto left = std::find_if(thorns_.begin(), thorns_.end(), [](Sprite* t) { return t->getOpacity() == 255; });
            if (left == thorns_.end()) return;
            bot_.step("pluck thorn " + std::to_string(left - thorns_.begin() + 1));
            pick(Tweezers, kOintmentTimeout);
            hitAndLift("the thorn", centreOf(**left));
            if ((*left)->getOpacity() != 0) bot_.fail("left the thorn in");
        }
        if (std::any_of(thorns_.begin(), thorns_.end(), [](Sprite* t) { return t->getOpacity() != 0; }))
            bot_.fail("plucked too few thorns");
    }

    void cloth() {
        bot_.step("wipe the thorn marks");
        // One pick serves all the marks: the finger stays down from mark to mark until the release
        // after the loop.
        pick(Cloth, kShortTimeout);
        for (Sprite* mark : marks_) {
            // A mark already clear when its turn comes needs no rubbing.
            if (mark->getOpacity() == 0) continue;
            expectReachable(bot_, *mark, "a thorn mark");
            rubUntil(bot_, centreOf(*mark), [mark] { return mark->getOpacity() == 0; }, kClothMoves);
        }
        bot_.release();
    }

    void bandAid() {
        bot_.step("cover the cuts");
        pick(BandAid, kShortTimeout);
        // One sweep with a tick per cut. No hold is expected in between, so the result is checked
        // only after the lift.
        for (Sprite* cut : cuts_) bot_.moveTo(centreOf(*cut));
        bot_.release();
        if (std::any_of(cuts_.begin(), cuts_.end(), [](Sprite* c) { return c->getOpacity() == 255; }))
            bot_.fail("left a cut uncovered");
    }

    void eyeDropper() {
        bot_.step("eye dropper on a red eye");
        pick(EyeDropper, kShortTimeout);
        bot_.moveTo(centreOf(*eyes_.front()));
        bot_.release();
        Node* eyePopup = popup();
        // Both popups carry kPopupTag, so the kind name is needed to tell this one from the bone
        // puzzle. It must be there right after the lift, as nothing waits for it.
        if (!eyePopup || std::string(eyePopup->kindName()) != "EyeDropPopup") bot_.fail("opened no eye-drop popup");

        bot_.step("eye-drop popup: wait for touch");
        bot_.waitUntil([&] { return listening(eyePopup); }, kEyePopupTimeout);
        const eye_drop_layout::EyePicture& red = eye_drop_layout::kEyePictures[eye_drop_layout::kRedness];
        Sprite* redness = childShowing(*eyePopup, imageName(red.image, red.number), 0);
        Sprite* backdrop = childShowing(*eyePopup, eye_drop_layout::kBackdrop, 0);
        if (!redness || !backdrop) bot_.fail("found no eye in the popup");
        // The redness sprite's opacity is the measure of success. If it is still above 0 when tap
        // reaches 6, the round fails before a sixth squeeze.
        for (int tap = 1; redness->getOpacity() != 0; ++tap) {
            if (tap > kMostDropperTaps) bot_.fail("the eye stayed red after " + std::to_string(kMostDropperTaps) + " taps");
            bot_.step("eye-drop popup: tap " + std::to_string(tap));
            // The dropper changes its picture with each drop; its first frame names them all.
            Sprite* dropper = childStartingWith(*eyePopup, "DC_EyeDropperTool1_");
            if (!dropper) bot_.fail("found no dropper");
            // Either one being busy means the last drop is still playing out.
            bot_.waitUntil([&] { return !backdrop->isBusy() && !dropper->isBusy(); }, kBetweenTapsTimeout);
            expectReachable(bot_, *dropper, "the dropper");
            // The tag counts the dropper's frames: a tag of 1 before the tap must read 2 after it.
            const int frame = dropper->getTag();
            bot_.tap(centreOf(*dropper));
            if (dropper->getTag() != frame + 1) bot_.fail("squeezed no drop");
        }
        bot_.step("eye-drop popup: hand-back");
        // The syringe is the next tool, so its thumbnail at full opacity shows that the doctor
        // layer has taken over again.
        Sprite& syringe = thumbnail(Syringe);
        bot_.waitUntil([&] { return !popup() && !background_->isBusy() && syringe.getOpacity() == 255; },
                       kEyeHandBackTimeout);
    }

    // For tools used once on one place. The hold that hitAndLift looks for is the only proof of a
    // hit here.
    void atSpot(int tool, const std::string& name, Vec2 at, double timeout) {
        bot_.step(name);
        pick(tool, timeout);
        hitAndLift("the spot", at);
    }

    void bones() {
        bot_.step("bone popup: wait for touch");
        // The popup is looked up afresh on each try because it does not exist at first. Once the
        // wait returns, popup() cannot be null, as a timeout throws.
        bot_.waitUntil([&] { Node* p = popup(); return p && std::string(p->kindName()) == "BonePopUp" && listening(p); },
                       kBonePopupTimeout);
        Node& bonePopup = *popup();
        for (int k = 1; k <= 3; ++k) {
            bot_.step("bone popup: piece " + std::to_string(k));
            // Piece and silhouette are paired by number, so piece 2 belongs on silhouette 2.
            Sprite* piece = childShowing(bonePopup, imageName(bone_layout::kPieceImage, k), 0);
            Sprite* silhouette = childShowing(bonePopup, imageName(bone_layout::kSilhouetteImage, k), 0);
            if (!piece || !silhouette) bot_.fail("found no piece or no silhouette");
            expectReachable(bot_, *piece, "the piece");
            bot_.press(centreOf(*piece));
            bot_.moveTo(centreOf(*silhouette));
            bot_.release();
            // A placed piece vanishes and its silhouette becomes fully opaque. Checking both
            // catches a piece that disappeared without landing.
            if (silhouette->getOpacity() != 255 || piece->getOpacity() != 0) bot_.fail("did not place the piece");
        }
    }

    BotContext& bot_;
    Node* doctor_ = nullptr;
    // Its isBusy is the sign, shared by several steps, that the level is still in a timed wait.
    Sprite* background_ = nullptr;
    // Used twice in the same order, by the spray and then by the ointment.
    std::vector<Sprite*> pimples_;
    std::vector<Sprite*> thorns_;
    std::vector<Sprite*> marks_;
    std::vector<Sprite*> cuts_;
    std::vector<Sprite*> eyes_;
};

}  // namespace

// A new round for each call, so no sprite pointers carry over from an earlier play.
void playDoctor(BotContext& bot) { DoctorRound(bot).play(); }

}  // namespace testkit
