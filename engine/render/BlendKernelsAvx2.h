#pragma once
// The bilinear interior loop of BlendKernels in 256-bit vectors, for x86 processors
// that have them (chosen at run time). Same contract and bit-identical results as
// the portable loop: every sample's four texels must lie inside the image, and
// the image must hold fewer than 2^31 bytes.

#include <cstdint>

#include "engine/render/BlendKernels.h"
#include "engine/render/Image.h"

namespace engine::blend::avx2 {

bool available();

// Draws the longest multiple of four pixels it can and returns how many it drew.
int bilinearInteriorRun(std::uint8_t* destination, int count, const Image& source, SampleWalk walk,
                         Modulation modulation);

}  // namespace engine::blend::avx2
