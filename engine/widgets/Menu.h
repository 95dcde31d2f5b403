#pragma once
// Holds image menu items and takes their touches with its own swallowing listener.
// It claims a touch only when it starts on an item that is visible, enabled and
// shown with all its ancestors; anything else falls through to what lies below.
// The item under the finger shows its selected image; lifting the finger over an
// enabled item runs its call-back.

#include <memory>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/WidgetTouchListener.h"

namespace engine {

class Menu : public Node {
public:
    // Items are added in order: a later item draws over, and is asked before, an earlier one.
    static std::shared_ptr<Menu> create(const std::vector<MenuItemImagePtr>& items = {});

    bool init() override;
    const char* kindName() const override { return "Menu"; }
    void onEnter() override;

    void addItem(const MenuItemImagePtr& item);

    // A disabled menu takes no touches at all.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled();
    // The top-most item that may take a touch at that world point, or null.
    MenuItemImage* itemAt(Vec2 worldPoint) const;
    void select(MenuItemImage* item);

    std::unique_ptr<WidgetTouchListener> listener_;
    std::weak_ptr<Node> current_;  // the item under the finger
    bool enabled_ = true;
};

using MenuPtr = std::shared_ptr<Menu>;

}  // namespace engine
