#pragma once
// The skeleton every activity scene stands on: the settings panel and hint layers it
// owns, its touch and inert key listeners, both input locks, the drag-a-copy tool,
// the tool-complete feedback and the hand-over at the end of a level. A scene
// derives from it, lays itself out in init() and writes only its own play in the
// hooks below. See core/activity/README.md.

#include <memory>
#include <utility>
#include <vector>

#include "core/HintAnimation.h"
#include "core/Seconds.h"
#include "core/activity/ActivityPanel.h"
#include "core/activity/ActivitySetup.h"
#include "core/activity/DragTool.h"
#include "core/activity/ListenerSwitch.h"
#include "core/activity/PhasePanel.h"
#include "core/activity/Placement.h"
#include "core/activity/SceneWrapper.h"
#include "core/activity/ToolMarks.h"
#include "engine/input/Listeners.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"

class ActivityLayer : public engine::Layer {
public:
    explicit ActivityLayer(ActivitySetup setup = {});

    // Builds the shared parts; a scene's init calls it first, then lays itself out.
    bool init() override;
    const char* kindName() const override { return "ActivityLayer"; }
    const ActivitySetup& setup() const { return setup_; }

    // --- what every activity owns ---
    ActivityPanel* settingPanel() const { return settingPanel_.get(); }
    // The nearest activity above this one in the scene graph: a popup's parent scene.
    ActivityLayer* parentActivity() const;
    template <typename Parent>
    Parent* parentAs() const {
        return dynamic_cast<Parent*>(parentActivity());
    }
    // The panel a level end opens: this activity's own, else the nearest parent's
    // (popups carry none of their own).
    ActivityPanel* levelPanel() const;
    HintAnimation* mainHint() const { return mainHint_.get(); }
    // The arrow hint layers, index 0 first; null for an index beyond them.
    HintAnimation* arrowHint(int index) const;
    int arrowHintCount() const { return static_cast<int>(arrowHints_.size()); }
    // HideArrowHint on every arrow hint layer (the main layer is left alone).
    virtual void HideAllArrowHint();
    // The arrows and the main layer's hint together.
    void hideAllHints();
    // The main and arrow hint layers become children of holder at their own z-orders:
    // for scenes whose hints slide with a panel layer of their own.
    void moveHintLayersInto(engine::Node& holder);

    // The background at its place, made the busy node; input waits startLock seconds.
    engine::Sprite* addBackground(const Placement& background, Seconds startLock = 0);

    // --- input ---
    // The node whose running actions lock input (the background, a popup's board).
    void setBusyNode(engine::Node* node) { busyNode_ = node; }
    engine::Node* busyNode() const { return busyNode_; }
    bool isInputBusy() const;
    // Stops the busy node's actions and keeps it busy for seconds.
    void Touch_Method(Seconds seconds);

    // Creates the touch and key listeners (once). Style A schedules it after construction.
    void registerTouch();
    // Style A switches; each does nothing while its listener does not exist yet.
    void DisableTouch();
    void EnableTouch();
    void HoldTouchOFF(Seconds seconds);
    void DisableBackKey();
    void EnableBackKey();
    void HoldKeyBackOFF(Seconds seconds);
    engine::TouchListener* touchListener() const { return touchListener_.get(); }
    // Whether a finger is seen now: the listener exists (style A: after registration)
    // and no switch or hold has turned it off.
    bool isTakingTouches() const { return touchListener_ && touchListener_->isEnabled(); }
    engine::KeyboardListener* keyListener() const { return keyListener_.get(); }
    // The last touch, in this layer's own coordinates.
    engine::Vec2 lastTouchPoint() const { return lastTouchPoint_; }

    // --- the drag-a-copy tool ---
    // Adds a thumbnail to the tool panel; returns its index.
    int addTool(engine::SpritePtr thumbnail, ToolLook look = {});
    DragTool& tools() { return tools_; }
    const DragTool& tools() const { return tools_; }
    bool isToolHeld() const { return tools_.isHeld(); }
    engine::Sprite* heldTool() const { return tools_.held(); }
    int heldToolIndex() const { return tools_.heldIndex(); }

    // The pick: the first available thumbnail under the point (layer space) is taken.
    // Refused while a tool is held. True when a tool was picked.
    bool pickToolAt(engine::Vec2 point);
    // Puts the held copy under the last touch point and runs the scene's hit test.
    void dragHeldTool();
    // The drop: a held tool always goes back to its thumbnail, whoever calls this.
    void toolTouchEnd();

