#pragma once
// How a label's text is drawn: which font, how big, in what colours.

#include <string>

#include "engine/math/Color.h"

namespace engine {

struct TextStyle {
    // A TrueType file found like any asset ("arial.ttf"), or a system font name
    // ("Arial") that FontRasterizer maps to a default TrueType font.
    std::string fontName;
    float pixelSize = 12;
    Color3B fill = Color3B::white();
    Color3B outlineColour = Color3B::black();
    // In pixels, drawn outside the glyphs; 0 draws no outline.
    float outlineWidth = 0;
};

}  // namespace engine
