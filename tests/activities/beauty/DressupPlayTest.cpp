// Playing dress-up through the thumbnails: choosing a category, putting items on,
// and the one completion that follows the sixth category.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DressupTestSupport.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using engine::Vec2;

// Drives the dress-up scene with taps, drags and keys, then reads back its strips, worn sprites,
// sounds, particles and log. start() must come first, because the helpers work on the scene it
// brings up. A tapped category moves its strip into view, and that strip may peek sideways, so
// openCategory() waits the peek out before tapItem() aims at a thumbnail. An item tap changes the
// worn sprite and is also the moment at which the scene can complete.
constexpr Vec2 kParked{100000, 100000};
// Strips that are not chosen stand far off the screen, so the tests tell the shown strip by its
// position and not by a visibility flag.
constexpr Vec2 kShown{384, 62};

std::vector<engine::ParticleSystem*> particlesFrom(const testkit::Harness& harness, const std::string& file) {
    std::vector<engine::ParticleSystem*> found;
    // The predicate lets through nothing but particle systems made from this file, which the
    // static_cast below depends on. With no match the result is empty, so callers check the size
    // before front().
    for (engine::Node* node : harness.findAll([&](engine::Node* n) {
             auto* system = dynamic_cast<engine::ParticleSystem*>(n);
             return system && system->getDescription().sourceName == file;
         }))
        found.push_back(static_cast<engine::ParticleSystem*>(node));
    return found;
}

// The furthest a strip's container travels left within the next seconds.
float furthestScroll(const engine::ScrollView& strip, double seconds, testkit::Harness& harness) {
    // Starting from the present offset means a strip that never moves left reports where it
    // already stood.
    float furthest = strip.getScrollOffset();
    // The predicate never holds, so the wait runs its full time and serves to sample the offset
    // along the way. Offsets shrink towards the left, hence the minimum.
    harness.waitUntil(
        [&] {
            furthest = std::min(furthest, strip.getScrollOffset());
            return false;
        },
        seconds);
    return furthest;
}

TEST_F(DressupTest, ChoosingACategoryShowsOnlyItsStripAndMarksItsButton) {
    start();
    tapCategory(2);
    EXPECT_EQ(scene->selectedCategory(), 2);
    EXPECT_EQ(harness->audio().timesPlayed("TapSound.mp3"), 1u);
    for (int category = 0; category < 6; ++category) {
        SCOPED_TRACE("category " + std::to_string(category + 1));
        const bool chosen = category == 2;
        EXPECT_EQ(scene->itemStrip(category)->getPosition(), chosen ? kShown : kParked);
        EXPECT_EQ(scene->categoryButton(category)->getColor(),
                  chosen ? (engine::Color3B{255, 255, 0}) : engine::Color3B::white());
        // File numbers are the index plus one: index 2 is category 3 and shows
        // "DV_MainThumb_33.png" when chosen, while index 4 keeps "DV_MainThumb_5.png".
        const std::string image = chosen ? "DV_MainThumb_33.png" : "DV_MainThumb_" + std::to_string(category + 1) + ".png";
        EXPECT_EQ(scene->categoryButton(category)->getNormalImageName(), image);
    }
    EXPECT_EQ(scene->itemStrip(2)->getName(), Dressup::kVisitedName);
}

TEST_F(DressupTest, AStripPeeksOnItsFirstOpeningOnly) {
    start();
    settle();
    engine::ScrollView* strip = scene->itemStrip(3);
    // Negative when the content is wider than the view: a 700 wide view of 1300 of content would
    // end at -600, and the peek would have to pass -540.
    const float rightEnd = strip->getContentSize().width - strip->getInnerContainerSize().width;
    tapCategory(3);
    // Out in 0.1 s, and the way back starts 0.1 s after the tap: it turns just short of the end.
    EXPECT_LT(furthestScroll(*strip, 0.3, *harness), rightEnd * 0.9f);
    settle();
    EXPECT_EQ(strip->getScrollOffset(), 0);

    // Back to the first category and again to this one: shown at once, no peek.
    for (int category : {0, 3}) {
        // Both strips have been shown before, category 1 by the start of the scene, so the lowest
        // offset seen right after the tap has to be exactly 0.
        tapCategory(category);
        EXPECT_EQ(furthestScroll(*scene->itemStrip(category), 0.3, *harness), 0) << "category " << category + 1;
        EXPECT_EQ(scene->itemStrip(category)->getPosition(), kShown);
    }
    // Tapping the chosen category again keeps it chosen.
    tapCategory(3);
    EXPECT_EQ(scene->selectedCategory(), 3);
    EXPECT_EQ(scene->itemStrip(3)->getPosition(), kShown);
}

