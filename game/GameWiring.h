#pragma once
// The composition root: hands core the level table, the menu scenes it leads to and
// the settings panel every activity carries. Every shell and every test that boots
// the game calls it once before the application starts; a second call changes nothing.

void wireGame();
