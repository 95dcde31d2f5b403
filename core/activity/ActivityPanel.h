#pragma once
// What an activity asks of its settings panel. The panel itself lives with the
// menus; game/ registers it, so the skeleton never names it.

#include "engine/nodes/Layer.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"

class ActivityPanel : public engine::Layer {
public:
    enum Tag { kGearTag = 1000, kHomeTag = 1001, kSoundTag = 1002, kMoreAppsTag = 1003, kNextTag = 1004 };
    // The exit popup is added to the panel under this tag and z-order.
    static constexpr int kExitPopupTag = 1000;
    static constexpr int kExitPopupZ = 100;

    // The one handler of all the panel's buttons.
    virtual void ActionOnSettingPanel(engine::MenuItemImage* item) = 0;
    // The level is complete: the next button appears.
    virtual void OpenSettingPanel() = 0;
    virtual void EnabledPanel() = 0;
    virtual void DisabledPanel() = 0;
    virtual void ShowSettingPanel() = 0;
    virtual void HideSettingPanel() = 0;

    virtual bool isOpen() const = 0;
    virtual engine::MenuItemImage* gearButton() const = 0;
    virtual engine::MenuItemImage* homeButton() const = 0;
    virtual engine::MenuItemImage* soundButton() const = 0;
    virtual engine::MenuItemImage* moreAppsButton() const = 0;
    virtual engine::MenuItemImage* nextButton() const = 0;
    virtual engine::Menu* menu() const = 0;
};
