/*
 * Compares the screen's aspect ratio with that of the design and stretches the one side that falls
 * short, then halves the extra length into a margin.
 */
#include "core/ScreenAdaptation.h"

#include <algorithm>
#include <cmath>

DesignFit fitDesignToScreen(engine::Size framePixels) {
    DesignFit fit;
    fit.finalDesign = {kDesignWidth, kDesignHeight};
    const bool usable = framePixels.width > 0 && framePixels.height > 0 && std::isfinite(framePixels.width) &&
                        std::isfinite(framePixels.height);
    if (!usable) return fit;

    // Double, so that the common phone and tablet ratios land on whole numbers.
    const double designAspect = double(kDesignWidth) / double(kDesignHeight);
    const double screenAspect = double(framePixels.width) / double(framePixels.height);
    if (screenAspect > designAspect) {
        // A 1536 x 2048 frame has ratio 0.75, so the width becomes 1300 * 0.75 = 975 and
        // widthAdjust 103.5.
        fit.finalDesign.width = static_cast<float>(kDesignWidth * (screenAspect / designAspect));
    } else if (screenAspect < designAspect) {
        // A 1000 x 2000 frame has ratio 0.5, so the height becomes 768 / 0.5 = 1536 and
        // heightAdjust 118.
        fit.finalDesign.height = static_cast<float>(kDesignHeight * (designAspect / screenAspect));
    }
    fit.widthAdjust = std::max(0.0f, (fit.finalDesign.width - kDesignWidth) * 0.5f);
    fit.heightAdjust = std::max(0.0f, (fit.finalDesign.height - kDesignHeight) * 0.5f);
    return fit;
}
