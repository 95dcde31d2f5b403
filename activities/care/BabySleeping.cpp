/*
 * Runs a bedtime scene as a chain of small jobs, where finishing one job lights the next tool
 * after a delay. init builds the nodes with later props hidden, shrunk or parked off to the side.
 * Touches then arrive through touchBegan and the onTool hooks, which pass them to one function per
 * tool. Progress is not kept in a step counter: it is read back from sprite opacity, tags and
 * scale, so changing one of those for looks can also change what may be picked. Delayed steps run
 * as action sequences, many of them on the background, whose busy state turns away new touches
 * meanwhile.
 */
#include "activities/care/BabySleeping.h"

#include <algorithm>

#include "core/EffectHelpers.h"
#include "core/Globals.h"
#include "core/ImageNames.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "core/activity/ToolSteps.h"
#include "engine/actions/Actions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"

using namespace baby_layout;
namespace act = engine::actions;

namespace {

ActivitySetup babySetup() {
    ActivitySetup setup;
    // Style A: the listener comes 2 s after construction and is switched off for holds;
    // the busy background only turns away new touches, claimed without effect.
    setup.style = InputStyle::ListenerSwitch;
    // The layer stands a third of HeightAdjust up, not a whole one (raiseLikeTheRoom).
    setup.raiseByHeightAdjust = false;
    return setup;
}

// r in [0, 1) from the C library's raw 32-bit source, as the flights and the blink draw it.
double drawUnit() { return static_cast<double>(engine::rawRandom().next()) / 4294967296.0; }

// A random length from base up to base plus spread. For example, base 2 and spread 3 with a draw
// of 0.5 give 3.5 seconds.
Seconds drawn(Duration duration) { return duration.base + duration.spread * drawUnit(); }

// Compares bounding boxes, not pixels, so a tool counts as arrived as soon as its box touches the
// target area.
bool overlapsRect(const engine::Sprite& sprite, const engine::Rect& rect) {
    return sprite.getBoundingBox().intersectsRect(rect);
}

}  // namespace

engine::ScenePtr BabySleeping::createScene() { return sceneWith<BabySleeping>(); }

BabySleeping::BabySleeping() : ActivityLayer(babySetup()) {}

// The order matters. addRoom takes the first random draw and addMosquitoes the following ones,
// light and handOverSlot need the thumbnails made by createPanel, and the raise comes last because
// it shifts nodes that must already stand at their layout positions. If the base init fails,
// nothing is built.
bool BabySleeping::init() {
    if (!ActivityLayer::init()) return false;
    addRoom();
    addMosquitoes();
    createPanel();
    light(Swatter);
    handOverSlot(Swatter, kFirstHandDelay);
    CreateDiaperLayer();
    raiseLikeTheRoom();
    return true;
}

void BabySleeping::addRoom() {
    background_ = addBackground(kBackground);
    addPlaced(*this, kBed);
    addPlaced(*this, kShadow);
    createSprite(this, imageName(kCharacter.image, WhichCharacter), kCharacter.position, kCharacter.z);
    eyeBlink_ = createSprite(this, imageName(kEyeBlink.image, WhichCharacter), kEyeBlink.position, kEyeBlink.z).get();
    startBlinking();
    diaper_ = addPlaced(*this, kDiaper).get();
    const engine::Size diaperSize = diaper_->getContentSize();
    // The dirt is a child of the diaper, centred in it: for a diaper of 200 by 100 it sits at
    // (100, 50). It therefore moves and hides together with the diaper.
    dirt_ = createSprite(diaper_, kDiaperDirt, {diaperSize.width / 2, diaperSize.height / 2}, 1).get();
    dirt_->setOpacity(0);
    // pickDirtyDiaper goes by this tag and not by the dirt's opacity. It moves from clean to dirty
    // in giveMilk and to thrown in throwAway.
    dirt_->setTag(kDirtClean);
    blanket_ = addPlaced(*this, kBlanket).get();
    addPlaced(*this, kShelf);
    // The probe is the swatter's hit area. swat moves it with the finger and tests its box against
    // the mosquitoes.
    probe_ = addPlaced(*this, kProbe).get();
    probe_->setScale(kProbeScale);
    nose_ = addPlaced(*this, kNose).get();
    // Scale 0 hides the nose until the last mosquito is swatted. Its opacity is left alone,
    // because wipe uses that to measure how much is still to be wiped.
    nose_->setScale(0);
    night_ = addPlaced(*this, kNight).get();
    // Already at full size but transparent, so switchOffLamp has to change just the opacity to
    // bring the night.
    night_->setScale(kNightScale);
    night_->setOpacity(0);
}

