// The strips the skeleton builds from a layout struct, in the shape the nail
// painting popup asks for: category buttons at a fixed pitch below the strip's
// middle in a strip that never scrolls, item strips whose missing images leave no
// gap, all parked but the one shown, and the "isFirst" mark of an opened category.
#include <memory>
#include <vector>

#include "ActivityTestSupport.h"
#include "core/SpriteHelpers.h"
#include "core/activity/ThumbStrips.h"

namespace {

using engine::Size;
using engine::Vec2;

// The item width feeds the expected positions: with the 30 gap, each item button stands 230 to the
// right of the one before.
constexpr float kCategoryWidth = 80;
constexpr float kItemWidth = 200;

// Two item categories face four category buttons, so the count of strips and the count of buttons
// are checked apart from each other.
StripsLayout paintingShapedLayout() {
    StripsLayout layout;
    layout.categoryCount = 2;
    // The panel's middle is (260, 90), so an offset of 15 upwards puts the strip at (260, 105).
    layout.categoryStrip = {.widthInset = 0, .fromCentre = {0, 15}, .scrolls = false};
    // Button k stands at x = 127 + 138k, whatever its image's width, and at y = 180 / 2 - 14 = 76.
    // A tag is the file number less tagOffset, so StripTest_Category3.png gets tag 2.
    layout.categoryButtons = {.image = "StripTest_Category%d.png", .firstNumber = 1, .count = 4, .tagOffset = 1,
                              .firstX = 127, .pitch = 138, .yFromMiddle = -14, .containerWidth = 628.0f,
                              .containerHeightShare = 0.5f};
    // The inset comes off the panel's width: 520 - 30 leaves a strip 490 wide.
    layout.itemStrip = {.widthInset = 30};
    // The first %d is the category's number and the second the item's. Each image found moves x on
    // by its width plus the gap, 200 + 30; a missing one moves nothing. After 62, 292 and 522 the
    // next x would be 752, and the trim of 50 makes the container 702 wide.
    layout.itemButtons = {.image = "StripTest_Item%d_%d.png", .firstNumber = 1, .count = 10, .tagOffset = 1,
                          .skipMissing = true, .firstX = 62, .gap = 30, .containerTrim = 50};
    return layout;
}

// Gives each test a running wash activity with two panels on it, and strips built from the layout
// above whose handlers note the tag of the button pressed.
class ThumbStripsTest : public ActivityTest {
protected:
    void SetUp() override {
        // Only CoreTest's set-up is called here, since the harness is made below from options that
        // carry this test's own images.
        CoreTest::SetUp();
        testkit::BootOptions options = gameOptions(1080, 2340);
        for (const char* name : {"StripTest_Category1.png", "StripTest_Category2.png", "StripTest_Category3.png",
                                 "StripTest_Category4.png"})
            options.imageSizes.emplace_back(name, kCategoryWidth, 60);
        // Item 3 of the first category and all of the second category's items are left out; the
        // tests on gaps and empty strips depend on these absences.
        for (const char* name : {"StripTest_Item1_1.png", "StripTest_Item1_2.png", "StripTest_Item1_4.png"})
            options.imageSizes.emplace_back(name, kItemWidth, 60);
        harness = std::make_unique<testkit::Harness>(options);
        washtest::addTestArt();
        start(InputStyle::BusyLock);
        // The handle that createSprite returns is dropped at once, so these raw pointers stay good
        // only while the activity keeps its children.
        categoryPanel = createSprite(activity, "WashTest_Panel.png", {384, 300}, 5).get();
        itemPanel = createSprite(activity, "WashTest_Panel.png", {384, 500}, 5).get();
        strips.build(paintingShapedLayout(), *categoryPanel, *itemPanel,
                     [this](engine::Node* sender, engine::Button::TouchEventType) { pressedCategory = sender->getTag(); },
                     [this](engine::Node* sender, engine::Button::TouchEventType) { pressedItem = sender->getTag(); });
    }

    engine::Sprite* categoryPanel = nullptr;
    engine::Sprite* itemPanel = nullptr;
    ThumbStrips strips;
    // No button here has the tag -1, so a press that never arrives can't pass for button 0.
    int pressedCategory = -1;
    int pressedItem = -1;
};

TEST_F(ThumbStripsTest, CategoryButtonsStandAtTheirPitchInAStripThatNeverScrolls) {
    engine::ScrollView* strip = strips.categoryStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getParent(), categoryPanel);
    // The test panel is 520 x 180.
    EXPECT_EQ(strip->getPosition(), Vec2(260, 105));
    EXPECT_EQ(strip->getContentSize(), Size(520, 180));
    EXPECT_FALSE(strip->isTouchEnabled());
    // Asked for 628 x 90; a scroll area is never smaller than its strip.
    EXPECT_EQ(strip->getInnerContainerSize(), Size(628, 180));
    const std::vector<float> xs = {127, 265, 403, 541};
    ASSERT_EQ(strips.categoryButtons().size(), xs.size());
    for (std::size_t k = 0; k < xs.size(); ++k) {
        engine::Button* button = strips.categoryButton(static_cast<int>(k));
        EXPECT_EQ(button->getPosition(), Vec2(xs[k], 76));
        EXPECT_EQ(button->getTag(), static_cast<int>(k));
    }
    // Four buttons have the indices 0 to 3, so 4 is the first one past the end and must give null.
    EXPECT_EQ(strips.categoryButton(4), nullptr);
}

