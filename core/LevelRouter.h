#pragma once
// The level router: turns a level number into that level's first scene.

// Shows the top banner, hides the rectangle ad and replaces the running scene with
// the first scene of level (0: the level list). A level whose flag is not set goes
// to the level list; a number outside 0 to 10 leaves the scene in place. When
// WhichLevel has run past the last level it wraps to level 1 first.
void RedirectView(int level);

constexpr int kLastLevel = 10;
// The level the game is on for a WhichLevel value: past the last level it goes round to 1.
int routedLevel(int whichLevel);
