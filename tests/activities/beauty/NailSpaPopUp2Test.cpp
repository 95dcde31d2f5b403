// The nail painting popup over the manicure scene, through real touches: when the
// level ends, what each item does at which index, the done button's free corner
// and its panel moves, a tap during a slide, stickers held from the top, and
// item strips laid out from the files the art has.
#include <string>
#include <vector>

#include "SpaSalonTestSupport.h"
#include "activities/beauty/NailSpaPopUp1.h"
#include "activities/beauty/NailSpaPopUp2.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"

namespace {

using namespace nail_painting_layout;
using engine::Button;
using engine::Color3B;
using engine::Vec2;

// Opens the nail painting popup over the manicure scene and plays it by touch. Two panels trade
// places: a category tap brings up the item strip, and the done button, shown after an item,
// brings the categories back. openCategory(), tapItem() and tapDone() follow that cycle and must
// be called in that order, since openCategory() waits for the category panel to be at rest.
// callItem() goes straight to the popup's handlers for tests that care about an item's effect and
// not about the way to it.
class NailPaintingTest : public BeautySceneTest<NailSpaPopUp1> {
protected:
    int level() const override { return 3; }
    void SetUp() override {
        BeautySceneTest::SetUp();
        waitIdle();
        // Must come before the popup is made, because its strips are laid out from the files that
        // exist then.
        useArt();
        // As the manicure scene opens it; then scaled up.
        auto made = engine::makeNode<NailSpaPopUp2>();
        ASSERT_NE(made, nullptr);
        ActivityPopup::open(*scene, made, 10, 100);
        made->NailTextureChange(1);
        popup = made.get();
        // The popup grows from scale 0, so points converted to the screen before this wait would
        // be wrong.
        harness->advance(0.6);
        // Drops the sounds of the opening, so that the tests count from zero.
        harness->audio().clearCalls();
    }
    // The files the art has; by default the whole pack.
    virtual void useArt() {}

    Vec2 worldOf(Vec2 popupPoint) const { return popup->convertToWorldSpace(popupPoint); }
    // Both conditions are needed: a panel parked at -450 or -650 can be idle too, and one reaching
    // 350 may still be moving.
    bool atRest(const engine::Node* panel) const { return panel->getPositionY() == 350 && !panel->isBusy(); }
    // An item strip left up makes the first wait fail after 2 s, so tap done before opening
    // another category. A failed ASSERT leaves this helper alone and the test goes on. The last
    // wait lets the strip arrive, so that tapItem() aims at where the thumbnails stay.
    void openCategory(int category) {
        ASSERT_TRUE(harness->waitUntil([&] { return atRest(popup->categoryPanel()); }, 2));
        harness->tap(centreOf(popup->categoryButton(category)));
        ASSERT_EQ(popup->currentCategory(), category);
        ASSERT_TRUE(harness->waitUntil([&] { return atRest(popup->itemPanel()); }, 2));
    }
    // The index is the place in the strip, which differs from the file number when art is missing.
    void tapItem(int category, int index) { harness->tap(centreOf(popup->itemButtons(category).at(index))); }
    // The top right corner of the done button is clear of the item strip.
    Vec2 doneFreeCorner() const {
        const engine::Rect box = popup->doneButton()->getBoundingBox();
        // A fifth of the size in from the corner: for a box 100 wide ending at x 500 the tap lands
        // at 480.
        return worldOf({box.getMaxX() - box.size.width * 0.2f, box.getMaxY() - box.size.height * 0.2f});
    }
    void tapDone() { harness->tap(doneFreeCorner()); }
    // Sends the category first and then the item, as a player would, but without touches, so it
    // need not wait for panels or tap done between items.
    void callItem(int category, int index) {
        popup->TouchEvent_MainThumb(popup->categoryButton(category), Button::TouchEventType::Ended);
        popup->TouchEvent_SubThumb(popup->itemButtons(category).at(index), Button::TouchEventType::Ended);
    }

