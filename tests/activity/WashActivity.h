#pragma once
// A test-only activity written the way the real scenes are: a dirty plate, a tool
// panel with a sponge (scrubbed on, with a looping sound) and a towel (wiped on,
// finished through a busy lock and the drop path, as several real scenes do).
// It comes in both input styles so the shared skeleton is tested once, here.

#include <array>

#include "core/activity/ActivityLayer.h"

class WashActivity : public ActivityLayer {
public:
    static engine::ScenePtr createScene(InputStyle style) { return sceneWith<WashActivity>(style); }
    // With a setup of the test's own (per-handler busy checks and the like).
    static engine::ScenePtr createScene(ActivitySetup setup) { return sceneWith<WashActivity>(setup); }

    explicit WashActivity(InputStyle style);
    explicit WashActivity(ActivitySetup setup);
    bool init() override;
    const char* kindName() const override { return "WashActivity"; }

    enum Tool { kSponge = 0, kTowel = 1 };
    static constexpr int kStrokesPerTool = 4;
    // Where the arrow hint of either tool points from, above the plate.
    static constexpr engine::Vec2 kArrowOverPlate{384, 880};
    static constexpr engine::Vec2 kPlatePosition{384, 700};
    static constexpr engine::Vec2 kPanelPosition{384, 150};
    static constexpr engine::Vec2 kTapHandOffset{10, 20};
    static constexpr int kCopyZ = 50;

    engine::Sprite* background() const { return background_.get(); }
    engine::Sprite* plate() const { return plate_.get(); }
    engine::Sprite* dirt() const { return dirt_.get(); }
    engine::Sprite* toolPanel() const { return panel_.get(); }
    int strokes(int tool) const { return strokes_[static_cast<std::size_t>(tool)]; }
    bool isClean() const;
    // What the rinse popup calls back into: the plate is rinsed once more.
    void plateRinsed() { ++rinses_; }
    int rinses() const { return rinses_; }

protected:
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;

private:
    void buildPanel();
    void scrub(int index);
    void finishSponge();
    void finishTowel();
    void finishLevelWhenClean();

    engine::SpritePtr background_;
    engine::SpritePtr plate_;
    engine::SpritePtr dirt_;
    engine::SpritePtr panel_;
    std::array<int, 2> strokes_{0, 0};
    int rinses_ = 0;
};
