#pragma once
// Scaling and recolouring of the pictures that come from the emoji font.

#include "tools/pack/RgbaImage.h"

namespace assets {

// A smooth resize (a cubic filter widened when shrinking, so nothing aliases),
// in premultiplied alpha so transparent edges keep no dark fringe.
RgbaImage resized(const RgbaImage& source, int width, int height);

// Where a picture of `sourceWidth` x `sourceHeight` lands when fitted inside
// the box at `scale` of its size, keeping its shape, centred.
struct Placement {
    int left = 0, top = 0, width = 1, height = 1;
};
Placement fitInside(int sourceWidth, int sourceHeight, float boxLeft, float boxTop, float boxWidth, float boxHeight);

// Draws `source` scaled into the placement over what the target holds.
void drawScaled(RgbaImage& target, const RgbaImage& source, Placement placement);

// The picture's light and shade in `colour`: one picture serves several colours.
RgbaImage tinted(const RgbaImage& source, Colour colour);
// Light greys, for pictures the game tints itself at run time.
RgbaImage whitened(const RgbaImage& source);
RgbaImage mirrored(const RgbaImage& source);
// The picture's outline filled with `colour` at the colour's own alpha: a see-through front.
RgbaImage ghosted(const RgbaImage& source, Colour colour);
// Turned `degrees` anticlockwise about its centre, cropped to what shows.
RgbaImage turned(const RgbaImage& source, float degrees);
// Cut to its visible pixels, so every picture fills the box it is fitted into alike.
RgbaImage croppedToContent(const RgbaImage& image);

}  // namespace assets
