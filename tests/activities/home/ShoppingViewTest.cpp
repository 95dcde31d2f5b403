// The shop played through real touches: what the cart takes and refuses, judged
// during the drag; paging and its lock; the covered hand-over to billing; a scan's
// motions, light, price and lock; the level's end; a cancelled drag followed by a
// touch on another product; the touch-end log.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ShoppingTestSupport.h"
#include "engine/services/Random.h"
#include "testkit/SceneName.h"

namespace {

using engine::Vec2;

// Adds to the shop fixture what these tests read off the live scene, and a clock that counts from
// a chosen moment. Waiting to an absolute time after an event keeps a chain of checks from adding
// up the rounding of several separate waits.
class ShoppingViewTest : public ShoppingTest {
protected:
    // Found by its picture among the layer's sprites, since the fixture has no accessor for it.
    // The null result is used too: it is how a test sees that the sign has gone.
    engine::Sprite* wrongSign() const {
        for (engine::Sprite* sprite : layerChildren<engine::Sprite>())
            if (sprite->getFileName() == "wrong_sign.png") return sprite;
        return nullptr;
    }
    // The settings panel shows its next button once the level is done.
    bool levelEnded() const { return scene->settingPanel()->nextButton()->isVisible(); }
    // Ticks until seconds have passed since start (simulated).
    void advanceTo(double start, double seconds) {
        // The 1e-9 absorbs the rounding of summed tick lengths, which could otherwise cost one
        // tick more. The wait gives up at 30 s without failing, so the checks that follow must
        // notice a time not reached.
        harness->waitUntil([&] { return harness->seconds() - start >= seconds - 1e-9; }, 30);
    }
};

// With HeightAdjust 182 the layer stands 0.4 x 182 = 72.8 up and the panel a further 0.5 x 182 =
// 91, together 163.8.
TEST_F(ShoppingViewTest, TheLayerStandsTwoFifthsOfHeightAdjustUpAndThePanelHalfOfItMore) {
    EXPECT_FLOAT_EQ(scene->getPositionY(), 72.8f);
    // The next button then stands 70 in from the right, 155 + 1.1 x 182 below the top.
    const Vec2 next = centreOf(scene->settingPanel()->nextButton());
    // The 768 wide design gives 768 - 70 = 698. In height, 1300 - 155 = 1145 on the design screen,
    // and the 163.8 of layer and panel bring it to 1308.8.
    EXPECT_NEAR(next.x, 698, 0.01);
    EXPECT_NEAR(next.y, 1308.8, 0.01);
    // The tap hand waits half a second, then shows over the first listed product.
    engine::Sprite* hand = scene->shelfHint()->tapHand();
    harness->advance(0.55);
    EXPECT_TRUE(hand->isVisible());
    // Compared in world space because the hand's position is in the hint's coordinates and the
    // product's in the shelf layer's.
    EXPECT_EQ(scene->shelfHint()->convertToWorldSpace(hand->getPosition()),
              scene->shelfLayer()->convertToWorldSpace({398, 923}));
}

TEST_F(ShoppingViewTest, TheCartTakesAListedProductNotYetInItAndRefusesAnythingElse) {
    struct Case {
        const char* name;
        std::vector<int> boughtBefore;
        int product;
        // Doubles as the number of the cart picture, list thumb and tick that an accepted product
        // must change.
        int listNumber;  // 0: refused
    };
    const Case cases[] = {
        {"unlisted product", {}, kUnlistedFirst, 0},
        {"first listed product", {}, kFirstOfList1, 1},
        {"second copy of a bought product", {kFirstOfList1}, kSecondOfList1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new start for each case, so that an earlier purchase cannot turn a listed product into
        // a second copy.
        restart();
        for (int index : c.boughtBefore) buy(index);
        const int boughtBefore = boughtCount();
        // Cleared after the preparing purchases, so that the counts below belong to the judged
        // drag alone.
        harness->audio().clearCalls();
        engine::Sprite* product = scene->shelfItem(c.product);
        buy(c.product);
        EXPECT_TRUE(copies().empty()) << "the copy goes either way";
        EXPECT_FALSE(scene->isDraggingShelfItem());
        if (c.listNumber == 0) {
            EXPECT_EQ(played("wrong put 2.mp3"), 1u);
            EXPECT_TRUE(product->isVisible()) << "back on the shelf";
            // Compared with the count before the drag, not with 0: in the third case one product
            // is already in the cart.
            EXPECT_EQ(boughtCount(), boughtBefore);
            engine::Sprite* sign = wrongSign();
            ASSERT_NE(sign, nullptr);
            EXPECT_EQ(sign->getPosition(), kCart);
            EXPECT_EQ(sign->getLocalZOrder(), 50);
            // The sign starts small and grows to full size within the next quarter second, so this
            // must be read before time is advanced.
            EXPECT_LT(sign->getScale(), 0.2f);
            harness->advance(0.25);
            EXPECT_FLOAT_EQ(sign->getScale(), 1.0f);
            // The waits add up: 0.25 + 0.55 = 0.8 s with the sign still up, then 0.15 more makes
            // 0.95 s, just past its end at 0.9 s.
            harness->advance(0.55);
            EXPECT_NE(wrongSign(), nullptr) << "still there at 0.8 s";
            harness->advance(0.15);
            EXPECT_EQ(wrongSign(), nullptr) << "gone at 0.9 s";
            continue;
        }
        const int n = c.listNumber;
        EXPECT_EQ(played("wrong put 2.mp3"), 0u);
        EXPECT_FALSE(product->isVisible()) << "the product has left the shelf";
        EXPECT_TRUE(scene->cartContents(n)->isVisible());
        EXPECT_NE(burstAt({421, 339}), nullptr);
        EXPECT_EQ(played("PARTICLE.mp3"), 1u);
        EXPECT_EQ(scene->listThumb(n)->getFileName(), "SV_Thumb_11.png");
        // The tick pops in from a smaller scale, so it is read once before the animation has run
        // and again after 0.32 s.
        EXPECT_LT(scene->listTick(n)->getScale(), 1.0f);
        harness->advance(0.32);
        EXPECT_FLOAT_EQ(scene->listTick(n)->getScale(), 1.0f);
        EXPECT_EQ(scene->listTick(n)->getPosition(), Vec2(60, 10)) << "the tick keeps its place in the new picture";
    }
}

// The edge belongs to the cart. The copy is 40 wide on either side of its centre: at 425 its left
// edge is 425 - 40 = 385, on the square's end, and at 426 it is 386, one unit clear.
TEST_F(ShoppingViewTest, ACopyThatJustTouchesTheCartSquaresEdgeIsJudgedAndOneUnitOffIsNot) {
    // The copy (80 x 110 at the finger + (0, 50)) is centred at x; the square ends at x 385.
    struct Case {
        float copyX;
        bool judged;
    };
    for (Case c : {Case{425, true}, Case{426, false}}) {
        SCOPED_TRACE(c.copyX);
        restart();
        engine::Sprite* product = scene->shelfItem(kFirstOfList1);
        press(centreOf(product));
        // The height is the cart's own, so x alone decides whether the two rectangles meet.
        moveTo(fingerFor({c.copyX, kCart.y}));
        EXPECT_EQ(scene->cartContents(1)->isVisible(), c.judged);
        lift(fingerFor({c.copyX, kCart.y}));
        EXPECT_EQ(boughtCount(), c.judged ? 1 : 0);
        EXPECT_EQ(product->isVisible(), !c.judged) << "a release off the cart puts the product back";
        EXPECT_TRUE(copies().empty());
        // Holds in both cases: at 425 a listed product is accepted, and at 426 nothing is judged,
        // so there is no refusal to sound.
        EXPECT_EQ(played("wrong put 2.mp3"), 0u);
    }
}

TEST_F(ShoppingViewTest, TheProductIsJudgedAtTheMoveThatCrossesTheCartNotAtTheRelease) {
    engine::Sprite* product = scene->shelfItem(kList2);
    press(centreOf(product));
    // Read before any move. From the first move on the copy stands 50 above the finger, which is
    // what fingerFor allows for.
    EXPECT_EQ(scene->heldTool()->getPosition(), scene->convertToNodeSpace(centreOf(product)))
        << "made under the finger; it rides above it from the first move";
    // A stop clear of the cart first, to show that moving alone buys nothing.
    moveTo(fingerFor({200, 700}));
    EXPECT_FALSE(scene->cartContents(2)->isVisible());
    moveTo(fingerFor(kCart));
    EXPECT_TRUE(scene->cartContents(2)->isVisible()) << "judged on the crossing move";
    // The finger goes on and lifts far from the cart. A purchase judged at the release would be
    // undone or refused here, and one judged twice would play its sound again.
    moveTo({700, 900});
    lift({700, 900});
    EXPECT_TRUE(scene->cartContents(2)->isVisible());
    EXPECT_FALSE(product->isVisible());
    EXPECT_EQ(played("PARTICLE.mp3"), 1u);
    EXPECT_EQ(played("wrong put 2.mp3"), 0u);
}

TEST_F(ShoppingViewTest, PageButtonsSlideTheShelvesUnderALockAndAnInactiveButtonIsNoButton) {
    engine::Sprite* next = scene->nextButton();
    engine::Sprite* previous = scene->previousButton();
    // The log tells whether the scene claimed a touch: a claimed one leaves a "Vec2(" line when it
    // ends near its start, so the log is emptied before each tap that is judged by it.
    harness->log().clear();
    harness->tap(centreOf(next));
    EXPECT_EQ(played("TapSound.mp3"), 1u);
    EXPECT_EQ(scene->pageNumber(), 2);
    EXPECT_EQ(next->getOpacity(), 150);
    EXPECT_EQ(previous->getOpacity(), 255);
    EXPECT_FALSE(harness->log().contains("Vec2(")) << "a page button's touch is not claimed";
    harness->advance(0.5);
    // One page is the design width, 768. The slide is over by 0.5 s while the lock runs to 0.6 s,
    // which leaves a short time with shelves at rest and touches still refused.
    EXPECT_EQ(scene->shelfLayer()->getPositionX(), -768.0f);
    ASSERT_TRUE(locked()) << "the lock outlasts the slide";

    // A touch in the lock's last tenth, dragged from a page-2 product over the cart, does nothing.
    engine::Sprite* onPageTwo = scene->shelfItem(kList4);
    press(centreOf(onPageTwo));
    moveTo(fingerFor(kCart));
    lift(fingerFor(kCart));
    EXPECT_TRUE(onPageTwo->isVisible());
    EXPECT_EQ(boughtCount(), 0);
    EXPECT_TRUE(copies().empty());
    waitIdle();
    // The refused touch must not have moved the shelves, also once the lock has ended.
    EXPECT_EQ(scene->shelfLayer()->getPositionX(), -768.0f);

    // On page 2 the next button is inactive: no slide, no lock, and the touch reaches the products.
    harness->log().clear();
    harness->tap(centreOf(next));
    EXPECT_FALSE(locked());
    EXPECT_EQ(scene->pageNumber(), 2);
    EXPECT_TRUE(harness->log().contains("Vec2(")) << "claimed as a touch on nothing";

    // Previous mirrors next.
    harness->tap(centreOf(previous));
    EXPECT_TRUE(locked());
    waitIdle();
    EXPECT_EQ(scene->shelfLayer()->getPositionX(), 0.0f);
    EXPECT_EQ(scene->pageNumber(), 1);
    EXPECT_EQ(previous->getOpacity(), 150);
    EXPECT_EQ(next->getOpacity(), 255);
    // The mirror of the tap on next at page 2: on page 1 the previous button is the inactive one,
    // so neither lock nor page may change.
    harness->tap(centreOf(previous));
    EXPECT_FALSE(locked());
    EXPECT_EQ(scene->pageNumber(), 1);
}

// Products of the other page lie outside the screen but keep their places in the shelf layer, so
// the hit test has to use where they are now, not where they will be.
TEST_F(ShoppingViewTest, OnPageOneTheScreenPointOfAPageTwoProductPicksThePageOneProductThere) {
    // Where product 30 shows once the page is turned.
    const Vec2 pageTwoSpot = scene->shelfLayer()->convertToWorldSpace({1062 - 768, 925});
    // Product 30 is at x 1062 in the shelf layer. Turned by 768 it would show at 294, and on page
    // 1 that same point belongs to another product.
    press(pageTwoSpot);
    ASSERT_TRUE(scene->isDraggingShelfItem());
    EXPECT_NE(scene->heldToolIndex(), kList4);
    // Indices below 29 count as page 1 here, which agrees with the fixture: kList3 (27) is bought
    // before the page turn and kList4 (30) after it.
    EXPECT_LT(scene->heldToolIndex(), 29) << "a page-1 product";
    EXPECT_TRUE(scene->shelfItem(kList4)->isVisible());
    lift(pageTwoSpot);
}

// The fifth purchase is made by hand, not with buy(), because the times below count from the move
// that is judged and so need the clock between move and lift.
TEST_F(ShoppingViewTest, TheFifthProductCoversTheScreenSwitchesToBillingUnderTheCoverAndLocksForFourSeconds) {
    for (int index : {kFirstOfList1, kList2, kList3}) buy(index);
    turnToPageTwo();
    buy(kList4);
    harness->log().clear();
    press(centreOf(scene->shelfItem(kList5)));
    moveTo(fingerFor(kCart));
    const double accepted = harness->seconds();
    lift(fingerFor(kCart));
    EXPECT_TRUE(harness->log().contains("Done"));
    ASSERT_NE(scene->overlay(), nullptr);
    // The cover is there at once but still clear, at z 1000 above the shop, and the cart stays in
    // view until the cover has closed.
    EXPECT_EQ(scene->overlay()->getOpacity(), 0);
    EXPECT_EQ(scene->overlay()->getLocalZOrder(), 1000);
    EXPECT_TRUE(scene->cartBack()->isVisible());

    // The switch comes when the cover is fully up, 2.6 s after the fifth product.
    ASSERT_TRUE(harness->waitUntil([&] { return scene->shelfLayer()->getPositionX() == -6912.0f; }, 4));
    // The allowance is two and a half ticks at 60 a second, about 0.04 s.
    EXPECT_NEAR(harness->seconds() - accepted, 2.6, 2.5 / 60);
    // The cover was full in the switch's tick; the fade back has taken at most that tick's step.
    EXPECT_GE(scene->overlay()->getOpacity(), 255 - 255 / 36 - 1);
    // The buttons, list and thumbs are moved far off the screen, whereas the cart and its contents
    // are hidden, so the two groups are checked in different ways.
    const Vec2 parked{100000, 100000};
    for (const engine::Sprite* node : {scene->nextButton(), scene->previousButton(), scene->listPanel()})
        EXPECT_EQ(node->getPosition(), parked);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(scene->listThumb(n)->getPosition(), parked);
        EXPECT_FALSE(scene->cartContents(n)->isVisible());
    }
    EXPECT_FALSE(scene->cartBack()->isVisible());
    EXPECT_FALSE(scene->cartFront()->isVisible());
    // The tap hand moves to the first billing item.
    engine::Sprite* hand = scene->shelfHint()->tapHand();
    // The hand takes its new place on a tick, so one has to pass between the switch and this
    // check.
    harness->tick();
    EXPECT_EQ(scene->shelfHint()->convertToWorldSpace(hand->getPosition()), centreOf(scene->billingItem(0)));

    // The lock holds until 4 s after the fifth product.
    engine::Sprite* first = scene->billingItem(0);
    advanceTo(accepted, 3.9);
    press(centreOf(first));
    // A picked item is hidden while its copy is dragged, so an item still visible means that the
    // touch was refused.
    EXPECT_TRUE(first->isVisible()) << "picked under the lock";
    lift(centreOf(first));
    ASSERT_TRUE(harness->waitUntil([&] { return !locked(); }, 1));
    EXPECT_NEAR(harness->seconds() - accepted, 4.0, 1.5 / 60);
    press(centreOf(first));
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(scene->isDraggingBillingItem());
}

// Both prices are played in one scene, 8 with item 0 and 170 with item 1, the two ends of the
// price range. The second round therefore starts from what the first one leaves behind.
TEST_F(ShoppingViewTest, AScanSlidesJumpsBlinksPricesAndLocksForItsOwnTimes) {
    buyAllAndReachBilling();
    for (int price : {8, 170}) {
        SCOPED_TRACE(price);
        const int item = price == 8 ? 0 : 1;
        // Fixes the next draw, so the label's text is known before the scan. It has to come before
        // the move that scans.
        harness->random().forceInts({price});
        harness->audio().clearCalls();
        press(centreOf(scene->billingItem(item)));
        ASSERT_TRUE(scene->isDraggingBillingItem());
        // A share of the copy keeps the node valid for the checks below, which read it long after
        // the drag has ended.
        engine::SpritePtr copy = std::static_pointer_cast<engine::Sprite>(scene->heldTool()->shared());
        moveTo(fingerFor(kScanPoint));
        const double scanned = harness->seconds();
        ASSERT_FALSE(scene->isDraggingBillingItem());
        lift(fingerFor(kScanPoint));
        // The label exists from the scan on but stays hidden until about 1 s. That is why the
        // samples test its visibility and not its presence.
        ASSERT_EQ(priceLabels().size(), 1u);
        engine::Label* label = priceLabels().front();
        EXPECT_EQ(label->getString(), "$" + std::to_string(price));
        EXPECT_EQ(label->getPosition(), Vec2(583, 482));

        // Samples well inside each step, so a tick of rounding either way does not matter.
        struct Sample {
            double at;
            bool light;
            bool labelShown;
            std::size_t beeps;
        };
        // The light is on, off and on again between 0.55 and 0.75. Price and beep come together
        // between 0.95 and 1.05, with the light off, and a last blink follows. The beep count then
        // stays at 1.
        const Sample samples[] = {
            {0.45, false, false, 0}, {0.55, true, false, 0}, {0.65, false, false, 0}, {0.75, true, false, 0},
            {0.95, true, false, 0},  {1.05, false, true, 1}, {1.15, true, true, 1},   {1.35, true, true, 1},
            {1.45, false, true, 1},  {1.60, false, true, 1},
        };
        for (const Sample& s : samples) {
            advanceTo(scanned, s.at);
            SCOPED_TRACE(s.at);
            EXPECT_EQ(scene->scannerLight()->isVisible(), s.light);
            ASSERT_EQ(priceLabels().size(), 1u);
            EXPECT_EQ(label->isVisible(), s.labelShown);
            EXPECT_EQ(played("Scanner.mp3"), s.beeps);
            // Between these times the copy rests on the scanner. At 0.45 it is still sliding there
            // and at 1.60 it is already on its way to the bag, so its place is not checked then.
            if (s.at >= 0.55 && s.at <= 1.45) {
                EXPECT_EQ(copy->getPosition(), Vec2(114, 494));
            }
        }
        // A pick at 2.0 s is refused; the jump ends at 2.1 s in the bag.
        advanceTo(scanned, 2.0);
        engine::Sprite* next = scene->billingItem(item + 1);
        press(centreOf(next));
        EXPECT_TRUE(next->isVisible());
        // At 2.0 s the jump has not landed: no burst yet, and the copy has not shrunk to nothing.
        EXPECT_EQ(burstAt({412, 587}), nullptr);
        EXPECT_GT(copy->getScale(), 0.0f);
        lift(centreOf(next));
        ASSERT_TRUE(harness->waitUntil([&] { return !locked(); }, 1));
        EXPECT_NEAR(harness->seconds() - scanned, 2.1, 1.5 / 60);
        EXPECT_EQ(copy->getScale(), 0.0f);
        EXPECT_EQ(copy->getPosition(), Vec2(412, 587));
        EXPECT_NE(copy->getParent(), nullptr) << "scanned copies stay in the scene";
        EXPECT_NE(burstAt({412, 587}), nullptr);
        EXPECT_EQ(played("PARTICLE.mp3"), 1u);
        EXPECT_FALSE(scene->billingItem(item)->isVisible());
        // The label goes at 2.2 s.
        advanceTo(scanned, 2.15);
        // The label outlives the lock by a tenth of a second, so a quick next scan can find two
        // labels in the scene.
        EXPECT_EQ(priceLabels().size(), 1u);
        advanceTo(scanned, 2.25);
        EXPECT_TRUE(priceLabels().empty());
        // Without this the first round's burst could still stand at the bag and break the second
        // round's check that there is none at 2.0 s.
        for (engine::ParticleSystem* burst : layerChildren<engine::ParticleSystem>()) burst->removeFromParent();
        // Picked at once after the lock.
        press(centreOf(next));
        EXPECT_FALSE(next->isVisible());
        lift(centreOf(next));
        // The item must be back in its place, because the next round picks this same one.
        EXPECT_TRUE(next->isVisible()) << "dropped off the scanner";
    }
}

TEST_F(ShoppingViewTest, EachPriceIsTheSharedGeneratorsNextDrawFromEightTo170) {
    buyAllAndReachBilling();
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        // The same generator in the same state: its next draw over 8..170 is the price.
        engine::Random twin = harness->random();
        const std::string expected = "$" + std::to_string(twin.uniformInt(8, 170));
        scanItem(item);
        std::vector<engine::Label*> labels = priceLabels();
        ASSERT_FALSE(labels.empty());
        // The newest label is the last one. The one before may still be there, since it goes at
        // 2.2 s and the next scan can start at 2.1 s.
        EXPECT_EQ(labels.back()->getString(), expected);
        waitIdle();
    }
}

