#pragma once
// The drawn families of pictures, each in its own file.

#include <string_view>

#include "tools/manifest/ManifestEntries.h"
#include "tools/manifest/ManifestPicture.h"
#include "tools/pack/Canvas.h"

namespace assets {

void drawScene(Canvas& canvas, std::string_view place, Colour colour);
// `variant` (look=N, from 1) picks one of several looks of the same thing.
void drawShape(Canvas& canvas, std::string_view shape, Colour colour, int variant);
// The shapes of the household levels (washing, cleaning, shopping, the doctor's); false for other names.
bool drawHouseholdShape(Canvas& canvas, std::string_view shape, Colour colour, int variant);
// A sign in `colour` centred on `centre`, `size` across: play, next, check, cross.
void drawSign(Canvas& canvas, std::string_view sign, Point centre, float size, Colour colour);
// `who` picks the character's skin, hair and clothes; `colour` is the row's.
void drawFigure(Canvas& canvas, std::string_view part, int who, Colour colour, int variant);
// The hands of the nail levels, the bath and doctor figures and the eye close-up; false for other names.
bool drawFigureFamily(Canvas& canvas, std::string_view part, int who, Colour colour, int variant);

}  // namespace assets