    // Not owned: the shared pointer in SetUp() ends with it, and the scene keeps the popup alive
    // from then on.
    NailSpaPopUp2* popup = nullptr;
};

struct CompletionCase {
    const char* name;
    std::vector<int> categories;  // opened in this order, an item each (indices 0..3)
    // Whether the item in the last listed category ends the level; the earlier ones never should.
    bool ends;
};

class NailPaintingCompletionTest : public NailPaintingTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(NailPaintingCompletionTest, TheLevelEndsOnceAtTheFirstItemAfterEveryCategoryWasOpened) {
    const CompletionCase& row = GetParam();
    for (std::size_t i = 0; i < row.categories.size(); ++i) {
        const int category = row.categories[i];
        SCOPED_TRACE("category " + std::to_string(category + 1));
        openCategory(category);
        tapItem(category, 0);
        const bool last = i + 1 == row.categories.size();
        // For {1, 2, 3} this must be false after the first two items and true after the third.
        // Category 1 is absent from the row and still counts as opened; {0, 1, 2} stays unfinished
        // because the fourth is missing.
        EXPECT_EQ(popup->isFinished(), row.ends && last);
        // After the last item the strip is left up, since the extra taps below need it.
        if (!last) tapDone();
    }
    EXPECT_EQ(played("cheer.mp3"), row.ends ? 1u : 0u);
    EXPECT_EQ(scene->settingPanel()->nextButton()->isVisible(), row.ends) << "the manicure scene's panel leads on";
    if (!row.ends) return;
    tapItem(row.categories.back(), 1);
    tapItem(row.categories.back(), 2);
    EXPECT_EQ(played("cheer.mp3"), 1u) << "one shower only";
}

INSTANTIATE_TEST_SUITE_P(Orders, NailPaintingCompletionTest,
                         ::testing::Values(CompletionCase{"twoThreeFour", {1, 2, 3}, true},
                                           CompletionCase{"fourTwoThree", {3, 1, 2}, true},
                                           CompletionCase{"oneTwoThreeOnly", {0, 1, 2}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NailPaintingTest, ItemsTintPatternAndStickByTheirOwnIndex) {
    // Index 0 and index 9 are the two ends of the ten tints.
    callItem(Tint, 0);
    EXPECT_EQ(popup->nails()->getColor(), (Color3B{200, 1, 109}));
    callItem(Tint, 9);
    EXPECT_EQ(popup->nails()->getColor(), (Color3B{247, 165, 0}));

    // Tints colour the nails themselves and leave the overlay hidden; the first pattern is what
    // shows it.
    EXPECT_EQ(popup->polishOverlay()->getOpacity(), 0);
    callItem(Pattern, 0);
    EXPECT_EQ(popup->polishOverlay()->getOpacity(), 255);
    EXPECT_EQ(popup->polishOverlay()->getFileName(), "NSP2_Panel2_Use1.png");

    // x from the first draw, y from the second: 116 and 356 are the largest remainders.
    harness->rawRandom().script({116, 356, 117, 357});
    callItem(FirstStickers, 0);
    callItem(SecondStickers, 3);
    const std::vector<engine::Sprite*> stickers = popup->stickers();
    ASSERT_EQ(stickers.size(), 2u);
    // 284 + 116 and 672 + 356: the far corner of the area in which stickers land.
    EXPECT_EQ(stickers[0]->getPosition(), (Vec2{400, 1028}));
    EXPECT_EQ(stickers[0]->getTag(), 10000);
    EXPECT_EQ(stickers[0]->getFileName(), "NSP2_Panel3_Use1.png");
    // The draws 117 and 357 wrap round to 0, which gives the near corner, (284, 672).
    EXPECT_EQ(stickers[1]->getPosition(), (Vec2{284, 672}));
    // Tags count up from 10000 in the order the stickers are added, across both sticker
    // categories.
    EXPECT_EQ(stickers[1]->getTag(), 10001);
    EXPECT_EQ(stickers[1]->getFileName(), "NSP2_Panel4_Use4.png");
    EXPECT_EQ(stickers[1]->getLocalZOrder(), 3);
}

TEST_F(NailPaintingTest, DoneShowsAfterAnItemAnswersOnItsFreeCornerAndSwapsThePanels) {
    openCategory(Pattern);
    tapDone();
    EXPECT_EQ(popup->itemPanel()->getPositionY(), 350) << "hidden: a tap there does nothing";

    tapItem(Pattern, 0);
    ASSERT_EQ(popup->doneButton()->getOpacity(), 255);
    // Its middle is under the item strip, which takes the touch.
    harness->tap(centreOf(popup->doneButton()));
    EXPECT_EQ(popup->doneButton()->getOpacity(), 255);

    tapDone();
    EXPECT_EQ(popup->doneButton()->getOpacity(), 0);
    // Read with no time passed since the tap: the item panel jumps away at once, while the
    // categories take up to 0.6 s to slide in.
    EXPECT_EQ(popup->itemPanel()->getPosition(), (Vec2{384, -450}));
    harness->advance(0.6);
    EXPECT_EQ(popup->categoryPanel()->getPosition(), (Vec2{384, 350}));
}

TEST_F(NailPaintingTest, ACategoryTappedWhileTheCategoriesSlideInLeavesOnlyTheItemsInView) {
    openCategory(Pattern);
    tapItem(Pattern, 0);
    tapDone();
    harness->advance(0.2);
    ASSERT_TRUE(popup->categoryPanel()->isBusy()) << "still sliding in";
    // The centre is taken from the button's position at this moment, so the tap hits it although
    // the panel is moving.
    harness->tap(centreOf(popup->categoryButton(FirstStickers)));
    ASSERT_EQ(popup->currentCategory(), FirstStickers);
    harness->advance(1.0);
    EXPECT_EQ(popup->itemPanel()->getPositionY(), 350);
    // The interrupted slide must not carry on and bring the categories back to 350 over the items.
    EXPECT_EQ(popup->categoryPanel()->getPositionY(), -650);
}

TEST_F(NailPaintingTest, ATouchHoldsTheTopmostStickerAndClicksForEachOneUnderIt) {
    // Two draws per sticker, all 0, put the three on the same spot, so one touch meets the whole
    // stack.
    harness->rawRandom().script({0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 3; ++i) callItem(FirstStickers, i);
    const std::vector<engine::Sprite*> stickers = popup->stickers();
    ASSERT_EQ(stickers.size(), 3u);
    harness->audio().clearCalls();

    const Vec2 at = worldOf({284, 672});
    harness->touchDown(at);
    // The last sticker added lies on top and is the one held, though the two below it click as
    // well.
    EXPECT_EQ(popup->heldSticker(), stickers[2]);
    EXPECT_EQ(played("TapSound.mp3"), 3u);
    harness->tick();
    harness->touchMove(at + Vec2{50, 20});
    // The sticker moves by as much as the finger: 284 + 50 and 672 + 20.
    EXPECT_EQ(stickers[2]->getPosition(), (Vec2{334, 692}));
    EXPECT_EQ(stickers[0]->getPosition(), (Vec2{284, 672}));
    harness->tick();
    harness->touchUp(at + Vec2{50, 20});
    EXPECT_EQ(popup->heldSticker(), nullptr);
}

TEST_F(NailPaintingTest, TheCategoryButtonsSitInsideTheStillStripAndEveryItemHasAButton) {
    // The strip cannot be scrolled, so a button outside its view could never be tapped; the loop
    // checks each centre.
    EXPECT_FALSE(popup->categoryStrip()->isTouchEnabled());
    for (int category = 0; category < kCategoryCount; ++category) {
        SCOPED_TRACE("category " + std::to_string(category + 1));
        const Button* button = popup->categoryButton(category);
        // The last button, index 3, stands at 127 + 414 = 541.
        EXPECT_EQ(button->getPosition(), (Vec2{127 + 138.0f * static_cast<float>(category), 86}));
        EXPECT_TRUE(popup->categoryStrip()->containsWorldPoint(centreOf(button))) << "reachable";
        EXPECT_EQ(popup->itemButtons(category).size(), 10u);
        // 62, then 30 apart past each 100-wide thumbnail; the last x less 50.
        EXPECT_EQ(popup->itemStrip(category)->getInnerContainerSize().width, 62 + 130 * 10 - 50);
        // Just the first strip carries this name from the start, in line with the completion rows,
        // where category 1 needs no opening.
        EXPECT_EQ(popup->itemStrip(category)->getName(), category == 0 ? "isFirst" : "");
    }
}

class NailPaintingGapsTest : public NailPaintingTest {
protected:
    // Tints 1, 2 and 5; no patterns at all; one of each sticker.
    void useArt() override {
        // A new file service that knows these five thumbnails and nothing else; the popup made
        // after this call finds no other art.
        auto shelf = std::make_shared<engine::FileUtils>();
        for (const char* file : {"NSP2_Panel1_Thumb1.png", "NSP2_Panel1_Thumb2.png", "NSP2_Panel1_Thumb5.png",
                                 "NSP2_Panel3_Thumb1.png", "NSP2_Panel4_Thumb1.png"})
            shelf->addVirtualAsset(file);
        engine::services().files = shelf;
    }
};

TEST_F(NailPaintingGapsTest, MissingThumbnailsLeaveNoGapAndKeepTheirFileNumbers) {
    const std::vector<Button*>& tints = popup->itemButtons(Tint);
    ASSERT_EQ(tints.size(), 3u);
    // Tags are the file number less one, so the file numbered 5 keeps tag 4 although it stands
    // third, at x 62 + 260 = 322.
    const int tags[] = {0, 1, 4};
    for (std::size_t i = 0; i < tints.size(); ++i) {
        EXPECT_EQ(tints[i]->getPositionX(), 62 + 130.0f * static_cast<float>(i));
        EXPECT_EQ(tints[i]->getTag(), tags[i]);
    }
    EXPECT_TRUE(popup->itemButtons(Pattern).empty()) << "an empty strip, as the art has none";
    EXPECT_EQ(popup->itemStrip(Pattern)->getScrollRange(), 0);
}

}  // namespace
