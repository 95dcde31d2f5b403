/*
 * Runs a room-cleaning level as a chain of stages: rubbish into the dustbin, toys into their box,
 * then the towel, mop, broom and paw cleaner in turn, and last a tap on the pillow that opens a
 * popup. Touches either carry a rubbish or toy copy or drag a tool over its dirt marks. Each
 * delivered piece or finished mark raises a counter in stageCounts_, and a full counter calls
 * endStage, whose hand-over row leads through onHandOverStep to the next stage. Opacity,
 * visibility and tags on the sprites hold much of the state, so changing a sprite's look can
 * change the rules.
 */
#include "activities/home/RoomCleaningView.h"

#include <algorithm>

#include "activities/home/RoomCleaningViewPopUp.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/ToolSteps.h"
#include "core/activity/TouchLog.h"
#include "engine/actions/Actions.h"
#include "engine/services/Log.h"

using namespace room_layout;
namespace act = engine::actions;

namespace {

// A free function because its result goes to the base constructor, before this class's own members
// exist. The picked tag is the one pickItem also puts on rubbish and toys.
ActivitySetup roomSetup() {
    ActivitySetup setup;
    setup.mainHintZ = kHintZ;
    setup.arrowHintCount = kHintBankSize;
    setup.arrowHintZ = kHintZ;
    setup.pickedTag = kTakenTag;
    // Under a stage lock a touch's end does nothing at all, its log line included:
    // the end handler logs when it runs.
    setup.logTouchEnds = false;
    return setup;
}

// The result indexes stageCounts_ and names the stage for the hand-over. Every list other than
// Rubbish counts as toys, here and in boxOf.
int stageOf(ItemList list) { return list == Rubbish ? kRubbishStage : kToyStage; }
const Box& boxOf(ItemList list) { return list == Rubbish ? kDustbin : kToyBox; }

// Edges count: a copy whose box is exactly the radius away still lands in the box.
bool boxMeetsCircle(const engine::Rect& box, engine::Vec2 centre, float radius) {
    // Clamping gives the point of the box nearest to the centre, and a centre inside the box gives
    // a distance of 0. For a box from (0, 0) to (10, 10), a centre at (13, 14) and a radius of 5,
    // dx is 3 and dy is 4, so 25 <= 25 holds and the copy is accepted.
    const float dx = centre.x - std::clamp(centre.x, box.getMinX(), box.getMaxX());
    const float dy = centre.y - std::clamp(centre.y, box.getMinY(), box.getMaxY());
    return dx * dx + dy * dy <= radius * radius;
}

// Thumbnails slide in with a little overshoot.
engine::ActionPtr slide(engine::Vec2 by, Seconds seconds) { return act::easeBackOut(act::moveBy(seconds, by)); }

}  // namespace

engine::ScenePtr RoomCleaningView::createScene() { return sceneWith<RoomCleaningView>(); }

RoomCleaningView::RoomCleaningView() : ActivityLayer(roomSetup()) {}

// The order matters: startRubbishStage reads the rubbish list that addRoom fills and moves the
// dustbin that SetupDustbin makes, so it has to come last.
bool RoomCleaningView::init() {
    if (!ActivityLayer::init()) return false;
    addRoom();
    addParticles();
    SetupDustbin();
    startRubbishStage();
    return true;
}

void RoomCleaningView::addRoom() {
    background_ = addBackground(kBackground);
    pillow_ = addPlaced(*this, kPillow).get();
    addThumbnails();

    // Marks are kept as raw pointers while the layer holds the nodes. A mark's position in its
    // list also picks its hint arrow in ShowHint.
    const auto addMark = [this](DirtList list, const Placement& place) {
        marks_[list].push_back(addPlaced(*this, place).get());
    };
    addMark(LegDust, kLegDust);
    addMark(FloorDust, kFloorDust);
    for (const Placement& spot : kMopSpots) addMark(MopSpots, spot);
    addPlaced(*this, kBed);
    for (const Placement& mark : kTowelMarks) addMark(TowelMarks, mark);

    // Rubbish and toys share one look, so their copies ride at the same offset above the finger
    // and at the same z.
    ToolLook carried;
    carried.dragOffset = kCarryAboveFinger;
    carried.copyZ = kCopyZ;
    for (const Placement& piece : kRubbish) rubbish_.add(addPlaced(*this, piece), carried);
    for (const Placement& toy : kToys) {
        engine::SpritePtr sprite = addPlaced(*this, toy);
        // Keeps the toys from being picked during the rubbish stage, because pickItem asks for the
        // pickable opacity. ToolsEntry raises it once the rubbish is done.
        sprite->setOpacity(kToyWaiting);
        toys_.add(sprite, carried);
    }
}

