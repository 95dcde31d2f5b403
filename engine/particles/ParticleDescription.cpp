/*
 * Turns a property-list file into a particle description. load reads the bytes and parse does the
 * rest: it indexes the dictionary by key, copies the listed numbers through a table of field
 * pointers, then clamps and derives the values that depend on them, and last takes the texture. A
 * structural error or an unreadable number logs a message and returns a description holding only
 * its source name; valid is set at the very end.
 */
#include "engine/particles/ParticleDescription.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <utility>

#include "engine/particles/EmbeddedTexture.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace engine {

namespace {

using Values = std::map<std::string, pugi::xml_node, std::less<>>;

// Returns a view into the same text, so it lives no longer than its argument. Text of whitespace
// alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Locale-independent, so a file reads the same on every machine.
std::optional<float> parseNumber(std::string_view text) {
    text = trimmed(text);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12px" stops at the p and is refused, as are empty text and
    // values out of float range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A count no effect needs; a file asking for more would only eat memory.
constexpr int kMostParticles = 100000;

// A float from a file as an int: out-of-range values (and NaN) have no int, so they clamp (NaN to 0).
int wholeInt(float value) {
    // NaN is the one value unequal to itself. It must be caught before the clamp, which would pass
    // it through to an undefined cast.
    if (!(value == value)) return 0;
    constexpr float kLargest = 2147483520.0f;  // the largest float below 2^31
    // The cast drops the fraction, so 770.9 gives 770, while 3e9 is clamped to 2147483520.
    return static_cast<int>(std::clamp(value, -kLargest, kLargest));
}

ParticleDescription invalid(const std::string& sourceName) {
    ParticleDescription description;
    description.sourceName = sourceName;
    return description;
}

// The log key holds the source name but not the reason, and load uses the same key for a file it
// cannot find.
void logMalformed(const std::string& sourceName, const char* reason) {
    logOnce("particles:" + sourceName, "ParticleSystem: particle description \"%s\" is malformed (%s)",
            sourceName.c_str(), reason);
}

// The dictionary as key -> value element; false when a key has no value after it.
bool collectValues(const pugi::xml_node& dict, Values& values) {
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        // Text between the elements is not part of the key and value sequence.
        if (node.type() != pugi::node_element) continue;
        // An element here must be a key, so two values in a row fail as well.
        if (std::string_view(node.name()) != "key") return false;
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value || std::string_view(value.name()) == "key") return false;
        // A repeated key keeps its last value. The stored nodes are handles into the document,
        // which must outlive the map.
        values[node.child_value()] = value;
        // Moves onto the value, so the loop's next step lands on the element after the pair.
        node = value;
    }
    return true;
}

}  // namespace

ParticleDescription ParticleDescription::load(const std::string& fileName) {
    std::optional<std::vector<std::uint8_t>> bytes = files().readBytes(fileName);
    if (!bytes) {
        logOnce("particles:" + fileName, "ParticleSystem: particle description \"%s\" not found", fileName.c_str());
        return invalid(fileName);
    }
    // The view borrows from bytes, which lives until parse returns; parse copies whatever it
    // keeps.
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), fileName);
}

