#pragma once
// Level 5 begins: the three dirty clothes go into the laundry basket; then basket
// and character leave and the washing-machine icon leads to the machine.

#include "activities/home/BathCharacter.h"
#include "activities/home/BathViewPart1Layout.h"
#include "activities/home/LaundryBasket.h"
#include "core/activity/ActivityLayer.h"

class BathViewPart1 : public ActivityLayer {
public:
    static engine::ScenePtr createScene() { return sceneWith<BathViewPart1>(); }

    BathViewPart1();
    bool init() override;
    const char* kindName() const override { return "BathViewPart1"; }

    // Read-back for tests and bots.
    engine::Sprite* tool(int index) const { return tools().thumbnail(index); }
    engine::Sprite* background() const { return background_; }
    engine::Sprite* tab() const { return tab_; }
    const LaundryBasket& basket() const { return basket_; }
    const BathCharacter& character() const { return character_; }
    int selectedTool() const { return selectedTool_; }

protected:
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;

private:
    void createPanel();
    void deliver(int index);
    void handOnOrLeave();
    void basketOut();
    void machineIn();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* tab_ = nullptr;
    LaundryBasket basket_;
    BathCharacter character_;
    int selectedTool_ = -1;
};