TEST_F(DressupTest, TappingAnItemDressesTheCharacterWithPraiseAndABurst) {
    start();
    openCategory(3);
    // The sprite is fetched once and read again after the second item: a new item changes the
    // picture of this node.
    engine::Sprite* worn = scene->wornItem(3);
    ASSERT_FALSE(worn->isVisible()) << "category 4 has no default";
    engine::Button* thumbnail = scene->itemButtons(3).at(2);
    tapItem(3, 2);

    EXPECT_TRUE(worn->isVisible());
    // Category index 3 and position 2, each plus one, give "4_3".
    EXPECT_EQ(worn->getFileName(), "DV_UseItem_4_3.png");
    EXPECT_EQ(worn->getPosition(), (Vec2{505, 523}));
    EXPECT_TRUE(thumbnail->isBusy()) << "the tapped thumbnail bounces";
    // One tap sound for the category button and one for the thumbnail.
    EXPECT_EQ(harness->audio().timesPlayed("TapSound.mp3"), 2u);
    EXPECT_EQ(harness->audio().timesPlayed("PARTICLE.mp3"), 1u);
    // Praise is drawn at random (some draws are silent); asking for it keeps the scene quiet for 3 s.
    EXPECT_TRUE(scene->isBusy()) << "praise was asked for on the scene";

    const auto bursts = particlesFrom(*harness, "ToolCompleteParti5.plist");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts.front()->getParent(), scene);
    EXPECT_EQ(bursts.front()->getPosition(), worn->getPosition());
    EXPECT_EQ(bursts.front()->getLocalZOrder(), 100);
    EXPECT_TRUE(bursts.front()->isActive()) << "the burst is left to emit";
    EXPECT_FALSE(bursts.front()->isAutoRemoveOnFinish());

    // Another item of the same category replaces it.
    tapItem(3, 0);
    EXPECT_EQ(worn->getFileName(), "DV_UseItem_4_1.png");
    EXPECT_FALSE(scene->isCompleted());
}

TEST_F(DressupTest, DraggingAcrossAStripScrollsItWithoutDressing) {
    start();
    // The opening peek also makes the offset negative, so without this wait the scroll check could
    // pass with no drag at all.
    settle();
    engine::Sprite* worn = scene->wornItem(0);
    // The finger lands on a thumbnail, so the touch begins like an item tap; the moves to 20, 60
    // and 100 left must turn it into a scroll.
    const Vec2 from = harness->worldCentre(scene->itemButtons(0).at(1));
    harness->drag({from, from + Vec2{-20, 0}, from + Vec2{-60, 0}, from + Vec2{-100, 0}});
    EXPECT_LT(scene->itemStrip(0)->getScrollOffset(), 0) << "the drag moved the strip";
    EXPECT_EQ(worn->getFileName(), "DV_UseItem_1_0.png");
    EXPECT_EQ(harness->audio().timesPlayed("TapSound.mp3"), 0u);
}

// Each step opens a category (1..6) or, as 0, taps the first item of the shown strip.
struct Play {
    const char* name;
    std::vector<int> steps;
    bool completes;
};

TEST_F(DressupTest, TheLevelEndsOnTheFirstItemAfterAllSixCategoriesWereOpened) {
    // Category 1 is open from the start, so a row need not contain step 1. The fourth row ends by
    // opening the sixth category and stays incomplete, because opening alone does not complete the
    // level. The last row completes with an item of the first category: which category the item
    // belongs to does not matter.
    const std::vector<Play> plays = {
        {"items in the first category only", {0, 0, 0}, false},
        {"every category opened, no item", {2, 3, 4, 5, 6}, false},
        {"an item in each, the sixth last", {0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}, true},
        {"an item in each but the sixth opened without one", {2, 0, 3, 0, 4, 0, 5, 0, 6}, false},
        {"all opened, then an item back in the first", {2, 3, 4, 5, 6, 1, 0}, true},
    };
    for (const Play& play : plays) {
        SCOPED_TRACE(play.name);
        // A fresh scene for each row. The cheer counts also rely on the audio record starting
        // over, since the third row has cheered once and the last row still expects 1.
        start();
        for (int step : play.steps) {
            if (step == 0)
                tapItem(scene->selectedCategory(), 0);
            else
                openCategory(step - 1);
        }
        harness->tick();
        EXPECT_EQ(scene->isCompleted(), play.completes);
        EXPECT_EQ(harness->audio().timesPlayed("cheer.mp3"), play.completes ? 1u : 0u);
        EXPECT_EQ(scene->settingPanel()->nextButton()->isVisible(), play.completes);
    }
}