void BabySleeping::startBlinking() {
    // The first raw draw of the scene: the gap between blinks.
    const Seconds gap = drawn(kBlinkGap);
    eyeBlink_->setOpacity(0);
    // The gap is drawn once and built into the loop, so the blinks come at an even pace: one round
    // lasts twice kBlinkShut plus the gap.
    eyeBlink_->runAction(act::repeatForever(act::sequence({act::fadeIn(0), act::delay(kBlinkShut), act::fadeOut(0),
                                                           act::delay(kBlinkShut), act::delay(gap)})));
}

void BabySleeping::addMosquitoes() {
    for (engine::Sprite*& mosquito : mosquitoes_) mosquito = createSprite(this, kMosquito, kFarAway, kMosquitoZ).get();
    // Drawn in the mosquitoes' order, after the blink: r1 and r2, r3 and r4, r5 and r6.
    const auto there_and_back = [](const Flight& flight) {
        // Two separate statements fix which draw goes to which leg. The lengths are drawn when the
        // lambda is called, not on each round, so a mosquito repeats the same flight until it is
        // swatted.
        const Seconds out = drawn(kLongFlight);
        const Seconds back = drawn(kLongFlight);
        return act::repeatForever(act::sequence({act::place(flight.start), act::moveTo(out, flight.turn),
                                                 act::flipX(true), act::moveTo(back, flight.back), act::flipX(false)}));
    };
    mosquitoes_[0]->runAction(there_and_back(kFirstFlight));
    // These draws stand between the two there_and_back calls on purpose. Moving them would hand
    // this mosquito's numbers to one of the others.
    const Seconds firstHop = drawn(kHop);
    const Seconds secondHop = drawn(kHop);
    mosquitoes_[1]->runAction(act::repeatForever(act::sequence({
        act::jumpTo(firstHop, kSecondHops.firstLanding, kHopHeight, 1),
        act::place(kSecondHops.secondStart),
        act::jumpTo(secondHop, kSecondHops.secondLanding, kHopHeight, 1),
        act::place(kSecondHops.firstLanding),
    })));
    mosquitoes_[2]->runAction(there_and_back(kThirdFlight));

    // Parked kBinAway to the side of its working place. giveMilk brings it in and throwAway sends
    // it back to this same point.
    dustbin_ = createSprite(this, kDustbin, {kBinSpot.x + kBinAway, kBinSpot.y}, kDustbinZ).get();
}

void BabySleeping::createPanel() {
    std::shared_ptr<engine::Layer> panel = engine::Layer::create();
    panelLayer_ = panel.get();
    addChild(panel, kPanelLayerZ);
    addPlaced(*panelLayer_, kPanel)->setScaleX(kPanelScaleX);
    // Tools are added in enum order because thumbnail(tool) looks them up by that index. Adding
    // them in another order would light and dim the wrong ones.
    for (int tool = 0; tool < ToolCount; ++tool) {
        const ToolRow& row = kTools[static_cast<std::size_t>(tool)];
        engine::SpritePtr thumb = createSprite(panelLayer_, row.thumbnail, row.slot, kThumbZ);
        // Rotation turns a sprite about its anchor, so the mobile has an anchor of its own for
        // swingMobile.
        thumb->setAnchorPoint(tool == Mobile ? kMobileAnchor : kThumbAnchor);
        // Each tool starts dimmed, and isToolAvailable refuses it until a finished step raises the
        // opacity to kPickable.
        thumb->setOpacity(kDone);
        engine::Sprite* ring = createSprite(panelLayer_, kRing, tool >= kFirstRingOffPanel ? kFarAway : row.slot, kRingZ).get();
        ring->setAnchorPoint(kThumbAnchor);
        rings_[static_cast<std::size_t>(tool)] = ring;
        ToolLook look;
        look.tapHandOffset = kHandAbove;
        look.copyZ = kCopyZ;
        look.copyImage = row.copy;
        look.button = row.tapped;
        if (tool == Spoon) look.pickAt = kSpoonStartsAt;
        addTool(thumb, look);
    }
    // The toy box takes no space on the panel until swingMobile scales it to 1.
    thumbnail(ToyBox)->setScale(0);

    bottle_ = addPlaced(*this, kBottle).get();
    // The scale is also a record: pickSpoon reads 0 as "not poured yet", and pourMedicine sets it
    // to 1.
    bottle_->setScale(0);
    addToys();
}

