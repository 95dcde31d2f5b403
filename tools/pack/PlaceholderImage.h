#pragma once
// Draws the placeholder picture of an image row: a labelled rounded shape, or a
// round soft dot for particle textures.

#include "tools/manifest/ManifestEntries.h"
#include "tools/pack/LabelFont.h"
#include "tools/pack/RgbaImage.h"

namespace assets {

// `font` may be null: the shape is then drawn without its label.
RgbaImage drawPlaceholder(const ImageEntry& entry, const LabelFont* font);

Colour borderColourOf(Colour fill);

}  // namespace assets