TEST_F(DressupTest, CompletionFiresOnceAndTheThumbnailsKeepWorking) {
    start();
    // Index 0 is already open, so opening 1 to 5 makes six and the tap below is the first item
    // after that.
    for (int category = 1; category < 6; ++category) openCategory(category);
    tapItem(5, 0);
    ASSERT_TRUE(scene->isCompleted());
    const auto showers = particlesFrom(*harness, "PhaseComplete1.plist");
    ASSERT_EQ(showers.size(), 1u);
    EXPECT_EQ(showers.front()->getParent(), scene);
    EXPECT_EQ(showers.front()->getLocalZOrder(), 100);
    EXPECT_TRUE(showers.front()->isActive()) << "the shower is left to fall";
    EXPECT_FALSE(showers.front()->isAutoRemoveOnFinish());

    harness->advance(0.5);
    tapItem(5, 3);
    // The sixth strip is in view at this point; the third must be brought back before its
    // thumbnails can be hit.
    openCategory(2);
    tapItem(2, 1);
    EXPECT_EQ(scene->wornItem(5)->getFileName(), "DV_UseItem_6_4.png");
    EXPECT_EQ(scene->wornItem(2)->getFileName(), "DV_UseItem_3_2.png");
    EXPECT_EQ(harness->audio().timesPlayed("cheer.mp3"), 1u);
    EXPECT_EQ(particlesFrom(*harness, "PhaseComplete1.plist").size(), 1u);
    // One per item tap: the completing one and the two after it.
    EXPECT_EQ(harness->audio().timesPlayed("PARTICLE.mp3"), 3u);
}

TEST_F(DressupTest, TouchesOffTheThumbnailsOnlyLeaveTheirLogLines) {
    start();
    settle();
    // The touch is given in screen coordinates and the log line in the layer's, which lie
    // HeightAdjust lower: with 100, a tap at 1000 is logged as 900. HeightAdjust must not be 0
    // here, or the two could not be told apart.
    harness->tap({600, 900 + HeightAdjust});
    EXPECT_TRUE(harness->log().contains("Vec2(600,900)")) << "logged in the layer's own coordinates";
    harness->touchDown({600, 900 + HeightAdjust});
    harness->touchCancel({600, 900 + HeightAdjust});
    EXPECT_TRUE(harness->log().contains("touch cancelled"));
    EXPECT_EQ(harness->audio().playedEffects().size(), 0u);
    EXPECT_EQ(scene->selectedCategory(), 0);
    EXPECT_EQ(scene->wornItem(0)->getFileName(), "DV_UseItem_1_0.png");
}

TEST_F(DressupTest, TheBackKeyLeavesTheChildDressingUp) {
    start();
    openCategory(2);
    const std::uint64_t before = harness->treeHash();
    for (engine::KeyCode key : {engine::KeyCode::Back, engine::KeyCode::Escape}) harness->releaseKey(key);
    // Compared before time moves on, so a difference could come from nothing but the key handling.
    EXPECT_EQ(harness->treeHash(), before);
    // A replaced scene is entered on the next tick, so a scene change asked for by the keys would
    // show in the checks below.
    harness->tick();
    EXPECT_EQ(harness->find<Dressup>(), scene);
    EXPECT_FALSE(engine::Director::instance().hasPendingScene());
    EXPECT_FALSE(scene->settingPanel()->nextButton()->isVisible());
    EXPECT_EQ(scene->selectedCategory(), 2);
    EXPECT_EQ(harness->audio().timesPlayed("TapSound.mp3"), 1u) << "only the category tap was heard";
}

}  // namespace
