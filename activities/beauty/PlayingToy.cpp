/*
 * Plays one toy per tapped thumbnail: the panel slides away, the toy's animation runs, then the
 * scene is reset, the panel returns and a table names the toy to offer next. The character's
 * action sequence is the clock for toys one to four and for the flight of the fifth, while toys,
 * vehicle and sky move by actions of their own. The flight then waits for a tap on the balloon
 * button, and the descent, timed by the sky layer, leads to the end of the level. Toys stay in the
 * scene throughout and are shown or put away by their scale.
 */
#include "activities/beauty/PlayingToy.h"

#include "core/EffectHelpers.h"
#include "core/Globals.h"
#include "core/ImageNames.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/services/Log.h"

using namespace toy_layout;
namespace act = engine::actions;

namespace {

ActivitySetup toySetup() {
    ActivitySetup setup;
    setup.mainHintZ = kMainHintZ;
    setup.arrowHintZ = kArrowHintZ;
    return setup;
}

// Played toys, the vehicle and the balloon rest at scale 0 until they are needed.
engine::Sprite* parked(engine::Node& parent, const Placement& placement) {
    engine::Sprite* sprite = addPlaced(parent, placement).get();
    // The sprite keeps its place and z, so an action has little more to do than raise the scale.
    sprite->setScale(0);
    return sprite;
}

// WhichCharacter is read when the sprite is made; changing it later does not change the picture.
engine::Sprite* placedForCharacter(engine::Node& parent, const Placement& placement) {
    return createSprite(&parent, imageName(placement.image, WhichCharacter), placement.position, placement.z).get();
}

}  // namespace

engine::ScenePtr PlayingToy::createScene() { return sceneWith<PlayingToy>(); }

PlayingToy::PlayingToy() : ActivityLayer(toySetup()) {}

// Setup, exit and return of the panel share this place, so it comes back to where it started. A
// HeightAdjust of 100 would give y -50.
engine::Vec2 PlayingToy::panelRest() { return {0, -HeightAdjust / 2}; }

bool PlayingToy::init() {
    if (!ActivityLayer::init()) return false;
    addSky();
    addPanel();
    addCharacter();
    addToys();
    showTapHandOver(JumpingPad);
    return true;
}

void PlayingToy::addSky() {
    auto sky = engine::Layer::create();
    addChild(sky, kSkyLayerZ);
    skyLayer_ = sky.get();
    // The background lives in the moving sky; the lock asks only whether it runs an action.
    background_ = addPlaced(*skyLayer_, kBackground).get();
    // Flights move skyLayer_, the parent, so they do not count as an action on the background.
    setBusyNode(background_);
    const engine::Sprite* below = background_;
    for (const char* image : kSkyAbove) {
        // The next y is the y of the picture below plus its height: one at 500 that is 1000 high
        // puts the next at 1500. Pictures of equal height therefore meet edge to edge.
        const engine::Vec2 at{kBackground.position.x, below->getPositionY() + below->getContentSize().height};
        below = createSprite(skyLayer_, image, at, kSkyAboveZ).get();
    }
}

void PlayingToy::addPanel() {
    auto panel = engine::Layer::create();
    addChild(panel, kPanelLayerZ);
    panelLayer_ = panel.get();
    panelLayer_->setPosition(panelRest());
    addPlaced(*panelLayer_, kPanel);
    for (const Placement& placement : kThumbnails) {
        engine::SpritePtr thumb = addPlaced(*panelLayer_, placement);
        const engine::Size size = thumb->getContentSize();
        createSprite(thumb.get(), kThumbnailBacking, {size.width / 2, size.height / 2}, kThumbnailBackingZ);
        // Thumbnails start locked, and the order of this loop gives them their tool index, so
        // kThumbnails has to follow the numbering of the toys.
        thumb->setOpacity(kLocked);
        ToolLook look;
        look.button = true;
        addTool(thumb, look);
    }
    thumbnail(JumpingPad)->setOpacity(kPickable);
    // The tap hand and the arrows slide away with the panel.
    moveHintLayersInto(*panelLayer_);
}

