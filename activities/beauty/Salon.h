#pragma once
// Level 2, second half: the hair salon. Four stacked hair sprites are cross-faded
// one step per move by the dryer, one of nine colour sprays, the scissors and two
// styling products; the last product ends the level and opens the settings panel.

#include <array>

#include "activities/beauty/SalonLayout.h"
#include "activities/beauty/SpaCharacter.h"
#include "core/activity/ActivityLayer.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

class Salon : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    Salon();
    bool init() override;
    const char* kindName() const override { return "Salon"; }

    // Shows the group of tools of the current phase.
    void setPanel();
    // The hand-over after the dryer (0) or a spray (2).
    void ToolsEntry(int n);

    // Read-back for tests and bots.
    const SpaCharacter& character() const { return character_; }
    int phase() const { return phase_; }
    engine::Sprite* thumbnail(int tool) const { return tools().thumbnail(tool); }
    engine::Sprite* hair(salon_layout::Hair which) const { return hair_.at(static_cast<std::size_t>(which)); }
    engine::Sprite* background() const { return background_; }
    engine::Sprite* lowerPanel() const { return lowerPanel_; }
    engine::Layer* panelLayer() const { return panelLayer_; }

protected:
    void onToolTapped(int index) override;
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;
    void onHandOverPhase(int phase) override;

private:
    void addBackgroundAndPanels();
    void addThumbnails();
    void addHair();

    // Picking a colour other than the overlay's starts that colour afresh.
    void checkColour(const engine::Sprite& spray);
    void finishTool(int tool, const salon_layout::CrossFade& fade);
    // After the scissors and the first product: the next product a little later.
    void offerNextProduct(int next, engine::Vec2 handOffset);
    void endLevel();

    int phase_ = 0;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* upperPanel_ = nullptr;
    engine::Layer* panelLayer_ = nullptr;
    engine::Sprite* lowerPanel_ = nullptr;
    SpaCharacter character_;
    std::array<engine::Sprite*, salon_layout::HairCount> hair_{};
};
