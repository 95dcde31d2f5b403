// The toy room played through real taps: where the panel, the thumbnails and the
// balloon button stand on two screens, which toy a tap plays and when, the chain of
// unlocks with its fades that must land on 255, each toy's motion, the space ride's
// timeline carried by a hidden character, the ride home and the level's one end.
#include <algorithm>
#include <string>
#include <vector>

#include "PlayingToyTestSupport.h"
#include "core/Globals.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using engine::Vec2;

// Toys are counted from 0 in the code and from 1 in the traces and comments, so index 4 is toy 5,
// the space ride.
constexpr int kToys = 5;
// A call-back's own actions start a tick after it, and a long chain of waits may land
// a tick either way: two ticks and a half of slack.
constexpr double kWithinTicks = 2.5 / 60;

// --- layout and layer offsets -----------------------------------------------------------

struct Screen {
    int width;
    int height;
    float heightAdjust;
};

// The overrides feed the parameter to the base fixture, so the same layout checks run on each
// screen size.
class PlayingToyScreenTest : public PlayingToyTest, public ::testing::WithParamInterface<Screen> {
protected:
    int screenWidth() const override { return GetParam().width; }
    int screenHeight() const override { return GetParam().height; }
};

TEST_P(PlayingToyScreenTest, ThumbnailsAreHitHalfOfHeightAdjustUpAndTheBalloonButtonAllOfIt) {
    const float ha = GetParam().heightAdjust;
    // Every position below is worked out from this value, so the test stops here if the screen
    // gave another one.
    ASSERT_EQ(HeightAdjust, ha);
    EXPECT_EQ(scene->getPositionY(), ha);
    // The scene is raised by ha and this layer lowered by half of it, which leaves its children ha
    // / 2 up. On the tall screen the thumbnails stand at 108 + 91 = 199, while the balloon button,
    // outside the layer, gets the full 81 + 182 = 263.
    EXPECT_EQ(scene->panelLayer()->getPosition(), Vec2(0, -ha / 2));
    EXPECT_EQ(scene->panelLayer()->getLocalZOrder(), 15);
    const float xs[kToys] = {106, 242, 379, 513, 648};
    for (int toy = 0; toy < kToys; ++toy) {
        SCOPED_TRACE(toy + 1);
        EXPECT_EQ(centreOf(scene->thumbnail(toy)), Vec2(xs[toy], 108 + ha / 2));
        EXPECT_EQ(scene->thumbnail(toy)->getOpacity(), toy == 0 ? 255 : 150);
    }
    // The hand and the arrows live in the panel layer.
    EXPECT_EQ(scene->mainHint()->getParent(), scene->panelLayer());
    EXPECT_EQ(scene->mainHint()->getLocalZOrder(), 80);
    EXPECT_EQ(scene->arrowHint(19)->getParent(), scene->panelLayer());
    EXPECT_EQ(tapHandInWorld(), Vec2(106, 108 + ha / 2));

    EXPECT_FALSE(scene->balloonButton()->isVisible());
    EXPECT_EQ(centreOf(scene->balloonButton()), Vec2(662, 81 + ha));

    tapToy(0);
    EXPECT_EQ(played("TapSound.mp3"), 1u);
    EXPECT_TRUE(scene->background()->isBusy());
    EXPECT_TRUE(scene->panelLayer()->isBusy()) << "the panel leaves";

    // The button's spot, once the ride shows it and the tap's lock is over.
    harness->advance(1.05);
    // The state the ride would leave after 43 s is set by hand here. The vehicle gets scale 1 as
    // well, or its fall to 0 after the tap would prove nothing.
    scene->balloonButton()->stopAllActions();
    scene->balloonButton()->setScale(1);
    scene->balloonButton()->setVisible(true);
    scene->vehicle()->setScale(1);
    // The tap uses written-out numbers and not centreOf, so it checks where a finger really has to
    // land.
    harness->tap({662, 81 + ha});
    EXPECT_FALSE(scene->balloonButton()->isVisible());
    EXPECT_EQ(scene->balloon()->getScale(), 1);
    EXPECT_EQ(scene->vehicle()->getScale(), 0);
    EXPECT_TRUE(scene->skyLayer()->isBusy()) << "the ride home";
}