    // --- finishing ---
    // The burst at the tool's target, and praise.
    void toolCompleteFeedback(engine::Vec2 target, int burstZ, bool praise = true);
    // The usual finish: the thumbnail is marked used, the burst and
    // praise play at the target, the copy goes and the tap hand moves to the next unused tool.
    // Nothing happens when no tool is held.
    void finishHeldTool(engine::Vec2 target, int burstZ, std::uint8_t usedMark = kUsedOpacity);
    // The tap hand (no rotation, no delay) over a thumbnail, at its tap-hand offset.
    void showTapHandOver(int toolIndex);
    // The tap hand (no rotation) at the thumbnail's position plus offset, after delay.
    void showTapHandOver(int toolIndex, engine::Vec2 offset, Seconds delay = 0);
    // Over the first thumbnail offered in this phase (shown, scale above 0, opacity not
    // usedMark); false when there is none.
    bool showTapHandAtNextTool(std::uint8_t usedMark = kUsedOpacity);

    // --- phases ---
    // Every thumbnail goes to scale 0; the phase's slots come back at scale 1 with their opacity.
    void showPhase(PhaseSlots slots);
    // Runs a hand-over row: the lock now, the steps on the runner (a node no later lock stops).
    void runHandOver(const HandOverRow& row, engine::Node* runner);

    struct LevelEnd {
        int showerZ = 10;
        bool showerRemovesItself = true;
        // Some scenes lock input on the busy node first (1.1 s).
        Seconds lockSeconds = 0;
    };
    // The last task of the level is done: the phase-complete shower and the panel's next button.
    void completeLevel(LevelEnd end);
    // The same for a scene whose last task can be done more than once: only the first
    // call ends the level.
    void completeLevelOnce(LevelEnd end);
    bool isLevelComplete() const { return levelComplete_; }
    // Scenes with further parts replace themselves with the next part instead.
    static void goToNextPart(const engine::ScenePtr& next, double fadeSeconds = 0);

    static constexpr std::uint8_t kAvailableOpacity = tool_marks::kPickable;
    static constexpr std::uint8_t kUsedOpacity = tool_marks::kUsed;

protected:
    // The scene's own play. The skeleton has stored the point (layer space) and applied
    // the busy lock before calling these.
    // Default: pick a tool; the touch is claimed.
    virtual bool touchBegan(engine::Vec2 point);
    // Default: drag the held tool.
    virtual void touchMoved(engine::Vec2 point);
    // Default: toolTouchEnd.
    virtual void touchEnded(engine::Vec2 point);
    // Default: as ended in style A; nothing in style B, where a held tool stays in the hand.
    virtual void touchCancelled(engine::Vec2 point);

    // The scene's part of "available". Default: visible at opacity 255.
    virtual bool isToolAvailable(int index, const engine::Sprite& thumbnail) const;
    // After the pick made the copy: the scene shows its arrow hint and its extras.
    virtual void onToolPicked(int index, engine::Sprite& copy);
    // A tool whose look is a button was tapped; nothing is held.
    virtual void onToolTapped(int index);
    // After each move of the held copy: the scene's hit test.
    virtual void onToolMoved(int index, engine::Sprite& copy);
    // After a drop has put the tool back.
    virtual void onToolReturned(int index);
    // At the start of each hand-over step, before the row's own marks: a scene's extras.
    virtual void onHandOverStep(const HandOverRow& row, HandOverStep step);
    // A hand-over row's next phase: the scene shows it.
    virtual void onHandOverPhase(int phase);

private:
    void addHintLayers();
    void handOverStep(const HandOverRow& row, HandOverStep step);
    void fadeInOffered(const HandOverRow& row);
    void listenForTouches();
    void listenForKeys();
    void storeTouchPoint(const engine::Touch& touch);
    bool handleTouchBegan(engine::Touch& touch);
    void handleTouchMoved(engine::Touch& touch);
    void handleTouchEnded(engine::Touch& touch);
    void handleTouchCancelled(engine::Touch& touch);

    ActivitySetup setup_;
    std::shared_ptr<ActivityPanel> settingPanel_;
    std::shared_ptr<HintAnimation> mainHint_;
    std::vector<std::shared_ptr<HintAnimation>> arrowHints_;
    engine::Node* busyNode_ = nullptr;
    std::shared_ptr<engine::TouchListener> touchListener_;
    std::shared_ptr<engine::KeyboardListener> keyListener_;
    ListenerSwitch touchSwitch_;
    ListenerSwitch keySwitch_;
    engine::Vec2 lastTouchPoint_;
    DragTool tools_;
    bool levelComplete_ = false;
};
