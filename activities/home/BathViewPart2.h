#pragma once
// Level 5, the laundry: door open, clothes in, door shut, detergent poured, drawer
// shut, the wash; then the button released, the door opened and the clean clothes
// back into the basket. The machine's state lives in its parts' opacities.

#include <array>

#include "activities/home/BathViewPart2Layout.h"
#include "activities/home/LaundryBasket.h"
#include "core/activity/ActivityLayer.h"
#include "engine/services/AudioEngine.h"

class BathViewPart2 : public ActivityLayer {
public:
    static engine::ScenePtr createScene() { return sceneWith<BathViewPart2>(); }

    BathViewPart2();
    bool init() override;
    void onExit() override;
    const char* kindName() const override { return "BathViewPart2"; }

    // Read-back for tests and bots.
    engine::Sprite* tool(int index) const { return tools().thumbnail(index); }
    engine::Sprite* part(bath2_layout::MachinePart which) const { return machine_[which]; }
    engine::Sprite* background() const { return background_; }
    engine::Sprite* detergent() const { return detergent_; }
    engine::Sprite* dial() const { return dial_; }
    const LaundryBasket& basket() const { return basket_; }
    bool isWashOver() const;

protected:
    bool touchBegan(engine::Vec2 point) override;
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;
    void onToolReturned(int index) override;

private:
    void addMachine();
    void addDial();
    void createPanel();

    // The machine's rules; the first whose part holds the point and whose state matches runs.
    bool runMachineRule(engine::Vec2 point);
    void openDoor();
    void closeDoor();
    void openDrawer();
    void closeDrawer();
    void startWash();
    void releaseButton();

    void washStart();
    void washEnd();
    void washOver();

    void loadPiece(int index);
    void unloadPiece(int index);
    void pour();
    void handAt(engine::Vec2 point, Seconds delay = 0);

    engine::Sprite* background_ = nullptr;
    std::array<engine::Sprite*, bath2_layout::MachinePartCount> machine_{};
    engine::Sprite* detergent_ = nullptr;
    engine::Sprite* dial_ = nullptr;
    std::array<engine::Sprite*, 3> clockHands_{};
    LaundryBasket basket_;
    engine::SoundId tickSound_ = 0;
    int selectedTool_ = -1;
};