// Scaled to the design width of 768, the tall screen is 2340 x 768 / 1080 = 1664 high. That is 364
// more than 1300, and half of it is the 182 expected as HeightAdjust.
INSTANTIATE_TEST_SUITE_P(TwoScreens, PlayingToyScreenTest,
                         ::testing::Values(Screen{768, 1300, 0}, Screen{1080, 2340, 182}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // Gives test names such as 1080x2340, built only from characters that
                             // gtest accepts in a name.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(PlayingToyTest, TheSkyIsStackedOnTheBackgroundAndTheStageRestsWithEveryToyAtScaleZero) {
    // The input lock is an action on this node, which is why the tests ask background()->isBusy()
    // whether taps are locked out.
    EXPECT_EQ(scene->busyNode(), scene->background());
    EXPECT_EQ(scene->background()->getParent(), scene->skyLayer());
    EXPECT_EQ(scene->background()->getPosition(), Vec2(384, 650));
    std::vector<float> ys;
    for (const auto& child : scene->skyLayer()->getChildren()) ys.push_back(child->getPositionY());
    // The pieces stand 1800 apart with the background itself as the lowest. The comparison covers
    // the order of the children as well as their heights.
    EXPECT_EQ(ys, (std::vector<float>{650, 2450, 4250, 6050, 7850}));

    EXPECT_EQ(scene->character()->getPosition(), Vec2(182, 406));
    EXPECT_EQ(scene->character()->getScale(), 0.5f);
    EXPECT_EQ(scene->character()->getLocalZOrder(), 3);
    EXPECT_EQ(scene->character()->getFileName(), "DV_Chacrter_Full_1.png");
    // Toys off stage are shrunk to nothing and not made invisible, so the other tests read a scale
    // of 1 as "this toy is playing".
    for (const engine::Sprite* toy : {scene->jumpingPad(), scene->tiltingToy(), scene->ringBack(), scene->ringFront(),
                                      scene->ball(), scene->vehicle(), scene->balloon()})
        EXPECT_EQ(toy->getScale(), 0) << toy->getFileName();
    // The character's order of 3 lies between the two halves, so it is drawn over the back of the
    // ring and under the front.
    EXPECT_EQ(scene->ringBack()->getLocalZOrder(), 1);
    EXPECT_EQ(scene->ringFront()->getLocalZOrder(), 5) << "in front of the character";
    EXPECT_EQ(scene->tiltingToy()->getAnchorPoint(), Vec2(0.5f, 0.1f));

    // The blink: shut for 0.15 s every 3.15 s.
    EXPECT_EQ(scene->blink()->getPosition(), Vec2(311, 387));
    harness->tick();
    // The blink sprite shows the shut eyes, so full opacity means closed. The advance below goes
    // past the 0.15 s and finds them open.
    EXPECT_EQ(scene->blink()->getOpacity(), 255);
    harness->advance(0.2);
    EXPECT_EQ(scene->blink()->getOpacity(), 0);
}

// --- taps and unlocks -----------------------------------------------------------------------

TEST_F(PlayingToyTest, AtTheStartOnlyToyOneAnswersAndTheWaitingToysIgnoreTaps) {
    for (int toy = 1; toy < kToys; ++toy) {
        SCOPED_TRACE(toy + 1);
        tapToy(toy);
        EXPECT_EQ(played("TapSound.mp3"), 0u);
        // A refused tap must not start the lock either, or a stray touch would hold up toy 1.
        EXPECT_TRUE(idle());
        EXPECT_EQ(scene->thumbnail(toy)->getOpacity(), 150);
    }
    tapToy(0);
    EXPECT_EQ(played("TapSound.mp3"), 1u);
    EXPECT_EQ(scene->jumpingPad()->getScale(), 1);
    EXPECT_EQ(scene->character()->getPosition(), Vec2(398, 498));
    EXPECT_EQ(scene->mainHint()->tapHand()->getPosition(), HintAnimation::kArrowParking) << "the hand is hidden";
}

TEST_F(PlayingToyTest, ANewToyFadesFrom150AndOpensOnlyAtExactly255AfterTheLock) {
    tapToy(0);
    // The hand-over: the lock comes back on when the jumps are over.
    ASSERT_GT(sinceTapWhen([&] { return !scene->background()->isBusy(); }), 0);
    const double handOver = sinceTapWhen([&] { return scene->background()->isBusy(); });
    EXPECT_NEAR(handOver, 8.2, 1.5 * kTick);
    // From the hand-over the fade waits 0.5 s and runs 0.5 s, while the lock lasts 1.1 s. That
    // leaves about 0.1 s in which toy 2 is lit but cannot be played.
    const double from = harness->seconds();
    const auto since = [&] { return harness->seconds() - from; };

    harness->advance(0.5);
    EXPECT_EQ(scene->thumbnail(1)->getOpacity(), 150) << "the fade waits 0.5 s";
    // A fade that stops short of 255 would leave toy 2 locked for ever.
    for (int tick = 0; tick < 60 && scene->thumbnail(1)->getOpacity() != 255; ++tick) harness->tick();
    EXPECT_EQ(scene->thumbnail(1)->getOpacity(), 255);
    EXPECT_NEAR(since(), 1.0, 1.5 * kTick);
    EXPECT_EQ(scene->thumbnail(0)->getOpacity(), 255) << "a played toy stays playable";
    // On toy 2 the hand points 20 left of the centre, whereas on toy 1 at the start it stands
    // right on it.
    EXPECT_EQ(tapHandInWorld(), centreOf(scene->thumbnail(1)) - Vec2(20, 0));
    // The plain fixture runs with a HeightAdjust of 182, so the panel rests at -91 here and in the
    // tests below.
    EXPECT_EQ(scene->panelLayer()->getPosition(), Vec2(0, -91)) << "the panel is back";

    // Lit but still locked: the touch is not even claimed.
    const std::size_t ends = touchEndsLogged();
    tapToy(1);
    // A touch refused at the press gets no end event. An unchanged count therefore shows that the
    // lock stopped it there and not at the release.
    EXPECT_EQ(touchEndsLogged(), ends);
    EXPECT_EQ(scene->tiltingToy()->getScale(), 0);
    while (since() < 1.1 + kTick) harness->tick();
    tapToy(1);
    EXPECT_EQ(touchEndsLogged(), ends + 1);
    EXPECT_EQ(scene->tiltingToy()->getScale(), 1) << "toy 2 plays";
}

struct ToyRun {
    const char* name;
    double handOverAt;  // action time of ToolsEntry after the tap
};

// Each toy plays as long as its motion, sends the panel 700 down meanwhile and hands over to the next.
TEST_F(PlayingToyTest, EachToyHandsOverAfterItsOwnMotionWithThePanelAwayMeanwhile) {
    // The ride is missing because it ends through the balloon button. Each time plus the 1.1 s
    // lock is that toy's share of kFastestLevelNine in the bot's test, as in 8.2 + 1.1 = 9.3, so
    // the two change together.
    const std::vector<ToyRun> toys = {{"jumping pad", 8.2}, {"tilting toy", 9.5}, {"ring", 9.5}, {"ball", 5.5}};
    for (int toy = 0; toy < static_cast<int>(toys.size()); ++toy) {
        SCOPED_TRACE(toys[static_cast<std::size_t>(toy)].name);
        // The hand-over before this one may still hold its lock, and a tap made under it would be
        // lost.
        waitIdle();
        ASSERT_EQ(scene->thumbnail(toy)->getOpacity(), 255);
        tapToy(toy);
        advanceToSinceTap(0.3);
        EXPECT_EQ(scene->panelLayer()->getPositionY(), -91) << "the panel waits 0.3 s";
        advanceToSinceTap(0.8 + kTick);
        // After its 0.3 s wait the panel covers the 700 in 0.5 s: -91 - 700 = -791 at 0.8 s.
        EXPECT_EQ(scene->panelLayer()->getPositionY(), -791);
        advanceToSinceTap(1.0 + kTick);
        // This also prepares the next line, which takes the first busy moment it meets for the
        // hand-over.
        EXPECT_FALSE(scene->background()->isBusy()) << "the tap's lock is 1 s";
        const double handOver = sinceTapWhen([&] { return scene->background()->isBusy(); });
        EXPECT_NEAR(handOver, toys[static_cast<std::size_t>(toy)].handOverAt, 1.5 * kTick);
        EXPECT_EQ(scene->character()->getPosition(), Vec2(182, 406)) << "reset";
        advanceToSinceTap(handOver + 0.5 + kTick);
        EXPECT_EQ(scene->panelLayer()->getPositionY(), -91) << "back at rest";
        // The count runs on over all the toys, so one sound per return gives 3 after the ring. A
        // sound on the way out as well would double it.
        EXPECT_EQ(played("panel_come.mp3"), static_cast<std::size_t>(toy) + 1);
        advanceToSinceTap(handOver + 1.0 + kTick);
        EXPECT_EQ(scene->thumbnail(toy + 1)->getOpacity(), 255);
        EXPECT_TRUE(scene->background()->isBusy()) << "locked for 1.1 s";
    }
}

// --- the toys' motions ----------------------------------------------------------------------

struct Runs {
    const char* name;
    int toy;
    // The character's size during the run. On the way left scaleX takes the negative of it, which
    // mirrors the picture.
    float scale;
    // How far a hop rises above the right-hand end of the path at y 299.
    float jumpHeight;
    bool tilts;
};

TEST_F(PlayingToyTest, BackAndForthTheCharacterFacesItsWayAndTheTiltingToyLeansAtEachTakeOff) {
    const std::vector<Runs> rows = {{"tilting toy", 1, 0.5f, 100, true}, {"ring", 2, 0.4f, 250, false}};
    for (const Runs& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts over, so the ring is not judged in a room where the tilting toy has
        // already been played.
        restart();
        lightUpTo(row.toy);
        tapToy(row.toy);
        EXPECT_EQ(scene->character()->getPosition(), Vec2(612, 299));
        for (int leg = 0; leg < 6; ++leg) {
            SCOPED_TRACE(leg);
            // A leg takes 1 s and the next one starts 0.5 s after it ends. Leg 3, for example,
            // starts at 3 x 1.5 + 0.5 = 5.0 s, and the last one ends at 9.0 s, half a second
            // before the hand-over.
            const double start = leg * 1.5 + 0.5;
            const bool toLeft = leg % 2 == 0;
            float highest = 0;
            while (sinceTap() < start + 0.95) {
                harness->tick();
                // The turn and the landing may slip by a tick, so the first and last 0.05 s of a
                // leg are not judged.
                if (sinceTap() > start + 0.05) {
                    EXPECT_EQ(scene->character()->getScaleX(), toLeft ? -row.scale : row.scale);
                    EXPECT_EQ(scene->character()->getScaleY(), row.scale);
                    highest = std::max(highest, scene->character()->getPositionY());
                }
            }
            // The height is sampled once a tick and the peak may fall between two samples, hence
            // the slack of 5.
            EXPECT_NEAR(highest, 299 + row.jumpHeight, 5);
            advanceToSinceTap(start + 1.0 + kTick);
            EXPECT_EQ(scene->character()->getPosition(), toLeft ? Vec2(131, 298) : Vec2(612, 299));
        }
        if (row.tilts) {
            // L at 0.5 s: the lean lands 0.2 + 0.45 s later; R at 2.0 s leans the other way.
            restart();
            lightUpTo(row.toy);
            tapToy(row.toy);
            // The waits only run the clock forward, so the angles must be asked for in the order
            // in which they occur.
            const auto turnedTo = [&](float degrees) {
                return sinceTapWhen([&] { return scene->tiltingToy()->getRotation() == degrees; });
            };
            EXPECT_NEAR(turnedTo(-24), 0.5 + 0.65, kWithinTicks);
            // Another 0.45 s brings the toy upright again: 0.5 + 0.65 + 0.45 = 1.6 s after the
            // tap.
            EXPECT_NEAR(turnedTo(0), 0.5 + 1.1, kWithinTicks);
            EXPECT_NEAR(turnedTo(24), 2.0 + 0.65, kWithinTicks);
            EXPECT_NEAR(turnedTo(0), 2.0 + 1.1, kWithinTicks);
        } else {
            EXPECT_EQ(scene->tiltingToy()->getScale(), 0);
            EXPECT_EQ(scene->ringBack()->getScale(), 1);
            EXPECT_EQ(scene->ringFront()->getScale(), 1);
        }
    }
}

TEST_F(PlayingToyTest, TheBallTurnsFiveTimesUnderTheRockingCharacter) {
    lightUpTo(3);
    tapToy(3);
    EXPECT_EQ(scene->character()->getPosition(), Vec2(414, 547));
    // Waits for an exact spot. The character rocks 10 to either side of x 414, and 404 can be
    // asked for twice because the wait for 424 lies in between.
    const auto characterAt = [&](Vec2 at) { return sinceTapWhen([&] { return scene->character()->getPosition() == at; }); };
    EXPECT_NEAR(characterAt({404, 547}), 0.5, kWithinTicks);
    EXPECT_NEAR(characterAt({424, 547}), 1.0, kWithinTicks);
    EXPECT_NEAR(characterAt({404, 547}), 1.5, kWithinTicks);
    // Five turns of 360 degrees are 1800, so the ball makes one turn a second. A rotation wrapped
    // at 360 would never match.
    EXPECT_NEAR(sinceTapWhen([&] { return scene->ball()->getRotation() == -1800; }), 5.0, kWithinTicks);
    EXPECT_FALSE(scene->ball()->isBusy()) << "five turns";
    EXPECT_NEAR(sinceTapWhen([&] { return scene->background()->isBusy(); }), 5.5, kWithinTicks) << "the hand-over";
}

// --- the space ride ---------------------------------------------------------------------------

struct RideEvent {
    const char* name;
    double at;
    // Takes the scene as const, so a row can watch the ride but not steer it.
    std::function<bool(const PlayingToy&)> holds;
};

TEST_F(PlayingToyTest, TheRideRunsFromAToEOnTheHiddenCharactersOneSequence) {
    lightUpTo(4);
    tapToy(4);
    EXPECT_EQ(scene->vehicle()->getScale(), 1);
    EXPECT_EQ(scene->vehicle()->getFileName(), "PT_5_Space2.png");
    EXPECT_EQ(scene->character()->getPosition(), Vec2(138, 371));
    EXPECT_EQ(scene->character()->getScale(), 0.45f);
    // The light exists from the tap on, still dark, and is dereferenced next, so a missing one has
    // to stop the test.
    ASSERT_NE(scene->light(), nullptr);
    EXPECT_EQ(scene->light()->getOpacity(), 0);

    // The rows must stay in order of time, as each wait goes on from where the last one ended. Two
    // rows may share a time, like those at 5.0. The isBusy rows can time a start only because
    // their node is still at rest when the wait begins.
    const std::vector<RideEvent> events = {
        {"the vehicle rises", 2.0, [](const PlayingToy& s) { return s.vehicle()->getPosition() == Vec2(392, 847); }},
        {"the light is on and the character behind the vehicle", 2.5,
         [](const PlayingToy& s) { return s.light()->getOpacity() == 255 && s.character()->getLocalZOrder() == 0; }},
        {"A: the character boards", 4.0,
         [](const PlayingToy& s) {
             return !s.character()->isVisible() && s.vehicle()->getFileName() == "PT_5_Space_1.png";
         }},
        {"the light is out", 5.0, [](const PlayingToy& s) { return s.light()->getOpacity() == 0; }},
        {"B: the sky flies", 5.0, [](const PlayingToy& s) { return s.skyLayer()->isBusy(); }},
        {"the sky at the top", 25.0, [](const PlayingToy& s) { return s.skyLayer()->getPosition() == Vec2(0, -6400); }},
        {"C: the vehicle lands", 26.0, [](const PlayingToy& s) { return s.vehicle()->isBusy(); }},
        {"D: the sky drifts back", 28.0, [](const PlayingToy& s) { return s.skyLayer()->isBusy(); }},
    };
    for (const RideEvent& event : events) {
        SCOPED_TRACE(event.name);
        EXPECT_NEAR(sinceTapWhen([&] { return event.holds(*scene); }), event.at, kWithinTicks);
    }
    EXPECT_EQ(scene->vehicle()->getFileName(), "PT_5_Space_1.png");

    advanceToSinceTap(42.9);
    // A plain harness tap and not tapAt, so the times below still count from the tap that started
    // the ride.
    harness->tap(centreOf(scene->balloonButton()));
    EXPECT_EQ(played("TapSound.mp3"), 1u) << "the hidden button ignores the tap";
    EXPECT_EQ(scene->vehicle()->getScale(), 1);
    EXPECT_NEAR(sinceTapWhen([&] { return scene->balloonButton()->isVisible(); }), 43.0, kWithinTicks) << "E";
    // The drift covers the 4800 from -6400 to -1600 between 28 and 43 s. It is checked straight
    // after the button appears, so both must fall within the same slack.
    EXPECT_NEAR(sinceTapWhen([&] { return scene->skyLayer()->getPosition() == Vec2(0, -1600); }), 43.0, kWithinTicks)
        << "the drift back lands with E";
    EXPECT_FALSE(scene->character()->isBusy()) << "the ride's sequence ends at E";
}

TEST_F(PlayingToyTest, TheBalloonTakesTheCharacterHomeAndTheFirstRideHomeEndsTheLevel) {
    lightUpTo(4);
    tapToy(4);
    ASSERT_TRUE(harness->waitUntil([&] { return scene->balloonButton()->isVisible(); }, 50));
    // Noted before the tap, because the balloon has to take over the very spot where the vehicle
    // came down.
    const Vec2 landed = scene->vehicle()->getPosition();
    // From here on sinceTap counts from this tap, so 6.0 and 7.5 are times of the ride home.
    tapAt(centreOf(scene->balloonButton()));
    EXPECT_EQ(played("TapSound.mp3"), 2u);
    EXPECT_EQ(scene->balloon()->getPosition(), landed);
    EXPECT_EQ(scene->balloon()->getScale(), 1);
    EXPECT_EQ(scene->vehicle()->getScale(), 0);

    EXPECT_NEAR(sinceTapWhen([&] { return scene->skyLayer()->getPosition() == Vec2(0, 0); }), 6.0, 1.5 * kTick);
    EXPECT_TRUE(scene->character()->isVisible()) << "reset with the sky home";
    EXPECT_EQ(scene->character()->getPosition(), Vec2(182, 406));
    EXPECT_EQ(scene->character()->getLocalZOrder(), 3);
    EXPECT_EQ(scene->balloon()->getScale(), 0);
    // The level end follows 1.5 s after the sky is home, so no cheer may be heard yet.
    EXPECT_EQ(played("cheer.mp3"), 0u);

    EXPECT_NEAR(sinceTapWhen([&] { return played("cheer.mp3") == 1; }), 7.5, 1.5 * kTick);
    EXPECT_TRUE(scene->finished());
    EXPECT_TRUE(scene->background()->isBusy()) << "the level end's 1.1 s lock";
    ASSERT_NE(scene->settingPanel(), nullptr);
    EXPECT_TRUE(scene->settingPanel()->nextButton()->isVisible());
    EXPECT_EQ(scene->thumbnail(4)->getOpacity(), 255);
    // The shower stays: it is not removed when it ends.
    int showers = 0;
    // The shower is recognised by its type among the scene's children, and the count below also
    // catches a second one.
    for (const auto& child : scene->getChildren())
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child.get())) {
            ++showers;
            EXPECT_EQ(system->getLocalZOrder(), 100);
            EXPECT_FALSE(system->isAutoRemoveOnFinish());
        }
    EXPECT_EQ(showers, 1);
}