void BabySleeping::addToys() {
    for (int toy = 1; toy <= kToyCount; ++toy) {
        // Toys are numbered from 1 but stored from 0. Toy 3, for example, stands two pitches right
        // of the first and is kept at index 2.
        const engine::Vec2 at{kFirstToy.x + kToyPitch * static_cast<float>(toy - 1), kFirstToy.y};
        engine::Sprite* thumb = createSprite(this, imageName(kToyThumb, toy), at, kToyZ).get();
        thumb->setAnchorPoint(kThumbAnchor);
        // pickToy skips a thumbnail of scale 0, so the toys cannot be picked before openToyBox
        // grows them.
        thumb->setScale(0);
        toyThumbs_[static_cast<std::size_t>(toy - 1)] = thumb;
    }
    for (std::size_t side = 0; side < toySprites_.size(); ++side) {
        toySprites_[side] = createSprite(this, kFirstToyImage, kToySpots[side], kToyZ).get();
        // Both toy sprites start with a placeholder image and stay transparent until pickToy gives
        // them the chosen one.
        toySprites_[side]->setOpacity(0);
    }
}

void BabySleeping::CreateDiaperLayer() {
    std::shared_ptr<engine::Layer> popup = engine::Layer::create();
    diaperLayer_ = popup.get();
    addChild(popup, kDiaperLayerZ);
    // Scale 0 means closed and exactly 1 means open; isDiaperPopupOpen relies on this.
    diaperLayer_->setScale(0);
    addPlaced(*diaperLayer_, kPopupBackdrop)->setScale(kPopupBackdropScale);
    for (int item = 1; item <= static_cast<int>(diaperItems_.size()); ++item) {
        engine::Sprite* sprite =
            createSprite(diaperLayer_, imageName(kDiaperItem, item), kDiaperItems[static_cast<std::size_t>(item - 1)]).get();
        // One flap is pickable at a time. tapFlap passes that state on to the next one, which is
        // what keeps the folding in order.
        sprite->setOpacity(item == kFirstFlap ? kPickable : kFlapWaiting);
        diaperItems_[static_cast<std::size_t>(item - 1)] = sprite;
    }
    // Item 6 is the clean diaper, kept transparent until diaperChanged fades it in after the last
    // fold.
    diaperItem(6)->setOpacity(0);
}

// Splits the rise between the layer and two of its parts. With a HeightAdjust of 90, the layer
// goes up 30 and the background and setting panel a further 60, which makes 90 for them and 30 for
// the other children. The second part is added to the current position, so a repeated call would
// raise them again.
void BabySleeping::raiseLikeTheRoom() {
    const float layerRise = HeightAdjust / 3;
    setPosition({0, layerRise});
    // The room and the panel's buttons stand a whole HeightAdjust up.
    const engine::Vec2 rest{0, HeightAdjust - layerRise};
    background_->setPosition(background_->getPosition() + rest);
    if (ActivityPanel* panel = settingPanel()) panel->setPosition(panel->getPosition() + rest);
}

// While the popup is growing or shrinking its scale is not 1, so it counts as closed and touches
// go to the room. The null check covers calls made before the popup is built.
bool BabySleeping::isDiaperPopupOpen() const { return diaperLayer_ && diaperLayer_->getScaleX() == 1; }

// --- small steps --------------------------------------------------------------

void BabySleeping::dim(int tool) {
    // Actions are stopped before the opacity is set, so that a running one cannot overwrite the
    // new value. This also cuts off any sequence running on the thumbnail itself.
    engine::Sprite* thumb = thumbnail(tool);
    thumb->stopAllActions();
    thumb->setOpacity(kDone);
}

void BabySleeping::light(int tool) {
    engine::Sprite* thumb = thumbnail(tool);
    thumb->stopAllActions();
    thumb->setOpacity(kPickable);
}

void BabySleeping::burst(engine::Vec2 at) { toolCompleteFeedback(at, kBurstZ); }

void BabySleeping::handAt(engine::Vec2 at, float angle, Seconds delay) {
    // The main hint may be null; the step then goes on without a hand.
    if (mainHint()) mainHint()->ShowTapHintHand(at, angle, delay);
}

