/*
 * Checks PngCodec against libpng and against itself. Decoding is fed one-row PNGs built by
 * encodeRaw, so the expected pixels come from hand-worked values and not from our own encoder. The
 * round-trip tests then encode premultiplied images in memory and decode them again, and the file
 * tests do the same through a temporary folder. Failing calls must return an empty result and
 * leave a line in the log that the fixture records.
 */
#include "engine/render/PngCodec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

#include "engine/render/BlendKernels.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using testing::pixelOf;

// Writes a one-row PNG of any colour type straight through libpng, so the decoder
// meets the layouts that our own encoder never produces.
struct RawPng {
    int colourType;
    int bitDepth;
    std::vector<std::uint8_t> row;        // packed as the colour type and depth require
    // In pixels, not bytes: two 4-bit pixels need just one byte of row.
    int width;
    std::vector<png_color> palette;       // palette images only
    // Entry i is the alpha of palette entry i; PNG treats palette entries past the end of this
    // list as opaque.
    std::vector<std::uint8_t> paletteAlpha;  // tRNS for palette images
};

// libpng hands over its output in pieces, so each piece goes on the end of the vector that
// encodeRaw registered as the I/O pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Gives back an empty vector when libpng reports an error, which the caller must check before
// decoding.
std::vector<std::uint8_t> encodeRaw(const RawPng& raw) {
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a fatal error by jumping back here with a non-zero value, so this branch is
    // the error exit.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, appendBytes, nullptr);
    png_set_IHDR(png, info, raw.width, 1, raw.bitDepth, raw.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!raw.palette.empty()) png_set_PLTE(png, info, raw.palette.data(), static_cast<int>(raw.palette.size()));
    if (!raw.paletteAlpha.empty()) {
        png_set_tRNS(png, info, raw.paletteAlpha.data(), static_cast<int>(raw.paletteAlpha.size()), nullptr);
    }
    // Writes the chunks that come before the pixels, so the palette and its transparency have to
    // be set by now.
    png_write_info(png, info);
    std::vector<std::uint8_t> row = raw.row;
    png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

TEST(PngCodecDecode, EveryColourTypeBecomesPremultipliedRgba) {
    struct Case {
        const char* name;
        RawPng raw;
        std::vector<Color4B> expected;
    };
    // Worked values: grey 200 at alpha 128 gives 200 * 128 / 255 = 100. The 16-bit sample 0x8080
    // becomes 128 in 8 bits. Narrow pixels are packed from the high bits down: 0b01000000 is black
    // then white, and 0x10 is palette index 1 then index 0, which is why the expected colours
    // there are in reverse palette order. Zero alpha must wipe the colour, as with palette entry
    // 1.
    const Case cases[] = {
        {"grey 8-bit", {PNG_COLOR_TYPE_GRAY, 8, {100, 255}, 2, {}, {}}, {{100, 100, 100, 255}, {255, 255, 255, 255}}},
        {"grey 1-bit", {PNG_COLOR_TYPE_GRAY, 1, {0b01000000}, 2, {}, {}}, {{0, 0, 0, 255}, {255, 255, 255, 255}}},
        {"grey with alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 128}, 1, {}, {}}, {{100, 100, 100, 128}}},
        {"RGB 16-bit", {PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0x80, 0x80, 0, 0}, 1, {}, {}}, {{255, 128, 0, 255}}},
        {"RGBA 16-bit",
         {PNG_COLOR_TYPE_RGB_ALPHA, 16, {0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0x80}, 1, {}, {}},
         {{128, 0, 0, 128}}},
        {"RGBA 8-bit fully clear", {PNG_COLOR_TYPE_RGB_ALPHA, 8, {255, 255, 255, 0}, 1, {}, {}}, {{0, 0, 0, 0}}},
        {"palette with transparency",
         {PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2}, 3, {{10, 20, 30}, {200, 200, 200}, {255, 0, 0}}, {255, 0, 128}},
         {{10, 20, 30, 255}, {0, 0, 0, 0}, {128, 0, 0, 128}}},
        {"palette 4-bit without transparency",
         {PNG_COLOR_TYPE_PALETTE, 4, {0x10}, 2, {{1, 2, 3}, {4, 5, 6}}, {}},
         {{4, 5, 6, 255}, {1, 2, 3, 255}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::uint8_t> bytes = encodeRaw(test.raw);
        ASSERT_FALSE(bytes.empty());
        std::optional<Image> image = PngCodec::decode(bytes, test.name);
        ASSERT_TRUE(image.has_value());
        // The loop below reads one pixel for each expected colour, so a wrong width has to stop
        // the test here.
        ASSERT_EQ(image->width, static_cast<int>(test.expected.size()));
        ASSERT_EQ(image->height, 1);
        for (std::size_t x = 0; x < test.expected.size(); ++x) {
            EXPECT_EQ(pixelOf(*image, static_cast<int>(x), 0), test.expected[x]) << "pixel " << x;
        }
    }
}

TEST(PngCodecRoundTrip, RgbaKeepsEveryValidPremultipliedPixelExactly) {
    // One pixel for every (colour, alpha) pair with colour <= alpha: un-premultiplying
    // and premultiplying again must give each one back, opaque ones included.
    Image image(256, 256);
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int colour = 0; colour < 256; ++colour) {
            std::uint8_t* pixel = image.pixel(colour, alpha);
            // The column is the colour and the row the alpha. Capping at alpha keeps the pixel
            // valid: colour 200 at alpha 50 is stored as {50, 0, 25, 50}. Row 0 becomes fully
            // transparent black, where there is no alpha to divide by.
            int value = std::min(colour, alpha);
            pixel[0] = static_cast<std::uint8_t>(value);
            pixel[1] = static_cast<std::uint8_t>(alpha - value);
            pixel[2] = static_cast<std::uint8_t>(value / 2);
            pixel[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    std::optional<std::vector<std::uint8_t>> bytes = PngCodec::encode(image, PngCodec::Channels::Rgba);
    ASSERT_TRUE(bytes.has_value());
    std::optional<Image> decoded = PngCodec::decode(*bytes, "round trip");
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width, 256);
    ASSERT_EQ(decoded->height, 256);
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int colour = 0; colour < 256; ++colour) {
            ASSERT_EQ(pixelOf(*decoded, colour, alpha), pixelOf(image, colour, alpha)) << colour << "," << alpha;
        }
    }
}

