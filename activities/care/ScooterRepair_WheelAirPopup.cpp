/*
 * Runs the pumping close-up as a loop of drag, seat and return. A drag that brings the pump's copy
 * over the valve hands that copy to seat, which takes it out of the tool holder and plays a timed
 * chain of actions on it; the chain changes the tyre and then calls pumpReturns. That either makes
 * the lying pump pickable for the next round or, in the last, sends the copy away before the popup
 * closes. cycle_ links the rounds and moves on as soon as a chain is queued.
 */
#include "activities/care/ScooterRepair_WheelAirPopup.h"

#include "activities/care/ScooterRepair_WheelAirPopupLayout.h"
#include "core/EffectHelpers.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/activity/TouchLog.h"
#include "engine/actions/Actions.h"

using namespace wheel_air_layout;
namespace act = engine::actions;

namespace {

ActivitySetup wheelAirSetup() {
    ActivitySetup setup;
    setup.mainHintZ = kMainHintZ;
    setup.swallowTouches = true;
    setup.claimTouchesWhileBusy = true;
    setup.pickedTag = kPickedTag;
    // The end line is not written while the backdrop is busy.
    setup.logTouchEnds = false;
    return setup;
}

}  // namespace

ScooterRepair_WheelAirPopup::ScooterRepair_WheelAirPopup() : ActivityPopup(wheelAirSetup()) {}

bool ScooterRepair_WheelAirPopup::init() {
    if (!ActivityPopup::init()) return false;
    cycle_ = 1;
    backdrop_ = addPlaced(*this, kBackdrop).get();
    setBusyNode(backdrop_);
    addPlaced(*this, kFrame);
    tyre_ = addPlaced(*this, kTyre).get();
    ToolLook look;
    // The pump lies mostly out of view, so the hand is shifted towards the part that can be seen:
    // {436, 238} minus {830, 221} gives {-394, 17} from the pump's position.
    look.tapHandOffset = kTapHandAt - kPump.position;
    look.copyZ = kCopyZ;
    look.dragOffset = kCopyFromFinger;
    look.copyAnchor = kCopyAnchor;
    engine::SpritePtr pump = addPlaced(*this, kPump);
    pump->setTag(0);
    addTool(pump, look);
    showTapHandOver(0);
    return true;
}

void ScooterRepair_WheelAirPopup::onToolPicked(int /*index*/, engine::Sprite& /*copy*/) {
    if (HintAnimation* arrow = arrowHint(0)) arrow->ShowArrowHint(tyre_->getPosition() + kArrowAboveValve, 0, 0, 0);
}

void ScooterRepair_WheelAirPopup::onToolMoved(int index, engine::Sprite& copy) {
    // Covering the tyre is not enough: the copy's box must hold the valve point.
    if (copy.getTag() != index || !copy.getBoundingBox().containsPoint(tyre_->getPosition())) return;
    seat(tools().letGo());
}

void ScooterRepair_WheelAirPopup::seat(engine::SpritePtr copy) {
    if (!copy) return;
    Touch_Method(kSeatedLock);
    HideAllArrowHint();
    pump()->setOpacity(kSeatedMark);
    copy->runAction(act::sequence({act::moveTo(kSeatSeconds, kSeatedAt), act::callFunc([] {})}));
    // Kept by value, because cycle_ is already one higher when the callbacks run. Cycles 1 and 2
    // show kInflatedTyres[0] and [1]; cycle 3 has no picture there and hides the tyre.
    const int cycle = cycle_;
    engine::Sprite* held = copy.get();
    std::vector<engine::ActionPtr> steps = {
        act::delay(kPumpSeconds),
        act::callFunc([this, cycle] {
            if (cycle < kCycles)
                tyre_->setTexture(kInflatedTyres[static_cast<std::size_t>(cycle - 1)]);
            else
                tyre_->setVisible(false);
            PlaySound(kPumpSound);
        }),
        act::delay(kReturnAfterPump),
        act::callFunc([this, held, cycle] { pumpReturns(*held, cycle); }),
    };
    if (cycle < kCycles) {
        steps.push_back(act::removeSelf());
    } else {
        // The last copy is never removed: it slides away and goes with the popup.
        steps.push_back(act::delay(kHandBackAfterReturn));
        steps.push_back(act::callFunc([this] {
            handBack();
            close();
        }));
    }
    copy->runAction(act::sequence(std::move(steps)));
    ++cycle_;
}

// The burst uses the tyre's position, which still gives the valve in the last cycle although the
// tyre is hidden by then.
void ScooterRepair_WheelAirPopup::pumpReturns(engine::Sprite& copy, int cycle) {
    AddParticle(this, tyre_->getPosition(), false, true, kBurstZ, true);
    AppriciationSound(this);
    if (cycle == kCycles) {
        ToolExit(&copy, copy.getPosition() + kCopyLeaves, 0);
        return;
    }
    engine::Sprite* lying = pump();
    lying->setVisible(true);
    lying->setOpacity(tool_marks::kPickable);
    lying->setTag(0);
    showTapHandOver(0);
}

void ScooterRepair_WheelAirPopup::touchEnded(engine::Vec2 point) {
    toolTouchEnd();
    logTouchEnd(nullptr, point);
}