void BabySleeping::handOverSlot(int tool, Seconds delay, engine::Vec2 above) {
    handAt(kTools[static_cast<std::size_t>(tool)].slot + above, 0, delay);
}

void BabySleeping::arrowAt(engine::Vec2 at) {
    if (mainHint()) mainHint()->ShowArrowHint(at, 0, 0, 0);
}

void BabySleeping::ShowArrowHint(int tool) {
    switch (tool) {
        case Swatter:
            // One arrow for each mosquito still alive, at the place it holds when the swatter is
            // picked. Arrow slots follow the mosquito index, starting at kFirstMosquitoArrow.
            for (std::size_t k = 0; k < mosquitoes_.size(); ++k) {
                if (mosquitoes_[k]->getOpacity() != kMosquitoAlive) continue;
                if (HintAnimation* hint = arrowHint(kFirstMosquitoArrow + static_cast<int>(k)))
                    hint->ShowArrowHint(mosquitoes_[k]->getPosition(), 0, 0, 0);
            }
            break;
        case Tissue:
            if (nose_->getOpacity() != 0) arrowAt(nose_->getPosition() + kNoseArrowAbove);
            break;
        case Milk:
        case Spoon:
            arrowAt(kMouthArrow);
            break;
        case DiaperTool:
            arrowAt(kBinArrow);
            break;
        default:
            break;
    }
}

// --- touches ------------------------------------------------------------------

bool BabySleeping::touchBegan(engine::Vec2 point) {
    // Nothing in this scene carries tag 100; the guard is the skeleton's popup rule.
    if (getChildByTag(100)) return true;
    // An open popup takes the touch whether or not it hits a flap, so nothing behind it can be
    // picked.
    if (isDiaperPopupOpen()) {
        tapFlap(point);
        return true;
    }
    // All three are tried in turn and their results ignored. pickDirtyDiaper comes after
    // pickToolAt because it refuses when a tool is already held, including one picked by this same
    // touch.
    pickToolAt(point);
    pickToy(point);
    pickDirtyDiaper(point);
    return true;
}

bool BabySleeping::isToolAvailable(int /*index*/, const engine::Sprite& thumbnail) const {
    // Availability is the opacity alone: the tissue's thumbnail stays shown while it is dragged.
    return thumbnail.getOpacity() == kPickable;
}

void BabySleeping::tapFlap(engine::Vec2 point) {
    // Open means scale 1: the popup's space is the layer's.
    const engine::Vec2 inPopup = diaperLayer_->convertToNodeSpace(convertToWorldSpace(point));
    for (int item = kFirstFlap; item <= kLastFlap; ++item) {
        engine::Sprite* flap = diaperItem(item);
        if (flap->getOpacity() != kPickable || !flap->getBoundingBox().containsPoint(inPopup)) continue;
        TapButtonSound();
        // A folded flap waits like the others, so a second tap does not fold it again.
        flap->setOpacity(kFlapWaiting);
        flap->setFlippedX(true);
        // The burst comes before the flap is moved, so it shows where the flap was tapped.
        burst(flap->getPosition());
        HoldTouchOFF(kShortHold);
        // Items up to 3 fold to the left and later ones to the right. With a fold of 40, item 2 at
        // x 300 ends at 260, while item 4 at 300 would end at 340.
        const float fold = item <= 3 ? -kFlapFold : kFlapFold;
        flap->setPosition(flap->getPosition() + engine::Vec2{fold, 0});
        if (item < kLastFlap) {
            engine::Sprite* next = diaperItem(item + 1);
            next->setOpacity(kPickable);
            handAt(next->getPosition(), 0, kDropHandDelay);
        } else {
            diaperChanged();
        }
        // Leaving here limits a touch to one fold. Otherwise the loop would go on to the next
        // flap, which has just become pickable and may lie under the same point.
        return;
    }
}

void BabySleeping::diaperChanged() {
    if (mainHint()) mainHint()->HideHint();
    engine::Sprite* clean = diaperItem(6);
    burst(clean->getPosition());
    for (int item = 1; item <= kLastFlap; ++item) diaperItem(item)->runAction(act::fadeOut(kFlapsFade));
    // The steps run on the clean diaper, while the shrinking runs on the popup itself. The
    // sequence does not wait for the shrinking to end, so kPopupClosedRest has to leave time for
    // it before the diaper in the room turns clean and the spoon is offered.
    clean->runAction(act::sequence({
        act::fadeIn(kCleanShows),
        act::delay(kCleanRest),
        act::callFunc([this] { diaperLayer_->runAction(act::scaleTo(kPopupCloses, 0.0f)); }),
        act::delay(kPopupClosedRest),
        act::callFunc([this] {
            thumbnail(DiaperTool)->setOpacity(kDone);
            diaper_->setTexture(kCleanDiaper);
            burst(diaper_->getPosition());
        }),
        act::delay(kSpoonOffered),
        act::callFunc([this] {
            handOverSlot(Spoon, kShortHold);
            thumbnail(Spoon)->setOpacity(kPickable);
        }),
    }));
}

