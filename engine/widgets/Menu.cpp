/*
 * Routes one touch at a time to the menu's items. Each touch event looks up the item under the
 * finger, and select() moves the highlight there, so sliding from item to item changes which one
 * is lit. The current item is held weakly, so one destroyed in mid-press simply drops out.
 */
#include "engine/widgets/Menu.h"

#include "engine/widgets/WidgetHitTest.h"

namespace engine {

std::shared_ptr<Menu> Menu::create(const std::vector<MenuItemImagePtr>& items) {
    auto menu = makeNode<Menu>();
    for (const auto& item : items) menu->addItem(item);
    return menu;
}

bool Menu::init() {
    listener_ = WidgetTouchListener::forMembers(this, &Menu::touchBegan, &Menu::touchMoved, &Menu::touchEnded,
                                                 &Menu::touchCancelled);
    return true;
}

void Menu::onEnter() {
    listener_->ensureRegistered();
    Node::onEnter();
}

void Menu::addItem(const MenuItemImagePtr& item) {
    if (item) addChild(item);
}

void Menu::setEnabled(bool enabled) {
    // Checked per event rather than by switching the listener off, so a press under
    // way still gets its end and its item is unselected.
    enabled_ = enabled;
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
    // Backwards, so that of two overlapping items the later added, drawn on top, wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (!item || !item->isEnabled() || !isShownWithAncestors(*item)) continue;
        if (containsWorldPoint(*item, worldPoint)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItemImage* item) {
    auto previous = current_.lock();
    if (previous.get() == item) return;
    // The cast holds because only MenuItemImage pointers are ever stored in current_.
    if (auto* previousItem = static_cast<MenuItemImage*>(previous.get())) previousItem->unselected();
    current_.reset();
    if (item) {
        item->selected();
        current_ = item->shared();
    }
}

bool Menu::touchBegan(const Touch& touch) {
    current_.reset();
    if (!enabled_) return false;
    MenuItemImage* item = itemAt(touch.getLocation());
    if (!item) return false;
    select(item);
    return true;
}

void Menu::touchMoved(const Touch& touch) { select(enabled_ ? itemAt(touch.getLocation()) : nullptr); }

void Menu::touchEnded(const Touch& touch) {
    select(enabled_ ? itemAt(touch.getLocation()) : nullptr);
    auto item = std::static_pointer_cast<MenuItemImage>(current_.lock());
    // The highlight and current_ are cleared before the call-back runs, and no member is touched
    // after it, so the call-back may change the menu freely.
    select(nullptr);
    if (item) item->activate();
}

void Menu::touchCancelled() { select(nullptr); }

}  // namespace engine