void PlayingToy::addCharacter() {
    character_ = placedForCharacter(*this, kCharacter);
    character_->setScale(kCharacterScale);
    const engine::Size size = character_->getContentSize();
    // As a child of the character, the hand follows its jumps, mirroring and hiding without code
    // of its own.
    createSprite(character_, imageName(kFrontHand, WhichCharacter), {size.width / 2, size.height / 2}, kFrontHandZ);
    blink_ = placedForCharacter(*character_, kBlink);
    blink_->setOpacity(0);
    // Fades of zero length act as switches between shown and hidden. The loop runs on the blink
    // sprite, apart from the sequences that the toys run on the character.
    blink_->runAction(act::repeatForever(act::sequence(
        {act::fadeIn(0), act::delay(kBlinkShutSeconds), act::fadeOut(0), act::delay(kBlinkOpenSeconds)})));
}

void PlayingToy::addToys() {
    jumpingPad_ = parked(*this, kJumpingPad);
    tiltingToy_ = parked(*this, kTiltingToy);
    // Rotation turns about the anchor, so this sets the pivot for tilt().
    tiltingToy_->setAnchorPoint(kTiltingToyAnchor);
    ringBack_ = parked(*this, kRingBack);
    ringFront_ = parked(*this, kRingFront);
    ball_ = parked(*this, kBall);
    vehicle_ = parked(*this, kVehicle);
    balloon_ = createSprite(this, imageName(kBalloon.image, WhichCharacter), kBalloon.position, kBalloon.z).get();
    balloon_->setScale(0);
    balloonButton_ = addPlaced(*this, kBalloonButton).get();
    ScaleInOutEffect(balloonButton_);
    // Visibility, not scale, is the state that touchBegan tests for this button.
    balloonButton_->setVisible(false);
}

// --- the tap -----------------------------------------------------------------------------

bool PlayingToy::touchBegan(engine::Vec2 point) {
    // descend hides the button at once, so a second tap cannot start another descent.
    if (balloonButton_->isVisible() && balloonButton_->getBoundingBox().containsPoint(point)) descend();
    // The thumbnails are asked through the world, so the panel layer's own place counts.
    pickToolAt(point);
    return true;
}

// The panel returns by two routes: playThenHandOver for toys one to four, descend for the ride.
// During the ride it stays away until the balloon button is tapped.
void PlayingToy::onToolTapped(int index) {
    Touch_Method(kTapLockSeconds);
    ToolExit(panelLayer_, panelRest() - engine::Vec2{0, kPanelAwayBelow}, kPanelLeavesAfter);
    switch (index) {
        case JumpingPad: FirstAction(); break;
        case TiltingToy: SecondAction(); break;
        case Ring: ThirdAction(); break;
        case Ball: ForthAction(); break;
        case SpaceRide: FifthAction(); break;
        default: break;
    }
}

// --- toys 1 to 4 ---------------------------------------------------------------------------

void PlayingToy::playThenHandOver(Toy toy, std::vector<engine::ActionPtr> steps) {
    // The shared ending is appended to the toy's own steps, so it waits for the character's last
    // move. ResetAll goes before ToolsEntry to have the toys put away and the character home when
    // the panel slides in.
    steps.push_back(act::delay(kAfterToySeconds));
    steps.push_back(act::callFunc([this, toy] {
        ResetAll();
        ToolsEntry(toy);
    }));
    character_->runAction(act::sequence(std::move(steps)));
}

void PlayingToy::FirstAction() {
    jumpingPad_->setScale(1);
    // The jumps cover no distance, so the character hops on the spot set here.
    character_->setPosition(kOnJumpingPad);
    playThenHandOver(JumpingPad,
                     {act::repeat(act::jumpBy(kPadJumpSeconds, {0, 0}, kPadJumpHeight, 1), kPadJumps)});
}

void PlayingToy::SecondAction() {
    tiltingToy_->setScale(1);
    runBackAndForth(TiltingToy, kTiltingRuns);
}