bool BabySleeping::pickToy(engine::Vec2 point) {
    for (int toy = 1; toy <= kToyCount; ++toy) {
        const engine::Sprite* thumb = toyThumb(toy);
        // The thumbnails are not dimmed by a pick, so the child can change to another toy later.
        if (thumb->getScaleX() <= 0 || thumb->getOpacity() != kPickable || !thumb->getBoundingBox().containsPoint(point))
            continue;
        TapButtonSound();
        for (engine::Sprite* sprite : toySprites_) {
            sprite->setOpacity(kPickable);
            sprite->setTexture(imageName(kToyUse, toy));
        }
        // The hint's name serves as a flag: the first toy hides the hint and renames it, and later
        // picks leave it alone.
        if (HintAnimation* hint = mainHint(); hint && hint->getName() != kToyPickedHintName) {
            hint->HideHint();
            hint->setName(kToyPickedHintName);
        }
        burst(kToyBurst);
        // The radio is lit by the first toy alone. After playRadio has dimmed it, choosing another
        // toy must not offer it again.
        if (!radioLitOnce_) {
            radioLitOnce_ = true;
            thumbnail(Radio)->setOpacity(kPickable);
        }
        // The hand returns with each toy as long as the radio is still waiting to be tapped.
        if (thumbnail(Radio)->getOpacity() == kPickable) handOverSlot(Radio, 0);
        return true;
    }
    return false;
}

bool BabySleeping::pickDirtyDiaper(engine::Vec2 point) {
    // Needs a free hand, a diaper tagged dirty and a touch inside its box. The tag changes as the
    // dirt starts to fade in, so the diaper can be picked before the dirt is fully visible.
    if (isToolHeld() || dirt_->getTag() != kDirtDirty || !diaper_->getBoundingBox().containsPoint(point)) return false;
    TapButtonSound();
    tools().pick(DiaperTool, *this, point);
    // The panel's diaper thumbnail is not what was picked: it stays where it is.
    thumbnail(DiaperTool)->setVisible(true);
    // The held copy stands in for the diaper while it is dragged; onToolReturned shows the diaper
    // again if it is dropped short of the bin.
    diaper_->setVisible(false);
    hideAllHints();
    arrowAt(kBinArrow);
    return true;
}

void BabySleeping::onToolPicked(int index, engine::Sprite& copy) {
    switch (index) {
        case Tissue:
            thumbnail(Tissue)->setVisible(true);
            ShowArrowHint(index);
            break;
        case Spoon:
            pickSpoon(copy);
            break;
        default:
            ShowArrowHint(index);
            break;
    }
}

void BabySleeping::pickSpoon(engine::Sprite& spoon) {
    arrowAt(kMouthArrow);
    // A spoon that was dropped and picked again gets its medicine at once, without a second pour.
    if (bottle_->getScaleX() != 0) {
        // Poured before: the spoon comes to the finger with its medicine.
        spoon.setPosition(lastTouchPoint());
        const engine::Size size = spoon.getContentSize();
        createSprite(&spoon, kMedicine, {size.width / 2, size.height / 2}, kMedicineZ)->setTag(kMedicineTag);
        ShowArrowHint(Spoon);
        return;
    }
    if (mainHint()) mainHint()->HideHint();
    // Touches are switched off so the spoon is not dragged away as the pouring begins.
    HoldTouchOFF(kShortHold);
    pourMedicine(spoon);
}