// --- replays ------------------------------------------------------------------------------------

TEST_F(PlayingToyTest, AReplayPointsTheHandAtTheToyAfterItAndNeverLocksAToyAgain) {
    lightUpTo(2);
    tapToy(0);
    // The room is idle between the tap's lock and the hand-over too, from 1.0 to 8.2 s. Asking for
    // more than 9 s skips that gap, so the wait ends when the hand-over's lock does, at 8.2 + 1.1
    // = 9.3 s.
    ASSERT_TRUE(harness->waitUntil([&] { return idle() && sinceTap() > 9; }, 15));
    EXPECT_EQ(tapHandInWorld(), centreOf(scene->thumbnail(1)) - Vec2(20, 0)) << "toy 2, behind toy 3";
    // Toy 3 was lit before the replay, and handing over to toy 2 must not set it back to 150.
    EXPECT_EQ(scene->thumbnail(2)->getOpacity(), 255);
    tapToy(2);
    EXPECT_EQ(scene->ringFront()->getScale(), 1) << "toy 3 still plays";
}

TEST_F(PlayingToyTest, ASecondRideStartsInTheBoardedVehicleAndEndsWithoutASecondLevelEnd) {
    lightUpTo(4);
    for (int ride = 1; ride <= 2; ++ride) {
        SCOPED_TRACE(ride);
        // In the second round this sits out the 1.1 s lock that the level end has just set.
        waitIdle(10);
        tapToy(4);
        if (ride == 2) {
            EXPECT_EQ(scene->vehicle()->getFileName(), "PT_5_Space_1.png") << "not reset";
        }
        ASSERT_TRUE(harness->waitUntil([&] { return scene->balloonButton()->isVisible(); }, 50));
        tapAt(centreOf(scene->balloonButton()));
        ASSERT_TRUE(harness->waitUntil([&] { return !scene->skyLayer()->isBusy(); }, 10));
        // The sky is home at 6.0 s but the level ends at 7.5, so the first round goes on until the
        // level end has run.
        if (ride == 1) harness->advance(1.5);
    }
    EXPECT_EQ(played("cheer.mp3"), 1u);
    EXPECT_FALSE(scene->background()->isBusy()) << "no lock after the second ride";
    EXPECT_TRUE(scene->settingPanel()->nextButton()->isEnabled()) << "the panel was not opened again";
    // Just over the 0.5 s that the panel needs to return after the other toys.
    harness->advance(0.55);
    EXPECT_EQ(scene->panelLayer()->getPositionY(), -91) << "the panel is back all the same";
    int lights = 0;
    for (const auto& child : scene->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
        // Children that are not sprites give a null cast and add nothing to the sum.
        lights += sprite && sprite->getFileName() == "PT_5_SpaceLight.png";
    }
    // A light that has gone out remains a child of the scene, so the first ride's is still counted
    // after the second.
    EXPECT_EQ(lights, 2) << "each ride lights a light of its own";
}

}  // namespace
