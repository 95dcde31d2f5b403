#pragma once
// Fits the fixed 768 x 1300 layout to a screen: the design size grows in one
// direction only until its aspect ratio is the screen's.

#include "engine/math/Geometry.h"

inline constexpr float kDesignWidth = 768.0f;
inline constexpr float kDesignHeight = 1300.0f;

struct DesignFit {
    engine::Size finalDesign;  // W x H
    float widthAdjust = 0;     // (W - 768) / 2, never negative
    float heightAdjust = 0;    // (H - 1300) / 2, never negative
};

// A frame with a side that is not a positive finite number has no aspect ratio: it gets the plain design size.
DesignFit fitDesignToScreen(engine::Size framePixels);
