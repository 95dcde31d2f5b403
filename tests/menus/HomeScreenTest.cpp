// The home screen: play and its lock, the sound switch and its lock, the channel
// button's quiet time, and the host calls it makes.

#include "MenuTestSupport.h"
#include "engine/services/RecordingLinkOpener.h"
#include "engine/nodes/Sprite.h"
#include "menus/MainScreen.h"
#include "core/ChannelLink.h"

namespace {

// Every test starts on a freshly shown home screen, taps it by button name or by screen point, and
// moves the clock by hand. Results are read from the scene name, the music flag and the recorded
// host calls, sounds and links. The short and long advances between taps fall on either side of
// the buttons' locks, so changing a lock's length means revisiting them.
class HomeScreenTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        show(MainScreen::createScene());
        // Past the buttons' spring-up, so their boxes are full size.
        harness->advance(0.5);
    }
    // The sound switch is the sprite showing one of the two sound images.
    testkit::Vec2 soundButton() const { return {520, 154 + HeightAdjust}; }
    // The design height is raised by HeightAdjust at the time of the call: with an adjustment of
    // 182 the tap lands at y 232.
    testkit::Vec2 channelButton() const { return {680, 50 + HeightAdjust}; }
};

TEST_F(HomeScreenTest, BuildingAsksForTheTopBannerInsteadOfTheBox) {
    // Show_Top_Banner_Ad (the rectangle hidden, then the top banner), then Hide_Box_Ad.
    EXPECT_EQ(bannerCalls(), (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop", "rectangleBannerHide"}));
}

TEST_F(HomeScreenTest, PlayLeadsToTheCharacterChoiceOnceEvenWhenTappedTwice) {
    tapNamed("play");
    harness->advance(0.2);
    // This tap comes 0.2 seconds after the first, while the home screen is still up; one tap sound
    // at the end shows that it was ignored.
    tapNamed("play");
    EXPECT_EQ(sceneName(), "MainScreen");
    harness->advance(0.3);
    settle();
    EXPECT_EQ(sceneName(), "MainLevelScreen");
    EXPECT_EQ(tapSounds(), 1u);
}

TEST_F(HomeScreenTest, SoundSwitchIgnoresASecondTapWithinItsLock) {
    ASSERT_TRUE(music);
    harness->tap(soundButton());
    harness->advance(0.2);
    harness->tap(soundButton());
    EXPECT_FALSE(music);
    EXPECT_FLOAT_EQ(harness->audio().getBackgroundMusicVolume(), 0.0f);

    // Brings the clock to 0.7 seconds after the first tap, when the switch answers again. Two
    // sounds for three taps confirm that the middle one was dropped.
    harness->advance(0.5);
    harness->tap(soundButton());
    EXPECT_TRUE(music);
    EXPECT_FLOAT_EQ(harness->audio().getBackgroundMusicVolume(), BgVolume);
    EXPECT_EQ(tapSounds(), 2u);
}

TEST_F(HomeScreenTest, SoundOffIsRememberedByTheNextHomeScreen) {
    harness->tap(soundButton());
    show(MainScreen::createScene());
    auto images = harness->findAll([](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getFileName() == "MS_SoundOff.png";
    });
    EXPECT_EQ(images.size(), 1u);
}

TEST_F(HomeScreenTest, ChannelOpensTheShellsAddressAtMostOncePerHalfSecond) {
    setChannelLink("https://videos.example.org/tumbleford");
    // No time is advanced between these four taps, so they all fall within one quiet period and
    // open one link.
    for (int i = 0; i < 4; ++i) harness->tap(channelButton());
    EXPECT_EQ(harness->links().openedLinks().size(), 1u);
    harness->advance(0.6);
    harness->tap(channelButton());
    // The address is cleared before the assertion that can end the test early, so it does not
    // carry over to later tests.
    setChannelLink("");
    ASSERT_EQ(harness->links().openedLinks().size(), 2u);
    EXPECT_EQ(harness->links().openedLinks().front(), "https://videos.example.org/tumbleford");
}

TEST_F(HomeScreenTest, WithoutAChannelAddressTheButtonSaysSoOnceAndOpensNothing) {
    setChannelLink("");
    for (int i = 0; i < 3; ++i) {
        harness->tap(channelButton());
        // Longer than the half-second quiet time, so all three taps count: three sounds, but a
        // single log line.
        harness->advance(0.6);
    }
    EXPECT_TRUE(harness->links().openedLinks().empty());
    EXPECT_EQ(harness->log().count("no channel address is set"), 1u);
    EXPECT_EQ(tapSounds(), 3u) << "the tap still answers";
}

TEST_F(HomeScreenTest, RateAsksTheHostForItsReviewPopup) {
    harness->tap({667, 252 + HeightAdjust});
    EXPECT_EQ(host->countOf("Review_Popup"), 1u);
    EXPECT_EQ(sceneName(), "MainScreen");
}

}  // namespace
