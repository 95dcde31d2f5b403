#pragma once
// Durations throughout the game: seconds, as the engine's actions and timers take them.

using Seconds = double;
