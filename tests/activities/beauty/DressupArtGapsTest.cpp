// Dress-up on art with holes: numbering gaps in a strip, a category without
// thumbnails, categories without a default to wear.
#include <string>
#include <vector>

#include "DressupTestSupport.h"

namespace {

using engine::Vec2;

class DressupGapsTest : public DressupArtTest {
protected:
    // Sizes for the files this shelf has beyond the pack.
    ImageSizes imageSizes() const override {
        return {{"DV_SubThumb_1_0.png", 100, 100}, {"DV_UseItem_2_0.png", 150, 220}};
    }
    void SetUp() override {
        DressupArtTest::SetUp();
        // Category 1: thumbnails 0, 2 and 5, nothing worn at first. Category 2: worn
        // from the start. Category 3: no thumbnails at all. 4 to 6: one item each.
        useArt({"DV_SubThumb_1_0.png", "DV_SubThumb_1_2.png", "DV_SubThumb_1_5.png", "DV_UseItem_2_0.png",
                "DV_SubThumb_2_1.png", "DV_SubThumb_4_1.png", "DV_SubThumb_5_1.png", "DV_SubThumb_6_1.png"});
        start();
    }
};

TEST_F(DressupGapsTest, NumberingGapsCloseUpInTheStripAndTheTagsKeepTheFileNumbers) {
    const auto& buttons = scene->itemButtons(0);
    ASSERT_EQ(buttons.size(), 3u);
    const std::vector<int> files = {0, 2, 5};
    settle();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE("thumbnail " + std::to_string(i));
        EXPECT_EQ(buttons[i]->getPosition(), (Vec2{75 + 125.0f * static_cast<float>(i), 62}));
        EXPECT_EQ(buttons[i]->getTag(), files[i]);
        tapItem(0, static_cast<int>(i));
        EXPECT_EQ(scene->wornItem(0)->getFileName(), "DV_UseItem_1_" + std::to_string(files[i]) + ".png");
        EXPECT_TRUE(scene->wornItem(0)->isVisible());
    }
}

TEST_F(DressupGapsTest, ACategoryWithoutItsDefaultShowsNothingUntilAnItemIsTapped) {
    EXPECT_FALSE(scene->wornItem(0)->isVisible());
    EXPECT_EQ(scene->wornItem(0)->getFileName(), "DV_UseItem_1_1.png");
    EXPECT_TRUE(scene->wornItem(1)->isVisible());
    EXPECT_EQ(scene->wornItem(1)->getFileName(), "DV_UseItem_2_0.png");
}

TEST_F(DressupGapsTest, AnEmptyCategoryHasAStillStripYetCountsAsOpened) {
    engine::ScrollView* empty = scene->itemStrip(2);
    EXPECT_TRUE(scene->itemButtons(2).empty());
    EXPECT_EQ(empty->getScrollRange(), 0) << "nothing to scroll";

    for (int category = 1; category < 6; ++category) openCategory(category);
    EXPECT_EQ(empty->getName(), Dressup::kVisitedName);
    EXPECT_FALSE(scene->isCompleted());
    tapItem(5, 0);
    EXPECT_TRUE(scene->isCompleted());
}

}  // namespace
