/*
 * Adapters that turn raw bytes into calls on the particle, settings, PNG and manifest parsers.
 * Three of them parse straight from memory and drop the result, since surviving the call is the
 * whole check. The settings one goes through a real file and throws when a flush does not read
 * back.
 */
#include "FuzzTargets.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/particles/ParticleDescription.h"
#include "engine/render/PngCodec.h"
#include "engine/services/SettingsStore.h"
#include "tools/manifest/AssetManifest.h"

namespace fuzz {
namespace {

std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void particleDescription(const std::uint8_t* data, std::size_t size) {
    (void)engine::ParticleDescription::parse(asText(data, size), "fuzzed.plist");
}

void settingsFile(const std::uint8_t* data, std::size_t size, const std::string& folder) {
    const std::string path = folder + "/settings.txt";
    // Clears what an earlier input may have left beside the file; the result is ignored because
    // there may be nothing to remove.
    std::remove((path + ".corrupt").c_str());
    {
        // The inner scope closes the stream, so the bytes are in the file before the store opens
        // it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::SettingsStore store(path);
    (void)store.getBool("WatchAdLevel1");
    (void)store.getFloat("AdScaleRatio");
    store.setBool("WatchAdLevel3", true);
    // Whatever was read, what a flush writes must read back.
    if (store.flush()) {
        std::string problem;
        if (!engine::SettingsStore::isWellFormed(readWhole(path), problem))
            throw std::runtime_error("a flush wrote a settings file that does not parse: " + problem);
        // A second store has to load the flag from the file, whereas the first could answer from
        // memory.
        engine::SettingsStore again(path);
        if (!again.getBool("WatchAdLevel3")) throw std::runtime_error("a flushed flag did not read back");
    }
}

void pngImage(const std::uint8_t* data, std::size_t size) {
    (void)engine::PngCodec::decode(data, size, "fuzzed.png");
}

void assetManifest(const std::uint8_t* data, std::size_t size) {
    std::string error;
    (void)assets::AssetManifest::parse(asText(data, size), "fuzzed.manifest", &error);
}

}  // namespace fuzz