TEST_F(ShoppingViewTest, TheLevelEndsFourSecondsAfterTheFifthScanOnce) {
    buyAllAndReachBilling();
    for (int item = 0; item < 4; ++item) {
        scanItem(item);
        waitIdle();
    }
    // Longer than the 4 s the end waits, so an end begun by the fourth scan would show here.
    harness->advance(5);
    EXPECT_FALSE(levelEnded());
    EXPECT_EQ(played("cheer.mp3"), 0u);

    press(centreOf(scene->billingItem(4)));
    moveTo(fingerFor(kScanPoint));
    const double scanned = harness->seconds();
    lift(fingerFor(kScanPoint));
    advanceTo(scanned, 3.9);
    // The scan's own lock would be over at 2.1 s, so a lock still held at 3.9 s is the one set for
    // the level's end.
    EXPECT_TRUE(locked());
    EXPECT_FALSE(levelEnded());
    EXPECT_EQ(played("cheer.mp3"), 0u);
    advanceTo(scanned, 4.0 + 1.5 / 60);
    EXPECT_FALSE(locked()) << "the end's lock replaced the scan's and ends with the wait";
    EXPECT_TRUE(levelEnded());
    EXPECT_EQ(played("cheer.mp3"), 1u);
    engine::MenuItemImage* next = scene->settingPanel()->nextButton();
    EXPECT_TRUE(next->isVisible());
    // The button shows at 4 s but accepts a tap about a second later, so being visible is not
    // enough to go on.
    advanceTo(scanned, 4.9);
    EXPECT_FALSE(next->isEnabled());
    advanceTo(scanned, 5.05);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(played("Scanner.mp3"), 5u);

    // Next leads to the loading screen a second later.
    harness->tap(centreOf(next));
    ASSERT_TRUE(harness->waitUntil([] { return testkit::isRunning("Loading_Screen"); }, 3));
    // The tap comes at 5.05 s and the loading screen 1 s after it, hence 6.05, with three ticks
    // allowed.
    EXPECT_NEAR(harness->seconds() - scanned, 6.05, 3.0 / 60);
    EXPECT_EQ(played("cheer.mp3"), 1u) << "the level ended once";
}

