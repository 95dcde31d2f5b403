#pragma once
// The end of level 6: the torn pillow up close with a needle. Four taps on the needle
// sew four stitches; then the popup shrinks away, the room's pillow shows mended and
// the level ends. It swallows every touch while it exists, so the room sees none.

#include "core/activity/ActivityPopup.h"
#include "engine/nodes/Sprite.h"

class RoomCleaningViewPopUp : public ActivityPopup {
public:
    RoomCleaningViewPopUp();
    bool init() override;
    const char* kindName() const override { return "RoomCleaningViewPopUp"; }

    // Read-back for tests and bots.
    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* seam() const { return seam_; }
    // Null once the needle has removed itself after the last stitch.
    engine::Sprite* needle() const { return needle_ && needle_->getParent() ? needle_.get() : nullptr; }
    int stitches() const { return stitches_; }

protected:
    bool touchBegan(engine::Vec2 point) override;
    void touchMoved(engine::Vec2) override {}
    void touchEnded(engine::Vec2 point) override;

private:
    void sew();
    void end();
    void finish();

    engine::Sprite* panel_ = nullptr;
    engine::Sprite* seam_ = nullptr;
    // Owned: the needle removes itself after the last stitch while taps may still come.
    engine::SpritePtr needle_;
    int stitches_ = 0;
};
