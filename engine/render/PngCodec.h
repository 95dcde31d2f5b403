#pragma once
// PNG files to premultiplied Images and back. Any colour type libpng can expand is
// read (palette, grey, 16-bit, with or without alpha). Corrupt or missing input
// gives nullopt and one log line naming the file; nothing here throws or aborts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class PngCodec {
public:
    enum class Channels {
        Rgb,   // alpha dropped: the premultiplied colour as it would show over black
        Rgba,  // alpha kept, colour un-premultiplied
    };

    // sourceName only labels the log line.
    static std::optional<Image> decode(const std::uint8_t* bytes, std::size_t size, const std::string& sourceName);
    static std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, const std::string& sourceName);
    static std::optional<Image> readFile(const std::string& path);

    // Width and height from the file's header, without decoding its pixels.
    static std::optional<Size> readSize(const std::string& path);

    static std::optional<std::vector<std::uint8_t>> encode(const Image& image, Channels channels);
    // Writes a temporary file beside path and renames it over path, so readers see
    // the old file or the new one, never half of one. False (and a log line) on failure.
    static bool writeFile(const Image& image, const std::string& path, Channels channels);
};

}  // namespace engine