void RoomCleaningView::addThumbnails() {
    // The order of adding gives each tool its index, and thumbnail, particlesOf and kTools are all
    // addressed by that index.
    for (const ToolRow& row : kTools) {
        ToolLook look;
        look.tapHandOffset = kTapHandFromThumbnail;
        look.copyZ = kCopyZ;
        look.copyImage = row.inUse;
        look.dragOffset = row.fromFinger;
        addTool(sprite1(row.thumbnail, row.offScreen, this, kThumbnailZ), look);
    }
    // Starts at Mop so that the towel, the first tool to be used, keeps its normal opacity;
    // slideThumbnailIn raises the others when their turns come.
    for (int tool = Mop; tool < ToolCount; ++tool) thumbnail(tool)->setOpacity(kThumbnailWaiting);
}

void RoomCleaningView::addParticles() {
    // Each system is stopped as soon as it is made, so nothing is emitted until clean resets it.
    const auto stopped = [this](const char* file) {
        engine::ParticleSystemPtr system = engine::ParticleSystem::create(file);
        system->setPosition({0, 0});
        system->stopSystem();
        addChild(system, kParticleZ);
        return system;
    };
    engine::ParticleSystemPtr sweep = stopped(kSweepParticles);
    particles_[Mop] = stopped(kMopParticles);
    particles_[Towel] = stopped(kTowelParticles);
    // The broom and the paw cleaner share one system, so while it is busy neither of them can
    // restart it.
    particles_[Broom] = sweep;
    particles_[PawCleaner] = sweep;
}

void RoomCleaningView::SetupDustbin() {
    dustbin_ = sprite1(kDustbin.body, kDustbin.start, this, kCopyZ).get();
    dustbin_->setScale(kDustbin.scale);
    // The content size is unscaled, which is what a child's position needs. The front is a child
    // at the body's centre, so it moves and scales with the body and needs no action of its own.
    const engine::Size size = dustbin_->getContentSize();
    sprite1(kDustbin.front, {size.width / 2, size.height / 2}, dustbin_, 1);
}

// Called from ToolsEntry when the rubbish stage ends, so toyBox_ is not set before then. ExitBox
// checks the pointer for that reason.
void RoomCleaningView::SetupBox() {
    toyBox_ = sprite1(kToyBox.body, kToyBox.start, this, kCopyZ).get();
    toyBox_->setScale(kToyBox.scale);
    const engine::Size size = toyBox_->getContentSize();
    sprite1(kToyBox.front, {size.width / 2, size.height / 2}, toyBox_, 1);
}

void RoomCleaningView::startRubbishStage() {
    ShowHint(kRubbishStage);
    PlaySound(kPanelSound);
    // The bin waits first and then moves to its place on screen, while the arrows over the rubbish
    // are already requested.
    dustbin_->runAction(act::sequence({act::delay(kBoxWaitSeconds), act::moveTo(kBoxMoveSeconds, kDustbin.onScreen)}));
}

engine::ParticleSystem* RoomCleaningView::particlesOf(int tool) const {
    // Out-of-range numbers give null instead of reading past the array; clean tests for null
    // before playing anything.
    if (tool < 0 || tool >= ToolCount) return nullptr;
    return particles_[static_cast<std::size_t>(tool)].get();
}

// --- hints ----------------------------------------------------------------------------

void RoomCleaningView::ShowHint(int list) {
    std::vector<engine::Sprite*> items;
    // Numbers from 0 to DirtListCount - 1 mean dirt lists and are tested first, so the two stage
    // numbers must lie outside that range. Any other number shows nothing and leaves the present
    // arrows alone.
    const bool marksList = list >= 0 && list < DirtListCount;
    if (marksList) {
        items = marks_[static_cast<std::size_t>(list)];
    } else if (list == kRubbishStage || list == kToyStage) {
        const DragTool& pieces = list == kRubbishStage ? rubbish_ : toys_;
        for (int i = 0; i < pieces.count(); ++i) items.push_back(pieces.thumbnail(i));
    } else {
        return;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::Sprite& item = *items[i];
        // A cleaned mark has opacity 0 but is still visible, while a taken or delivered piece is
        // invisible, so the two kinds need different tests.
        const bool shows = marksList ? item.getOpacity() != 0 : item.isVisible();
        if (!shows) continue;
        // Arrow i belongs to item i even when earlier items are skipped, so the arrows do not
        // shift as items disappear. An item for which there is no arrow is passed over.
        if (HintAnimation* hint = arrowHint(static_cast<int>(i)))
            hint->ShowArrowHint(item.getPosition() + kArrowAbove, 0, 0, 0);
    }
}

