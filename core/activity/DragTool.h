#pragma once
// The drag-a-copy tool: a panel of thumbnails from which the player drags a copy.
// Picking hides the thumbnail and puts a copy under the finger; a drop snaps the
// copy back; a finished tool lets go of its copy. One tool is held at a time.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/AudioEngine.h"

// How one tool behaves in the hand.
struct ToolLook {
    // The tap hand shows at the thumbnail's position plus this.
    engine::Vec2 tapHandOffset{0, 0};
    int copyZ = 100;
    // Empty: the copy shows the thumbnail's own image.
    std::string copyImage;
    // A button, not a drag tool: the pick taps it and nothing is held.
    bool button = false;
    // The copy sits at the finger plus this (layer space), at the pick and on every move.
    engine::Vec2 dragOffset{0, 0};
    // Set: the copy is made exactly under the finger and takes dragOffset (and heldX,
    // heldY) only from the first move on.
    bool placedFromFirstMove = false;
    // Set: the copy keeps this x or y (layer space) whatever the finger does, so it
    // follows the other axis only.
    std::optional<float> heldX;
    std::optional<float> heldY;
    // Set: the copy starts here (layer space) instead of under the finger.
    std::optional<engine::Vec2> pickAt;
    // Set: the copy's anchor point; else its centre.
    std::optional<engine::Vec2> copyAnchor;

    // Where the copy goes for a finger at point (layer space).
    engine::Vec2 copyPointFor(engine::Vec2 point) const {
        engine::Vec2 at = point + dragOffset;
        if (heldX) at.x = *heldX;
        if (heldY) at.y = *heldY;
        return at;
    }
};

class DragTool {
public:
    using Availability = std::function<bool(int index, const engine::Sprite& thumbnail)>;

    // Returns the tool's index in panel order; -1 (and a log line) for a null thumbnail.
    int add(engine::SpritePtr thumbnail, ToolLook look = {});
    int count() const { return static_cast<int>(tools_.size()); }
    // Null for an index that names no tool.
    engine::Sprite* thumbnail(int index) const;
    const ToolLook& look(int index) const;

    // The first tool in panel order (or, lastFirst, in reverse) whose box holds the world
    // point and that the scene calls available; -1 while a tool is held or when none is.
    // A thumbnail whose box is empty (scale 0 hides it) is never picked, not even at its anchor.
    int availableAt(engine::Vec2 worldPoint, const Availability& available, bool lastFirst = false) const;

    // Hides the thumbnail and adds the copy to parent at point (parent's space), tagged
    // with the index. The index is one availableAt has just returned.
    engine::Sprite& pick(int index, engine::Node& parent, engine::Vec2 point);
    // Places the copy exactly under the world point, in its own parent's space.
    void moveHeldTo(engine::Vec2 worldPoint);

    bool isHeld() const { return held_ != nullptr; }
    engine::Sprite* held() const { return held_.get(); }
    int heldIndex() const { return isHeld() ? heldIndex_ : -1; }

    // The tool's work is done: the flag clears and the copy is handed over, still on
    // screen, for the scene to finish off (or drop with release()).
    engine::SpritePtr letGo();
    // As letGo, and the copy goes at once. Returns the tool's index, or -1.
    int release();
    // The drop: the thumbnail is shown again with tag 0 and the copy goes. Returns the index, or -1.
    int returnToPanel();

    // The sound the held tool loops, stopped when it is dropped.
    void setLoopingSound(engine::SoundId id) { loopingSound_ = id; }
    engine::SoundId loopingSound() const { return loopingSound_; }
    void stopLoopingSound();

private:
    struct Tool {
        engine::SpritePtr thumbnail;
        ToolLook look;
    };
    std::vector<Tool> tools_;
    engine::SpritePtr held_;
    int heldIndex_ = -1;
    engine::SoundId loopingSound_ = 0;
};
