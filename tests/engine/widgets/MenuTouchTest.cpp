/*
 * Sends touches to a menu and checks which item is selected, which call-back fires and what falls
 * through to a listener below. The menu claims a touch at the press, if that point is on a shown,
 * enabled item; moves change the selected item, and the release fires the one under the finger.
 * Counters record the outcome for the tests to compare. Further tests change an item's image or
 * take the menu out of the tree, even from its own call-back.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/widgets/Menu.h"

using engine::Menu;
using engine::MenuItemImage;
using engine::Vec2;

namespace {

class MenuTouch : public widgettest::WidgetFixture {
protected:
    // scene -> panel -> menu -> item (100 x 50, centred on (200, 300)), over a listener below.
    void SetUp() override {
        WidgetFixture::SetUp();
        fired = 0;
        lastTag = -1;
        listenBelow();
        panel = engine::Node::create();
        scene->addChild(panel, 1);
        // The selected image is one unit taller because image() names a picture by its size: equal
        // sizes would give one and the same name.
        item = MenuItemImage::create(image(100, 50), image(100, 51), [this](MenuItemImage* pressed) {
            ++fired;
            lastTag = pressed->getTag();
        });
        item->setPosition(200, 300);
        item->setTag(1002);
        menu = Menu::create({item});
        panel->addChild(menu);
    }

    // Another 100 x 50 item in the menu, counting its own presses.
    std::shared_ptr<MenuItemImage> addCountingItem(Vec2 position, int& presses) {
        // The counter is held by reference, so the caller's variable must outlive the touches sent
        // to this item.
        auto other = MenuItemImage::create(image(100, 50), "", [&presses](MenuItemImage*) { ++presses; });
        other->setPosition(position);
        menu->addItem(other);
        return other;
    }

    engine::NodePtr panel;
    std::shared_ptr<MenuItemImage> item;
    std::shared_ptr<Menu> menu;
    int fired = 0;
    int lastTag = -1;
};

TEST_F(MenuTouch, ClaimsOnlyTouchesOnAShownEnabledItem) {
    enum class Setup { Plain, ItemDisabled, ItemHidden, AncestorHidden, MenuDisabled, AncestorScaledUp };
    struct Case {
        const char* name;
        Setup setup;
        Vec2 press;
        Vec2 release;
        int expectedFired;
        int expectedBelow;
    };
    // The item covers 150..250 x 275..325, so the edge row presses one corner and lifts at the
    // opposite one. A press at (400, 300) misses, and lifting on the item afterwards doesn't fire,
    // since the claim is settled at the press. Under scale 2 the point (490, 640) maps back to
    // (245, 320), which is inside the unscaled box.
    const Case cases[] = {
        {"release on the item fires", Setup::Plain, {200, 300}, {200, 300}, 1, 0},
        {"edges are on the item", Setup::Plain, {150, 275}, {250, 325}, 1, 0},
        {"release off the item: claimed, no call-back", Setup::Plain, {200, 300}, {600, 900}, 0, 0},
        {"press off every item falls through", Setup::Plain, {400, 300}, {200, 300}, 0, 1},
        {"disabled item falls through", Setup::ItemDisabled, {200, 300}, {200, 300}, 0, 1},
        {"hidden item falls through", Setup::ItemHidden, {200, 300}, {200, 300}, 0, 1},
        {"hidden ancestor falls through", Setup::AncestorHidden, {200, 300}, {200, 300}, 0, 1},
        {"disabled menu falls through", Setup::MenuDisabled, {200, 300}, {200, 300}, 0, 1},
        // Scale 2 about the panel's origin: the item spans (300..500, 550..650) on screen.
        {"hit is tested in the item's own space", Setup::AncestorScaledUp, {490, 640}, {490, 640}, 1, 0},
        {"scaled away from the old place", Setup::AncestorScaledUp, {200, 300}, {200, 300}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        switch (c.setup) {
            case Setup::Plain: break;
            case Setup::ItemDisabled: item->setEnabled(false); break;
            case Setup::ItemHidden: item->setVisible(false); break;
            case Setup::AncestorHidden: panel->setVisible(false); break;
            case Setup::MenuDisabled: menu->setEnabled(false); break;
            case Setup::AncestorScaledUp: panel->setScale(2); break;
        }
        input.touchBegan(1, c.press);
        input.touchEnded(1, c.release);
        EXPECT_EQ(fired, c.expectedFired);
        EXPECT_EQ(belowTouches, c.expectedBelow);
        EXPECT_FALSE(item->isSelected()) << "the selected image must not stay after the touch";
        TearDown();
    }
}

TEST_F(MenuTouch, CallBackReceivesThePressedItem) {
    tap({200, 300});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(lastTag, 1002);
}

TEST_F(MenuTouch, TheItemUnderTheFingerIsSelectedAndFiresOnRelease) {
    int otherFired = 0;
    auto other = addCountingItem({200, 400}, otherFired);

    input.touchBegan(1, {200, 300});
    EXPECT_TRUE(item->isSelected());
    input.touchMoved(1, {200, 400});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(other->isSelected());
    input.touchMoved(1, {600, 400});
    EXPECT_FALSE(other->isSelected());
    // Back on the second item, whose box runs from y 375 to 425; leaving it in between must not
    // spoil the press.
    input.touchMoved(1, {200, 402});
    input.touchEnded(1, {200, 402});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(otherFired, 1);
}

TEST_F(MenuTouch, LaterItemsAreOnTopAndAskedFirst) {
    int upperFired = 0;
    // Same place as the first item, so only the order of adding decides.
    auto upper = addCountingItem({200, 300}, upperFired);
    tap({200, 300});
    EXPECT_EQ(upperFired, 1);
    EXPECT_EQ(fired, 0);
    // A disabled top item lets the one beneath take the press.
    upper->setEnabled(false);
    tap({200, 300});
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTouch, DisabledWhilePressedDoesNotFire) {
    input.touchBegan(1, {200, 300});
    // Disabled between press and release: being enabled at the press isn't enough to fire. The
    // second round does the same with the whole menu.
    item->setEnabled(false);
    input.touchEnded(1, {200, 300});
    EXPECT_EQ(fired, 0);

    item->setEnabled(true);
    input.touchBegan(1, {200, 300});
    menu->setEnabled(false);
    input.touchEnded(1, {200, 300});
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTouch, NewNormalImageResizesTheItemForLaterTouches) {
    item->setNormalImage(image(40, 20));
    EXPECT_EQ(item->getBoundingBox().size.height, 20);
    // The box is now 80 x 40 about x 200, that is 160..240 across: 245 misses and 239 hits.
    item->setScale(2);
    EXPECT_EQ(item->getBoundingBox().size.height, 40);
    tap({245, 300});  // inside the old 100-wide image, outside the new 80-wide box
    EXPECT_EQ(fired, 0);
    tap({239, 300});
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTouch, MissingImageGivesAnItemThatIsNeverPressed) {
    auto missing = MenuItemImage::create("no_such_item.png", "no_such_item_selected.png", [&](MenuItemImage*) {
        ADD_FAILURE() << "an empty item was pressed";
    });
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), engine::Size(0, 0));
    missing->setPosition(600, 600);
    menu->addItem(missing);
    // The tap hits the exact centre of the 0 x 0 box. Edges count as on an item, so this is the
    // one point an empty item could claim.
    tap({600, 600});
    EXPECT_EQ(belowTouches, 1);
}

TEST_F(MenuTouch, CallBackMayRemoveItsOwnMenu) {
    item->setCallback([this](MenuItemImage*) {
        ++fired;
        // Takes the menu out of the tree during its own dispatch; the fixture's pointers keep
        // panel and menu alive for the checks that follow.
        panel->removeFromParent();
    });
    tap({200, 300});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(panel->getParent(), nullptr);
    tap({200, 300});
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(belowTouches, 1);
}

TEST_F(MenuTouch, MenuAddedAgainAfterCleanUpStillListens) {
    menu->removeFromParent();
    panel->addChild(menu);
    tap({200, 300});
    EXPECT_EQ(fired, 1);
}

}  // namespace
