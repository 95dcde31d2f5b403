#pragma once
// Labels built, placed and added in one call: centred on (x, y), text aligned left
// and top, at z-order 1 of parent.

#include <string>

#include "engine/math/Color.h"
#include "engine/widgets/Label.h"

namespace engine {
class Node;
}

// fontName is a system font ("Arial").
engine::LabelPtr createLabelSystem(engine::Node* parent, const std::string& text, const std::string& fontName,
                                   float x, float y, float fontSize, engine::Color3B color, int tag);
// fontName is a TrueType font file ("arial.ttf").
engine::LabelPtr createLabel(engine::Node* parent, const std::string& text, const std::string& fontName, float x,
                             float y, float fontSize, engine::Color3B color, int tag);
