/*
 * Converts single manifest words into sizes, colours, numbers and styles, and style values back
 * into words. The parsers return nullopt for bad input and leave the message to the caller, who
 * knows the row. They demand that the whole word is used up, so "12px" is not read as 12. The
 * style tables are shared by both directions, which keeps words and values in step.
 */
#include "tools/manifest/ManifestValues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace assets {

namespace {

// Inclusive upper limit for width and for height, in pixels.
constexpr int kLargestSide = 8192;

// from_chars accepts a minus sign, so zero and negative sides are caught by the value < 1 test.
// Empty text fails with an error status.
std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestSide) {
        return std::nullopt;
    }
    return value;
}

// Expects exactly two characters, which keeps the value at or below 255 and the cast lossless. The
// end check refuses "1G", where parsing stops after the first digit.
std::optional<std::uint8_t> hexByte(std::string_view two) {
    unsigned value = 0;
    const auto [end, status] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (status != std::errc() || end != two.data() + two.size()) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

constexpr std::array<std::pair<std::string_view, SoundStyle>, 5> kSoundStyles{{
    {"blip", SoundStyle::Blip},
    {"chime", SoundStyle::Chime},
    {"noise", SoundStyle::Noise},
    {"sweep", SoundStyle::Sweep},
    {"music", SoundStyle::Music},
}};

constexpr std::array<std::pair<std::string_view, ParticleStyle>, 5> kParticleStyles{{
    {"burst", ParticleStyle::Burst},
    {"shower", ParticleStyle::Shower},
    {"spray", ParticleStyle::Spray},
    {"stream", ParticleStyle::Stream},
    {"smoke", ParticleStyle::Smoke},
}};

// Words match exactly, so "Blip" is unknown. The style type and the table length are deduced from
// the table passed in.
template <typename Style, std::size_t N>
std::optional<Style> findStyle(const std::array<std::pair<std::string_view, Style>, N>& table, std::string_view word) {
    for (const auto& [name, style] : table) {
        if (name == word) return style;
    }
    return std::nullopt;
}

template <typename Style, std::size_t N>
std::string_view styleName(const std::array<std::pair<std::string_view, Style>, N>& table, Style style) {
    for (const auto& [name, each] : table) {
        if (each == style) return name;
    }
    return "?";
}

}  // namespace

// Splits at the first 'x': "340x400" gives 340 and 400. In "340x400x2" the second part is "400x2",
// which parseSide refuses.
std::optional<ImageSize> parseImageSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = parseSide(text.substr(0, cross));
    const auto height = parseSide(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return ImageSize{*width, *height};
}

// The length test guarantees complete digit pairs. "#FF8000" fills red 255, green 128 and blue 0
// from positions 1, 3 and 5, then stops at 7, so alpha keeps its default 255. With nine characters
// a fourth pair sets alpha. The order of channels must follow the order of the digits.
std::optional<Colour> parseColour(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    Colour colour;
    std::uint8_t* channels[] = {&colour.red, &colour.green, &colour.blue, &colour.alpha};
    for (std::size_t index = 0; 1 + index * 2 < text.size(); ++index) {
        const auto byte = hexByte(text.substr(1 + index * 2, 2));
        if (!byte) return std::nullopt;
        *channels[index] = *byte;
    }
    return colour;
}

// Exponents are accepted, so "1e3" is 1000. from_chars also reads "inf" and "nan", which the
// isfinite test refuses.
std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<SoundStyle> parseSoundStyle(std::string_view word) { return findStyle(kSoundStyles, word); }
std::optional<ParticleStyle> parseParticleStyle(std::string_view word) { return findStyle(kParticleStyles, word); }
std::string_view soundStyleName(SoundStyle style) { return styleName(kSoundStyles, style); }
std::string_view particleStyleName(ParticleStyle style) { return styleName(kParticleStyles, style); }

// The keys a particle row may override; readParticle refuses a row with any other. Case matters:
// "sourcePositionx" ends in a small x.
const std::vector<std::string_view>& particlePropertyKeys() {
    static const std::vector<std::string_view> keys{
        "emitterType", "duration", "maxParticles", "particleLifespan", "particleLifespanVariance",
        "angle", "angleVariance", "speed", "speedVariance",
        "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey",
        "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance",
        "tangentialAcceleration", "tangentialAccelVariance",
        "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance",
        "rotatePerSecond", "rotatePerSecondVariance",
        "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
        "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
        "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
        "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
        "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
        "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
        "blendFuncSource", "blendFuncDestination",
    };
    return keys;
}

bool isParticlePropertyKey(std::string_view key) {
    const auto& keys = particlePropertyKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace assets
