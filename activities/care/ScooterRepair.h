#pragma once
// Level 10: the scooter workshop. Eight tools in a fixed order on two panel pages:
// four rubbed over their marks, the air pump and the bulb that open their popups,
// and two strips (seat colour, sticker) closed with Done; the sticker's Done ends
// the level.

#include <array>
#include <vector>

#include "activities/care/ScooterRepairLayout.h"
#include "core/activity/ActivityLayer.h"
#include "core/activity/ThumbStrips.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

class ScooterRepair : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    ScooterRepair();
    bool init() override;
    const char* kindName() const override { return "ScooterRepair"; }

    // Dims the finished tool and lights the next one (tool 4 turns to the second page);
    // tool 7 ends the level.
    void ToolsEntry(int tool);
    // Arrows over the unfinished targets of a rub tool.
    void ShowHint(int tool);
    // A strip button, on touch ended.
    void TouchEvent_SubThumb(engine::Node* sender, engine::Button::TouchEventType type);

    // Read-back for the popups, tests and bots.
    engine::Sprite* background() const { return background_; }
    engine::Node* panelLayer() const { return panelLayer_; }
    engine::Sprite* thumbnail(int tool) const { return tools().thumbnail(tool); }
    engine::Sprite* choicePanel() const { return choicePanel_; }
    engine::Sprite* doneButton() const { return done_; }
    engine::Sprite* light() const { return light_; }
    engine::Sprite* airPumpPicture() const { return airPumpPicture_; }
    engine::Sprite* seatColour() const { return seatColour_; }
    engine::Sprite* sticker() const { return sticker_; }
    const std::vector<engine::Sprite*>& targets(int tool) const { return targets_.at(static_cast<std::size_t>(tool)); }
    int cleanedCount(int tool) const { return cleaned_.at(static_cast<std::size_t>(tool)); }
    engine::ParticleSystem* rubParticles(int tool) const;
    const ThumbStrips& strips() const { return strips_; }
    int selectedTool() const { return selectedTool_; }
    bool isLevelFinished() const { return levelFinished_; }
    engine::Node* popup() const;

protected:
    bool touchBegan(engine::Vec2 point) override;
    void touchEnded(engine::Vec2 point) override;
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolTapped(int index) override;
    void onToolMoved(int index, engine::Sprite& copy) override;
    void onToolReturned(int index) override;

private:
    void addScooter();
    void addTargets();
    void addPanel();
    void addChoicePanel();
    engine::ParticleSystemPtr addRubParticles(float scale);

    bool pressDone(engine::Vec2 point);
    void openStrip(int tool);
    void openPopup(int tool);
    bool hits(int tool, const engine::Sprite& copy, const engine::Sprite& target) const;
    engine::Vec2 effectPoint(int tool, const engine::Sprite& copy) const;
    void rubTarget(int tool, engine::Sprite& copy, engine::Sprite& target);
    void finishTool(int tool);
    void lightNext(int tool);
    void endLevel();

    engine::Sprite* background_ = nullptr;
    engine::Node* panelLayer_ = nullptr;
    engine::Sprite* seatColour_ = nullptr;
    engine::Sprite* sticker_ = nullptr;
    engine::Sprite* light_ = nullptr;
    engine::Sprite* airPumpPicture_ = nullptr;
    engine::Sprite* choicePanel_ = nullptr;
    engine::Sprite* done_ = nullptr;
    std::array<std::vector<engine::Sprite*>, 4> targets_{};
    std::array<int, 4> cleaned_{};
    engine::ParticleSystem* towelParticles_ = nullptr;
    engine::ParticleSystem* polishParticles_ = nullptr;
    engine::ParticleSystem* sprayParticles_ = nullptr;
    ThumbStrips strips_;
    int selectedTool_ = -1;
    bool levelFinished_ = false;
};