void RoomCleaningView::HideAllHint() { hideAllHints(); }

// --- touches ----------------------------------------------------------------------------

bool RoomCleaningView::isAnythingHeld() const { return isToolHeld() || rubbish_.isHeld() || toys_.isHeld(); }

// Gives -1 when neither list is held, which callers use to fall back to the tools. An ItemList
// value must therefore not be negative.
int RoomCleaningView::carriedList() const {
    if (rubbish_.isHeld()) return Rubbish;
    if (toys_.isHeld()) return Toys;
    return -1;
}

engine::Sprite* RoomCleaningView::carriedCopy() const {
    if (rubbish_.isHeld()) return rubbish_.held();
    return toys_.held();
}

// The main hint's opacity doubles as the flag for the last stage: ToolsEntry arms it after the paw
// cleaner and tapPillow disarms it. Fading that hint for any other purpose could switch the pillow
// on or off.
bool RoomCleaningView::isPillowArmed() const { return mainHint() && mainHint()->getOpacity() == kPillowArmed; }

bool RoomCleaningView::touchBegan(engine::Vec2 point) {
    // Tested before the pickups and without ending the touch, so the same touch goes on to the
    // checks below. Toys come before rubbish and rubbish before tools where they overlap.
    tapPillow(point);
    // A drag the system cancelled stays in the hand: the next touch carries it on, and
    // picks nothing else that would orphan it.
    if (isAnythingHeld()) return true;
    if (pickItem(Toys, point)) return true;
    if (pickItem(Rubbish, point)) return true;
    pickToolAt(point);
    return true;
}

void RoomCleaningView::tapPillow(engine::Vec2 point) {
    if (!isPillowArmed() || !pillow_->getBoundingBox().containsPoint(point)) return;
    // Disarmed before the popup is made, so a second tap fails the check above and cannot open
    // another one.
    mainHint()->setOpacity(kPillowDisarmed);
    mainHint()->HideHint();
    TapSound();
    Touch_Method(kPillowTapLockSeconds);
    if (auto popup = engine::makeNode<RoomCleaningViewPopUp>()) {
        // Starts at scale 0 so that the action below can grow it to full size.
        popup->setScale(0);
        popup->setTag(kPopupTag);
        addChild(popup, kPopupZ);
        popup->runAction(act::scaleTo(kPopupOpenSeconds, 1.0f));
    }
    PlaySound(kPanelSound);
}

bool RoomCleaningView::pickItem(ItemList list, engine::Vec2 point) {
    DragTool& pieces = items(list);
    // Toys wait at 254 for their stage; rubbish is there from the start.
    const int index = pieces.availableAt(convertToWorldSpace(point), [list](int, const engine::Sprite& item) {
        if (item.getTag() == kTakenTag) return false;
        return list == Toys ? item.getOpacity() == tool_marks::kPickable : item.isVisible();
    });
    if (index < 0) return false;
    pieces.thumbnail(index)->setTag(kTakenTag);
    // Uses the same offset rule as carry, so the copy does not jump on the first move.
    pieces.pick(index, *this, pieces.look(index).copyPointFor(point));
    HideAllHint();
    TapSound();
    // The arrow now points at the box for this list, since the arrows over the pieces have just
    // been hidden.
    if (mainHint()) mainHint()->ShowArrowHint(boxOf(list).dropPoint + kDropArrowAbove, 0, 0, 0);
    return true;
}

void RoomCleaningView::touchMoved(engine::Vec2 /*point*/) {
    // Carried pieces go first and return early, so one move never drives both a piece and a tool.
    if (const int list = carriedList(); list >= 0) {
        carry(static_cast<ItemList>(list));
        return;
    }
    dragHeldTool();
}

void RoomCleaningView::touchEnded(engine::Vec2 point) {
    // A piece still carried here did not reach its box and goes back. A delivered piece was let go
    // during the move, so its touch end takes the tool branch instead.
    if (const int list = carriedList(); list >= 0)
        putBack(static_cast<ItemList>(list));
    else
        toolTouchEnd();
    logTouchEnd(nullptr, point);
}

