// The dress-up scene as it stands before any touch: what is drawn where and over
// what, the two strips' geometry, the selected first category and its peek, the
// blinking eyes.
#include <algorithm>
#include <string>
#include <vector>

#include "DressupTestSupport.h"
#include "core/HintAnimation.h"

namespace {

using engine::Vec2;

// One expected or found sprite. The z is compared as well as the place in the list, so a wrong z
// fails even when the order happens to come out right.
struct Drawn {
    std::string image;
    Vec2 position;
    int z;
};

// The layer's sprites in drawing order: by z, then by the order they were added.
std::vector<Drawn> spritesInDrawingOrder(const Dressup& scene) {
    // Only the layer's direct children are gathered; sprites nested deeper are not seen.
    std::vector<engine::Node*> children;
    for (const auto& child : scene.getChildren()) children.push_back(child.get());
    // At equal z the earlier arrival comes first: the front hand, the closed eyes and worn item 5
    // all have z 6 and are drawn in that order.
    std::stable_sort(children.begin(), children.end(), [](const engine::Node* a, const engine::Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    std::vector<Drawn> drawn;
    // Children that are not sprites drop out here. Visibility is not looked at, so worn items that
    // are still hidden are listed too.
    for (const engine::Node* node : children)
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(node))
            drawn.push_back({sprite->getFileName(), sprite->getPosition(), sprite->getLocalZOrder()});
    return drawn;
}

TEST_F(DressupTest, DrawsTheCharacterItsClothesAndThePanelsInLayeredOrder) {
    // Set before start(), because the scene picks its character images as it is built; the
    // expected names therefore end in 3.
    WhichCharacter = 3;
    start();
    // The two panels sit lower within the raised layer by half its rise. With a HeightAdjust of
    // 182, the main panel stands at 76 - 91 = -15 in layer units.
    const float lower = HeightAdjust / 2;
    // At 0 the shifted positions would equal the plain ones, and the test would prove nothing
    // about the shift.
    ASSERT_GT(HeightAdjust, 0) << "the tall screen should leave room to raise the layer";
    // Worn item 5 covers the front hand and the closed eyes; worn item 6 covers all three.
    const std::vector<Drawn> expected = {
        {"DV_BG.png", {384, 650}, 0},
        {"DV_Chacrter_Full_3.png", {474, 610}, 0},
        {"DV_UseItem_1_0.png", {460, 459}, 2},
        {"DV_UseItem_2_1.png", {288, 472}, 3},
        {"DV_UseItem_3_1.png", {405, 351}, 4},
        {"DV_UseItem_4_1.png", {505, 523}, 5},
        {"DV_Hand_Front_3.png", {474, 610}, 6},
        {"DV_Chacrter_EB_3.png", {512, 695}, 6},
        {"DV_UseItem_5_1.png", {513, 701}, 6},
        {"DV_UseItem_6_1.png", {520, 942}, 7},
        {"DV_MainPanle.png", {383, 76 - lower}, 15},
        {"DV_SubThumb_Panle.png", {383, 214 - lower}, 15},
    };
    const std::vector<Drawn> drawn = spritesInDrawingOrder(*scene);
    // Stops on a count mismatch, since the loop indexes both lists by the expected size.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].image);
        EXPECT_EQ(drawn[i].image, expected[i].image);
        EXPECT_EQ(drawn[i].position, expected[i].position);
        EXPECT_EQ(drawn[i].z, expected[i].z);
    }

    EXPECT_EQ(scene->getPositionY(), HeightAdjust);
    const auto& children = scene->getChildren();
    // Looks for the smallest arrival number instead of taking the front child, so the test does
    // not depend on how the child list is sorted.
    const auto firstAdded = std::min_element(children.begin(), children.end(), [](const auto& a, const auto& b) {
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    ASSERT_NE(firstAdded, children.end());
    EXPECT_EQ(firstAdded->get(), scene->settingPanel()) << "the settings panel is added first";
    EXPECT_EQ(scene->settingPanel()->getLocalZOrder(), 1000);
    EXPECT_EQ(harness->find<HintAnimation>(), nullptr) << "dress-up has no hints";
    EXPECT_EQ(scene->busyNode(), nullptr) << "the peeks run on the background and must not lock the buttons";
}

// Categories count from 0 in the code and from 1 in the file names: wornItem(0) belongs to the
// DV_UseItem_1 files. Its default is the file numbered 0, and the pack has such a file for
// category 1 only.
TEST_F(DressupTest, OnlyTheCategoryWithADefaultStartsDressed) {
    start();
    EXPECT_TRUE(scene->wornItem(0)->isVisible());
    for (int category = 1; category < 6; ++category)
        EXPECT_FALSE(scene->wornItem(category)->isVisible()) << "category " << category + 1;
}

TEST_F(DressupTest, CategoryStripSpacesSixFramedButtonsAndStartsOnTheFirst) {
    start();
    engine::ScrollView* strip = scene->categoryStrip();
    // A 724-wide window centred on 384 reaches from 22 to 746.
    EXPECT_EQ(strip->getContentSize(), (engine::Size{768 - 44, 150}));
    EXPECT_EQ(strip->getPosition(), (Vec2{384, 75}));
    EXPECT_EQ(strip->getAnchorPoint(), (Vec2{0.5f, 0.5f})) << "the window is centred on the panel";
    EXPECT_TRUE(strip->isBounceEnabled());
    EXPECT_FALSE(strip->isScrollBarEnabled());
    // 96-wide buttons from 74, 22 apart; the container ends 54 short of the next place.
    const std::vector<float> xs = {74, 192, 310, 428, 546, 664};
    // Each step is 96 + 22 = 118, so the sixth button stands at 74 + 5 * 118 = 664.
    for (int category = 0; category < 6; ++category) {
        SCOPED_TRACE("category " + std::to_string(category + 1));
        engine::Button* button = scene->categoryButton(category);
        EXPECT_EQ(button->getPosition(), (Vec2{xs[static_cast<std::size_t>(category)], 75}));
        EXPECT_EQ(button->getTag(), category);
        // Exactly one child must exist before front() is used; it is the frame, and 48 is the
        // middle of a 96-wide button.
        ASSERT_EQ(button->getChildrenCount(), 1u);
        auto* frame = dynamic_cast<engine::Sprite*>(button->getChildren().front().get());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getFileName(), "DV_MainThumb.png");
        EXPECT_EQ(frame->getPosition(), (Vec2{48, 48}));
        EXPECT_EQ(frame->getLocalZOrder(), -2);
    }
    // The next place would be 664 + 118 = 782. Less 54 that gives 728, only 4 more than the
    // window, so this strip can hardly scroll.
    EXPECT_EQ(strip->getInnerContainerSize().width, 782 - 54);

    // Selection shows in two ways, another image and a yellow tint; the second button serves as
    // the unselected contrast.
    EXPECT_EQ(scene->selectedCategory(), 0);
    EXPECT_EQ(scene->categoryButton(0)->getNormalImageName(), "DV_MainThumb_11.png");
    EXPECT_EQ(scene->categoryButton(0)->getColor(), (engine::Color3B{255, 255, 0}));
    EXPECT_EQ(scene->categoryButton(1)->getNormalImageName(), "DV_MainThumb_2.png");
    EXPECT_EQ(scene->categoryButton(1)->getColor(), engine::Color3B::white());
}

TEST_F(DressupTest, ItemStripsSpaceTheirThumbnailsAndOnlyTheFirstIsShownAndVisited) {
    start();
    for (int category = 0; category < 6; ++category) {
        SCOPED_TRACE("category " + std::to_string(category + 1));
        engine::ScrollView* strip = scene->itemStrip(category);
        // The window is 722 wide, and the strip's scroll range follows from this and the container
        // width checked below.
        EXPECT_EQ(strip->getContentSize(), (engine::Size{768 - 46, 124}));
        EXPECT_EQ(strip->getAnchorPoint(), (Vec2{0.5f, 0.5f})) << "the window is centred on the panel";
        EXPECT_TRUE(strip->isBounceEnabled());
        EXPECT_FALSE(strip->isScrollBarEnabled());
        const auto& buttons = scene->itemButtons(category);
        // Fatal on a wrong count, as the positions and the container width below hold for eight
        // thumbnails only.
        ASSERT_EQ(buttons.size(), 8u) << "the pack has items 1 to 8";
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->getPosition(), (Vec2{75 + 125.0f * static_cast<float>(i), 62}));
            // The tag is the file number, not the index: the first button carries 1.
            // DressupArtGapsTest shows the two drifting apart when numbers are missing.
            EXPECT_EQ(buttons[i]->getTag(), static_cast<int>(i) + 1) << "tagged with the file number";
        }
        // The place after the last thumbnail, less 74.
        EXPECT_EQ(strip->getInnerContainerSize().width, 1075 - 74);
        // The strip's name doubles as its visited mark, and only the strip open at the start has
        // it.
        if (category == 0) {
            EXPECT_EQ(strip->getPosition(), (Vec2{384, 62}));
            EXPECT_EQ(strip->getName(), Dressup::kVisitedName);
        } else {
            // Strips that are not open are parked far off the screen, so the position tells which
            // one is shown.
            EXPECT_EQ(strip->getPosition(), (Vec2{100000, 100000}));
            EXPECT_EQ(strip->getName(), "");
        }
    }
}

