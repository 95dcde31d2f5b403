#pragma once
// The drawn families of pictures, each in its own file.

#include <string_view>

#include "tools/manifest/ManifestEntries.h"
#include "tools/manifest/ManifestPicture.h"
#include "tools/pack/Canvas.h"

namespace assets {

void drawScene(Canvas& canvas, std::string_view place, Colour colour);
void drawShape(Canvas& canvas, std::string_view shape, Colour colour);
// A sign in `colour` centred on `centre`, `size` across: play, next, check, cross.
void drawSign(Canvas& canvas, std::string_view sign, Point centre, float size, Colour colour);
// `who` picks the character's skin, hair and clothes; `colour` is the row's.
void drawFigure(Canvas& canvas, std::string_view part, int who, Colour colour);

}  // namespace assets