// --- rubbish and toys --------------------------------------------------------------------

void RoomCleaningView::carry(ItemList list) {
    DragTool& pieces = items(list);
    engine::Sprite* copy = pieces.held();
    copy->setPosition(pieces.look(pieces.heldIndex()).copyPointFor(lastTouchPoint()));
    // The copy's box is tested, not the finger, and on every move, so a piece is delivered as soon
    // as it touches the drop circle without waiting for the finger to lift.
    if (boxMeetsCircle(copy->getBoundingBox(), boxOf(list).dropPoint, kDropRadius)) deliver(list);
}

void RoomCleaningView::deliver(ItemList list) {
    const Box& box = boxOf(list);
    const int stage = stageOf(list);
    // Counted before the hints and the end test below, which both depend on this delivery having
    // happened.
    ++stageCounts_[static_cast<std::size_t>(stage)];
    // Delivered copies are parked far away, never removed: the piece itself stays hidden.
    engine::SpritePtr copy = items(list).letGo();
    // The copy has been let go, so later moves no longer drag it while it jumps, makes one full
    // turn and scales to 1. The parking step comes after all three have ended.
    copy->runAction(act::sequence({
        act::spawn({act::jumpTo(kDeliverySeconds, box.dropPoint + kDeliveryJumpFromDrop, kDeliveryJumpHeight, 1),
                    act::rotateBy(kDeliverySeconds, 360), act::scaleTo(kDeliverySeconds, 1.0f)}),
        act::place(kParkedAt),
    }));
    HideAllHint();
    ShowHint(stage);
    PlaySound(kDeliverySound);
    AddParticle(this, box.dropPoint, false, true, kBurstZ, true);
    AppriciationSound(this);
    // The count rises by one for each delivery, so it equals the number of pieces just once and
    // the stage ends once.
    if (stageCounts_[static_cast<std::size_t>(stage)] == items(list).count()) endStage(stage);
}

void RoomCleaningView::putBack(ItemList list) {
    // The skeleton's drop: tag 0, shown again in its place, the copy gone.
    items(list).returnToPanel();
    // Runs after the piece is back, since ShowHint skips invisible items; in the other order the
    // returned piece would get no arrow.
    HideAllHint();
    ShowHint(stageOf(list));
}

void RoomCleaningView::endStage(int stage) {
    // A stage without a row in kStageEnds ends silently: nothing is started and nothing is logged
    // here.
    if (const HandOverRow* row = findHandOver(kStageEnds, stage, kAnyPhase)) runHandOver(*row, this);
}

void RoomCleaningView::onHandOverStep(const HandOverRow& row, HandOverStep step) {
    // For rubbish and toys, step A sends the old box away and any other step brings in what
    // follows. The default branch ignores the step, so a tool's row must lead to a single call, or
    // the next thumbnail would slide in twice.
    const bool first = step == HandOverStep::A;
    switch (row.tool) {
        case kRubbishStage:
            if (first)
                dustbin_->runAction(
                    act::sequence({act::delay(kBoxWaitSeconds), act::moveTo(kBoxMoveSeconds, kDustbin.leavesTo)}));
            else
                ToolsEntry(kRubbishStage);
            break;
        case kToyStage:
            if (first)
                ExitBox(kExitBoxDelaySeconds);
            else
                showAllThumbnails();
            break;
        default:
            ToolsEntry(row.tool);
            break;
    }
}

Seconds RoomCleaningView::ExitBox(Seconds delay) {
    // Touches are locked while the towel comes in, so it cannot be picked halfway through its
    // slide.
    Touch_Method(kExitBoxLockSeconds);
    engine::Sprite* towel = thumbnail(Towel);
    // The towel has its own entry because it follows the toys, not another tool. Its opacity is
    // left alone, as addThumbnails never dimmed it.
    towel->runAction(act::sequence({
        act::delay(kTowelEntryWaitSeconds),
        act::callFunc([] { PlaySound(kPanelSound); }),
        slide(kThumbnailEntry, kThumbnailEntrySeconds),
        act::callFunc([this] { showTapHandOver(Towel, kTapHandFromThumbnail, 0); }),
    }));
    PlaySound(kPanelSound);
    if (toyBox_)
        toyBox_->runAction(act::sequence({act::delay(delay), act::moveTo(kBoxMoveSeconds, kToyBox.leavesTo)}));
    // A delay of 2 gives 2.5. The 0.5 is separate from kBoxMoveSeconds and does not follow a
    // change there; onHandOverStep ignores the result.
    return delay + 0.5;
}