TEST_F(DressupTest, FirstStripPeeksToItsRightEndAndSlowlyBack) {
    start();
    engine::ScrollView* strip = scene->itemStrip(0);
    // Window less container, 722 - 1001 = -279. The offset is 0 at the left end and falls as the
    // strip scrolls right.
    const float rightEnd = 722 - 1001;
    // The steps add up to 0.25, 0.45, 0.75 and 1.75 s after start(): at the right end, still
    // waiting there, on the way back, and home.
    harness->advance(0.25);
    EXPECT_EQ(strip->getScrollOffset(), rightEnd);
    harness->advance(0.2);  // still waiting at the end
    EXPECT_EQ(strip->getScrollOffset(), rightEnd);
    harness->advance(0.3);
    EXPECT_GT(strip->getScrollOffset(), rightEnd) << "on its way back";
    // Together with the line above, this catches a strip that jumps home instead of gliding.
    EXPECT_LT(strip->getScrollOffset(), 0);
    harness->advance(1.0);
    EXPECT_EQ(strip->getScrollOffset(), 0);
    EXPECT_FALSE(strip->isAutoScrolling());
}

TEST_F(DressupTest, EyesShutForAMomentEveryFewSeconds) {
    start();
    // This sprite is the pair of closed eyes laid over the face, so opacity 255 means shut and 0
    // means open.
    auto drawn = harness->findAll([](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getFileName() == "DV_Chacrter_EB_1.png";
    });
    ASSERT_EQ(drawn.size(), 1u);
    engine::Node* eyes = drawn.front();
    struct Sample {
        double at;
        std::uint8_t opacity;
    };
    // Shut 0.15 s, open 3 s, over and over.
    const std::vector<Sample> samples = {{0.1, 255}, {0.25, 0}, {3.1, 0}, {3.22, 255}, {3.4, 0}, {6.37, 255}};
    // One round lasts 3.15 s. The sample at 3.22 is 0.07 s into the second round and the one at
    // 6.37 is 0.07 s into the third, both shut. The samples keep clear of the switching moments,
    // so a tick of rounding does not matter.
    double now = 0;
    for (const Sample& sample : samples) {
        // advance() takes a duration while the samples hold times since the start, hence the
        // difference.
        harness->advance(sample.at - now);
        now = sample.at;
        EXPECT_EQ(eyes->getOpacity(), sample.opacity) << "at " << sample.at << " s";
    }
}

}  // namespace
