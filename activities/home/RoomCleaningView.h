#pragma once
// Level 6: a bedroom tidied and cleaned in six stages, always in order: rubbish into
// the dustbin, toys into the toy box, then the towel, the mop, the broom and the paw
// cleaner on their dirt. After that a tap on the torn pillow opens the sewing popup,
// which ends the level.

#include <array>
#include <vector>

#include "activities/home/RoomCleaningViewLayout.h"
#include "core/activity/ActivityLayer.h"
#include "core/activity/DragTool.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"

class RoomCleaningView : public ActivityLayer {
public:
    static engine::ScenePtr createScene();

    RoomCleaningView();
    bool init() override;
    const char* kindName() const override { return "RoomCleaningView"; }

    void SetupDustbin();
    void SetupBox();
    // Arrows on one list: room_layout::DirtList 0..3 (marks not yet clean), 4 rubbish, 5 toys (visible items).
    void ShowHint(int list);
    // Every arrow of the bank, and the main hint's hand and arrow.
    void HideAllHint();
    // The hand-over after a stage: 0..3 after each tool, 4 after the rubbish.
    void ToolsEntry(int stage);
    // The toy box leaves and the towel comes in. Returns delay + 0.5.
    Seconds ExitBox(Seconds delay);

    // Read-back for tests, bots and the popup.
    engine::Sprite* background() const { return background_; }
    engine::Sprite* pillow() const { return pillow_; }
    engine::Sprite* dustbin() const { return dustbin_; }
    engine::Sprite* toyBox() const { return toyBox_; }
    engine::Sprite* rubbish(int index) const { return rubbish_.thumbnail(index); }
    engine::Sprite* toy(int index) const { return toys_.thumbnail(index); }
    engine::Sprite* thumbnail(int tool) const { return tools().thumbnail(tool); }
    const std::vector<engine::Sprite*>& marks(room_layout::DirtList list) const { return marks_.at(list); }
    // Items or marks finished, per stage: 0 towel, 1 mop, 2 broom, 3 paw cleaner, 4 rubbish, 5 toys.
    int stageCount(int stage) const { return stageCounts_.at(static_cast<std::size_t>(stage)); }
    engine::ParticleSystem* particlesOf(int tool) const;
    // The copy of a toy or piece of rubbish being carried, or null.
    engine::Sprite* carriedCopy() const;
    bool isPillowArmed() const;
    // A toy, a piece of rubbish or a tool in the hand: no other pick until it goes.
    bool isAnythingHeld() const;
    // The popup has sewn the pillow: it shows mended and the level ends.
    void pillowMended();

protected:
    bool touchBegan(engine::Vec2 point) override;
    void touchMoved(engine::Vec2 point) override;
    void touchEnded(engine::Vec2 point) override;
    void onToolPicked(int index, engine::Sprite& copy) override;
    void onToolMoved(int index, engine::Sprite& copy) override;
    void onToolReturned(int index) override;
    void onHandOverStep(const HandOverRow& row, HandOverStep step) override;

private:
    void addRoom();
    void addThumbnails();
    void addParticles();
    void startRubbishStage();

    // The armed pillow opens the sewing popup; the picks below still run.
    void tapPillow(engine::Vec2 point);
    bool pickItem(room_layout::ItemList list, engine::Vec2 point);
    DragTool& items(room_layout::ItemList list) { return list == room_layout::Rubbish ? rubbish_ : toys_; }
    // The list whose piece is being carried, or -1.
    int carriedList() const;
    void carry(room_layout::ItemList list);
    void deliver(room_layout::ItemList list);
    void putBack(room_layout::ItemList list);
    // A stage is over: its lock, and its hand-over on the layer.
    void endStage(int stage);

    void clean(int tool, engine::Sprite& copy);
    bool touches(int tool, const engine::Sprite& copy, const engine::Sprite& mark) const;
    void markFinished(int tool, engine::Sprite& mark);
    void stageOver(int tool);
    void showAllThumbnails();
    void slideThumbnailIn(int tool);

    engine::Sprite* background_ = nullptr;
    engine::Sprite* pillow_ = nullptr;
    engine::Sprite* dustbin_ = nullptr;
    engine::Sprite* toyBox_ = nullptr;
    std::array<std::vector<engine::Sprite*>, room_layout::DirtListCount> marks_;
    // The rubbish and the toys are carried as the skeleton's tools are dragged.
    DragTool rubbish_;
    DragTool toys_;
    std::array<int, 6> stageCounts_{};
    std::array<engine::ParticleSystemPtr, room_layout::ToolCount> particles_;
};
