#pragma once
// Level 3, second scene: one hand on a board. The child may choose one of three
// nail looks, pushes back the four nail-base patches with the manicure tool (one
// patch per pick), then taps the nails: the nail painting popup opens on top.

#include <array>

#include "activities/beauty/NailSpaPopUp1Layout.h"
#include "core/activity/ActivityLayer.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

class NailSpaPopUp2;

class NailSpaPopUp1 : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    NailSpaPopUp1();
    bool init() override;
    const char* kindName() const override { return "NailSpaPopUp1"; }

    // Only the manicure tool shows arrows: one per patch still to push.
    void ShowHint(int n);

    // Read-back for tests and bots.
    engine::Sprite* background() const { return background_; }
    engine::Sprite* nails() const { return nails_; }
    engine::Sprite* patch(int index) const { return patches_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* thumbnail(int tool) const { return tools().thumbnail(tool); }
    engine::Layer* panelLayer() const { return panelLayer_; }
    // The look the nail painting popup will show (1..3).
    int chosenLook() const;
    // Null until the nails have been tapped and the popup has opened.
    NailSpaPopUp2* paintingPopup() const;

protected:
    bool touchBegan(engine::Vec2 point) override;
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;
    void onToolReturned(int index) override;

private:
    void addHandAndPatches();
    void addPanel();

    void push(int patchIndex, engine::Sprite& copy);
    void afterPush(int patchIndex);
    bool allPatchesPushed() const;
    void openPaintingPopup();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* nails_ = nullptr;
    std::array<engine::Sprite*, manicure_layout::kPatchCount> patches_{};
    engine::Layer* panelLayer_ = nullptr;
};
