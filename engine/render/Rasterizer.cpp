/*
 * Draws images, solid quads and stencil masks into a Framebuffer using premultiplied colour.
 * drawImage tries the cheapest method first: drawImageSpans blends rows one to one for whole-pixel
 * placements, drawImageScaled resamples unturned images through two cached rows, and bilinear
 * sampling along QuadScanner spans handles the rest. clipRect limits these to the target, band and
 * scissor, and forEachPassingRun splits each span by the stencil test, so stencil writes must
 * precede the draws that test them. Sampling positions are 16.16 fixed-point and counted from the
 * unclipped run start, which makes a clipped draw match the unclipped one.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/render/BlendKernels.h"
#include "engine/render/QuadScanner.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// The row loops read width * 4 bytes from a source row without further checks. The cast widens the
// product before it can overflow an int.
bool isWholeImage(const Image& image) {
    return !image.empty() && image.pixels.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

constexpr int kPrefetchRowsAhead = 4;

// Shared by all Rasterizers, so it is atomic; a relaxed load is enough because it guards no other
// data.
std::atomic<bool> generalSamplingOnly{false};

// Steps by 64 bytes, or 16 pixels, so a cache line of that size is requested once; the argument 1
// asks for it ready for writing. This is only a hint and changes no pixels.
void prefetchRow(const std::uint8_t* row, int begin, int end) {
    const std::uint8_t* last = row + static_cast<std::size_t>(end) * 4;
    for (const std::uint8_t* line = row + static_cast<std::size_t>(begin) * 4; line < last; line += 64) {
        __builtin_prefetch(line, 1);
    }
}

bool nearly(float value, float target) { return std::abs(value - target) < 1e-4f; }

// Whole-pixel offset of an unscaled, unrotated transform, or nullopt.
struct Placement {
    // x and y are where the image's origin lands. When flipped, the rows run upwards from y, which
    // is then one past the lowest row covered.
    int x;
    int y;
    bool flippedVertically;
};

// Accepts d of 1 or -1 with no turn. An offset of 12.0004 counts as 12, but 12.4 leaves the image
// to the sampling paths.
std::optional<Placement> wholePixelPlacement(const AffineTransform& transform) {
    if (!nearly(transform.a, 1) || !nearly(transform.b, 0) || !nearly(transform.c, 0)) return std::nullopt;
    if (!nearly(std::abs(transform.d), 1)) return std::nullopt;
    float roundedX = std::round(transform.tx);
    float roundedY = std::round(transform.ty);
    if (std::abs(transform.tx - roundedX) > 1e-3f || std::abs(transform.ty - roundedY) > 1e-3f) return std::nullopt;
    if (std::abs(roundedX) > 1e9f || std::abs(roundedY) > 1e9f) return std::nullopt;
    return Placement{static_cast<int>(roundedX), static_cast<int>(roundedY), transform.d < 0};
}

// 16.16 fixed-point: 1.5 becomes 98304. Clamping first matters because converting an out-of-range
// double to an integer is undefined.
std::int32_t toFixed(double value) {
    double scaled = std::round(value * 65536.0);
    return static_cast<std::int32_t>(std::clamp(scaled, -2147483648.0, 2147483647.0));
}

// The fixed-point quad-space position of pixel x's centre on a span's row, walked
// from the unclipped start of the run (wrapping as the row loops wrap), so that
// clipping the run anywhere leaves every pixel's position unchanged.
struct FixedPosition {
    std::int32_t u;
    std::int32_t v;
};

// Unsigned arithmetic wraps where signed overflow would be undefined, and it also handles runs
// that begin left of the framebuffer: from -3 to 0 is 3 steps, so a step of 0.5 (32768) moves u by
// 98304, or 1.5 texels.
FixedPosition walkedTo(const QuadScanner& scanner, const QuadScanner::Span& span, int x) {
    std::uint32_t steps = static_cast<std::uint32_t>(x) - static_cast<std::uint32_t>(span.unclippedBegin);
    std::uint32_t u = static_cast<std::uint32_t>(toFixed(span.unclippedU - 0.5)) +
                      steps * static_cast<std::uint32_t>(toFixed(scanner.stepU()));
    std::uint32_t v = static_cast<std::uint32_t>(toFixed(span.unclippedV - 0.5)) +
                      steps * static_cast<std::uint32_t>(toFixed(scanner.stepV()));
    return {static_cast<std::int32_t>(u), static_cast<std::int32_t>(v)};
}

// Calls draw(begin, end) for each stretch of [begin, end) on the row that passes the stencil test.
template <typename DrawRun>
void forEachPassingRun(Framebuffer& target, StencilTest test, int row, int begin, int end, DrawRun&& draw) {
    if (test == StencilTest::None) {
        draw(begin, end);
        return;
    }
    const std::uint8_t* stencil = target.stencilRow(row);
    bool wantSet = test == StencilTest::DrawWhereSet;
    int x = begin;
    // Each pass skips failing pixels, then gathers passing ones, so x always advances. Stencil 0 0
    // 1 1 0 under DrawWhereSet gives one call, draw(2, 4).
    while (x < end) {
        while (x < end && (stencil[x] != 0) != wantSet) ++x;
        int runStart = x;
        while (x < end && (stencil[x] != 0) == wantSet) ++x;
        if (x > runStart) draw(runStart, x);
    }
}

}  // namespace

// The result never leaves the target's bounds, and the row loops rely on that when they index
// pixels without checks of their own.
PixelRect Rasterizer::clipRect() const {
    PixelRect bounds = band_ ? target_.bounds().intersection(*band_) : target_.bounds();
    return scissor_ ? bounds.intersection(*scissor_) : bounds;
}

// With logLines_ set the message is stored in that list; otherwise it is logged here. The text
// passes through %s so that a percent sign in it is not taken for a format.
void Rasterizer::report(const char* name, const char* format, ...) {
    char text[256];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (logLines_) {
        logLines_->push_back({name, text});
    } else {
        logOnce(name, "%s", text);
    }
}

void Rasterizer::clear(Color4B colour) {
    if (!band_) {
        target_.clear(colour);
        return;
    }
    std::uint8_t premultiplied[4];
    blend::premultiply(colour, premultiplied);
    // Only the band limits a clear; the scissor does not.
    PixelRect rows = target_.bounds().intersection(*band_);
    // The first row is looked up before any loop test, so an empty band has to leave here.
    if (rows.empty()) return;
    // The first row pixel by pixel, the others as copies of it.
    std::uint8_t* first = target_.colourRow(rows.y) + static_cast<std::size_t>(rows.x) * 4;
    for (int x = 0; x < rows.width; ++x) std::memcpy(first + x * 4, premultiplied, 4);
    for (int row = rows.y + 1; row < rows.bottom(); ++row) {
        std::memcpy(target_.colourRow(row) + static_cast<std::size_t>(rows.x) * 4, first,
                    static_cast<std::size_t>(rows.width) * 4);
    }
}

void Rasterizer::clearStencil(std::uint8_t value) {
    if (!band_) {
        target_.clearStencil(value);
        return;
    }
    PixelRect rows = target_.bounds().intersection(*band_);
    for (int row = rows.y; row < rows.bottom(); ++row) {
        std::memset(target_.stencilRow(row) + rows.x, value, static_cast<std::size_t>(rows.width));
    }
}

void Rasterizer::drawImage(const Image& image, const AffineTransform& imageToFramebuffer, Color3B tint,
                           std::uint8_t opacity) {
    if (opacity == 0 || image.empty()) return;
    if (!isWholeImage(image)) {
        report("rasterizer-short-image", "Rasterizer: skipped a %d x %d image whose pixel buffer is too short",
                image.width, image.height);
        return;
    }
    // Tried before the size limit because it blends pixels without sampling, so an image too large
    // to sample can still be drawn unscaled.
    if (drawImageSpans(image, imageToFramebuffer, tint, opacity)) return;
    if (image.width > blend::kMaxSampledSide || image.height > blend::kMaxSampledSide) {
        report("rasterizer-huge-image", "Rasterizer: cannot scale or rotate a %d x %d image (largest side %d)",
                image.width, image.height, blend::kMaxSampledSide);
        return;
    }
    if (drawImageScaled(image, imageToFramebuffer, tint, opacity)) return;

    QuadScanner scanner(Size(static_cast<float>(image.width), static_cast<float>(image.height)), imageToFramebuffer,
                        clipRect());
    if (!scanner.valid()) return;
    blend::Modulation modulation = blend::Modulation::from(tint, opacity);
    QuadScanner::Span span;
    for (int row = scanner.firstRow(); row < scanner.endRow(); ++row) {
        if (!scanner.spanAt(row, span)) continue;
        // The span a few rows down is close to this one: fetch it while this one is drawn.
        if (row + kPrefetchRowsAhead < scanner.endRow()) {
            prefetchRow(target_.colourRow(row + kPrefetchRowsAhead), span.begin, span.end);
        }
        std::uint8_t* destinationRow = target_.colourRow(row);
        forEachPassingRun(target_, stencilTest_, row, span.begin, span.end, [&](int begin, int end) {
            // Samples sit on texel centres, half a texel in from the quad-space position.
            FixedPosition start = walkedTo(scanner, span, begin);
            // Each stencil run computes its own start from the unclipped beginning, so gaps in the
            // stencil do not shift the samples after them.
            blend::SampleWalk walk{start.u, start.v, toFixed(scanner.stepU()), toFixed(scanner.stepV())};
            blend::bilinearRow(destinationRow + static_cast<std::size_t>(begin) * 4, end - begin, image, walk,
                               modulation);
        });
    }
}

// The fast path: rows of the image land on rows of the framebuffer one to one.
bool Rasterizer::drawImageSpans(const Image& image, const AffineTransform& transform, Color3B tint,
                                std::uint8_t opacity) {
    // Returns false only when the transform does not fit; a fully clipped image counts as done.
    std::optional<Placement> placement = wholePixelPlacement(transform);
    if (!placement) return false;
    // Flipped, y is the bottom edge: y 50 and height 20 cover rows 30 to 49.
    int top = placement->flippedVertically ? placement->y - image.height : placement->y;
    PixelRect covered = PixelRect{placement->x, top, image.width, image.height}.intersection(clipRect());
    if (covered.empty()) return true;

    blend::Modulation modulation = blend::Modulation::from(tint, opacity);
    bool plain = modulation.isIdentity();
    for (int row = covered.y; row < covered.bottom(); ++row) {
        // A sprite row is too short for the hardware to guess the next one in time.
        if (row + kPrefetchRowsAhead < covered.bottom()) {
            prefetchRow(target_.colourRow(row + kPrefetchRowsAhead), covered.x, covered.right());
        }
        // With y 50 and height 20 flipped, row 30 reads source row 19 and row 49 reads source row
        // 0.
        int sourceRow = placement->flippedVertically ? placement->y - 1 - row : row - top;
        const std::uint8_t* sourcePixels = image.pixel(covered.x - placement->x, sourceRow);
        std::uint8_t* destinationRow = target_.colourRow(row);
        forEachPassingRun(target_, stencilTest_, row, covered.x, covered.right(), [&](int begin, int end) {
            const std::uint8_t* source = sourcePixels + static_cast<std::size_t>(begin - covered.x) * 4;
            std::uint8_t* destination = destinationRow + static_cast<std::size_t>(begin) * 4;
            if (plain) {
                blend::sourceOverRow(destination, source, end - begin);
            } else {
                blend::sourceOverRowModulated(destination, source, end - begin, modulation);
            }
        });
    }
    return true;
}

// Unturned quads keep v constant along a framebuffer row and give every row the
// same columns: each source row is resampled across once (into one of two slots)
// and the framebuffer rows between two source rows only weigh them.
bool Rasterizer::drawImageScaled(const Image& image, const AffineTransform& transform, Color3B tint,
                                 std::uint8_t opacity) {
    // The test is exact because the slightest turn makes v vary along a row. Images one pixel wide
    // go to the general path.
    if (transform.b != 0 || transform.c != 0 || image.width < 2) return false;
    if (generalSamplingOnly.load(std::memory_order_relaxed)) return false;
    QuadScanner scanner(Size(static_cast<float>(image.width), static_cast<float>(image.height)), transform,
                        clipRect());
    if (!scanner.valid()) return true;
    blend::Modulation modulation = blend::Modulation::from(tint, opacity);
    const std::int32_t stepU = toFixed(scanner.stepU());
    const std::int32_t lastRow = image.height - 1;
    const std::int32_t maxV = lastRow << 16;
    // The slots may hold rows from an earlier image or scale; -1 matches no source row, so both
    // are resampled afresh.
    resampledRow_[0] = resampledRow_[1] = -1;
    QuadScanner::Span span;
    bool haveSpan = false;
    for (int row = scanner.firstRow(); row < scanner.endRow(); ++row) {
        if (!haveSpan) {
            // Every row of an unturned quad has the same run: the first one found serves all.
            if (!scanner.spanAt(row, span)) continue;
            haveSpan = true;
            taps_.resize(static_cast<std::size_t>(span.end - span.begin));
            blend::columnTaps(image.width, walkedTo(scanner, span, span.begin).u, stepU, span.end - span.begin,
                              taps_.data());
        } else if (!scanner.unturnedRowV(row, span.v)) {
            continue;
        }
        if (row + kPrefetchRowsAhead < scanner.endRow()) {
            prefetchRow(target_.colourRow(row + kPrefetchRowsAhead), span.begin, span.end);
        }
        // Subtracting half a texel measures from row centres, and the clamp repeats the edge rows.
        // A v of 2.75 becomes 2.25, or 147456: upper row 2 and a weight of 64 out of 256 for row
        // 3.
        std::int32_t v = std::clamp(toFixed(span.v - 0.5), 0, maxV);
        int upperRow = v >> 16;
        std::uint32_t bottomWeight = (static_cast<std::uint32_t>(v) >> 8) & 255u;
        // At the last row the clamp leaves a fraction of 0, so no row below it is needed.
        int lowerRow = upperRow < lastRow ? upperRow + 1 : upperRow;
        int count = span.end - span.begin;
        // Each call names the other row as the one to keep: a cached lower row survives the first
        // call, and upper stays valid through the second.
        const std::uint8_t* upper = resampledRow(image, upperRow, lowerRow, count);
        const std::uint8_t* lower = bottomWeight == 0 ? upper : resampledRow(image, lowerRow, upperRow, count);
        std::uint8_t* destinationRow = target_.colourRow(row);
        forEachPassingRun(target_, stencilTest_, row, span.begin, span.end, [&](int begin, int end) {
            std::size_t skipped = static_cast<std::size_t>(begin - span.begin) * 4;
            blend::blendResampledRows(destinationRow + static_cast<std::size_t>(begin) * 4, upper + skipped,
                                      lower + skipped, bottomWeight, end - begin, modulation);
        });
    }
    return true;
}

// Source row sourceRow resampled through taps_, from a slot, resampling it into
// the slot that does not hold keepRow when neither has it.
const std::uint8_t* Rasterizer::resampledRow(const Image& image, int sourceRow, int keepRow, int count) {
    // Slots are matched by row number alone, so they hold good only for one image and one set of
    // taps, within a single drawImageScaled call.
    for (int slot = 0; slot < 2; ++slot) {
        if (resampledRow_[slot] == sourceRow) return resampled_[slot].data();
    }
    int slot = resampledRow_[0] == keepRow ? 1 : 0;
    resampled_[slot].resize(static_cast<std::size_t>(count) * 4);
    blend::resampleRow(resampled_[slot].data(), image.pixel(0, sourceRow), taps_.data(), count);
    resampledRow_[slot] = sourceRow;
    return resampled_[slot].data();
}

// Turns off drawImageScaled only; whole-pixel placements still go through drawImageSpans.
void Rasterizer::useGeneralSamplingOnly(bool generalOnly) { generalSamplingOnly = generalOnly; }

void Rasterizer::fillQuad(Size size, const AffineTransform& quadToFramebuffer, Color4B colour) {
    if (colour.a == 0) return;
    std::uint8_t premultiplied[4];
    blend::premultiply(colour, premultiplied);
    QuadScanner scanner(size, quadToFramebuffer, clipRect());
    if (!scanner.valid()) return;
    QuadScanner::Span span;
    for (int row = scanner.firstRow(); row < scanner.endRow(); ++row) {
        if (!scanner.spanAt(row, span)) continue;
        std::uint8_t* destinationRow = target_.colourRow(row);
        forEachPassingRun(target_, stencilTest_, row, span.begin, span.end, [&](int begin, int end) {
            blend::fillRow(destinationRow + static_cast<std::size_t>(begin) * 4, end - begin, premultiplied);
        });
    }
}

void Rasterizer::writeStencil(const Image& mask, const AffineTransform& maskToFramebuffer, float alphaThreshold,
                              std::uint8_t value) {
    // No alpha can exceed a limit of 255, so without this case a threshold of 1 would mark
    // nothing; here it means the whole quad, and the mask's pixels are not read.
    if (alphaThreshold >= 1.0f) {
        writeStencilQuad(Size(static_cast<float>(mask.width), static_cast<float>(mask.height)), maskToFramebuffer,
                         value);
        return;
    }
    if (mask.empty()) return;
    if (!isWholeImage(mask) || mask.width > blend::kMaxSampledSide || mask.height > blend::kMaxSampledSide) {
        report("rasterizer-bad-mask", "Rasterizer: skipped a %d x %d stencil mask it cannot sample", mask.width,
                mask.height);
        return;
    }
    // The comparison below is strict: 0.5 gives 127.5, so alpha 128 passes and 127 does not, and
    // at threshold 0 fully transparent samples still fail.
    float limit = alphaThreshold * 255.0f;
    QuadScanner scanner(Size(static_cast<float>(mask.width), static_cast<float>(mask.height)), maskToFramebuffer,
                        clipRect());
    if (!scanner.valid()) return;
    QuadScanner::Span span;
    for (int row = scanner.firstRow(); row < scanner.endRow(); ++row) {
        if (!scanner.spanAt(row, span)) continue;
        std::uint8_t* stencilRow = target_.stencilRow(row);
        FixedPosition start = walkedTo(scanner, span, span.begin);
        std::int32_t u = start.u;
        std::int32_t v = start.v;
        std::int32_t stepU = toFixed(scanner.stepU());
        std::int32_t stepV = toFixed(scanner.stepV());
        for (int x = span.begin; x < span.end; ++x, u += stepU, v += stepV) {
            std::uint8_t sample[4];
            blend::bilinearSample(mask, u, v, sample);
            // Samples that fail keep the old stencil value, so successive masks written with one
            // value add up.
            if (static_cast<float>(sample[3]) > limit) stencilRow[x] = value;
        }
    }
}

// The stencil test is not consulted, so these writes land regardless of what is stored already.
void Rasterizer::writeStencilQuad(Size size, const AffineTransform& quadToFramebuffer, std::uint8_t value) {
    QuadScanner scanner(size, quadToFramebuffer, clipRect());
    if (!scanner.valid()) return;
    QuadScanner::Span span;
    for (int row = scanner.firstRow(); row < scanner.endRow(); ++row) {
        if (!scanner.spanAt(row, span)) continue;
        std::memset(target_.stencilRow(row) + span.begin, value, static_cast<std::size_t>(span.end - span.begin));
    }
}

void Rasterizer::drawImageOntoImage(Image& target, const Image& source, const AffineTransform& sourceToTarget,
                                    Color3B tint, std::uint8_t opacity) {
    // Drawing an image onto itself would read pixels it is overwriting.
    if (!isWholeImage(target) || &target == &source) return;
    // The pixels are moved, not copied, so target must not be used until takeImage returns them;
    // the checks above come first so that a refused call leaves it untouched.
    Framebuffer surface(std::move(target));
    Rasterizer(surface).drawImage(source, sourceToTarget, tint, opacity);
    target = surface.takeImage();
}

}  // namespace engine
