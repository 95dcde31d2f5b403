// The bath: the decoration half (strips named as they are opened, "Done" reachable
// only where it sticks out of the item strip, the colour button's timer, panels
// that jump while they slide), the tub and the character (who must not be carried
// out of the tub by her own walk), and the tools' gating, counters and sounds.
#include <functional>
#include <vector>

#include "BathTestSupport.h"
#include "activities/home/BathViewPart4.h"

namespace {

using namespace bath4_layout;
using engine::Vec2;

// Walks the bath from decoration to towel with helpers that each start where the previous one
// ends: decorate(), toToolPanel(), toShampoo(). A tool is used by press(), some moves() and
// lift(), kept apart so that a test can look at the scene in the middle of a drag. Tags and
// opacities carry the scene's progress.
class BathViewPart4Test : public BathSceneTest<BathViewPart4> {
protected:
    engine::Sprite* tool(int index) const { return scene->tool(index); }
    void listening() { advanceToSinceStart(2.05); }

    // A tap whose press and release fall between the same two ticks.
    void quickTap(Vec2 at) {
        harness->touchDown(at);
        harness->touchUp(at);
    }
    void tapNode(const engine::Node* node) { tapAt(centreOf(node)); }
    void openCategory(int category) {
        tapNode(scene->categoryButton(category));
        // Waits out the strip's slide, so its items are at rest when they are tapped.
        harness->advance(0.55);
    }
    void tapFirstItem(int category) { tapNode(scene->itemButtons(category).front()); }
    // "Done" where it sticks out above the item strip.
    Vec2 doneFreePart() const { return world({721.2f, 200}); }
    void tapDone() { tapAt(doneFreePart()); }
    void decorate() {
        listening();
        // The colour category is left out, as it opens no strip and does not count towards being
        // decorated.
        for (int category : {TubStyle, Decoration3, Decoration4}) {
            openCategory(category);
            tapFirstItem(category);
            tapDone();
            harness->advance(0.55);
        }
    }
    // Decorated, the tub filled, the character in it and the tool panel up.
    void toToolPanel() {
        decorate();
        tapNode(scene->tab());
        // 4 s for the tub to fill and 0.5 s for the character to slide in.
        harness->advance(4.55);
        tapNode(scene->hitSprite());
        harness->advance(0.55);
    }
    void press(int index) { harness->touchDown(centreOf(tool(index))); }
    // Sends one touch move per tick, swinging x by the wiggle to either side, so that consecutive
    // moves differ and each can count as a step.
    void moves(Vec2 layerAt, int count, float wiggle = 3) {
        for (int move = 0; move < count; ++move) {
            harness->tick();
            harness->touchMove(world({layerAt.x + (move % 2 == 0 ? -wiggle : wiggle), layerAt.y}));
        }
    }
    void lift() {
        harness->tick();
        // Lets go at (700, 1000), away from the places where tools are used.
        harness->touchUp(world({700, 1000}));
        harness->tick();
    }
    void placeProduct() {
        press(Product1);
        moves(scene->productSpot()->getPosition(), 1);
        lift();
    }
    void pourLiquid(int index) {
        // The liquids sit behind their own button, which has to be opened before one can be
        // pressed.
        tapNode(tool(Liquids));
        press(index);
        moves({430, 530}, 1);
        lift();
    }
    // Up to the first shampoo, picked up and waiting over the hair.
    void toShampoo() {
        toToolPanel();
        placeProduct();
        pourLiquid(12);
        // Passes the 3 s for which a pour holds touches off.
        harness->advance(3.05);
    }
    static constexpr Vec2 kHairPoint{399.6f, 812.4f};
    int hairFoam() const { return scene->hairBubble(0)->getOpacity(); }
};

// The order of the categories does not matter, but one unopened category, or no item chosen in the
// last, keeps the scene undecorated.
TEST_F(BathViewPart4Test, DecorationEndsAtTheFirstDoneAfterEveryCategoryWasOpened) {
    struct Case {
        const char* name;
        std::vector<int> categories;
        bool itemInLast;
        bool decorated;
    };
    const Case cases[] = {
        {"0, 2, 3", {TubStyle, Decoration3, Decoration4}, true, true},
        {"3, 0, 2", {Decoration4, TubStyle, Decoration3}, true, true},
        {"0 and 2 only", {TubStyle, Decoration3}, true, false},
        {"no item in 3", {TubStyle, Decoration3, Decoration4}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartScene();
        listening();
        for (std::size_t i = 0; i < c.categories.size(); ++i) {
            openCategory(c.categories[i]);
            const bool last = i + 1 == c.categories.size();
            if (!last || c.itemInLast) tapFirstItem(c.categories[i]);
            // Without an item "Done" stays at opacity 0 and this tap does nothing, which is the
            // fourth case.
            tapDone();
            harness->advance(0.55);
        }
        EXPECT_EQ(scene->isDecorated(), c.decorated);
        // The tab's tag must agree with isDecorated(), since tag 1 is what lets the tab be tapped.
        EXPECT_EQ(scene->tab()->getTag() == 1, c.decorated);
        if (c.decorated) {
            for (const engine::Sprite* parked : {scene->categoryPanel(), scene->itemPanel(), scene->doneButton()})
                EXPECT_NEAR_POINT(parked->getPosition(), 100000, 100000);
            EXPECT_NEAR_POINT(tapHandAt(), 710.4, 558);
            EXPECT_FLOAT_EQ(scene->mainHint()->tapHand()->getRotation(), 60);
        } else if (c.itemInLast) {
            EXPECT_NEAR_POINT(scene->categoryPanel()->getPosition(), 384, 0);
        } else {
            EXPECT_EQ(scene->doneButton()->getOpacity(), 0);
            // No way back without an item.
            EXPECT_NEAR_POINT(scene->itemPanel()->getPosition(), 384, 0);
        }
    }
}

TEST_F(BathViewPart4Test, DoneIsReachableOnlyWhereItSticksOutOfTheItemStrip) {
    listening();
    openCategory(TubStyle);
    tapFirstItem(TubStyle);
    ASSERT_EQ(scene->doneButton()->getOpacity(), 255);
    // The item's own sound is dropped, so the one counted at the end is that of "Done".
    harness->audio().clearCalls();
    tapAt(world({721.2f, 150}));
    EXPECT_EQ(scene->doneButton()->getOpacity(), 255) << "the strip swallows the touch";
    EXPECT_NEAR_POINT(scene->itemPanel()->getPosition(), 384, 0);
    tapDone();
    EXPECT_EQ(scene->doneButton()->getOpacity(), 0);
    // The item strip leaves at once while the category strip is still sliding in.
    EXPECT_NEAR_POINT(scene->itemPanel()->getPosition(), 384, -500);
    EXPECT_TRUE(scene->categoryPanel()->isBusy());
    EXPECT_EQ(played("PARTICLE.mp3"), 1u);
}

// The first event opens a window that lasts more than 0.1 s and less than 0.2 s, and an event
// inside it moves the colour on. A quick tap therefore counts once, through its release.
TEST_F(BathViewPart4Test, TheColourButtonAdvancesOnAnEventWithinAQuickTapsWindow) {
    listening();
    engine::Button* colour = scene->categoryButton(TubColour);
    const Vec2 at = centreOf(colour);
    // Five colours and then red again: the sixth tap proves the wrap, and the counter's tag is
    // back at 1.
    const engine::Color3B palette[] = {{255, 0, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 0}, {128, 128, 128}, {255, 0, 0}};
    for (const engine::Color3B& expected : palette) {
        tapAt(at);
        EXPECT_EQ(scene->tubBack()->getColor(), expected);
        EXPECT_EQ(scene->tubFront()->getColor(), expected);
        // Lets the window run out; otherwise the next press would fall inside it and count as
        // well.
        harness->advance(0.3);
    }
    EXPECT_EQ(played("PARTICLE.mp3"), 6u);
    EXPECT_EQ(scene->colourCounter()->getTag(), 1);

    // Slow: the release comes after the window; it opens a new one for the next press.
    harness->touchDown(at);
    harness->advance(0.2);
    harness->touchUp(at);
    EXPECT_EQ(scene->colourCounter()->getTag(), 1);
    harness->advance(0.1);
    harness->touchDown(at);
    // This press comes 0.1 s after the late release, inside the window which that release opened,
    // so the press itself counts.
    EXPECT_EQ(scene->colourCounter()->getTag(), 2);
    harness->advance(0.2);
    harness->touchUp(at);

    // Moves during a press count too.
    harness->advance(0.3);
    // The palette wraps, so the check compares with the tag just before the press.
    const int before = scene->colourCounter()->getTag();
    harness->touchDown(at);
    harness->tick();
    harness->touchMove(at + Vec2{1, 0});
    harness->tick();
    harness->touchMove(at + Vec2{2, 0});
    harness->advance(0.2);
    harness->touchUp(at);
    // Press opens, the two moves count, and the release 0.2 s later is too late: two steps, so
    // counting does not close the window.
    EXPECT_EQ(scene->colourCounter()->getTag(), before + 2);

    // A new tub style keeps the tint.
    const engine::Color3B tint = scene->tubBack()->getColor();
    openCategory(TubStyle);
    tapNode(scene->itemButtons(TubStyle)[4]);
    EXPECT_EQ(scene->tubBack()->getFileName(), "BV_Tub4_Part1.png");
    EXPECT_EQ(scene->tubBack()->getColor(), tint);
}

TEST_F(BathViewPart4Test, ItemsApplyTheirCategorysChange) {
    listening();
    openCategory(TubStyle);
    tapNode(scene->itemButtons(TubStyle)[3]);
    EXPECT_EQ(scene->tubBack()->getFileName(), "BV_Tub3_Part1.png");
    // The colour counter is also a visible part of the tub and must change its picture along with
    // the others.
    EXPECT_EQ(scene->colourCounter()->getFileName(), "BV_Tub3_Part2.png");
    EXPECT_EQ(scene->tubFront()->getFileName(), "BV_Tub3_Part3.png");
    EXPECT_EQ(scene->tubWater()->getFileName(), "BV_Tub3_Part2.png");
    tapDone();
    harness->advance(0.55);
    openCategory(Decoration3);
    tapNode(scene->itemButtons(Decoration3)[5]);
    EXPECT_TRUE(scene->decoration3()->isVisible());
    EXPECT_EQ(scene->decoration3()->getFileName(), "BV_Decoration3_Use5.png");
    tapDone();
    harness->advance(0.55);
    openCategory(Decoration4);
    tapNode(scene->itemButtons(Decoration4)[2]);
    EXPECT_TRUE(scene->decoration4()->isVisible());
    // The fourth decoration shows at once but gets its picture a moment later, so the file name is
    // read after a short wait.
    harness->advance(0.15);
    EXPECT_EQ(scene->decoration4()->getFileName(), "BV_Decoration4_Use2.png");
    EXPECT_EQ(played("PARTICLE.mp3"), 5u);  // three items and two "Done"
}

// Two interrupted slides: first the category strip is sent away while it comes back, then the item
// strip while it comes in. By 1 s the old slides would have ended, so one that was still running
// would have carried its strip back.
TEST_F(BathViewPart4Test, APanelThatJumpsWhileItSlidesStaysWhereItJumpedTo) {
    listening();
    openCategory(TubStyle);
    tapFirstItem(TubStyle);
    tapDone();
    const double done = harness->seconds();
    harness->advance(0.2);
    // The centre is read from the moving button and used before the next tick, so it is still
    // right.
    quickTap(centreOf(scene->categoryButton(Decoration3)));
    harness->advance(1.0 - (harness->seconds() - done));
    EXPECT_NEAR_POINT(scene->itemPanel()->getPosition(), 384, 0);
    EXPECT_NEAR_POINT(scene->categoryPanel()->getPosition(), 384, -500);

    restartScene();
    listening();
    tapNode(scene->categoryButton(TubStyle));
    const double opened = harness->seconds();
    harness->advance(0.3);
    tapFirstItem(TubStyle);
    // High on "Done": the item strip overshoots its rest while it slides in.
    tapAt(world({721.2f, 228}));
    harness->advance(1.0 - (harness->seconds() - opened));
    EXPECT_NEAR_POINT(scene->itemPanel()->getPosition(), 384, -500);
    EXPECT_NEAR_POINT(scene->categoryPanel()->getPosition(), 384, 0);
}

// Each early tap is tried before its turn: the tab before decorating, the character before the
// water runs, and then the character 0.1 s into her slide.
TEST_F(BathViewPart4Test, TheTabAndTheCharacterWaitTheirTurnAndSheStaysInTheTubWhenTappedEarly) {
    listening();
    tapNode(scene->tab());
    EXPECT_NE(scene->tab()->getTag(), 2);
    EXPECT_FALSE(scene->tubWater()->isBusy());
    decorate();
    tapNode(scene->hitSprite());
    EXPECT_NE(scene->characterLayer()->getTag(), 2);

    tapNode(scene->tab());
    EXPECT_EQ(scene->tab()->getTag(), 2);
    EXPECT_TRUE(scene->tubWater()->isBusy());
    EXPECT_TRUE(loopStillPlaying("water pour.mp3"));
    const double tapped = harness->seconds();
    // Just past the 4 s of filling; tag 1 on the character's layer means that she may now be
    // tapped.
    harness->advance(4.0 - (harness->seconds() - tapped) + 0.02);
    ASSERT_EQ(scene->characterLayer()->getTag(), 1);
    EXPECT_TRUE(scene->characterLayer()->isBusy());
    EXPECT_FALSE(loopStillPlaying("water pour.mp3")) << "the water stops when the tub is full";
    EXPECT_FLOAT_EQ(scene->tubWater()->getScaleX(), 1);
    harness->advance(0.1);
    tapNode(scene->hitSprite());
    harness->advance(1.0);
    // The tap must not cut the slide short: she still ends at (100, 280), while tag 2 records that
    // the tap was taken.
    EXPECT_NEAR_POINT(scene->characterLayer()->getPosition(), 100, 280);
    EXPECT_EQ(scene->characterLayer()->getLocalZOrder(), 2);
    EXPECT_EQ(scene->characterLayer()->getTag(), 2);
    EXPECT_NEAR_POINT(scene->panelLayer()->getPosition(), 0, 0);
    for (int index : {Product1, Product2, Product3}) EXPECT_EQ(tool(index)->getOpacity(), 255);
    EXPECT_NEAR_POINT(tapHandAt(), 150, 160);
}

// Dropped away, a product or liquid comes back; used, it does not. After the pour the foam is
// tinted by 0.55 s, the shampoo looks ready at 1.5 s, and touches return only after 3 s.
TEST_F(BathViewPart4Test, ProductsAndLiquidsReturnWhenDroppedAwayAndAPouredLiquidTintsTheFoam) {
    toToolPanel();
    press(Product2);
    moves({400, 900}, 1);
    lift();
    EXPECT_TRUE(tool(Product2)->isVisible());
    EXPECT_NEAR_POINT(tapHandAt(), 384, 160);
    placeProduct();
    EXPECT_EQ(scene->productSpot()->getOpacity(), 255);
    EXPECT_EQ(tool(Liquids)->getOpacity(), 255);
    // A product in use is scaled to nothing, unlike a spent tool, which stays in the panel at
    // opacity 150.
    EXPECT_FLOAT_EQ(tool(Product1)->getScaleX(), 0);

    tapNode(tool(Liquids));
    press(9);
    moves({400, 900}, 1);
    lift();
    EXPECT_TRUE(tool(9)->isVisible());
    EXPECT_EQ(copiesOnLayer(), 0);

    press(12);
    moves({430, 530}, 1);
    // The pour starts on the move, so the times below count from before the finger is lifted.
    const double poured = harness->seconds();
    lift();
    EXPECT_EQ(copiesOnLayer(), 1) << "a poured liquid cannot be taken back";
    harness->advance(0.55);
    EXPECT_EQ(scene->tubBubble(0)->getColor(), (engine::Color3B{98, 184, 238}));
    harness->advance(1.5 - (harness->seconds() - poured) + 0.02);
    EXPECT_EQ(tool(Shampoo1)->getOpacity(), 255);
    EXPECT_EQ(tool(Liquids)->getOpacity(), 150);
    EXPECT_NEAR_POINT(tapHandAt(), 250, 160);
    harness->advance(2.5 - (harness->seconds() - poured));
    EXPECT_EQ(scene->tubBubble(0)->getOpacity(), 255);
    press(Shampoo1);
    EXPECT_EQ(copiesOnLayer(), 0) << "the listener is off for 3 s after the pour";
    harness->touchUp(centreOf(tool(Shampoo1)));
    harness->advance(3.05 - (harness->seconds() - poured));
    press(Shampoo1);
    EXPECT_EQ(copiesOnLayer(), 1);
}

// Each move takes 2 from the dirt and adds 2 to the foam: after 117 moves they are 255 - 234 = 21
// and 234. The 118th ends the step, setting both to 255 and the stage tag to 2.
TEST_F(BathViewPart4Test, EachShampooStepMovesTheCountersByTwoAndTheHundredEighteenthFinishes) {
    toShampoo();
    press(Shampoo1);
    moves(kHairPoint, 117);
    EXPECT_EQ(scene->dirt1()->getOpacity(), 21);
    EXPECT_EQ(hairFoam(), 234);
    EXPECT_EQ(played("shampoo rub.mp3"), 1u) << "117 moves at one per tick fit in one 2 s wait";
    moves(kHairPoint, 1);
    EXPECT_EQ(scene->dirt1()->getOpacity(), 255);
    EXPECT_EQ(hairFoam(), 255);
    EXPECT_EQ(scene->hitSprite()->getTag(), 2);
    EXPECT_EQ(tool(Shower)->getOpacity(), 255);
    EXPECT_EQ(tool(Shampoo1)->getOpacity(), 150);
    EXPECT_NEAR_POINT(tapHandAt(), 116, 968);
    // The finger is still down: finishing the step removes the copy without waiting for the
    // release.
    EXPECT_EQ(copiesOnLayer(), 0);
    lift();
}

TEST_F(BathViewPart4Test, ADroppedShampooKeepsItsCountAndTheRubSoundRepeatsEveryTwoSeconds) {
    toShampoo();
    press(Shampoo1);
    moves(kHairPoint, 60);
    lift();
    // 60 moves have taken 120, and the drop leaves that count in place.
    EXPECT_EQ(scene->dirt1()->getOpacity(), 255 - 120);
    // The rub's wait holds new touches off until it ends.
    harness->advance(2.0);
    press(Shampoo1);
    ASSERT_EQ(copiesOnLayer(), 1);
    // 171 rounds with a move in every third give 57 moves; with the earlier 60 that makes 117, one
    // short of the end.
    for (int move = 0; move < 3 * 57; ++move) {
        if (move % 3 == 0) moves(kHairPoint, 1);
        else harness->tick();
    }
    EXPECT_EQ(scene->hitSprite()->getTag(), 1);
    moves(kHairPoint, 1);
    EXPECT_EQ(scene->hitSprite()->getTag(), 2);
    // Once in the first drag; the second's 58 moves at one per 3 ticks span 2.85 s: twice.
    EXPECT_EQ(played("shampoo rub.mp3"), 3u);
}

TEST_F(BathViewPart4Test, TheShowerSlidesOnItsLineStopsItsSoundOnTheDropAndTheTowelEndsTheLevel) {
    toShampoo();
    press(Shampoo1);
    moves(kHairPoint, 118);
    lift();
    harness->advance(2.0);
    press(Shower);
    ASSERT_EQ(copiesOnLayer(), 1);
    EXPECT_TRUE(loopStillPlaying("shower.mp3"));
    moves({300, 400}, 1);
    // The finger is at y 400, but the copy keeps to y 888 and follows sideways only.
    EXPECT_FLOAT_EQ(copy()->getPositionY(), 888);
    lift();
    EXPECT_FALSE(loopStillPlaying("shower.mp3"));

    // One full use of the shower: 118 moves, then 2 s so that the next press is not held off. It
    // runs once after each shampoo.
    const auto rinse = [&] {
        press(Shower);
        moves({449, 988}, 118);
        lift();
        harness->advance(2.0);
    };
    rinse();
    EXPECT_EQ(tool(Shampoo2)->getOpacity(), 255);
    EXPECT_EQ(tool(Shower)->getOpacity(), 150);
    EXPECT_NEAR_POINT(tapHandAt(), 430, 160);
    EXPECT_TRUE(scene->drip(0)->isVisible());
    press(Shampoo2);
    moves(kHairPoint, 118);
    lift();
    harness->advance(2.0);
    // Tag 3 is the stage after the second shampoo, which makes the coming rinse lead to the towel
    // and not back to a shampoo.
    EXPECT_EQ(scene->hitSprite()->getTag(), 3);
    rinse();
    EXPECT_EQ(tool(Towel)->getOpacity(), 255);
    EXPECT_NEAR_POINT(tapHandAt(), 650, 160);

    harness->audio().clearCalls();
    press(Towel);
    engine::Sprite* hair = scene->character().parts[BathCharacter::Hair];
    // Stops one move short: the hair's opacity is 255 - 2 * 117 = 21.
    moves({425, 782}, 117);
    EXPECT_EQ(hair->getOpacity(), 21);
    EXPECT_EQ(played("towel clean.mp3"), 2u) << "at the first step and the 70th";
    moves({425, 782}, 1);
    // The last move would leave 19, as it does on both dirt sprites, but the hair is set straight
    // to 0.
    EXPECT_EQ(hair->getOpacity(), 0);
    EXPECT_EQ(scene->dirt1()->getOpacity(), 19);
    EXPECT_EQ(scene->dirt2()->getOpacity(), 19);
    EXPECT_EQ(played("cheer.mp3"), 1u);
    EXPECT_FALSE(loopStillPlaying("shower.mp3"));
    EXPECT_FALSE(loopStillPlaying("water pour.mp3"));
    EXPECT_TRUE(scene->settingPanel()->nextButton()->isVisible());
    harness->advance(0.55);
    // With the level done, the tool panel slides away below the screen.
    EXPECT_NEAR_POINT(scene->panelLayer()->getPosition(), 0, -500);
}

}  // namespace
