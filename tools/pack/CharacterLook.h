#pragma once
// The five characters' own colours, shared by every picture of them.

#include "tools/manifest/ManifestEntries.h"

namespace assets {

struct CharacterLook {
    Colour skin;
    Colour hair;
    Colour outfit;
    Colour eyes;
};

// `who` counts from 1; numbers past the list wrap round.
const CharacterLook& characterLook(int who);

}  // namespace assets