ParticleDescription ParticleDescription::parse(std::string_view xml, const std::string& sourceName) {
    pugi::xml_document document;
    // Property lists carry a DOCTYPE line; pugixml skips it without fetching anything.
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto)) {
        logMalformed(sourceName, "not XML");
        return invalid(sourceName);
    }
    // child on an empty node gives another empty node, so one test below covers a missing plist
    // and a missing dict.
    pugi::xml_node dict = document.child("plist").child("dict");
    Values values;
    if (!dict) {
        logMalformed(sourceName, "no <plist><dict>");
        return invalid(sourceName);
    }
    if (!collectValues(dict, values)) {
        logMalformed(sourceName, "a key without a value");
        return invalid(sourceName);
    }

    ParticleDescription d;
    d.sourceName = sourceName;
    // These go through locals because their fields are integers or an enum, or, for the emission
    // rate, because a value of 0 or less must be told apart and replaced.
    float emitterType = 0, maxParticles = 0, blendSource = 0, blendDestination = 0, emissionRate = 0;
    // Ties each file key to the float it fills. The pointers refer to d and the locals above, so
    // the table is usable only while these stay in place.
    const std::pair<const char*, float*> numbers[] = {
        {"emitterType", &emitterType},
        {"duration", &d.duration},
        {"maxParticles", &maxParticles},
        {"emissionRate", &emissionRate},
        {"particleLifespan", &d.lifespan.value},
        {"particleLifespanVariance", &d.lifespan.variance},
        {"angle", &d.angle.value},
        {"angleVariance", &d.angle.variance},
        {"speed", &d.speed.value},
        {"speedVariance", &d.speed.variance},
        {"gravityx", &d.gravity.x},
        {"gravityy", &d.gravity.y},
        {"radialAcceleration", &d.radialAcceleration.value},
        {"radialAccelVariance", &d.radialAcceleration.variance},
        {"tangentialAcceleration", &d.tangentialAcceleration.value},
        {"tangentialAccelVariance", &d.tangentialAcceleration.variance},
        {"startColorRed", &d.startColor.value.r},
        {"startColorGreen", &d.startColor.value.g},
        {"startColorBlue", &d.startColor.value.b},
        {"startColorAlpha", &d.startColor.value.a},
        {"startColorVarianceRed", &d.startColor.variance.r},
        {"startColorVarianceGreen", &d.startColor.variance.g},
        {"startColorVarianceBlue", &d.startColor.variance.b},
        {"startColorVarianceAlpha", &d.startColor.variance.a},
        {"finishColorRed", &d.finishColor.value.r},
        {"finishColorGreen", &d.finishColor.value.g},
        {"finishColorBlue", &d.finishColor.value.b},
        {"finishColorAlpha", &d.finishColor.value.a},
        {"finishColorVarianceRed", &d.finishColor.variance.r},
        {"finishColorVarianceGreen", &d.finishColor.variance.g},
        {"finishColorVarianceBlue", &d.finishColor.variance.b},
        {"finishColorVarianceAlpha", &d.finishColor.variance.a},
        {"startParticleSize", &d.startSize.value},
        {"startParticleSizeVariance", &d.startSize.variance},
        {"finishParticleSize", &d.finishSize.value},
        {"finishParticleSizeVariance", &d.finishSize.variance},
        {"rotationStart", &d.rotationStart.value},
        {"rotationStartVariance", &d.rotationStart.variance},
        {"rotationEnd", &d.rotationEnd.value},
        {"rotationEndVariance", &d.rotationEnd.variance},
        {"sourcePositionx", &d.sourcePosition.x},
        {"sourcePositiony", &d.sourcePosition.y},
        {"sourcePositionVariancex", &d.sourcePositionVariance.x},
        {"sourcePositionVariancey", &d.sourcePositionVariance.y},
        {"maxRadius", &d.maxRadius.value},
        {"maxRadiusVariance", &d.maxRadius.variance},
        {"minRadius", &d.minRadius.value},
        {"minRadiusVariance", &d.minRadius.variance},
        {"rotatePerSecond", &d.rotatePerSecond.value},
        {"rotatePerSecondVariance", &d.rotatePerSecond.variance},
        {"blendFuncSource", &blendSource},
        {"blendFuncDestination", &blendDestination},
    };
    for (const auto& [key, target] : numbers) {
        auto found = values.find(key);
        // A missing key is no error: the field keeps its default.
        if (found == values.end()) continue;
        // An element without text of its own yields an empty string, which parseNumber refuses, so
        // the whole description is rejected.
        std::optional<float> number = parseNumber(found->second.child_value());
        if (!number) {
            // A cut-off or hand-edited file: better no effect than a wild one.
            logMalformed(sourceName, key);
            return invalid(sourceName);
        }
        *target = *number;
    }

    // Exactly 1 selects Radius; any other number, or no key at all, means Gravity.
    d.emitterType = emitterType == 1 ? EmitterType::Radius : EmitterType::Gravity;
    // Compared as a float, before the cast below, so a huge value cannot overflow the int.
    if (maxParticles > kMostParticles) {
        logOnce("particles-cap:" + sourceName, "ParticleSystem: \"%s\" asks for %g particles; %d at most",
                sourceName.c_str(), static_cast<double>(maxParticles), kMostParticles);
        maxParticles = static_cast<float>(kMostParticles);
    }
    // NaN fails both this comparison and the one above and ends as 0, like negative counts; 250.9
    // becomes 250.
    d.maxParticles = maxParticles > 0 ? static_cast<int>(maxParticles) : 0;
    // With 0 as the first argument, std::max also turns NaN into 0.
    d.lifespan.value = std::max(0.0f, d.lifespan.value);
    d.blendSource = wholeInt(blendSource);
    d.blendDestination = wholeInt(blendDestination);
    // Without a positive rate, one is derived that fills the system in one lifespan: 200 particles
    // living 4 seconds give 50 per second. This needs the capped count and the clamped lifespan,
    // so it follows both. With a lifespan of 0 the default rate stays.
    if (emissionRate > 0) {
        d.emissionRate = emissionRate;
    } else if (d.lifespan.value > 0) {
        d.emissionRate = static_cast<float>(d.maxParticles) / d.lifespan.value;
    }

    if (auto found = values.find("textureFileName"); found != values.end())
        d.textureFileName = std::string(trimmed(found->second.child_value()));
    if (auto found = values.find("textureImageData"); found != values.end()) {
        std::string_view data = found->second.child_value();
        // Blank data counts as no embedded texture and is not passed to the decoder, which would
        // log it as a failure.
        if (!trimmed(data).empty()) {
            // A failed decode leaves embeddedTexture unset, but the description still becomes
            // valid.
            if (std::optional<Image> image = EmbeddedTexture::decode(data, sourceName))
                d.embeddedTexture = std::make_shared<const Image>(std::move(*image));
        }
    }
    d.valid = true;
    return d;
}

}  // namespace engine