void BabySleeping::pourMedicine(engine::Sprite& spoon) {
    bottle_->setScale(1);
    engine::SpritePtr held = std::static_pointer_cast<engine::Sprite>(spoon.shared());
    // The callback runs on the bottle and may outlive the spoon, so it holds a weak reference. If
    // the spoon is gone, no medicine is made, but the bottle still turns back and leaves.
    std::weak_ptr<engine::Sprite> spoonRef = held;
    bottle_->runAction(act::sequence({
        act::rotateTo(kMedicineTurn, kPourAngle),
        act::callFunc([spoonRef] {
            engine::SpritePtr into = spoonRef.lock();
            if (!into) return;
            const engine::Size size = into->getContentSize();
            engine::SpritePtr medicine = createSprite(into.get(), kMedicine, {size.width / 2, size.height / 2}, kMedicineZ);
            medicine->setTag(kMedicineTag);
            medicine->setScale(0);
            medicine->runAction(act::scaleTo(kMedicineFills, 1.0f));
        }),
        act::delay(kPourRest),
        act::rotateTo(kMedicineTurn, 0),
        act::callFunc([this] {
            // Tells giveMedicine that the pour is over and the hand by the spoon is showing, so
            // that the first move can replace it with an arrow.
            bottle_->setTag(kBottlePoured);
            ToolExit(bottle_, kBottleGoesTo, 0);
            handAt(kSpoonHand, 0, 0);
        }),
    }));
}

void BabySleeping::onToolTapped(int index) {
    switch (index) {
        case Mobile:
            swingMobile();
            break;
        case ToyBox:
            thumbnail(ToyBox)->setVisible(false);
            openToyBox();
            break;
        case Radio:
            playRadio();
            break;
        case Lamp:
            switchOffLamp();
            break;
        default:
            break;
    }
}

void BabySleeping::onToolMoved(int index, engine::Sprite& copy) {
    switch (index) {
        case Swatter:
            swat(lastTouchPoint());
            break;
        case Tissue:
            wipe(copy);
            break;
        case Milk:
            giveMilk(copy);
            break;
        case DiaperTool:
            throwAway(copy);
            break;
        case Spoon:
            giveMedicine(copy);
            break;
        default:
            break;
    }
}

void BabySleeping::onToolReturned(int index) {
    // The dirty diaper was taken from the baby and not from a panel slot, so the hand points back
    // there. Other tools get the hand over their slot.
    if (index == DiaperTool) {
        diaper_->setVisible(true);
        handAt(diaper_->getPosition(), 0, kDropHandDelay);
        return;
    }
    handOverSlot(index, kDropHandDelay);
}

// --- the dragged tools ----------------------------------------------------------

void BabySleeping::swat(engine::Vec2 finger) {
    probe_->setPosition({finger.x, finger.y + kProbeAboveFinger});
    // A hit makes the probe busy, so if two mosquitoes lie under it the second is left for a later
    // move.
    for (engine::Sprite* mosquito : mosquitoes_) {
        // The probe's own rest spaces the kills a second apart.
        if (probe_->isBusy() || mosquito->getOpacity() != kMosquitoAlive ||
            !mosquito->getBoundingBox().intersectsRect(probe_->getBoundingBox()))
            continue;
        probe_->runAction(act::delay(kProbeRest));
        HideAllArrowHint();
        PlaySound(kSwatSound);
        // The flight is stopped before the new steps start, since stopping later would cut those
        // off too. The opacity changes at the moment of the hit, so the same mosquito cannot be
        // hit twice and gets no more arrows.
        mosquito->stopAllActions();
        mosquito->setOpacity(kMosquitoSwatted);
        std::vector<engine::ActionPtr> steps;
        for (float scale : kSwatScales) steps.push_back(act::scaleTo(kSwatStep, scale));
        steps.push_back(act::callFunc([this, mosquito] { swatted(*mosquito); }));
        mosquito->runAction(act::sequence(std::move(steps)));
    }
}

void BabySleeping::swatted(engine::Sprite& /*mosquito*/) {
    // Runs after a mosquito's squash animation. With two swatted and one still flying it returns,
    // and the swatter stays in use.
    const bool allSwatted = std::all_of(mosquitoes_.begin(), mosquitoes_.end(), [](const engine::Sprite* m) {
        return m->getOpacity() == kMosquitoSwatted;
    });
    if (!allSwatted) return;
    HoldTouchOFF(kShortHold);
    toolTouchEnd();
    if (mainHint()) mainHint()->HideHint();
    burst(kSwatterBurst);
    dim(Swatter);
    // The background serves as the timer, and being busy it also keeps new touches out until the
    // tissue is lit. The nose grows by its own action, alongside the kTissueOffered wait.
    background_->runAction(act::sequence({
        act::delay(kNoseWait),
        act::callFunc([this] { nose_->runAction(act::scaleTo(kNoseGrows, 1.0f)); }),
        act::delay(kTissueOffered),
        act::callFunc([this] {
            light(Tissue);
            handOverSlot(Tissue, kTissueHandDelay);
        }),
    }));
}

