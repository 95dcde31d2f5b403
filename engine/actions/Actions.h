#pragma once
// The actions game code builds, as plain factory functions:
//   node->runAction(actions::sequence({actions::delay(1), actions::callFunc(f), actions::removeSelf()}));

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/math/Geometry.h"

namespace engine::actions {

// Motion
ActionPtr moveTo(double duration, Vec2 position);
ActionPtr moveBy(double duration, Vec2 delta);
ActionPtr jumpTo(double duration, Vec2 position, float height, int jumps);
ActionPtr jumpBy(double duration, Vec2 delta, float height, int jumps);
ActionPtr place(Vec2 position);

// Scale, rotation (degrees, clockwise)
ActionPtr scaleTo(double duration, float scale);
ActionPtr scaleTo(double duration, float scaleX, float scaleY);
ActionPtr scaleBy(double duration, float factor);
ActionPtr rotateTo(double duration, float degrees);
ActionPtr rotateBy(double duration, float degrees);

// Opacity (truncated to 8 bits on every step, exact at the end)
ActionPtr fadeIn(double duration);
ActionPtr fadeOut(double duration);
ActionPtr fadeTo(double duration, std::uint8_t opacity);

// Instant steps
ActionPtr callFunc(std::function<void()> callback);
ActionPtr show();
ActionPtr hide();
ActionPtr flipX(bool flipped);
ActionPtr flipY(bool flipped);
// Removes the node with clean-up; later steps of its sequence never run.
ActionPtr removeSelf();

// Time and structure
ActionPtr delay(double duration);
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);
// A count near 2^32 behaves as endless without overflow.
ActionPtr repeat(ActionPtr action, std::uint32_t times);
ActionPtr repeatForever(ActionPtr action);

// Sprite image frames, each shown for delayPerFrame; the last frame stays.
ActionPtr animateFrames(std::vector<std::string> fileNames, double delayPerFrame);

// Easing wrappers
ActionPtr easeElasticIn(ActionPtr action, double period = 0.3);
ActionPtr easeElasticOut(ActionPtr action, double period = 0.3);
ActionPtr easeBackIn(ActionPtr action);
ActionPtr easeBackOut(ActionPtr action);

// The easing curves themselves: exactly 0 at 0 and 1 at 1.
double elasticIn(double t, double period);
double elasticOut(double t, double period);
double backIn(double t);
double backOut(double t);

}  // namespace engine::actions
