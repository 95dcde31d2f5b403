#pragma once
// Level 4: shopping. Two shelf pages of products; the five on the shopping list go
// into the cart (anything else is refused with a sign and a buzzer). Then, under a
// fade, the billing counter: each product is scanned into the bag with a price on
// the till. Four seconds after the fifth scan the level is finished.

#include <array>
#include <memory>

#include "activities/home/ShoppingViewLayout.h"
#include "core/HintAnimation.h"
#include "core/activity/ActivityLayer.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

class ShoppingView : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    ShoppingView();
    bool init() override;
    const char* kindName() const override { return "ShoppingView"; }

    // Adds the billing counter to the shelf layer, beyond the two pages.
    void createBilling();
    // The hint bank's arrows and rings.
    void HideAllArrowHint() override;

    // Read-back for tests and bots. Shelf items are numbered 0..47, billing items 0..4.
    static constexpr int kShelfItemCount = static_cast<int>(shopping_layout::kShelfItems.size());
    static constexpr int kBillingItemCount = static_cast<int>(shopping_layout::kBillingItems.size());
    engine::Sprite* shelfItem(int index) const;
    engine::Sprite* billingItem(int index) const;
    engine::Layer* shelfLayer() const { return shelfLayer_.get(); }
    engine::Sprite* touchLock() const { return touchLock_.get(); }
    HintAnimation* shelfHint() const { return shelfHint_.get(); }
    engine::Sprite* cartBack() const { return cartBack_.get(); }
    engine::Sprite* cartFront() const { return cartFront_.get(); }
    // By list number 1..5.
    engine::Sprite* cartContents(int listNumber) const;
    engine::Sprite* listThumb(int listNumber) const;
    engine::Sprite* listTick(int listNumber) const;
    engine::Sprite* listPanel() const { return listPanel_.get(); }
    engine::Sprite* nextButton() const { return nextButton_.get(); }
    engine::Sprite* previousButton() const { return previousButton_.get(); }
    engine::Sprite* scannerLight() const { return scannerLight_.get(); }
    // Null until shopping is over.
    engine::Sprite* overlay() const { return overlay_.get(); }
    int pageNumber() const { return pageNumber_; }
    bool isDraggingShelfItem() const;
    bool isDraggingBillingItem() const;
    // The list number of the shelf item in the hand, or -1 (as unlisted) when none.
    int draggedListNumber() const;
    engine::Vec2 touchStart() const { return touchStart_; }

protected:
    bool touchBegan(engine::Vec2 point) override;
    void touchEnded(engine::Vec2 point) override;
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;

private:
    void addShelves();
    void addCart();
    void addShoppingList();
    void addPageButtons();

    // The page buttons; true when the touch turned a page (it is then not claimed).
    bool turnPageAt(engine::Vec2 point);
    void turnPage(int step);

    // The held product has reached the cart.
    void judge(int listNumber);
    void refuse();
    void accept(int listNumber);
    void leaveForBilling();
    void switchToBilling();
    // The held billing item has reached the scanner.
    void scan();
    void showPrice();
    void endLevel();
    // A product not yet dealt with goes back where it was taken from.
    void putBackHeldItem();

    int pageNumber_ = 1;
    engine::Vec2 touchStart_;
    std::shared_ptr<engine::Layer> shelfLayer_;
    engine::SpritePtr touchLock_;
    std::shared_ptr<HintAnimation> shelfHint_;
    engine::SpritePtr cartBack_;
    engine::SpritePtr cartFront_;
    std::array<engine::SpritePtr, 5> cartContents_;
    engine::SpritePtr listPanel_;
    std::array<engine::SpritePtr, 5> listThumbs_;
    std::array<engine::SpritePtr, 5> listTicks_;
    engine::SpritePtr nextButton_;
    engine::SpritePtr previousButton_;
    engine::SpritePtr scannerLight_;
    engine::SpritePtr overlay_;
};
