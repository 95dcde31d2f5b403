/*
 * Runs the home screen: it lays out the sprites, starts their idle motions and sends each touch to
 * at most one button action. Two kinds of guard stop repeated taps: play and sound lock the whole
 * screen through the background, while share and the channel button watch only their own state.
 * The global music flag decides both the volume and the picture on the sound button, so the two
 * must change together.
 */
#include "menus/MainScreen.h"

#include <utility>

#include "bridge/BridgeClass.h"
#include "bridge/demoClass.h"
#include "core/ChannelLink.h"
#include "core/EffectHelpers.h"
#include "core/Globals.h"
#include "core/ParticleHelpers.h"
#include "core/SoundHelpers.h"
#include "core/SpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/app/Director.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "menus/AdPlacement.h"
#include "menus/MainLevelScreen.h"
#include "menus/MenuEffects.h"
#include "core/activity/TouchListening.h"
#include "core/activity/SceneWrapper.h"

namespace act = engine::actions;

namespace {

constexpr const char* kSoundOnImage = "MS_SoundOn.png";
constexpr const char* kSoundOffImage = "MS_SoundOff.png";
constexpr int kButtonZ = 3;
constexpr int kEyesZ = 6;

constexpr float kPressScale = 1.1f;
constexpr double kPressStepSeconds = 0.2;
constexpr double kPlayLockSeconds = 10;
constexpr double kSoundLockSeconds = 0.4;
constexpr int kBurstZ = 1000;

constexpr float kTitlePulseScale = 0.95f;
constexpr double kTitlePulseSeconds = 0.5;
constexpr float kPlayStartScale = 0.5f;
constexpr float kPlayPulseScale = 0.95f;
constexpr double kPlayPulseSeconds = 0.8;
constexpr float kChannelScale = 0.5f;
constexpr float kChannelPulseLow = 0.55f;
constexpr float kChannelPulseHigh = 0.6f;
constexpr double kChannelPulseSeconds = 0.5;
// The channel button's tag while its page is being opened; the engine's -1 means idle.
constexpr int kChannelOpening = 1;
constexpr double kChannelQuietSeconds = 0.5;

constexpr double kEyesShutSeconds = 0.12;
constexpr double kBlinkGapLeast = 2.5;
constexpr double kBlinkGapSpread = 2.0;

// Eyes shut for a moment, then open for a gap drawn once per character.
void blink(engine::Node* eyes, double gapSeconds) {
    // Opacity 0 means open eyes: this sprite shows the closed lids and lies over the character at
    // the same position.
    eyes->setOpacity(0);
    // Fades of 0 s switch the lids at once instead of blending them. With a gap of 3.5 s, one full
    // cycle lasts 3.62 s.
    eyes->runAction(act::repeatForever(
        act::sequence({act::fadeIn(0), act::delay(kEyesShutSeconds), act::fadeOut(0), act::delay(gapSeconds)})));
}

}  // namespace

engine::ScenePtr MainScreen::createScene() { return sceneWith<MainScreen>(); }

bool MainScreen::init() {
    if (!MenuLayer::init()) return false;
    setName("MainScreen");
    showTopBannerInsteadOfBox();
    listenForInput(false);
    buildLayout();
    // Silences music that an earlier screen may have left audible while the switch is off; when it
    // is on, the current volume is left alone.
    if (!music) engine::audio().setBackgroundMusicVolume(0);
    raiseByHeightAdjust();
    return true;
}

