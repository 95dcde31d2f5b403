#include "tools/pack/PlaceholderPack.h"

#include <fstream>
#include <memory>
#include <set>

#include "tools/pack/AudioEncoder.h"
#include "tools/pack/LabelFont.h"
#include "tools/pack/ParticleDescription.h"
#include "tools/pack/PlaceholderImage.h"
#include "tools/pack/PngFile.h"
#include "tools/pack/SoundSynth.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

std::string inQuotes(const std::string& name) { return "\"" + name + "\""; }

bool writeText(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::set<std::string> listedNames(const AssetManifest& manifest) {
    std::set<std::string> names;
    for (const auto& entry : manifest.images()) names.insert(entry.name);
    for (const auto& entry : manifest.sounds()) names.insert(entry.name);
    for (const auto& entry : manifest.particles()) names.insert(entry.name);
    for (const auto& entry : manifest.fonts()) names.insert(entry.name);
    return names;
}

// Only a folder this generator made is pruned, never an art folder given by mistake.
int removeUnlisted(const fs::path& folder, const std::set<std::string>& keep) {
    std::error_code error;
    if (!fs::exists(folder / kPackStampName, error)) return 0;
    int removed = 0;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        if (!item.is_regular_file(error) || keep.contains(name) || name.starts_with('.')) continue;
        if (fs::remove(item.path(), error)) ++removed;
    }
    return removed;
}

class PackWriter {
public:
    PackWriter(const fs::path& folder, const PackOptions& options, PackResult& result)
        : folder_(folder), result_(result) {
        std::string error;
        font_ = LabelFont::open(options.labelFont, error);
        if (!font_) result_.warnings.push_back(error + "; images are drawn without labels");
    }

    void image(const ImageEntry& entry) {
        std::string error;
        if (writePng(folder_ / entry.name, drawPlaceholder(entry, font_.get()), error)) {
            ++result_.written;
        } else {
            result_.errors.push_back(error);
        }
    }

    void particle(const ParticleEntry& entry) {
        std::string error;
        if (writeText(folder_ / entry.name, particleDescriptionXml(entry), error)) {
            ++result_.written;
        } else {
            result_.errors.push_back(error);
        }
    }

    void sound(const SoundEntry& entry) {
        const fs::path wav = folder_ / ".encoding.wav";
        const fs::path target = folder_ / entry.name;
        std::string error;
        if (!writeWav(wav, synthesiseSound(entry).samples, error)) {
            result_.errors.push_back(error);
            return;
        }
        EncodeResult encoded = encodeSound(wav, target, error);
        if (encoded == EncodeResult::EncoderMissing) {
            // Keeps the pack complete: decoders that sniff the content still play it.
            if (missingEncoders_.insert(target.extension().string()).second) {
                result_.warnings.push_back(error + "; " + target.extension().string() +
                                           " sounds hold WAV data instead");
            }
            std::error_code copyError;
            fs::copy_file(wav, target, fs::copy_options::overwrite_existing, copyError);
            encoded = copyError ? EncodeResult::Failed : EncodeResult::Encoded;
            error = copyError ? "cannot write " + target.string() : error;
        }
        if (encoded == EncodeResult::Encoded) {
            ++result_.written;
        } else {
            result_.errors.push_back(inQuotes(entry.name) + ": " + error);
        }
        std::error_code ignored;
        fs::remove(wav, ignored);
    }

    void font(const FontEntry& entry) {
        std::error_code error;
        fs::copy_file(entry.source, folder_ / entry.name, fs::copy_options::overwrite_existing, error);
        if (error) {
            result_.errors.push_back(inQuotes(entry.name) + ": cannot copy the font " + entry.source + ": " +
                                     error.message());
        } else {
            ++result_.written;
        }
    }

private:
    fs::path folder_;
    PackResult& result_;
    std::unique_ptr<LabelFont> font_;
    std::set<std::string> missingEncoders_;
};

}  // namespace

PackResult writePlaceholderPack(const AssetManifest& manifest, const fs::path& folder, const PackOptions& options) {
    PackResult result;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        result.errors.push_back("cannot create " + folder.string() + ": " + error.message());
        return result;
    }
    result.removed = removeUnlisted(folder, listedNames(manifest));
    // The stamp goes first and is rewritten last, so a failed run leaves a
    // folder that is still known as ours but marked incomplete.
    std::string stampError;
    writeText(folder / kPackStampName, "incomplete\n", stampError);

    PackWriter writer(folder, options, result);
    for (const auto& entry : manifest.images()) writer.image(entry);
    for (const auto& entry : manifest.particles()) writer.particle(entry);
    for (const auto& entry : manifest.sounds()) writer.sound(entry);
    for (const auto& entry : manifest.fonts()) writer.font(entry);

    if (result.ok()) writeText(folder / kPackStampName, std::to_string(result.written) + " files\n", stampError);
    return result;
}

}  // namespace assets
