#pragma once
// The rows of the asset manifest: what the game asks for by file name, and how
// its placeholder looks or sounds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace assets {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
    bool operator==(const Colour&) const = default;
};

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// Where a row came from, for messages that point a reader at the line.
struct RowOrigin {
    std::string section;
    int line = 0;
};

enum class ImageLook {
    LabelledShape,  // a rounded shape with its label: every image the scenes draw
    SoftDot,        // a round soft particle texture
};

enum class PictureKind { Emoji, Button, Card, Panel, Scene, Shape, Figure, Text };

// What an image row draws instead of the labelled box (see ManifestPicture.h).
struct Picture {
    PictureKind kind = PictureKind::Emoji;
    std::string subject;               // code point, sign, place, shape or part name
    std::vector<std::string> options;  // in row order
    bool has(std::string_view option) const;
    // The value of "key=value", or `fallback` when the row has none.
    std::string value(std::string_view key, std::string_view fallback = {}) const;
    bool operator==(const Picture&) const = default;
};

struct ImageEntry {
    std::string name;
    ImageSize size;
    Colour colour;
    std::string label;
    bool required = false;  // hit-tested: a missing one makes a scene unplayable by hand
    ImageLook look = ImageLook::LabelledShape;
    std::optional<Picture> picture;  // none: the labelled box
    RowOrigin origin;
};

enum class SoundStyle { Blip, Chime, Noise, Sweep, Music };

struct SoundEntry {
    std::string name;
    SoundStyle style = SoundStyle::Blip;
    RowOrigin origin;
};

enum class ParticleStyle { Burst, Shower, Spray, Stream, Smoke };

struct ParticleEntry {
    std::string name;
    ParticleStyle style = ParticleStyle::Burst;
    std::string texture;  // an image row of look SoftDot
    Colour colour;
    // Property-list keys whose style value this row replaces, in row order.
    std::vector<std::pair<std::string, double>> overrides;
    RowOrigin origin;
};

struct FontEntry {
    std::string name;
    std::string source;  // the installed font file the placeholder copies
    RowOrigin origin;
};

}  // namespace assets