void PlayingToy::ThirdAction() {
    ringBack_->setScale(1);
    ringFront_->setScale(1);
    runBackAndForth(Ring, kRingRuns);
}

void PlayingToy::runBackAndForth(Toy toy, const BackAndForth& runs) {
    // Facing left (mirrored) on the way to the left, right on the way back.
    character_->setPosition(runs.right);
    // A negative x scale mirrors the character. The run below ends on this same scale, so a repeat
    // starts like the first pass, and ResetAll undoes the mirroring at the end.
    character_->setScale(-runs.scale, runs.scale);
    // runs is read while the sequence is being built; the stored callback keeps its own copy of
    // degrees. For a toy that does not tilt, a zero delay fills the step.
    const auto tiltStep = [this, &runs](float degrees) {
        return runs.tilts ? act::callFunc([this, degrees] { tilt(degrees); }) : act::delay(0);
    };
    const engine::ActionPtr run = act::sequence({
        act::delay(kBeforeLegSeconds), tiltStep(-kTiltDegrees),
        act::jumpTo(kLegSeconds, runs.left, runs.jumpHeight, 1), act::scaleTo(0, runs.scale, runs.scale),
        act::delay(kBeforeLegSeconds), tiltStep(kTiltDegrees),
        act::jumpTo(kLegSeconds, runs.right, runs.jumpHeight, 1), act::scaleTo(0, -runs.scale, runs.scale),
    });
    playThenHandOver(toy, {act::repeat(run, kRuns)});
}

void PlayingToy::tilt(float degrees) {
    // Runs on the toy, alongside the character's jump. The angles are absolute, so repeated tilts
    // do not add up and the toy ends level.
    tiltingToy_->runAction(act::sequence(
        {act::delay(kTiltAfterSeconds), act::rotateTo(kTiltSeconds, degrees), act::rotateTo(kTiltSeconds, 0)}));
}

void PlayingToy::ForthAction() {
    ball_->setScale(1);
    // The ball turns on its own clock. The hand-over follows the character's rocking, and ResetAll
    // hides the ball whether or not its turns are done.
    ball_->runAction(act::repeat(act::rotateBy(kBallTurnSeconds, kBallTurn), kBallTurns));
    character_->setPosition(kOnBall);
    playThenHandOver(Ball, {act::repeat(act::sequence({act::moveTo(kRockSeconds, kBallLeft),
                                                        act::moveTo(kRockSeconds, kBallRight)}),
                                        kRocks)});
}

// --- toy 5: the space ride ------------------------------------------------------------------

void PlayingToy::FifthAction() {
    vehicle_->setScale(1);
    // ResetAll leaves the vehicle's position alone and land() changes it, so a repeated ride needs
    // this.
    vehicle_->setPosition(kVehicle.position);
    character_->setPosition(kBoardingAt);
    character_->setScale(kBoardingScale);

    // Every ride lights a light of its own.
    engine::Sprite* light = addPlaced(*this, kLight).get();
    // The callbacks below capture the local pointer, so board() fades the light of its own ride,
    // whatever light_ holds by then.
    light_ = light;
    light->setOpacity(0);
    // The character goes behind the vehicle once the light is at full opacity; ResetAll restores
    // the z order.
    light->runAction(act::sequence({act::delay(kLightWaitSeconds), act::fadeTo(kLightFadeInSeconds, 255),
                                    act::callFunc([this] { character_->setLocalZOrder(kBehindVehicleZ); })}));

    // The rise and the character's boarding are matched by their durations alone, so a change to
    // one wait means checking the other.
    vehicle_->runAction(act::sequence({act::delay(kVehicleWaitSeconds), act::moveTo(kVehicleRiseSeconds, kVehicleUp)}));

    // One sequence carries the whole ride; the character is hidden from A on and still runs it.
    character_->runAction(act::sequence({
        act::delay(kBoardingWaitSeconds),
        act::moveTo(kBoardingStepSeconds, kBoardingStep),
        act::moveTo(kBoardingClimbSeconds, kBoardingClimb),
        act::callFunc([this, light] { board(light); }),
        act::delay(kBeforeFlightSeconds),
        act::callFunc([this] { flyUp(); }),
        act::delay(kBeforeLandingSeconds),
        act::callFunc([this] { land(); }),
        act::delay(kBeforeSkyBackSeconds),
        act::callFunc([this] { driftBack(); }),
        act::delay(kBeforeBalloonButtonSeconds),
        act::callFunc([this] { offerBalloon(); }),
    }));
}

