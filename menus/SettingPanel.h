#pragma once
// The overlay every activity carries in its top corners: a gear that unfolds a
// column of home, sound and more-apps buttons, and, once the level is done, a
// pulsing next button that leads to the next level.

#include <array>
#include <memory>

#include "core/activity/ActivityPanel.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemImage.h"

class SettingPanel : public ActivityPanel {
public:
    // The button tags and the exit popup's tag and z-order are ActivityPanel's.
    static std::shared_ptr<SettingPanel> create();

    bool init() override;
    const char* kindName() const override { return "SettingPanel"; }

    void setSettingPanel();
    // The one handler of all five buttons; ignored while the panel runs an action.
    void ActionOnSettingPanel(engine::MenuItemImage* item) override;
    // The level is complete: the next button appears and pulses.
    void OpenSettingPanel() override;
    // Gear, home, sound, more apps and next together.
    void EnabledPanel() override;
    void DisabledPanel() override;
    void ShowSettingPanel() override;
    void HideSettingPanel() override;

    bool isOpen() const override { return openFlag_ == 1; }
    engine::MenuItemImage* gearButton() const override { return gear_.get(); }
    engine::MenuItemImage* homeButton() const override { return home_.get(); }
    engine::MenuItemImage* soundButton() const override { return sound_.get(); }
    engine::MenuItemImage* moreAppsButton() const override { return moreApps_.get(); }
    engine::MenuItemImage* nextButton() const override { return next_.get(); }
    engine::Menu* menu() const override { return menu_.get(); }

private:
    engine::MenuItemImagePtr makeButton(const char* image, int tag);
    // Home, sound and more apps, in the order they fold out under the gear (k = 1, 2, 3).
    std::array<engine::MenuItemImage*, 3> foldingButtons() const;
    void pressGear();
    void pressHome();
    void pressSound();
    void pressNext();
    void unfoldColumn();
    void foldColumn();
    // Everything off now, back on one second later; a second call restarts the second.
    void lockForOneSecond();

    int buttonCount_ = 3;
    int openFlag_ = 0;
    engine::MenuItemImagePtr gear_;
    engine::MenuItemImagePtr home_;
    engine::MenuItemImagePtr sound_;
    engine::MenuItemImagePtr moreApps_;
    engine::MenuItemImagePtr next_;
    engine::MenuPtr menu_;
};