// --- stage hand-overs ------------------------------------------------------------------

void RoomCleaningView::showAllThumbnails() {
    for (int tool = 0; tool < ToolCount; ++tool) thumbnail(tool)->setVisible(true);
}

void RoomCleaningView::slideThumbnailIn(int tool) {
    engine::Sprite* thumb = thumbnail(tool);
    // This opacity is the pickable mark as well as the look, so the tool can be taken from here
    // on, once the lock below has ended.
    thumb->setOpacity(tool_marks::kPickable);
    Touch_Method(kToolEntryLockSeconds);
    // The slide is relative, so running it twice for one tool would carry the thumbnail past its
    // place. The callback shows the hand again at the thumbnail's final position.
    thumb->runAction(act::sequence({slide(kThumbnailEntry, kThumbnailEntrySeconds),
                                    act::callFunc([this, tool] { showTapHandOver(tool, kTapHandFromThumbnail, 0); })}));
    PlaySound(kPanelSound);
    // The hand waits at the thumbnail's start until the slide has brought it in.
    showTapHandOver(tool, kTapHandFromThumbnail, 0);
}

void RoomCleaningView::ToolsEntry(int stage) {
    // Picking a tool hides every thumbnail, and a finished tool is let go without passing through
    // onToolReturned, so they have to be shown again here.
    showAllThumbnails();
    switch (stage) {
        case Towel:
        case Mop:
        case Broom:
            // The finished tool stays visible but fully transparent, which keeps it out of sight
            // when all thumbnails are shown again.
            thumbnail(stage)->setOpacity(0);
            // Relies on the enum order Towel, Mop, Broom, PawCleaner: finishing the mop brings in
            // the broom. A new tool placed between them joins the chain only if it gets a case
            // here.
            slideThumbnailIn(stage + 1);
            break;
        case PawCleaner:
            thumbnail(PawCleaner)->setOpacity(0);
            Touch_Method(kPanelLeavesLockSeconds);
            // Each thumbnail waits one stagger longer than the one before, so tool 2 leaves two
            // staggers after tool 0.
            for (int tool = 0; tool < ToolCount; ++tool)
                thumbnail(tool)->runAction(act::sequence(
                    {act::delay(kPanelLeavesWaitSeconds + kPanelLeavesStaggerSeconds * tool),
                     act::easeBackIn(act::moveBy(kThumbnailEntrySeconds, kPanelLeaves))}));
            if (mainHint()) {
                // Arms the pillow, the one thing left to tap; until this line tapPillow ignores
                // it.
                mainHint()->setOpacity(kPillowArmed);
                mainHint()->ShowTapHintHand(kPillow.position, 0, kPillowHandDelaySeconds);
            }
            runAfter(this, kPillowSoundAfterSeconds, [] { PlaySound(kPanelSound); });
            break;
        case kRubbishStage:
            // Makes the toys look normal and lets pickItem accept them.
            for (int i = 0; i < toys_.count(); ++i) toys_.thumbnail(i)->setOpacity(tool_marks::kPickable);
            // Must come before the move below, which uses the box this call creates.
            SetupBox();
            ShowHint(kToyStage);
            PlaySound(kPanelSound);
            toyBox_->runAction(
                act::sequence({act::delay(kBoxWaitSeconds), act::moveTo(kBoxMoveSeconds, kToyBox.onScreen)}));
            break;
        default:
            engine::log("RoomCleaningView: no stage %d to hand over", stage);
            break;
    }
}

// --- the tools ----------------------------------------------------------------------------

void RoomCleaningView::onToolPicked(int index, engine::Sprite& copy) {
    // A tool starts under the finger; its offset applies from the first move on.
    copy.setPosition(lastTouchPoint());
    // The tool's number is used as a dirt list number, here and in markFinished. The arrows match
    // what the tool cleans only while DirtList keeps the order of the tools' targets.
    ShowHint(index);
    thumbnail(index)->setOpacity(0);
    // Hides the whole row, not just the picked tool, so no thumbnail covers the room during
    // cleaning.
    for (int tool = 0; tool < ToolCount; ++tool) thumbnail(tool)->setVisible(false);
}

void RoomCleaningView::onToolReturned(int index) {
    // The skeleton has hidden the hints, put the hand back over the thumbnail and cleared its tag.
    thumbnail(index)->setOpacity(tool_marks::kPickable);
    showAllThumbnails();
}

