#pragma once
// The eye-drop close-up over the doctor's room: four taps on the dropper clear the
// redness a drop at a time; two seconds after the cure the popup hands back to the
// doctor (the hand-back the doctor gave when it opened it), which closes it.

#include <array>

#include "core/activity/ActivityPopup.h"
#include "engine/nodes/Sprite.h"

class EyeDropPopup : public ActivityPopup {
public:
    EyeDropPopup();
    bool init() override;
    const char* kindName() const override { return "EyeDropPopup"; }

    // Builds the dropper at its entry point.
    void createPanel();

    engine::Sprite* backdrop() const { return backdrop_; }
    engine::Sprite* dropper() const { return dropper_; }
    engine::Sprite* eyePicture(int index) const { return eyePictures_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* redness() const { return eyePictures_[2]; }

protected:
    bool touchBegan(engine::Vec2 point) override;
    void touchMoved(engine::Vec2 point) override;
    void touchEnded(engine::Vec2 point) override;

private:
    void squeeze();
    void cure();

    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* dropper_ = nullptr;
    std::array<engine::Sprite*, 4> eyePictures_{};
};
