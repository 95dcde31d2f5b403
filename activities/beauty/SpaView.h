#pragma once
// Level 2, first half: a facial in four phases. Green mask, shower, towel; blue mask,
// shower, towel; lemon slices on the eyes for a 5 s clock, the steamer and the
// tweezers; the pimple presser. The last pimple fades over into the hair salon.

#include <array>

#include "activities/beauty/SpaCharacter.h"
#include "activities/beauty/SpaViewLayout.h"
#include "core/activity/ActivityLayer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

class SpaView : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    SpaView();
    bool init() override;
    const char* kindName() const override { return "SpaView"; }

    // Shows the tools of the current phase; phase 4 ends the scene.
    void setPanel();
    // The hand-over after tool n is finished: lock, then the next tool on the plate's clock.
    void ToolsEntry(int n);
    // The arrow toward the target of tool n.
    void ShowHint(int n);

    // Read-back for tests and bots.
    const SpaCharacter& character() const { return character_; }
    int phase() const { return phase_; }
    int steamCount() const { return steamCount_; }
    engine::Sprite* thumbnail(spa_layout::Tool tool) const { return tools().thumbnail(tool); }
    engine::Sprite* background() const { return background_; }
    engine::Sprite* plate() const { return plate_; }
    engine::Sprite* greenMask() const { return greenMask_; }
    engine::Sprite* blueMask() const { return blueMask_; }
    engine::Sprite* showerDrops() const { return drops_; }
    engine::Sprite* noseDirt() const { return noseDirt_; }
    engine::Sprite* steamTarget() const { return character_.parts[SpaCharacter::Body]; }
    engine::Sprite* closedEyes() const { return character_.closedEyes; }
    engine::Sprite* leftSlice() const { return leftSlice_; }
    engine::Sprite* rightSlice() const { return rightSlice_; }
    engine::Sprite* clockPopup() const { return clockPopup_; }
    engine::Sprite* hair(int index) const { return hairs_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* pimple(int index) const { return pimples_.at(static_cast<std::size_t>(index)); }
    engine::Sprite* probe() const { return probe_; }
    // Where the tweezers' copy plucks, in the layer's space.
    static engine::Vec2 tweezerTip(const engine::Sprite& copy);

protected:
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;
    void onToolReturned(int index) override;
    void onHandOverStep(const HandOverRow& row, HandOverStep step) override;
    void onHandOverPhase(int phase) override;

private:
    void addBackgroundAndPanels();
    void addThumbnails();
    void addFaceMarks();
    void addClock();

    // One move of each tool over its target.
    void brushMask(int tool, engine::Sprite& mask, engine::Vec2 hitPoint);
    void rinse(engine::Sprite& copy);
    void wipe(engine::Sprite& copy);
    void placeLemon(engine::Sprite& copy, engine::Sprite& slice);
    void steam(engine::Sprite& copy);
    void pluck(engine::Sprite& copy);
    void press();

    // A face step is done: burst and praise, the copy goes, a 2 s lock, and 1 s later the hand-over.
    void finishFaceStep(int tool, engine::Vec2 burstAt);
    void startLemonClock();
    void lemonClockDone();
    void endSpa();
    void showTapHand(int tool, float above, float delay = 0);
    engine::Sprite* tool(int index) const { return tools().thumbnail(index); }
    // The mask the shower rinses: the green one in phase 0, the blue one after.
    engine::Sprite& rinseTarget() const { return phase_ == 0 ? *greenMask_ : *blueMask_; }

    int phase_ = 0;
    int steamCount_ = 0;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* probe_ = nullptr;
    engine::Sprite* upperPanel_ = nullptr;
    engine::Sprite* lowerPanel_ = nullptr;
    engine::Sprite* plate_ = nullptr;
    SpaCharacter character_;
    engine::Sprite* eyeDirt_ = nullptr;
    engine::Sprite* noseDirt_ = nullptr;
    engine::Sprite* blueMask_ = nullptr;
    engine::Sprite* greenMask_ = nullptr;
    engine::Sprite* drops_ = nullptr;
    std::array<engine::Sprite*, 6> hairs_{};
    engine::Sprite* leftSlice_ = nullptr;
    engine::Sprite* rightSlice_ = nullptr;
    std::array<engine::Sprite*, 4> pimples_{};
    engine::Sprite* clockPopup_ = nullptr;
    engine::Sprite* clockHand_ = nullptr;
};
