#pragma once
// The picture an image row asks for: "draw=KIND[:SUBJECT][,OPTION...]" after the
// label. A row without one is drawn as the labelled box, as before.
//
//   emoji:HEX      a colour emoji by code point (1F457), fitted to the image
//   button:WHAT    a round pad in the row's colour with an emoji or a drawn sign
//   card:HEX       a rounded card in the row's colour with a large emoji
//   panel[:HEX]    a soft rounded panel, optionally with an emoji in its middle
//   scene:PLACE    a background: a gradient with a few shapes of the place
//   shape:NAME     a drawn object with no fitting emoji (towel, tweezers, ...)
//   figure:PART    a part of a character; who=N picks the character's colours
//   text           the label itself, drawn large: only where the game shows text
// Options are words or key=value: tint (in the row's colour), white (light greys
// the game tints), pair (two side by side), squeeze (narrower), flip (mirrored),
// size=PERCENT of the image, at=top|bottom, turn=DEGREES anticlockwise, ghost (a
// see-through silhouette in the row's colour), who=N (the character), look=N (a variant).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/manifest/ManifestEntries.h"

namespace assets {

// Nullopt with `error` set when the text is no picture description.
std::optional<Picture> parsePicture(std::string_view text, std::string& error);
std::string_view pictureKindName(PictureKind kind);
// The named subjects a kind knows (signs, places, shapes, parts); emoji,
// card and panel subjects are code points, buttons take either.
const std::vector<std::string_view>& pictureSubjects(PictureKind kind);

}  // namespace assets
