#pragma once
// The list of every asset file the game asks for by name (assets/manifest),
// with the size of each image and how its placeholder looks or sounds.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/manifest/ManifestEntries.h"

namespace assets {

class AssetManifest {
public:
    // Nullopt when the file cannot be read or any row is malformed; `error` then
    // holds one "file:line: what" line per fault.
    static std::optional<AssetManifest> load(const std::filesystem::path& path, std::string* error = nullptr);
    static std::optional<AssetManifest> parse(std::string_view text, std::string_view sourceName,
                                              std::string* error = nullptr);

    const std::vector<ImageEntry>& images() const { return images_; }
    const std::vector<SoundEntry>& sounds() const { return sounds_; }
    const std::vector<ParticleEntry>& particles() const { return particles_; }
    const std::vector<FontEntry>& fonts() const { return fonts_; }

    std::optional<ImageSize> imageSize(std::string_view name) const;
    bool lists(std::string_view name) const;

private:
    std::vector<ImageEntry> images_;
    std::vector<SoundEntry> sounds_;
    std::vector<ParticleEntry> particles_;
    std::vector<FontEntry> fonts_;
    std::unordered_map<std::string, std::size_t> imageIndex_;
    std::unordered_map<std::string, int> lineOfName_;

    friend class ManifestBuilder;
};

}  // namespace assets