// Two sprites become one: the vehicle's new picture stands in for the hidden character.
void PlayingToy::board(engine::Sprite* light) {
    character_->setVisible(false);
    vehicle_->setTexture(imageName(kVehicleWithCharacter, WhichCharacter));
    light->runAction(act::fadeTo(kLightFadeOutSeconds, 0));
}

// The scenery moves, and the vehicle is not part of it. This move has to end before driftBack,
// which comes kBeforeLandingSeconds plus kBeforeSkyBackSeconds later, or two moves would pull at
// the sky together.
void PlayingToy::flyUp() { skyLayer_->runAction(act::moveTo(kFlightUpSeconds, kSkyTop)); }

void PlayingToy::land() { vehicle_->runAction(act::moveTo(kLandingSeconds, kVehicleLanding)); }

void PlayingToy::driftBack() { skyLayer_->runAction(act::moveTo(kSkyBackSeconds, kSkyBack)); }

// Last step of the character's sequence; from here the ride goes on only with a tap.
void PlayingToy::offerBalloon() { balloonButton_->setVisible(true); }

void PlayingToy::descend() {
    TapSound();
    balloonButton_->setVisible(false);
    // Read before the vehicle is put away, so the balloon takes over on the same spot.
    balloon_->setPosition(vehicle_->getPosition());
    balloon_->setScale(1);
    vehicle_->setScale(0);
    // Running on the sky layer makes the reset wait until the sky is home. ResetAll does not move
    // the sky, so this sequence has to bring it back.
    skyLayer_->runAction(act::sequence({act::delay(kBeforeDescentSeconds), act::moveTo(kDescentSeconds, kSkyHome),
                                        act::callFunc([this] { ResetAll(); }), act::delay(kAfterDescentSeconds),
                                        act::callFunc([this] { ToolsEntry(SpaceRide); })}));
}

// --- reset and hand-over ---------------------------------------------------------------------

void PlayingToy::ResetAll() {
    // Undoes what the toys change on the character: place, scale, visibility and z order. It stops
    // no actions, so it belongs after the character's last move, as a move still running would
    // override the place set here.
    character_->setPosition(kCharacter.position);
    character_->setScale(kCharacterScale);
    character_->setVisible(true);
    character_->setLocalZOrder(kCharacter.z);
    for (engine::Sprite* toy : {jumpingPad_, tiltingToy_, ringBack_, ringFront_, ball_, vehicle_, balloon_})
        toy->setScale(0);
}

void PlayingToy::ToolsEntry(int n) {
    // The panel returns whatever n is. The ride is handled before the table because it ends the
    // level instead of offering another toy, and its thumbnail becomes pickable so that it can be
    // played again.
    ToolEntry(panelLayer_, panelRest(), 0);
    if (n == SpaceRide) {
        thumbnail(SpaceRide)->setOpacity(kPickable);
        endLevelOnce();
        return;
    }
    const HandOverRow* row = findHandOver(kHandOvers, n, kAnyPhase);
    if (!row) {
        // Toys count from 0 in the code and from 1 in the log: n = 2 is logged as toy 3.
        engine::log("PlayingToy: no toy follows toy %d", n + 1);
        return;
    }
    // The next toy runs its own fade and the hand after it; no later lock stops that.
    runHandOver(*row, thumbnail(row->offered));
}

void PlayingToy::endLevelOnce() {
    // A repeated ride comes through here again, and the flag stops it from completing the level
    // twice.
    if (finished_) return;
    finished_ = true;
    completeLevel({.showerZ = kShowerZ, .showerRemovesItself = false, .lockSeconds = kLevelEndLockSeconds});
}