TEST(PngCodecRoundTrip, RgbDropsAlphaAndKeepsTheColourAsShownOverBlack) {
    Image image(2, 1);
    // Premultiplied colour over black is the colour itself, so the second pixel keeps 100, 50, 0
    // and just its alpha turns from 128 to 255.
    image.pixels = {10, 200, 30, 255, 100, 50, 0, 128};
    std::optional<std::vector<std::uint8_t>> bytes = PngCodec::encode(image, PngCodec::Channels::Rgb);
    ASSERT_TRUE(bytes.has_value());
    // Colour type byte of IHDR: 2 is RGB without alpha.
    EXPECT_EQ((*bytes)[25], 2);
    std::optional<Image> decoded = PngCodec::decode(*bytes, "rgb");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(pixelOf(*decoded, 0, 0), (Color4B{10, 200, 30, 255}));
    EXPECT_EQ(pixelOf(*decoded, 1, 0), (Color4B{100, 50, 0, 255}));
}

class PngCodecFiles : public testing::RenderFixture {};

TEST_F(PngCodecFiles, WriteReplacesTheFileAtomicallyAndReadsBack) {
    std::string path = assetPath("Image_Save.png");
    testing::TemporaryFolder::write(path, "old contents");
    Image image = testing::coordinateImage(5, 3);
    // Dropping alpha loses nothing here because coordinateImage is opaque, so the pixels can be
    // compared whole further down.
    ASSERT_TRUE(PngCodec::writeFile(image, path, PngCodec::Channels::Rgb));
    EXPECT_FALSE(testing::TemporaryFolder::exists(path + ".tmp"));
    std::optional<Image> decoded = PngCodec::readFile(path);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, image.pixels);
    std::optional<Size> size = PngCodec::readSize(path);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, Size(5, 3));
    EXPECT_EQ(log_->entries().size(), 0u);
}

TEST_F(PngCodecFiles, WriteIntoAMissingFolderFailsWithALogLine) {
    std::string path = assetPath("no/such/folder/shot.png");
    EXPECT_FALSE(PngCodec::writeFile(testing::coordinateImage(2, 2), path, PngCodec::Channels::Rgba));
    EXPECT_TRUE(log_->contains("shot.png"));
    // An image without pixels is refused too, and must not leave an empty file behind.
    EXPECT_FALSE(PngCodec::writeFile(Image(), assetPath("empty.png"), PngCodec::Channels::Rgba));
    EXPECT_FALSE(testing::TemporaryFolder::exists(assetPath("empty.png")));
}

TEST_F(PngCodecFiles, CorruptOrMissingInputGivesNothingAndOneLogLine) {
    std::optional<std::vector<std::uint8_t>> good = PngCodec::encode(testing::coordinateImage(6, 6),
                                                                     PngCodec::Channels::Rgba);
    ASSERT_TRUE(good.has_value());
    std::vector<std::uint8_t> truncated(good->begin(), good->begin() + good->size() / 2);
    std::vector<std::uint8_t> damagedData = *good;
    // The header chunk ends at byte 33 and the closing IEND chunk takes the last 12 bytes, so both
    // stay intact and the damage falls between them.
    for (std::size_t index = 40; index < damagedData.size() - 12; ++index) damagedData[index] ^= 0x5A;
    // Byte 16 is the high byte of the big-endian width, so 6 becomes 0x7F000006.
    std::vector<std::uint8_t> hugeHeader = *good;
    hugeHeader[16] = 0x7F;  // width far past any sane image; the checksum is now wrong too

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"truncated", truncated},
        {"damaged data", damagedData},
        {"huge header", hugeHeader},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Cleared for each case, or lines from the case before would upset the count of two.
        log_->clear();
        testing::TemporaryFolder::write(assetPath("bad.png"), std::string(test.bytes.begin(), test.bytes.end()));
        EXPECT_FALSE(PngCodec::decode(test.bytes, test.name).has_value());
        EXPECT_FALSE(PngCodec::readFile(assetPath("bad.png")).has_value());
        EXPECT_EQ(log_->entries().size(), 2u);  // one line for each of the two attempts
        EXPECT_TRUE(log_->contains(test.name));
    }

    log_->clear();
    EXPECT_FALSE(PngCodec::readFile(assetPath("missing.png")).has_value());
    EXPECT_FALSE(PngCodec::readSize(assetPath("missing.png")).has_value());
    // Just the first four of the eight signature bytes, so the file ends before any size can be
    // read.
    testing::TemporaryFolder::write(assetPath("short.png"), "\x89PNG");
    EXPECT_FALSE(PngCodec::readSize(assetPath("short.png")).has_value());
    EXPECT_EQ(log_->entries().size(), 3u);
}

}  // namespace
}  // namespace engine