// Four products are left to the last page on purpose: with three in the cart, the held one makes
// four and the other one five, so the end of the test also shows that the count was not upset.
TEST_F(ShoppingViewTest, AfterACancelledDragATouchOnAnotherProductDragsTheHeldOneOn) {
    for (int index : {kFirstOfList1, kList2, kList3}) buy(index);
    turnToPageTwo();
    engine::Sprite* held = scene->shelfItem(kList4);
    engine::Sprite* other = scene->shelfItem(kList5);
    press(centreOf(held));
    moveTo(world({600, 700}));
    harness->touchCancel(world({600, 700}));
    EXPECT_TRUE(harness->log().contains("touch cancelled"));
    EXPECT_EQ(scene->heldToolIndex(), kList4) << "a cancel changes nothing";

    press(centreOf(other));
    EXPECT_EQ(copies().size(), 1u) << "no second copy";
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(scene->heldToolIndex(), kList4);
    // The finger went down on the other product, yet the copy that follows it is the one held
    // since before the cancel.
    moveTo(fingerFor(kCart));
    EXPECT_TRUE(scene->cartContents(4)->isVisible()) << "the held product is bought";
    lift(fingerFor(kCart));
    EXPECT_TRUE(copies().empty());

    buy(kList5);
    EXPECT_TRUE(scene->cartContents(5)->isVisible());
    EXPECT_NE(scene->overlay(), nullptr) << "billing comes";
}

