/*
 * Finds the pixels a quad covers by running its transform backwards. The constructor inverts the
 * matrix and derives the clipped row range from the quad's corners. spanAt then solves for the x
 * values on a row where both u and v stay inside the quad, and unturnedRowV is a shortcut for
 * later rows once spanAt has supplied the run.
 */
#include "engine/render/QuadScanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// First pixel index whose centre (index + 0.5) is at or past position.
int firstCentreAtOrAfter(double position) {
    double index = std::ceil(position - 0.5);
    // Far-off quads must clip, not overflow.
    index = std::clamp(index, -1.0e9, 1.0e9);
    return static_cast<int>(index);
}

// Narrows [low, high) to the x where 0 <= slope * x + offset < limit.
void narrowToBand(double slope, double offset, double limit, double& low, double& high) {
    if (std::abs(slope) < 1e-12) {
        if (offset < 0 || offset >= limit) high = low;  // the row never enters the band
        return;
    }
    // A negative slope swaps the two crossings, hence the min and max: slope -0.5, offset 10 and
    // limit 10 give 20 and 0, so x runs from 0 to 20.
    double atZero = -offset / slope;
    double atLimit = (limit - offset) / slope;
    low = std::max(low, std::min(atZero, atLimit));
    high = std::min(high, std::max(atZero, atLimit));
}

}  // namespace

QuadScanner::QuadScanner(Size quadSize, const AffineTransform& transform, PixelRect clip)
    : width_(quadSize.width), height_(quadSize.height), clip_(clip) {
    double a = transform.a, b = transform.b, c = transform.c, d = transform.d;
    double tx = transform.tx, ty = transform.ty;
    double determinant = a * d - b * c;
    bool finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
                  std::isfinite(tx) && std::isfinite(ty) && std::isfinite(width_) && std::isfinite(height_);
    // Leaving here keeps valid_ false, which makes spanAt and unturnedRowV refuse rows.
    if (!finite || width_ <= 0 || height_ <= 0 || clip.empty() || std::abs(determinant) < 1e-12) return;

    inverseA_ = d / determinant;
    inverseB_ = -b / determinant;
    inverseC_ = -c / determinant;
    inverseD_ = a / determinant;
    inverseTx_ = (c * ty - d * tx) / determinant;
    inverseTy_ = (b * tx - a * ty) / determinant;

    // An affine map puts the extremes at corners, so four y values bound the quad however it is
    // turned.
    double cornerYs[4] = {ty, b * width_ + ty, d * height_ + ty, b * width_ + d * height_ + ty};
    double top = *std::min_element(cornerYs, cornerYs + 4);
    double bottom = *std::max_element(cornerYs, cornerYs + 4);
    // Edges at 2.5 and 6.5 give rows 2 to 5: a centre on the top edge counts, one on the bottom
    // edge does not.
    firstRow_ = std::max(clip.y, firstCentreAtOrAfter(top));
    endRow_ = std::min(clip.bottom(), firstCentreAtOrAfter(bottom));
    valid_ = firstRow_ < endRow_;
}

bool QuadScanner::spanAt(int row, Span& span) const {
    if (!valid_ || row < firstRow_ || row >= endRow_) return false;
    double centreY = row + 0.5;
    double offsetU = inverseC_ * centreY + inverseTx_;
    double offsetV = inverseD_ * centreY + inverseTy_;
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    narrowToBand(inverseA_, offsetU, width_, low, high);
    narrowToBand(inverseB_, offsetV, height_, low, high);
    if (!(low < high)) return false;
    // Taken before the clip is applied, so it depends on the quad and the row alone.
    span.unclippedBegin = firstCentreAtOrAfter(low);
    span.begin = std::max(clip_.x, span.unclippedBegin);
    span.end = std::min(clip_.right(), firstCentreAtOrAfter(high));
    // Edges at 3.6 and 4.4 both round to 4: no centre lies between them.
    if (span.begin >= span.end) return false;
    double centreX = span.begin + 0.5;
    span.u = inverseA_ * centreX + offsetU;
    span.v = inverseB_ * centreX + offsetV;
    double unclippedCentreX = span.unclippedBegin + 0.5;
    span.unclippedU = inverseA_ * unclippedCentreX + offsetU;
    span.unclippedV = inverseB_ * unclippedCentreX + offsetV;
    return true;
}

bool QuadScanner::unturnedRowV(int row, double& v) const {
    if (!valid_ || row < firstRow_ || row >= endRow_) return false;
    // With inverseB_ zero, spanAt's v reduces to this offset; for a turned quad the result would
    // be wrong.
    double offsetV = inverseD_ * (row + 0.5) + inverseTy_;
    if (offsetV < 0 || offsetV >= height_) return false;
    v = offsetV;
    return true;
}

}  // namespace engine