void BabySleeping::wipe(engine::Sprite& tissue) {
    if (nose_->getOpacity() == 0 || !tissue.getBoundingBox().intersectsRect(nose_->getBoundingBox())) return;
    if (mainHint()) mainHint()->HideHint();
    // The wipe's sound rests on the background, which also turns new touches away meanwhile.
    playThrottled(background_, kWipeSound, kWipeSoundRest);
    // Each overlapping move takes off one step, so the wiping takes a number of moves. For
    // instance, from 255 with a step of 5 and a limit of 55, the nose is done on the 40th.
    stepOpacity(*nose_, -kWipeStep);
    if (nose_->getOpacity() > kNoseWipedAt) return;
    // The remaining trace is cleared at once. Opacity 0 also makes further calls return early and
    // stops the nose arrow.
    nose_->setOpacity(0);
    burst(nose_->getPosition());
    toolTouchEnd();
    if (mainHint()) mainHint()->HideHint();
    dim(Tissue);
    background_->runAction(act::sequence({
        act::delay(kMilkOffered),
        act::callFunc([this] {
            handOverSlot(Milk, kMilkHandDelay);
            light(Milk);
        }),
    }));
}

void BabySleeping::giveMilk(engine::Sprite& bottle) {
    if (!overlapsRect(bottle, kMouth)) return;
    PlaySound(kSuckSound);
    if (mainHint()) mainHint()->HideHint();
    bottle.setPosition(kMouth.origin);
    // Moves keep arriving while the bottle overlaps the mouth, so touches are held off to stop a
    // second drink from starting.
    HoldTouchOFF(kLongHold);
    // Runs on the background and not on the bottle, because toolTouchEnd ends the drag partway
    // through. The callbacks capture just the layer, so none of them depends on the held copy.
    background_->runAction(act::sequence({
        act::delay(kDrinkFirst),
        act::callFunc([this] {
            burst(kMouthBurst);
            dim(Milk);
            toolTouchEnd();
            hideAllHints();
        }),
        act::delay(kDirtAfter),
        act::callFunc([this] {
            dirt_->runAction(act::fadeIn(kDirtFadeIn));
            dirt_->setTag(kDirtDirty);
            handAt(diaper_->getPosition(), 0, kDropHandDelay);
            ToolEntry(dustbin_, kBinSpot, 0);
        }),
    }));
}

void BabySleeping::throwAway(engine::Sprite& dirtyDiaper) {
    if (!overlapsRect(dirtyDiaper, kBin)) return;
    PlaySound(kSuckSound);
    if (mainHint()) mainHint()->HideHint();
    dirtyDiaper.setPosition(kBinSpot);
    HoldTouchOFF(kLongHold);
    // The held copy itself shrinks and spins away, so it has to last until the popup opens;
    // toolTouchEnd is therefore called in the later step and not here.
    dirtyDiaper.runAction(act::sequence({
        act::spawn({act::scaleTo(kThrowSpin, 0.0f), act::rotateBy(kThrowSpin, kThrowTurn)}),
        act::callFunc([this] {
            // With this tag pickDirtyDiaper refuses from now on, so the diaper can be thrown away
            // once.
            dirt_->setTag(kDirtThrown);
            burst(kBinSpot);
            diaper_->setVisible(false);
            // The dirt is hidden separately from the diaper, so it stays away when the diaper is
            // shown again.
            dirt_->setVisible(false);
            ToolExit(dustbin_, {kBinSpot.x + kBinAway, kBinSpot.y}, 0);
        }),
        act::delay(kPopupAfter),
        act::callFunc([this] {
            PopupOpen(diaperLayer_, {0, 0}, 0);
            // The copy goes here, inside its own sequence; the diaper shows again.
            toolTouchEnd();
            handAt(diaperItem(kFirstFlap)->getPosition(), 0, kShortHold);
        }),
        act::removeSelf(),
    }));
}

