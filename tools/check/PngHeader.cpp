/*
 * Takes the pixel size from the first 24 bytes of a PNG, checking the signature and the chunk type
 * before it trusts the two numbers behind them.
 */
#include "tools/check/PngHeader.h"

#include <array>
#include <cstring>
#include <fstream>

namespace assets {

namespace {

// Each byte is widened before its shift, so a high first byte cannot reach the sign bit of an int.
// The bytes 00 00 01 2C give 300.
std::uint32_t bigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

}  // namespace

std::optional<ImageSize> readPngSize(const std::filesystem::path& path, std::string& error) {
    // Signature (8), then the first chunk, which must be IHDR: length, type, width, height.
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<unsigned char, 24> header{};
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened fails this read as well and gets the same message.
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) {
        error = "too short to be a PNG";
        return std::nullopt;
    }
    if (std::memcmp(header.data(), kSignature, sizeof kSignature) != 0 ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        error = "not a PNG file";
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian(header.data() + 16);
    const std::uint32_t height = bigEndian(header.data() + 20);
    // PNG limits both sides to 2^31 - 1, which also makes the casts to int below lossless.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        error = "PNG header gives an impossible size";
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace assets
