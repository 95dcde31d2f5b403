#pragma once
// A test-only popup written the way the real ones are: it opens over the wash
// activity on a board (its busy node) with a glass to tap. Each tap locks input on
// the board a moment; the third calls back into the parent and hands back.
// Its setup comes from the test, so one popup shows every choice the form offers.

#include "core/activity/ActivityPopup.h"

class RinsePopup : public ActivityPopup {
public:
    explicit RinsePopup(ActivitySetup setup) : ActivityPopup(setup) {}
    bool init() override;
    const char* kindName() const override { return "RinsePopup"; }

    static constexpr int kTapsToRinse = 3;
    static constexpr float kTapLockSeconds = 0.3f;
    static constexpr engine::Vec2 kGlassPosition{384, 700};

    engine::Sprite* board() const { return board_.get(); }
    engine::Sprite* glass() const { return glass_.get(); }
    int taps() const { return taps_; }

protected:
    bool touchBegan(engine::Vec2 point) override;

private:
    engine::SpritePtr board_;
    engine::SpritePtr glass_;
    int taps_ = 0;
};
