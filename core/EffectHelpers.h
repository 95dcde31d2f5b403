#pragma once
// Button pulses, the tap bounce, and the slide and pop of tool panels and popups.
// Each starts engine actions on the node and returns at once; the panel sounds
// play when the delay ends, as the motion starts.

#include "core/Seconds.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
}

// Forever: scale to 1.1 in 0.5 s and back to 1.0 in 0.5 s.
void ScaleInOutEffect(engine::Node* node);
// Once: scale to 1.1 in 0.2 s, then to 1.0 in 0.2 s.
void ScaleInOutEffectOnce(engine::Node* node);
// The same two steps, the whole pair eased back-out: a springy bounce.
void TapEffect(engine::Node* node);

// Wait delay, cut the previous entry sound, play "panel_come.mp3", move to target in
// 0.5 s with back-out easing.
void ToolEntry(engine::Node* node, engine::Vec2 target, Seconds delay);
// As ToolEntry with "pop_up_close.mp3" and back-in easing; a null node is ignored.
void ToolExit(engine::Node* node, engine::Vec2 target, Seconds delay);
// Wait delay, play "panel_come.mp3", scale to 1 in 0.5 s (the caller starts it at 0).
// The position is not used.
void PopupOpen(engine::Node* node, engine::Vec2 position, Seconds delay);
// Wait delay, play "pop_up_close.mp3", scale to 0 in 0.5 s, then remove the node with
// clean-up. The position is not used.
void PopupClose(engine::Node* node, engine::Vec2 position, Seconds delay);
