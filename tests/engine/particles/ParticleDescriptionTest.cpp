/*
 * Checks how a particle description in property list form becomes a ParticleDescription: the
 * values read, the emission rate derived from them, the bounds put on counts, and what happens to
 * broken files and embedded textures. Texts are parsed straight from memory, except where file
 * errors matter; those are written to the fixture's folder and loaded by name. The helpers in the
 * middle build embedded textures the opposite way to the reader: image to PNG, then optionally
 * compressed, then base64. The fixture's recording log shows what was reported and how often.
 */
#include "engine/particles/ParticleDescription.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/particles/EmbeddedTexture.h"
#include "engine/render/PngCodec.h"
#include "tests/engine/particles/ParticleFixture.h"

namespace enginetest {
namespace {

using engine::ParticleDescription;

class ParticleDescriptionTest : public ParticleFixture {};

// As an editor saves it: a doctype, integers and reals mixed, keys we do not use.
constexpr const char* kEditorFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "plist.dtd">
<plist version="1.0">
<dict>
    <key>configName</key>            <string>sparkle</string>
    <key>emitterType</key>           <integer>1</integer>
    <key>duration</key>              <real>-1</real>
    <key>maxParticles</key>          <integer>120</integer>
    <key>particleLifespan</key>      <real>1.5</real>
    <key>particleLifespanVariance</key> <real>0.25</real>
    <key>angle</key>                 <real>90</real>
    <key>angleVariance</key>         <real>20</real>
    <key>speed</key>                 <real>150</real>
    <key>speedVariance</key>         <real>30</real>
    <key>gravityx</key>              <real>5</real>
    <key>gravityy</key>              <real>-300</real>
    <key>radialAcceleration</key>    <real>12</real>
    <key>radialAccelVariance</key>   <real>2</real>
    <key>tangentialAcceleration</key> <real>-7</real>
    <key>tangentialAccelVariance</key> <real>1</real>
    <key>startColorRed</key>         <real>0.25</real>
    <key>startColorAlpha</key>       <real>1</real>
    <key>startColorVarianceGreen</key> <real>0.5</real>
    <key>finishColorBlue</key>       <real>0.75</real>
    <key>finishColorAlpha</key>      <real>0</real>
    <key>startParticleSize</key>     <real>32</real>
    <key>startParticleSizeVariance</key> <real>4</real>
    <key>finishParticleSize</key>    <real>-1</real>
    <key>rotationStart</key>         <real>10</real>
    <key>rotationEndVariance</key>   <real>180</real>
    <key>sourcePositionx</key>       <real>160</real>
    <key>sourcePositionVariancex</key> <real>40</real>
    <key>maxRadius</key>             <real>100</real>
    <key>minRadius</key>             <real>10</real>
    <key>rotatePerSecond</key>       <real>45</real>
    <key>rotatePerSecondVariance</key> <real>5</real>
    <key>blendFuncSource</key>       <integer>770</integer>
    <key>blendFuncDestination</key>  <integer>1</integer>
    <key>yCoordFlipped</key>         <true/>
    <key>textureFileName</key>       <string> spark.png </string>
</dict>
</plist>
)";

TEST_F(ParticleDescriptionTest, ReadsTheKeysEditorsWrite) {
    const ParticleDescription d = ParticleDescription::parse(kEditorFile, "sparkle.plist");
    ASSERT_TRUE(d.valid);
    EXPECT_EQ(d.sourceName, "sparkle.plist");
    // The file gives the type as the integer 1, which selects the radius emitter; describe()
    // writes 0 in its default text.
    EXPECT_EQ(d.emitterType, ParticleDescription::EmitterType::Radius);
    // Negative values such as this one and the finish size below are handed on as written, not
    // clamped to 0.
    EXPECT_FLOAT_EQ(d.duration, -1);
    EXPECT_EQ(d.maxParticles, 120);
    EXPECT_FLOAT_EQ(d.lifespan.value, 1.5f);
    EXPECT_FLOAT_EQ(d.lifespan.variance, 0.25f);
    // The file has no emissionRate key, so the rate is derived: 120 / 1.5 = 80.
    EXPECT_FLOAT_EQ(d.emissionRate, 80) << "maxParticles / particleLifespan";
    EXPECT_FLOAT_EQ(d.angle.variance, 20);
    EXPECT_FLOAT_EQ(d.speed.value, 150);
    EXPECT_FLOAT_EQ(d.gravity.x, 5);
    EXPECT_FLOAT_EQ(d.gravity.y, -300);
    EXPECT_FLOAT_EQ(d.radialAcceleration.variance, 2);
    EXPECT_FLOAT_EQ(d.tangentialAcceleration.value, -7);
    EXPECT_FLOAT_EQ(d.startColor.value.r, 0.25f);
    EXPECT_FLOAT_EQ(d.startColor.value.g, 0) << "absent channels are 0";
    EXPECT_FLOAT_EQ(d.startColor.variance.g, 0.5f);
    EXPECT_FLOAT_EQ(d.finishColor.value.b, 0.75f);
    EXPECT_FLOAT_EQ(d.finishColor.value.a, 0);
    EXPECT_FLOAT_EQ(d.startSize.value, 32);
    EXPECT_FLOAT_EQ(d.finishSize.value, -1);
    EXPECT_FLOAT_EQ(d.rotationStart.value, 10);
    EXPECT_FLOAT_EQ(d.rotationEnd.variance, 180);
    EXPECT_FLOAT_EQ(d.sourcePosition.x, 160);
    EXPECT_FLOAT_EQ(d.sourcePositionVariance.x, 40);
    EXPECT_FLOAT_EQ(d.maxRadius.value, 100);
    EXPECT_FLOAT_EQ(d.minRadius.value, 10);
    EXPECT_FLOAT_EQ(d.rotatePerSecond.variance, 5);
    EXPECT_EQ(d.blendSource, 770);
    EXPECT_EQ(d.blendDestination, 1);
    // The blanks around the name in the file are trimmed.
    EXPECT_EQ(d.textureFileName, "spark.png");
    EXPECT_EQ(d.embeddedTexture, nullptr);
    // Neither the doctype nor an unused key such as configName is worth a message.
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(ParticleDescriptionTest, EmissionRateIsTheFilesOwnOrMaxParticlesOverLifespan) {
    struct Case {
        std::map<std::string, double> keys;
        float rate;
    };
    // Without a rate of its own the file gets 30 / 2 = 15; with one, the 100 wins over the
    // quotient. A lifespan of 0 gives rate 0, and a negative count is raised to 0 first, so its
    // rate is 0 too.
    const Case cases[] = {
        {{{"maxParticles", 30}, {"particleLifespan", 2}}, 15},
        {{{"maxParticles", 30}, {"particleLifespan", 2}, {"emissionRate", 100}}, 100},
        {{{"maxParticles", 30}, {"particleLifespan", 0}}, 0},  // no division by zero
        {{{"maxParticles", -5}, {"particleLifespan", 1}}, 0},
    };
    for (const Case& c : cases) {
        const ParticleDescription d = ParticleDescription::parse(describe(c.keys), "rate.plist");
        ASSERT_TRUE(d.valid);
        EXPECT_FLOAT_EQ(d.emissionRate, c.rate) << describe(c.keys);
        EXPECT_GE(d.maxParticles, 0);
    }
}

// Found by fuzzing: counts and blend factors past the range of int were converted
// unchecked (undefined behaviour), and a huge count let one effect eat all memory.
TEST_F(ParticleDescriptionTest, CountsAndBlendFactorsBeyondAnyIntAreBounded) {
    struct Case {
        double value;
        int particles;
        int blend;
    };
    // Counts are held between 0 and 100000. Blend factors stop at 2147483520, which is 2^31 - 128,
    // the largest float that still fits in a 32-bit int. So 250000 is cut as a count but kept as a
    // blend factor, while 3e9 is cut as both.
    const Case cases[] = {
        {1.1e23, 100000, 2147483520},
        {-1.1e23, 0, -2147483520},
        {3e9, 100000, 2147483520},
        {250000, 100000, 250000},
        {100000, 100000, 100000},
    };
    for (const Case& c : cases) {
        const ParticleDescription d = ParticleDescription::parse(
            describe({{"maxParticles", c.value}, {"blendFuncSource", c.value}, {"blendFuncDestination", c.value}}),
            "huge.plist");
        ASSERT_TRUE(d.valid) << c.value;
        EXPECT_EQ(d.maxParticles, c.particles) << c.value;
        EXPECT_EQ(d.blendSource, c.blend) << c.value;
        EXPECT_EQ(d.blendDestination, c.blend) << c.value;
    }
}

TEST_F(ParticleDescriptionTest, MissingOrMalformedFilesAreInvalidAndLoggedOncePerName) {
    // A complete text, used below only to be cut in half.
    const std::string valid = describe({});
    struct Case {
        const char* name;
        std::string text;  // empty: no such file
    };
    // Besides a missing file and broken XML, this covers well-formed XML of the wrong shape: an
    // array at the top, a key with no value, two keys in a row. A number must be readable to its
    // end: 12abc makes the file invalid and is not taken as 12.
    const Case cases[] = {
        {"missing.plist", ""},
        {"notxml.plist", "this is <not xml"},
        {"cutoff.plist", valid.substr(0, valid.size() / 2)},
        {"array.plist", "<plist version=\"1.0\"><array><real>1</real></array></plist>"},
        {"nokeyvalue.plist", "<plist><dict><key>duration</key></dict></plist>"},
        {"twokeys.plist", "<plist><dict><key>duration</key><key>speed</key><real>1</real></dict></plist>"},
        {"notanumber.plist", "<plist><dict><key>duration</key><real>soon</real></dict></plist>"},
        {"halfanumber.plist", "<plist><dict><key>maxParticles</key><integer>12abc</integer></dict></plist>"},
    };
    for (const Case& c : cases) {
        if (!c.text.empty()) write(c.name, c.text);
        // Loading again must give the same invalid result, still carrying the name, but no further
        // message; the count after the loop is 1, not 3.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const ParticleDescription d = ParticleDescription::load(c.name);
            EXPECT_FALSE(d.valid) << c.name;
            EXPECT_EQ(d.maxParticles, 0) << c.name;
            EXPECT_EQ(d.sourceName, c.name);
        }
        EXPECT_EQ(log->count(c.name), 1u) << c.name;
    }
    EXPECT_TRUE(log->contains("\"missing.plist\" not found"));
}

// --- embedded textures ---

std::vector<std::uint8_t> compressed(const std::vector<std::uint8_t>& bytes, int windowBits) {
    // windowBits also picks the wrapper: 15 gives a zlib stream, and adding 16 gives gzip with the
    // same window.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // An upper limit for this input, so a single deflate call with Z_FINISH has room to complete
    // and returns Z_STREAM_END.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    // zlib declares the input pointer as non-const but does not write through it.
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts off the unused part of the estimate, so no stray bytes follow the stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Takes three bytes at a time as one 24-bit group and writes it as four 6-bit symbols: h, e, l
    // become "aGVs". Missing bytes at the end count as zero bits in the group.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        // A last group of one byte ends in two padding signs, one of two bytes in a single sign.
        text += i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
        // Editors wrap long lines; the reader must skip the breaks.
        if (i % 57 == 54) text += "\n\t";
    }
    return text;
}

