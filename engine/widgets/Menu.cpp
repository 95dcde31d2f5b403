#include "engine/widgets/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/widgets/WidgetHitTest.h"

namespace engine {

std::shared_ptr<Menu> Menu::create(const std::vector<MenuItemImagePtr>& items) {
    auto menu = makeNode<Menu>();
    for (const auto& item : items) menu->addItem(item);
    return menu;
}

bool Menu::init() {
    listen();
    return true;
}

void Menu::onEnter() {
    // Clean-up detaches listeners; a menu that is added again gets a new one.
    if (!listener_->isRegistered()) listen();
    Node::onEnter();
}

void Menu::listen() {
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->setEnabled(enabled_);
    listener_->onTouchBegan = [this](Touch& touch) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](Touch& touch) { touchMoved(touch); };
    listener_->onTouchEnded = [this](Touch& touch) { touchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch&) { touchCancelled(); };
    EventDispatcher::instance().addListener(listener_, this);
}

void Menu::addItem(const MenuItemImagePtr& item) {
    if (item) addChild(item);
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    listener_->setEnabled(enabled);
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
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
    if (auto* previousItem = static_cast<MenuItemImage*>(previous.get())) previousItem->unselected();
    current_.reset();
    if (item) {
        item->selected();
        current_ = item->shared();
    }
}

bool Menu::touchBegan(const Touch& touch) {
    current_.reset();
    MenuItemImage* item = itemAt(touch.getLocation());
    if (!item) return false;
    select(item);
    return true;
}

void Menu::touchMoved(const Touch& touch) { select(itemAt(touch.getLocation())); }

void Menu::touchEnded(const Touch& touch) {
    select(itemAt(touch.getLocation()));
    auto item = std::static_pointer_cast<MenuItemImage>(current_.lock());
    select(nullptr);
    if (item) item->activate();
}

void Menu::touchCancelled() { select(nullptr); }

}  // namespace engine