void MainScreen::buildLayout() {
    engine::Sprite* firstCharacter = nullptr;
    engine::Sprite* secondCharacter = nullptr;
    // Each row's slot is a reference to a pointer, so the loop below fills the members themselves.
    // The eyes share their character's position and need the higher z to cover it.
    const struct {
        engine::Sprite*& slot;
        const char* image;
        engine::Vec2 position;
        int z;
    } layout[] = {
        {background_, "MainScreen_Backgrouns.png", {384, 650}, 0},
        {firstCharacter, "MS_Char1.png", {212, 257}, 0},
        {firstEyes_, "MS_Char1EB.png", {212, 257}, kEyesZ},
        {secondCharacter, "MS_Char2.png", {613, 495}, 0},
        {secondEyes_, "MS_Char2EB.png", {613, 495}, kEyesZ},
        {title_, "MainScreen_Title.png", {392, 979}, kButtonZ},
        {playButton_, "MainScreen_Play.png", {478, 343}, kButtonZ},
        {soundButton_, music ? kSoundOnImage : kSoundOffImage, {520, 154}, kButtonZ},
        // Parked far off the screen: a share button no finger can reach.
        {shareButton_, "MS_Share.png", {841, 13800}, kButtonZ},
        {rateButton_, "MS_Rateus.png", {667, 252}, kButtonZ},
        {channelButton_, "YoutubeButton.png", {680, 50}, kButtonZ},
    };
    for (const auto& piece : layout) piece.slot = createSprite(this, piece.image, piece.position, piece.z).get();
    // Must follow the loop, which is what gives background_ its value.
    setBusyNode(background_);
    // Bots and tests find the way on by name.
    playButton_->setName("play");

    engine::Random& random = engine::random();
    // Each pair of eyes gets its own draw, so the two characters don't blink together. A draw of
    // 0.5 gives a gap of 2.5 + 2.0 * 0.5 = 3.5 s.
    for (engine::Sprite* eyes : {firstEyes_, secondEyes_})
        blink(eyes, kBlinkGapLeast + kBlinkGapSpread * random.uniformReal());

    title_->setScale(0);
    growAndPulse(title_, kTitlePulseScale, kTitlePulseSeconds);
    playButton_->setScale(kPlayStartScale);
    growAndPulse(playButton_, kPlayPulseScale, kPlayPulseSeconds);
    channelButton_->setScale(kChannelScale);
    // From the starting scale of 0.5 the first step grows to 0.55; after that the button swings
    // between 0.55 and 0.6 and does not return to 0.5.
    channelButton_->runAction(act::repeatForever(act::sequence(
        {act::scaleTo(kChannelPulseSeconds, kChannelPulseLow), act::scaleTo(kChannelPulseSeconds, kChannelPulseHigh)})));
}

bool MainScreen::onTouchBegan(engine::Touch& touch) {
    trackTouch(touch);
    // A locked screen still claims the touch but presses nothing, so its later events keep coming
    // to this layer.
    if (inputLocked()) return true;
    // Pairs each sprite with the method it triggers. Where boxes overlap, the earlier row wins, so
    // the order is part of the behaviour.
    const std::pair<engine::Sprite*, void (MainScreen::*)()> buttons[] = {
        {playButton_, &MainScreen::play},   {soundButton_, &MainScreen::toggleSound},
        {shareButton_, &MainScreen::share}, {rateButton_, &MainScreen::rate},
        {channelButton_, &MainScreen::openChannel},
    };
    for (const auto& [button, press] : buttons) {
        if (!touchHits(*button, touch)) continue;
        (this->*press)();
        break;
    }
    return true;
}

void MainScreen::play() {
    TapSound();
    AddParticle(this, playButton_->getPosition(), false, true, kBurstZ, true);
    // The scene changes as the last step of the bounce, 2 * 0.2 = 0.4 s after the tap. The
    // callback captures nothing, so it needs no state from this screen.
    bounceThen(playButton_, kPressScale, kPressStepSeconds,
               [] { engine::Director::instance().replaceScene(MainLevelScreen::createScene()); });
    // The lock works on the background, so it leaves the button's bounce and its callback running.
    // Its 10 s reach well past the scene change.
    Touch_Method(kPlayLockSeconds);
}

void MainScreen::toggleSound() {
    TapSound();
    bounceThen(soundButton_, kPressScale, kPressStepSeconds);
    // Equal to the two 0.2 s bounce steps, so the next toggle is accepted only once the button is
    // back at full size.
    Touch_Method(kSoundLockSeconds);
    // Flipped before the two lines below, which read the new value. Turning sound on restores
    // BgVolume, not a remembered volume.
    music = !music;
    engine::audio().setBackgroundMusicVolume(music ? BgVolume : 0);
    soundButton_->setTexture(music ? kSoundOnImage : kSoundOffImage);
}

void MainScreen::share() {
    // Ignores a press while the button still runs an action, such as the scale effect started
    // below.
    if (shareButton_->isBusy()) return;
    ScaleInOutEffectOnce(shareButton_);
    demoClass::ShareScreen();
}

void MainScreen::rate() {
    TapSound();
    BridgeClass::RateGame();
}

void MainScreen::openChannel() {
    // The tag serves as this button's own lock, so opening the channel doesn't block the rest of
    // the screen.
    if (channelButton_->getTag() != engine::kInvalidTag) return;
    TapSound();
    channelButton_->setTag(kChannelOpening);
    engine::Sprite* button = channelButton_;
    // Opens the link, waits 0.5 s and then resets the tag, which lets the button be pressed again.
    // The reset also follows when the link is empty, so the button doesn't stay locked.
    runAction(act::sequence({act::callFunc([] {
                                 const std::string& link = channelLink();
                                 if (link.empty())
                                     engine::logOnce("channel link", "no channel address is set: the channel "
                                                                     "button opens nothing");
                                 else
                                     engine::links().open(link);
                             }),
                             act::delay(kChannelQuietSeconds),
                             act::callFunc([button] { button->setTag(engine::kInvalidTag); })}));
}
