#include "engine/particles/EmbeddedTexture.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "engine/render/PngCodec.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// An embedded particle texture is tiny; anything past this is a corrupt length, not art.
constexpr std::size_t kMaxInflatedBytes = 64u << 20;

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;  // '-' and '_': the URL-safe alphabet some tools write
    if (c == '/' || c == '_') return 63;
    return -1;
}

bool isPng(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EmbeddedTexture::fromBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    bool padded = false;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int value = base64Value(c);
        if (value < 0 || padded) return std::nullopt;  // data after padding is not base64 either
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> bitCount) & 0xffu));
        }
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> EmbeddedTexture::inflate(const std::vector<std::uint8_t>& compressed) {
    if (compressed.empty()) return std::nullopt;
    z_stream stream{};
    // 15 + 32: the largest window, with the gzip or zlib header detected from the data.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());

    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16384> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        if (out.size() > kMaxInflatedBytes) status = Z_MEM_ERROR;
        // No progress with input left means the data ends mid-stream.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_BUF_ERROR;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<Image> EmbeddedTexture::decode(std::string_view base64Text, const std::string& sourceName) {
    std::optional<std::vector<std::uint8_t>> raw = fromBase64(base64Text);
    if (!raw || raw->empty()) {
        logOnce("particles-texture:" + sourceName, "ParticleSystem: embedded texture of \"%s\" is not base64",
                sourceName.c_str());
        return std::nullopt;
    }
    // Most editors gzip the PNG; a few store it as it is.
    std::optional<std::vector<std::uint8_t>> png = isPng(*raw) ? std::move(raw) : inflate(*raw);
    if (!png || !isPng(*png)) {
        logOnce("particles-texture:" + sourceName,
                "ParticleSystem: embedded texture of \"%s\" is not a compressed PNG", sourceName.c_str());
        return std::nullopt;
    }
    // The codec logs its own failures with the name.
    return PngCodec::decode(*png, sourceName + " (embedded texture)");
}

}  // namespace engine
