#pragma once
// The texture a particle description may carry inside itself: base64 text of a
// gzip'd (or zlib'd, or plain) PNG file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class EmbeddedTexture {
public:
    // Nullopt (and one log line naming sourceName) when any step fails.
    static std::optional<Image> decode(std::string_view base64Text, const std::string& sourceName);

    // Whitespace is skipped; any other character outside the alphabet fails.
    static std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text);
    // Inflates gzip or zlib data; nullopt when the bytes are neither or are cut short.
    static std::optional<std::vector<std::uint8_t>> inflate(const std::vector<std::uint8_t>& compressed);
};

}  // namespace engine
