#pragma once
// Level 3, first scene: two hands on a desk. A spray kills six germs, a towel
// wipes the spray off, a hair remover takes the hair off the backs of the hands
// and the clippers cut the two long nails; a progress bar shows each step. The
// fifth slot opens the manicure scene.

#include <array>

#include "activities/beauty/NailSpaLayout.h"
#include "activities/beauty/SpaCharacter.h"
#include "core/activity/ActivityLayer.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/ProgressBar.h"

class NailSpa : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    NailSpa();
    bool init() override;
    const char* kindName() const override { return "NailSpa"; }

    // Arrows toward what the tool in slot n still has to do.
    void ShowHint(int n);

    // Read-back for tests and bots.
    engine::Sprite* background() const { return background_; }
    engine::Sprite* desk() const { return desk_; }
    engine::Sprite* thumbnail(int tool) const { return tools().thumbnail(tool); }
    engine::Sprite* germ(int index) const { return germs_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* wetness(nail_spa_layout::Hand hand) const { return wetness_.at(hand); }
    engine::Sprite* hair(nail_spa_layout::Hand hand) const { return hair_.at(hand); }
    engine::Sprite* nail(nail_spa_layout::Hand hand) const { return nails_.at(hand); }
    engine::Sprite* progressFrame() const { return progressFrame_; }
    engine::ProgressBar* progressBar() const { return progressBar_; }
    const SpaCharacter& character() const { return character_; }

protected:
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;
    void onHandOverStep(const HandOverRow& row, HandOverStep step) override;

private:
    using Pair = std::array<engine::Sprite*, nail_spa_layout::HandCount>;

    void addBackgroundAndDesk();
    void addHands();
    void addGerms();
    void addToolPanel();
    void addProgressBar();

    void spray(engine::Sprite& copy);
    void killGerm(int index);
    // Towel and hair remover: each sprite of the pair the copy meets loses a step.
    void wipe(const Pair& pair, const nail_spa_layout::Wipe& how, engine::Sprite& copy, int tool);
    void clip(engine::Sprite& copy);
    void afterCut(nail_spa_layout::Hand hand);

    // From the tool just done to the next, as its hand-over row says.
    void handOver(int done);
    engine::Node* handOverRunner(int done) const;
    void addToBar(float percent);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* desk_ = nullptr;
    engine::Layer* panelLayer_ = nullptr;
    Pair hair_{};
    Pair wetness_{};
    Pair nails_{};
    std::array<engine::Sprite*, nail_spa_layout::kGermCount> germs_{};
    engine::Sprite* progressFrame_ = nullptr;
    engine::ProgressBar* progressBar_ = nullptr;
    SpaCharacter character_;
};
