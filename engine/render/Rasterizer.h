#pragma once
// Draws images, solid quads and stencil masks into a Framebuffer.
//
// Every quad is given as a size and an affine transform from its own pixel space
// (for images: image pixels, row 0 on top) to framebuffer pixels (origin top
// left, y down; PixelSpace converts from the y-up world). A pixel is covered when
// its centre lies inside the transformed quad. Images are premultiplied and are
// blended source-over; axis-aligned, unscaled quads at whole-pixel offsets are
// copied row by row, everything else is sampled bilinearly (clamped at the edges).
// Scaled or mirrored quads that are not turned sample each source row across once
// and reuse it for the framebuffer rows it serves: the same pixels, less work.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/BlendKernels.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

namespace engine {

enum class StencilTest {
    None,
    DrawWhereSet,    // only where the stencil is not 0 (a clipping mask)
    DrawWhereClear,  // only where the stencil is 0 (an inverted mask)
};

class Rasterizer {
public:
    explicit Rasterizer(Framebuffer& target) : target_(target) {}

    // Limits every later draw and stencil write; nullopt draws on the whole framebuffer.
    void setScissor(std::optional<PixelRect> scissor) { scissor_ = scissor; }
    const std::optional<PixelRect>& scissor() const { return scissor_; }
    void setStencilTest(StencilTest test) { stencilTest_ = test; }
    StencilTest stencilTest() const { return stencilTest_; }

    // Confines everything later, clears included, to rows [first, end): one band of
    // a frame that several rasterizers draw at once, each on its own rows.
    void setBand(int first, int end) { band_ = PixelRect{0, first, target_.width(), end - first}; }
    // The same for any rectangle: a part of the frame redrawn on its own.
    void setLimit(PixelRect limit) { band_ = limit; }
    const std::optional<PixelRect>& limit() const { return band_; }
    // Keeps log lines in lines instead of logging them (a band's rasterizer runs off
    // the main thread); the owner logs them afterwards with logOnce(name, text).
    struct LogLine {
        std::string name;
        std::string text;
    };
    void keepLogLines(std::vector<LogLine>* lines) { logLines_ = lines; }

    // The whole frame (band or limit), ignoring scissor and stencil; colour has straight alpha.
    void clear(Color4B colour);
    void clearStencil(std::uint8_t value = 0);

    // Tint multiplies the colour channels and opacity every channel, before blending.
    void drawImage(const Image& image, const AffineTransform& imageToFramebuffer,
                   Color3B tint = Color3B::white(), std::uint8_t opacity = 255);
    // A size.width x size.height quad of one colour (straight alpha), as colour layers draw.
    void fillQuad(Size size, const AffineTransform& quadToFramebuffer, Color4B colour);

    // Sets the stencil to value wherever the mask's alpha, as a fraction of 255,
    // is above alphaThreshold. A threshold of 1 or more tests no alpha and marks the
    // whole quad. Honours the scissor, not the stencil test.
    void writeStencil(const Image& mask, const AffineTransform& maskToFramebuffer, float alphaThreshold,
                      std::uint8_t value = 1);
    void writeStencilQuad(Size size, const AffineTransform& quadToFramebuffer, std::uint8_t value = 1);

    // Sends unturned scaled quads down the general sampled path as well, so tests
    // can hold the two against each other.
    static void useGeneralSamplingOnly(bool generalOnly);

    // Render-to-texture in one call: draws source onto target's pixels in place.
    static void drawImageOntoImage(Image& target, const Image& source, const AffineTransform& sourceToTarget,
                                   Color3B tint = Color3B::white(), std::uint8_t opacity = 255);

private:
    PixelRect clipRect() const;
    void report(const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));
    bool drawImageSpans(const Image& image, const AffineTransform& transform, Color3B tint, std::uint8_t opacity);
    bool drawImageScaled(const Image& image, const AffineTransform& transform, Color3B tint, std::uint8_t opacity);
    const std::uint8_t* resampledRow(const Image& image, int sourceRow, int keepRow, int count);

    Framebuffer& target_;
    std::optional<PixelRect> scissor_;
    StencilTest stencilTest_ = StencilTest::None;
    std::optional<PixelRect> band_;
    std::vector<LogLine>* logLines_ = nullptr;

    // Scratch for drawImageScaled, kept so a frame of quads allocates once: the
    // column taps of the quad in hand and two source rows resampled to its width.
    std::vector<blend::ColumnTap> taps_;
    std::vector<std::uint8_t> resampled_[2];
    int resampledRow_[2] = {-1, -1};
};

}  // namespace engine