// A 2 x 3 opaque image whose top-left pixel is red and the rest blue.
std::vector<std::uint8_t> fixturePng() {
    // The sides differ and one corner has its own colour, so swapped dimensions or a flipped image
    // would show in the checks.
    engine::Image image(2, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* pixel = image.pixel(x, y);
            const bool corner = x == 0 && y == 0;
            pixel[0] = corner ? 255 : 0;
            pixel[2] = corner ? 0 : 255;
            pixel[3] = 255;
        }
    auto png = engine::PngCodec::encode(image, engine::PngCodec::Channels::Rgba);
    EXPECT_TRUE(png.has_value());
    // An ASSERT is not possible in a function that returns a value, so a failed encoding is
    // recorded above and an empty vector goes on.
    return png.value_or(std::vector<std::uint8_t>{});
}

TEST_F(ParticleDescriptionTest, EmbeddedTexturesDecodeFromGzipZlibOrPlainPng) {
    const std::vector<std::uint8_t> png = fixturePng();
    struct Case {
        const char* form;
        std::string data;
    };
    // The same PNG in three wrappings; the reader has to tell them apart from the data, since
    // nothing else in the description names the form.
    const Case cases[] = {
        {"gzip", base64(compressed(png, 15 + 16))},
        {"zlib", base64(compressed(png, 15))},
        {"plain", base64(png)},
    };
    for (const Case& c : cases) {
        const ParticleDescription d =
            ParticleDescription::parse(describe({}, {{"textureImageData", c.data}}), "embedded.plist");
        ASSERT_TRUE(d.valid) << c.form;
        ASSERT_NE(d.embeddedTexture, nullptr) << c.form;
        EXPECT_EQ(d.embeddedTexture->width, 2) << c.form;
        EXPECT_EQ(d.embeddedTexture->height, 3) << c.form;
        // The red corner must still be at the top left and blue at the bottom right, which is (1,
        // 2) in a 2 x 3 image.
        EXPECT_EQ(d.embeddedTexture->pixel(0, 0)[0], 255) << c.form;
        EXPECT_EQ(d.embeddedTexture->pixel(1, 2)[2], 255) << c.form;
    }
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(ParticleDescriptionTest, UnreadableEmbeddedTexturesLeaveAValidDescriptionWithoutOne) {
    const std::vector<std::uint8_t> gzipped = compressed(fixturePng(), 15 + 16);
    // Keeps the gzip header but loses the end of the stream, so the damage only appears while
    // decompressing.
    const std::vector<std::uint8_t> cutShort(gzipped.begin(), gzipped.begin() + gzipped.size() / 2);
    struct Case {
        const char* name;
        std::string data;
    };
    // The cases fail at successive stages: the base64 text, the recognition of the format, the
    // decompression, and last the PNG itself, where the gzip is sound but its content is not an
    // image.
    const Case cases[] = {
        {"notbase64.plist", "@@@ not base64 @@@"},
        {"notcompressed.plist", base64({'h', 'e', 'l', 'l', 'o', '!'})},
        {"cutshort.plist", base64(cutShort)},
        {"notpng.plist", base64(compressed({'n', 'o', 't', ' ', 'p', 'n', 'g', '.', '.'}, 15 + 16))},
    };
    for (const Case& c : cases) {
        const ParticleDescription d =
            ParticleDescription::parse(describe({}, {{"textureImageData", c.data}}), c.name);
        // A bad texture costs only the texture; the rest of the description stays usable.
        EXPECT_TRUE(d.valid) << c.name;
        EXPECT_EQ(d.embeddedTexture, nullptr) << c.name;
        // At least one message has to carry the name; the exact number is left open.
        EXPECT_GE(log->count(c.name), 1u) << c.name;
    }
}

}  // namespace
}  // namespace enginetest
