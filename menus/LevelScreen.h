#pragma once
// The level list: ten thumbnails in two columns on a vertically scrolling
// container. An unlocked level starts after an interstitial; a locked one opens
// the locked-level popup and starts once the host grants the reward.

#include <array>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "menus/LevelSelectionFrame.h"

class LevelScreen : public LevelSelectionFrame {
public:
    static engine::ScenePtr createScene();
    static constexpr int kLevelCount = 10;
    // The popup's tag among this layer's children.
    static constexpr int kPopupTag = 1212;
    // The container's y range: 0 shows the first rows, kLowestScroll the last.
    static constexpr float kLowestScroll = 1136;
    // A touch that ends farther than this from where it began was a scroll.
    static constexpr float kTapSlack = 40;

    bool init() override;
    const char* kindName() const override { return "LevelScreen"; }

    // Every frame while a popup has been opened: starts the level once the reward arrived.
    void WatchAdCallBack();
    // Scheduled every 5 s; kept as the hook for drifting clouds, which the list has none of.
    void CloudCreate() {}

protected:
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void buildThumbnails();
    void playIntroScroll();
    void chooseLevel(int level);
    void openLockedLevelPopup(int level);
    void startLevelSoon();

    engine::Node* container_ = nullptr;
    std::array<engine::Sprite*, kLevelCount> thumbnails_{};
    std::array<engine::Sprite*, kLevelCount> lockBadges_{};
    int selectedIndex_ = 0;
    engine::Vec2 touchStart_;
};
