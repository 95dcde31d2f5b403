#pragma once
// Starting the game at a chosen level, as the level list would, skipping the menus.

namespace shell {

// Call after the start-up handler ran; the level's first scene runs from the next tick.
void startAtLevel(int level);

}  // namespace shell
