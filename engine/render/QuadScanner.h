#pragma once
// Walks the framebuffer rows a transformed quad covers. For each row it gives the
// run of pixels whose centres fall inside the quad, clipped to a rectangle, and
// where the first of those centres lies in the quad's own space.

#include "engine/math/Geometry.h"
#include "engine/render/PixelRect.h"

namespace engine {

class QuadScanner {
public:
    struct Span {
        int begin = 0;  // first pixel of the run
        int end = 0;    // one past the last
        double u = 0;   // quad-space position of pixel begin's centre
        double v = 0;
        // Where the run starts before the clip's left edge cuts it: walks that
        // step from here give every pixel the same position whatever the clip.
        int unclippedBegin = 0;
        double unclippedU = 0;
        double unclippedV = 0;
    };

    QuadScanner(Size quadSize, const AffineTransform& quadToFramebuffer, PixelRect clip);

    // False for an empty quad, a transform that flattens it, or one with no finite value.
    bool valid() const { return valid_; }
    int firstRow() const { return firstRow_; }
    int endRow() const { return endRow_; }
    // False when the row crosses no pixel centre inside the quad.
    bool spanAt(int row, Span& span) const;

    // For quads that are not turned (v does not change along a row, and every
    // row has the same run): the v that spanAt gives for the row, without
    // recomputing the run; false where spanAt would find no pixel centre.
    bool unturnedRowV(int row, double& v) const;

    // Quad-space movement per pixel to the right.
    double stepU() const { return inverseA_; }
    double stepV() const { return inverseB_; }

private:
    bool valid_ = false;
    double width_ = 0;
    double height_ = 0;
    PixelRect clip_;
    int firstRow_ = 0;
    int endRow_ = 0;
    // Framebuffer to quad space: u = a x + c y + tx, v = b x + d y + ty.
    double inverseA_ = 0, inverseB_ = 0, inverseC_ = 0, inverseD_ = 0, inverseTx_ = 0, inverseTy_ = 0;
};

}  // namespace engine
