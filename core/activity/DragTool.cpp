/*
 * Keeps a list of thumbnails and at most one held copy, which stands in for its thumbnail while
 * dragged. availableAt finds an index, pick hides that thumbnail and makes the copy, and
 * moveHeldTo follows the finger. returnToPanel shows the thumbnail again, while release only
 * removes the copy and leaves the thumbnail hidden.
 */
#include "core/activity/DragTool.h"

#include "core/SpriteHelpers.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

int DragTool::add(engine::SpritePtr thumbnail, ToolLook look) {
    if (!thumbnail) {
        engine::log("DragTool: a tool without a thumbnail was left out of the panel");
        return -1;
    }
    tools_.push_back({std::move(thumbnail), std::move(look)});
    return count() - 1;
}

engine::Sprite* DragTool::thumbnail(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return tools_[static_cast<std::size_t>(index)].thumbnail.get();
}

const ToolLook& DragTool::look(int index) const {
    static const ToolLook kNone;
    if (index < 0 || index >= count()) return kNone;
    return tools_[static_cast<std::size_t>(index)].look;
}

// Returns the first match in search order, or -1. With three tools, lastFirst tries 2, 1, 0.
int DragTool::availableAt(engine::Vec2 worldPoint, const Availability& available, bool lastFirst) const {
    // A second finger must not pick a second tool.
    if (isHeld()) return -1;
    for (int step = 0; step < count(); ++step) {
        const int index = lastFirst ? count() - 1 - step : step;
        const engine::Sprite& thumb = *tools_[static_cast<std::size_t>(index)].thumbnail;
        const engine::Node* parent = thumb.getParent();
        if (!parent) continue;
        // Scenes hide other phases' tools at scale 0: that box is a single point, and an
        // edge-inclusive test would still pick it there.
        const engine::Rect box = thumb.getBoundingBox();
        if (thumb.getScaleX() == 0 || thumb.getScaleY() == 0 || box.isEmpty()) continue;
        // The bounding box is in the parent's space, so the world point is converted for each
        // thumbnail's own parent.
        if (!box.containsPoint(parent->convertToNodeSpace(worldPoint))) continue;
        if (available && !available(index, thumb)) continue;
        return index;
    }
    return -1;
}

// The index must be valid, since the thumbnail is dereferenced unchecked. Unlike moveHeldTo, point
// is in parent's space.
engine::Sprite& DragTool::pick(int index, engine::Node& parent, engine::Vec2 point) {
    engine::Sprite& thumb = *thumbnail(index);
    const ToolLook& toolLook = look(index);
    thumb.setVisible(false);
    held_ = toolLook.copyImage.empty() ? createSprite(&parent, thumb.getTexture(), point, toolLook.copyZ)
                                       : createSprite(&parent, toolLook.copyImage, point, toolLook.copyZ);
    if (toolLook.copyAnchor) held_->setAnchorPoint(*toolLook.copyAnchor);
    held_->setTag(index);
    heldIndex_ = index;
    return *held_;
}

void DragTool::moveHeldTo(engine::Vec2 worldPoint) {
    if (!held_) return;
    const engine::Node* parent = held_->getParent();
    held_->setPosition(parent ? parent->convertToNodeSpace(worldPoint) : worldPoint);
}

// Hands the copy to the caller still attached to its parent; only the tool's own hold on it ends.
engine::SpritePtr DragTool::letGo() {
    engine::SpritePtr copy = std::move(held_);
    held_.reset();
    heldIndex_ = -1;
    return copy;
}

int DragTool::release() {
    const int index = heldIndex();
    if (engine::SpritePtr copy = letGo()) copy->removeFromParent();
    return index;
}

int DragTool::returnToPanel() {
    // Read first, because release() resets the held index to -1.
    const int index = heldIndex();
    if (index < 0) return -1;
    if (engine::Sprite* thumb = thumbnail(index)) {
        thumb->setTag(0);
        thumb->setVisible(true);
    }
    release();
    return index;
}

void DragTool::stopLoopingSound() {
    engine::audio().stopEffect(loopingSound_);
    // Forgets the id, so a later call does not stop the same effect again.
    loopingSound_ = 0;
}
