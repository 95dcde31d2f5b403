#pragma once
// Plain coloured images for the test-only activity, made in memory so that its
// screenshots show them without touching the game's asset manifest.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace washtest {

struct ArtPiece {
    const char* name;
    engine::Size size;
    engine::Color3B colour;
};

// Puts every piece the wash activity asks for into the texture cache.
void addTestArt();
// The colour a piece's inside is filled with (its border is darker).
engine::Color3B colourOf(const std::string& name);

}  // namespace washtest