void BabySleeping::giveMedicine(engine::Sprite& spoon) {
    if (bottle_->getTag() == kBottlePoured) {
        if (mainHint()) mainHint()->HideHint();
        // Changing the tag makes this happen on the first move after the pour and not on each
        // later one.
        bottle_->setTag(kBottleSpoonMoved);
        ShowArrowHint(Spoon);
    }
    if (!overlapsRect(spoon, kMouth)) return;
    PlaySound(kDrinkSound);
    hideAllHints();
    spoon.setPosition(kSpoonAtMouth);
    HoldTouchOFF(kLongHold);
    // The medicine is a child of the spoon and may be absent, in which case there is nothing to
    // shrink.
    if (engine::Node* medicine = spoon.getChildByTag(kMedicineTag))
        medicine->runAction(act::sequence({act::delay(kMedicineDrunkAfter), act::scaleTo(kMedicineDrunk, 0.0f)}));
    background_->runAction(act::sequence({
        act::delay(kDrinkFirst),
        act::callFunc([this] {
            toolTouchEnd();
            burst(kMouthBurst);
            dim(Spoon);
            if (mainHint()) mainHint()->HideHint();
        }),
        act::delay(kMobileOffered),
        act::callFunc([this] {
            light(Mobile);
            handOverSlot(Mobile, kDropHandDelay, {0, 0});
        }),
    }));
}

// --- the tapped tools -----------------------------------------------------------

void BabySleeping::swingMobile() {
    engine::Sprite* mobile = thumbnail(Mobile);
    mobile->setVisible(true);
    std::vector<engine::ActionPtr> swing;
    for (float angle : kSwingAngles) swing.push_back(act::rotateTo(kSwingStep, angle));
    // The full list of angles is played kSwings times: 4 angles and 3 swings would make 12 turns.
    mobile->runAction(act::sequence({
        act::repeat(act::sequence(std::move(swing)), kSwings),
        act::callFunc([this] {
            thumbnail(Spoon)->setScale(0);
            // Sets the opacity directly instead of calling dim, which would stop this very
            // sequence and leave the toy box unoffered.
            thumbnail(Mobile)->setOpacity(kDone);
        }),
        act::delay(kToyBoxOffered),
        act::callFunc([this] {
            thumbnail(ToyBox)->setScale(1);
            thumbnail(ToyBox)->setOpacity(kPickable);
            handOverSlot(ToyBox, kDropHandDelay);
        }),
    }));
}

void BabySleeping::openToyBox() {
    // Relies on the tools from Swatter to Spoon being consecutive in the enum. Their thumbnails
    // and rings shrink away while the toys grow.
    for (int tool = Swatter; tool <= Spoon; ++tool) {
        thumbnail(tool)->runAction(act::scaleTo(kToysGrow, 0.0f));
        rings_[static_cast<std::size_t>(tool)]->runAction(act::scaleTo(kToysGrow, 0.0f));
    }
    thumbnail(ToyBox)->runAction(act::scaleTo(kToysGrow, 0.0f));
    for (engine::Sprite* toy : toyThumbs_) toy->runAction(act::scaleTo(kToysGrow, 1.0f));
}

void BabySleeping::playRadio() {
    HoldTouchOFF(kLongHold);
    // Has to come before the jumps are started below, since dim stops whatever the thumbnail is
    // running.
    dim(Radio);
    const engine::Vec2 slot = kTools[Radio].slot;
    // The notes are decoration: if the particle system cannot be created, the radio still plays
    // its jumps and the lamp is still offered.
    if (engine::ParticleSystemPtr notes = engine::ParticleSystem::create(kMusicNotes)) {
        notes->setPosition(slot + kHandAbove);
        notes->setScale(kMusicNotesScale);
        addChild(notes, kMusicNotesZ);
    }
    engine::Sprite* radio = thumbnail(Radio);
    radio->setVisible(true);
    // The jumps land on the radio's own slot, so it hops on the spot and ends where it began.
    radio->runAction(act::sequence({
        act::repeat(act::jumpTo(kRadioJump, slot, kRadioJumpHeight, 1), kRadioJumps),
        act::delay(kLampOffered),
        act::callFunc([this] {
            light(Lamp);
            handAt(kTools[Lamp].slot + kHandAbove, kLampHandAngle, kLampHandDelay);
        }),
    }));
}

void BabySleeping::switchOffLamp() {
    dim(Lamp);
    thumbnail(Lamp)->setVisible(true);
    night_->setOpacity(255);
    blanket_->setTexture(kNightBlanket);
    // The blink loop is stopped first, or its next fade would open the eyes again. At full opacity
    // the baby stays asleep.
    eyeBlink_->stopAllActions();
    eyeBlink_->setOpacity(255);
    completeLevel({.showerZ = kShowerZ, .showerRemovesItself = true});
}
