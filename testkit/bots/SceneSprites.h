#pragma once
// How a bot finds its way in a scene: sprites by their pictures, whether a tool
// waits for a finger, and the way out through the settings panel's next button.

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "testkit/bots/BotContext.h"

namespace testkit {

// Every sprite of the running scene that shows image, hidden or not, left to right.
std::vector<engine::Sprite*> spritesShowing(const Harness& game, const std::string& image);
// The first of them; fails the bot when there is none.
engine::Sprite& spriteShowing(BotContext& bot, const std::string& image);

// Every button of the running scene whose normal image starts with imagePrefix.
std::vector<engine::Button*> buttonsShowing(const Harness& game, const std::string& imagePrefix);

// A thumbnail a finger can pick now: shown at full size and opacity, not marked in use.
bool isOffered(const engine::Sprite& thumbnail, int usedTag = 10);
// The centre of a sprite's box in world units, whatever its anchor.
engine::Vec2 worldCentreOf(const engine::Node& node);
// Fails the bot when node's box is too small for a finger: a missing picture leaves a
// point that only a bot could hit.
void expectReachable(BotContext& bot, const engine::Node& node, const std::string& what);

// Moves the finger around world (6 either side, one move per tick) until done holds;
// fails after maxMoves.
void rubUntil(BotContext& bot, engine::Vec2 world, const std::function<bool()>& done, int maxMoves);

// Waits for the pulsing next button, taps it and waits for the loading screen.
void leaveThroughNextButton(BotContext& bot);

}  // namespace testkit