TEST_F(ShoppingViewTest, AfterACancelledScanDragTheOtherItemsAreNotCountedAndTheEndNeedsFiveScans) {
    buyAllAndReachBilling();
    harness->audio().clearCalls();
    press(centreOf(scene->billingItem(0)));
    moveTo(world({400, 900}));
    harness->touchCancel(world({400, 900}));
    // The touch on item 1 takes up the drag of item 0, so the scan that follows counts for item 0
    // and item 1 is still to be scanned.
    press(centreOf(scene->billingItem(1)));
    EXPECT_TRUE(scene->billingItem(1)->isVisible()) << "refused while item 0 is held";
    EXPECT_EQ(copies().size(), 1u);
    moveTo(fingerFor(kScanPoint));
    lift(fingerFor(kScanPoint));
    EXPECT_FALSE(scene->billingItem(0)->isVisible());
    EXPECT_TRUE(scene->billingItem(1)->isVisible());
    waitIdle();

    // Held here, so that a label gone and a new one are never the same node.
    std::set<engine::NodePtr> labels;
    const auto noteLabels = [&] {
        for (engine::Label* label : priceLabels()) labels.insert(label->shared());
    };
    noteLabels();
    // Item 0 is already scanned, so items 1 to 3 bring the count to four. Labels are noted before
    // the wait, while the new one is sure to be there.
    for (int item = 1; item <= 3; ++item) {
        scanItem(item);
        noteLabels();
        waitIdle();
    }
    harness->advance(5);
    EXPECT_FALSE(levelEnded()) << "four scans do not end the level";
    scanItem(4);
    noteLabels();
    harness->advance(4.1);
    EXPECT_TRUE(levelEnded());
    // One new label per scan: the refused touch on item 1 made none.
    EXPECT_EQ(labels.size(), 5u);
    EXPECT_EQ(played("Scanner.mp3"), 5u);
}

TEST_F(ShoppingViewTest, ATouchEndIsLoggedOnlyWithinFortyOfWhereItBegan) {
    // Open floor to the right of the cart, clear of the products and the list.
    const Vec2 start = world({650, 330});
    struct Case {
        float movedBy;
        bool logged;
    };
    // The limit itself still counts: 40 is logged and 41 is not.
    for (Case c : {Case{0, true}, Case{40, true}, Case{41, false}}) {
        SCOPED_TRACE(c.movedBy);
        harness->log().clear();
        const Vec2 end{start.x, start.y + c.movedBy};
        press(start);
        moveTo(end);
        lift(end);
        char line[64];
        // The log gives the point in the scene layer, not in the world. Moved by 40 from (650,
        // 330), the line reads "Vec2(650,370)".
        const Vec2 inLayer = scene->convertToNodeSpace(end);
        std::snprintf(line, sizeof line, "Vec2(%.0f,%.0f)", inLayer.x, inLayer.y);
        EXPECT_EQ(harness->log().contains(line), c.logged) << line;
        // Looks for a point of any value, so that a line with the wrong place, such as the start,
        // does not pass for silence.
        EXPECT_EQ(harness->log().contains("Vec2("), c.logged);
    }
}

}  // namespace