TEST_F(ThumbStripsTest, AMissingItemImageLeavesNoGapAndTagsKeepTheFileNumber) {
    const std::vector<engine::Button*>& items = strips.itemButtons(0);
    ASSERT_EQ(items.size(), 3u);
    const std::vector<float> xs = {62, 292, 522};
    // Files 1, 2 and 4 exist, and each tag is the file number less 1. The third button therefore
    // has index 2 but tag 3, and a handler must not use the tag as an index into itemButtons.
    const std::vector<int> tags = {0, 1, 3};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->getPosition(), Vec2(xs[i], 90));
        EXPECT_EQ(items[i]->getTag(), tags[i]);
    }
    EXPECT_EQ(strips.itemStrip(0)->getContentSize(), Size(490, 180));
    EXPECT_EQ(strips.itemStrip(0)->getInnerContainerSize(), Size(702, 180)) << "the x after the last, less 50";
    EXPECT_TRUE(strips.itemButtons(1).empty()) << "a category without art gets an empty strip";
    // Index 7 lies beyond both categories: the list comes back empty and the strip null, where
    // category 1 has a strip with no buttons.
    EXPECT_TRUE(strips.itemButtons(7).empty());
    EXPECT_EQ(strips.itemStrip(7), nullptr);
}

TEST_F(ThumbStripsTest, OneStripShowsAtATimeAndAnOpenedCategoryIsMarkedOnce) {
    const Vec2 parked{100000, 100000};
    EXPECT_EQ(strips.itemStrip(0)->getPosition(), parked);
    EXPECT_EQ(strips.itemStrip(1)->getPosition(), parked);
    EXPECT_EQ(strips.visitedCount(), 0);

    // Showing moves the strip from the parked position to the panel's middle; item strips have no
    // offset, hence y 90 and not 105.
    strips.show(1);
    EXPECT_EQ(strips.itemStrip(1)->getPosition(), Vec2(260, 90));
    // The return value tells a first visit from a repeat, and the repeat must not raise
    // visitedCount.
    EXPECT_TRUE(strips.markVisited(1));
    EXPECT_FALSE(strips.markVisited(1));
    EXPECT_EQ(strips.itemStrip(1)->getName(), "isFirst");
    EXPECT_EQ(strips.visitedCount(), 1);

    strips.parkAll();
    EXPECT_EQ(strips.itemStrip(1)->getPosition(), parked);
    EXPECT_TRUE(strips.isVisited(1)) << "parking keeps the mark";
}

TEST_F(ThumbStripsTest, ButtonsReportToTheScenesHandlers) {
    harness->tap(harness->worldCentre(strips.categoryButton(2)));
    EXPECT_EQ(pressedCategory, 2);
    // Strip 0 has to be shown before the tap: while parked, its buttons lie far outside the
    // screen.
    strips.show(0);
    harness->tap(harness->worldCentre(strips.itemButtons(0)[1]));
    EXPECT_EQ(pressedItem, 1);
}

// A scene whose own tools open the strips: item strips only, no category strip in any panel.
TEST_F(ThumbStripsTest, ItemStripsAloneBuildNoCategoryStrip) {
    // A fresh object and panel keep the strips built in SetUp out of the child count below.
    ThumbStrips itemsOnly;
    engine::Sprite* panel = createSprite(activity, "WashTest_Panel.png", {384, 700}, 5).get();
    itemsOnly.buildItemStrips(paintingShapedLayout(), *panel, [](engine::Node*, engine::Button::TouchEventType) {});
    EXPECT_EQ(itemsOnly.categoryStrip(), nullptr);
    EXPECT_TRUE(itemsOnly.categoryButtons().empty());
    ASSERT_EQ(itemsOnly.categoryCount(), 2);
    EXPECT_EQ(panel->getChildren().size(), 2u) << "two item strips and nothing else";
    EXPECT_EQ(itemsOnly.itemButtons(0).size(), 3u);
    EXPECT_EQ(itemsOnly.itemStrip(0)->getPosition(), Vec2(100000, 100000));
    itemsOnly.show(0);
    EXPECT_EQ(itemsOnly.itemStrip(0)->getPosition(), Vec2(260, 90));
}

}  // namespace