void RoomCleaningView::onToolMoved(int index, engine::Sprite& copy) { clean(index, copy); }

bool RoomCleaningView::touches(int tool, const engine::Sprite& copy, const engine::Sprite& mark) const {
    const engine::Rect toolBox = copy.getBoundingBox();
    const engine::Rect markBox = mark.getBoundingBox();
    // With y pointing up, the lowest edge is the minimum y. A box 40 wide with its lower left
    // corner at (100, 50) gives (120, 50).
    const engine::Vec2 bottomCentre{toolBox.getMidX(), toolBox.getMinY()};
    switch (kTools[static_cast<std::size_t>(tool)].contact) {
        case Contact::BoxMeetsBox:
            return toolBox.intersectsRect(markBox);
        case Contact::BottomCentre:
            return markBox.containsPoint(bottomCentre);
        case Contact::BristleTip:
            return markBox.containsPoint(bottomCentre + kBristleTipFromBottomCentre);
    }
    // Reached for a contact value that has no case above; such a tool touches nothing.
    return false;
}

void RoomCleaningView::clean(int tool, engine::Sprite& copy) {
    const ToolRow& row = kTools[static_cast<std::size_t>(tool)];
    const engine::Rect toolBox = copy.getBoundingBox();
    // The same point that touches tests for the two point contacts; here it serves as the place
    // for the particles.
    const engine::Vec2 contact = engine::Vec2{toolBox.getMidX(), toolBox.getMinY()} +
                                 (row.contact == Contact::BristleTip ? kBristleTipFromBottomCentre : engine::Vec2{});
    // A copy of the list: a finished stage lets go of the tool mid-loop.
    const std::vector<engine::Sprite*> targets = marks_[row.targets];
    for (engine::Sprite* mark : targets) {
        // The held check comes first because finishing the last mark lets go of the tool while
        // this loop is still running. A mark at 0 is skipped so it cannot be counted twice.
        if (!isToolHeld() || mark->getOpacity() == 0 || !touches(tool, copy, *mark)) continue;
        // Takes off one step for each move event, not for the distance covered, and for every mark
        // the tool touches at that moment.
        stepOpacity(*mark, -row.opacityStep);
        engine::ParticleSystem* system = particlesOf(tool);
        // While the system is still busy from an earlier move, neither sound nor particles
        // restart, though the mark keeps fading.
        if (system && !system->isBusy()) {
            playThrottled(system, row.sound, row.particleSeconds);
            system->resetSystem();
            system->setPosition(row.particlesAtTouch ? lastTouchPoint() : contact);
        }
        // A mark counts as finished at the threshold, before it is fully transparent; markFinished
        // then clears the rest.
        if (mark->getOpacity() <= kMarkFinishedAt) markFinished(tool, *mark);
    }
}

void RoomCleaningView::markFinished(int tool, engine::Sprite& mark) {
    AddParticle(this, mark.getPosition(), false, true, kBurstZ, true);
    AppriciationSound(this);
    // Set before ShowHint, which leaves out marks at opacity 0, so the new arrows point just at
    // the dirt that remains.
    mark.setOpacity(0);
    HideAllHint();
    ShowHint(tool);
    const int done = ++stageCounts_[static_cast<std::size_t>(tool)];
    // Compared with the length of the tool's own target list, so adding a mark to that list
    // lengthens the stage without another change.
    if (done == static_cast<int>(marks_[kTools[static_cast<std::size_t>(tool)].targets].size())) stageOver(tool);
}

void RoomCleaningView::stageOver(int tool) {
    engine::log("Done");
    // Letting go first ends the hold, which stops the loop in clean. The local pointer keeps the
    // copy at hand for its exit, and the copy removes itself once it has moved away.
    engine::SpritePtr copy = tools().letGo();
    endStage(tool);
    if (copy) copy->runAction(act::sequence({act::moveBy(kToolLeavesSeconds, kToolLeaves), act::removeSelf()}));
}

void RoomCleaningView::pillowMended() {
    // Changes the texture of the existing sprite, so the pillow keeps its place and z-order.
    pillow_->setTexture(kMendedPillow);
    LevelEnd end;
    end.showerZ = kBurstZ;
    // Asks for a particle shower that does not remove itself, so it is still in the scene when the
    // level completes.
    end.showerRemovesItself = false;
    completeLevel(end);
}
