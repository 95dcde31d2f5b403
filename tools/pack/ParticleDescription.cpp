/*
 * Turns a particle entry into a property list in XML that a particle system can load.
 * particleProperties builds the values in layers: defaults for the known keys, the numbers of the
 * chosen style, the entry's colour, and last its overrides, so a later layer wins.
 * particleDescriptionXml then writes them in the order of particlePropertyKeys, which makes the
 * output repeatable. That key list ties both steps together: a key missing from it can be set but
 * is not written.
 */
#include "tools/pack/ParticleDescription.h"

#include <charconv>
#include <cmath>

#include "tools/manifest/ManifestValues.h"

namespace assets {

namespace {

using Properties = std::map<std::string, double, std::less<>>;

// Blend factors as the usual description files write them: source alpha,
// one minus source alpha.
constexpr double kSourceAlpha = 770;
constexpr double kOneMinusSourceAlpha = 771;

// Gives each known key a value, zero unless set here, so the styles need to name only what differs
// and the writer finds each key. By default a particle starts opaque and fades to nothing.
Properties commonProperties() {
    Properties p;
    for (const std::string_view key : particlePropertyKeys()) p.emplace(std::string(key), 0.0);
    p["emitterType"] = 0;  // gravity: particles fly and fall; the radius type is unused here
    p["startColorAlpha"] = 1;
    p["finishColorAlpha"] = 0;
    p["blendFuncSource"] = kSourceAlpha;
    p["blendFuncDestination"] = kOneMinusSourceAlpha;
    return p;
}

// A short pop in every direction: finite, so an auto-removed system goes away.
void burst(Properties& p) {
    // Emission stops after 0.2 seconds and the longest life is 0.8 + 0.3, so the effect is over
    // after about 1.3 seconds.
    p["duration"] = 0.2;
    p["maxParticles"] = 60;
    p["particleLifespan"] = 0.8;
    p["particleLifespanVariance"] = 0.3;
    p["angle"] = 90;
    // 180 degrees to either side of the angle covers the full circle.
    p["angleVariance"] = 180;
    p["speed"] = 260;
    p["speedVariance"] = 80;
    p["gravityy"] = -200;
    p["sourcePositionVariancex"] = 10;
    p["sourcePositionVariancey"] = 10;
    p["startParticleSize"] = 36;
    p["startParticleSizeVariance"] = 12;
    p["finishParticleSize"] = 8;
    p["rotationStartVariance"] = 180;
    p["rotationEnd"] = 360;
    p["startColorVarianceRed"] = 0.15;
    p["startColorVarianceGreen"] = 0.15;
    p["startColorVarianceBlue"] = 0.15;
}

// Confetti thrown up from a wide line and falling back: a few seconds, finite.
void shower(Properties& p) {
    // With the longest life of 3.2 seconds, the last piece is gone after about 5.7.
    p["duration"] = 2.5;
    p["maxParticles"] = 250;
    p["particleLifespan"] = 2.6;
    p["particleLifespanVariance"] = 0.6;
    p["angle"] = 90;
    p["angleVariance"] = 25;
    p["speed"] = 900;
    p["speedVariance"] = 200;
    // At the mean speed a piece thrown straight up climbs for 900 / 600 = 1.5 seconds, about 675
    // units, and falls for the rest of its 2.6 seconds. Changing speed, gravity or lifespan alone
    // upsets this arc.
    p["gravityy"] = -600;
    p["sourcePositionVariancex"] = 384;
    p["startParticleSize"] = 28;
    p["startParticleSizeVariance"] = 10;
    p["finishParticleSize"] = 20;
    p["rotationStartVariance"] = 180;
    p["rotationEnd"] = 720;
    p["rotationEndVariance"] = 180;
    // So wide a spread mixes many colours; the entry's colour is only their centre.
    p["startColorVarianceRed"] = 0.5;
    p["startColorVarianceGreen"] = 0.5;
    p["startColorVarianceBlue"] = 0.5;
    // Replaces the default fade to zero, so the paper stays visible while it falls.
    p["finishColorAlpha"] = 0.8;
}

// A narrow, fast, endless mist that widens as it goes.
void spray(Properties& p) {
    // -1 means no end: the emitter runs until something stops it.
    p["duration"] = -1;
    p["maxParticles"] = 60;
    p["particleLifespan"] = 0.5;
    p["particleLifespanVariance"] = 0.15;
    // 180 degrees points to the left; a scene that needs another direction has to turn the emitter
    // or override the angle.
    p["angle"] = 180;
    p["angleVariance"] = 12;
    p["speed"] = 320;
    p["speedVariance"] = 60;
    p["sourcePositionVariancex"] = 4;
    p["sourcePositionVariancey"] = 4;
    p["startParticleSize"] = 18;
    p["startParticleSizeVariance"] = 6;
    p["finishParticleSize"] = 40;
    p["finishParticleSizeVariance"] = 10;
    p["startColorAlpha"] = 0.9;
}

// A steady, thin, endless flow of air.
void stream(Properties& p) {
    p["duration"] = -1;
    p["maxParticles"] = 50;
    p["particleLifespan"] = 0.7;
    p["particleLifespanVariance"] = 0.1;
    p["angle"] = 180;
    p["angleVariance"] = 6;
    p["speed"] = 380;
    p["speedVariance"] = 40;
    // Varies only across the flow, which gives the stream its width without blurring where it
    // starts.
    p["sourcePositionVariancey"] = 6;
    p["startParticleSize"] = 14;
    p["startParticleSizeVariance"] = 4;
    p["finishParticleSize"] = 30;
    p["startColorAlpha"] = 0.5;
}

// Slow, rising, growing puffs that fade: steam.
void smoke(Properties& p) {
    p["duration"] = -1;
    p["maxParticles"] = 40;
    p["particleLifespan"] = 1.6;
    p["particleLifespanVariance"] = 0.4;
    p["angle"] = 90;
    p["angleVariance"] = 15;
    p["speed"] = 60;
    p["speedVariance"] = 20;
    // Positive, so it lifts: an average puff rises 60 * 1.6 + 10 * 1.6 * 1.6, about 122 units.
    p["gravityy"] = 20;
    p["sourcePositionVariancex"] = 20;
    p["sourcePositionVariancey"] = 6;
    p["startParticleSize"] = 40;
    p["startParticleSizeVariance"] = 10;
    p["finishParticleSize"] = 110;
    p["finishParticleSizeVariance"] = 20;
    p["rotationStartVariance"] = 180;
    p["rotationEnd"] = 90;
    p["startColorAlpha"] = 0.35;
}

// Maps 0 to 255 onto 0 to 1 with three decimals, so 200 becomes 0.784 and the file stays short to
// read.
double colourChannel(std::uint8_t value) { return std::round(value / 255.0 * 1000.0) / 1000.0; }

// to_chars writes the shortest text that reads back as the same number and ignores the locale, so
// a decimal comma cannot slip in. The text has no closing zero, hence the string built from two
// pointers.
std::string number(double value) {
    char text[32];
    const auto [end, status] = std::to_chars(text, text + sizeof text, value);
    return status == std::errc() ? std::string(text, end) : "0";
}

// Quotes stay as they are, since the result goes between tags and not into an attribute.
std::string escapedXml(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// These keys hold counts or codes and are written as integer elements, the rest as real.
bool isWholeNumberKey(std::string_view key) {
    return key == "emitterType" || key == "maxParticles" || key == "blendFuncSource" ||
           key == "blendFuncDestination";
}

}  // namespace

Properties particleProperties(const ParticleEntry& entry) {
    Properties p = commonProperties();
    switch (entry.style) {
        case ParticleStyle::Burst: burst(p); break;
        case ParticleStyle::Shower: shower(p); break;
        case ParticleStyle::Spray: spray(p); break;
        case ParticleStyle::Stream: stream(p); break;
        case ParticleStyle::Smoke: smoke(p); break;
    }
    const double red = colourChannel(entry.colour.red);
    const double green = colourChannel(entry.colour.green);
    const double blue = colourChannel(entry.colour.blue);
    const double alpha = colourChannel(entry.colour.alpha);
    // Start and finish share one colour, so a particle changes only in opacity unless an override
    // says otherwise.
    p["startColorRed"] = p["finishColorRed"] = red;
    p["startColorGreen"] = p["finishColorGreen"] = green;
    p["startColorBlue"] = p["finishColorBlue"] = blue;
    // Multiplied rather than set, so the style's own fade survives: a spray at 0.9 with an entry
    // alpha of 128 starts at 0.9 * 0.502, about 0.45.
    p["startColorAlpha"] *= alpha;
    p["finishColorAlpha"] *= alpha;
    // Comes last and replaces values outright; an overridden alpha is therefore not scaled by the
    // entry's colour.
    for (const auto& [key, value] : entry.overrides) p[key] = value;
    return p;
}

std::string particleDescriptionXml(const ParticleEntry& entry) {
    const Properties properties = particleProperties(entry);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    xml += "    <key>configName</key>\n    <string>" + escapedXml(entry.name) + "</string>\n";
    for (const std::string_view key : particlePropertyKeys()) {
        // Needs no check for a missing key, because commonProperties entered each one and nothing
        // removes them.
        const double value = properties.find(key)->second;
        const bool whole = isWholeNumberKey(key);
        xml += "    <key>" + std::string(key) + "</key>\n";
        // Rounding first keeps a fraction from an override out of an integer element: 60.4 is
        // written as 60.
        xml += whole ? "    <integer>" + number(std::round(value)) + "</integer>\n"
                     : "    <real>" + number(value) + "</real>\n";
    }
    xml += "    <key>textureFileName</key>\n    <string>" + escapedXml(entry.texture) + "</string>\n";
    xml += "</dict>\n</plist>\n";
    return xml;
}

}  // namespace assets
