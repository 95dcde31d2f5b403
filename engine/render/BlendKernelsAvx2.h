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

// resampleRow and blendResampledRows over the longest multiple of four (eight)
// pixels they can; they return how many they did.
int resampleRow(std::uint8_t* out, const std::uint8_t* sourceRow, const ColumnTap* taps, int count);
int blendResampledRows(std::uint8_t* destination, const std::uint8_t* top, const std::uint8_t* bottom,
                       std::uint32_t bottomWeight, int count, Modulation modulation);

// sourceOverRow (modulated or not) over the longest multiple of eight pixels it
// can; returns how many it did.
int sourceOverRow(std::uint8_t* destination, const std::uint8_t* source, int count, Modulation modulation);

}  // namespace engine::blend::avx2
