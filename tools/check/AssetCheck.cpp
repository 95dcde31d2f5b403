/*
 * checkAssetFolder maps the bare file names below a folder to their paths and lets each manifest
 * entry claim its file by removing it from that map. Entries that find nothing are missing, and
 * names still in the map at the end are extra. Claimed images also have the size in their PNG
 * header compared with the manifest, while checkPairs looks for numbered thumbs without their
 * counterpart. All findings gather in one AssetCheckReport, which describeReport turns into text.
 */
#include "tools/check/AssetCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>

#include "tools/check/PngHeader.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

std::string inQuotes(const std::string& name) { return "\"" + name + "\""; }

std::string sizeText(ImageSize size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

// Bare name to path; sorted walk so a duplicate always resolves the same way.
std::map<std::string, fs::path> filesByName(const fs::path& folder, std::vector<std::string>& foundTwice) {
    std::vector<fs::path> paths;
    std::error_code error;
    // The error code versions are used so that an unreadable or absent folder ends the walk
    // instead of throwing. An absent folder gives an empty map, and every listed asset is then
    // reported missing.
    for (auto walk = fs::recursive_directory_iterator(folder, error); !error && walk != fs::end(walk);
         walk.increment(error)) {
        const std::string name = walk->path().filename().string();
        if (name.starts_with('.')) {
            // Stops the walk from entering a hidden folder; skipping the entry alone would still
            // visit the files inside it. It has to happen before the next increment.
            if (walk->is_directory(error)) walk.disable_recursion_pending();
            continue;
        }
        if (walk->is_regular_file(error)) paths.push_back(walk->path());
    }
    std::sort(paths.begin(), paths.end());
    std::map<std::string, fs::path> files;
    for (const fs::path& path : paths) {
        // emplace keeps the first path. With a/x.png and b/x.png, the name x.png leads to a/x.png,
        // and b/x.png is reported as found twice.
        const auto [where, fresh] = files.emplace(path.filename().string(), path);
        if (!fresh) foundTwice.push_back(fs::relative(path, folder, error).string());
    }
    return files;
}

// A strip button "thumb k" shows "shown k" once chosen, for k in 0..14: a thumb without
// its picture is an error. Where a choice is needed to go on (the headlight's colour
// must be picked before its Done appears), a folder for that scene needs one pair.
struct PairRule {
    // Both patterns go to snprintf with one int, so each must hold exactly one %d and no other
    // conversion.
    const char* thumb;
    const char* shown;
    bool needsOnePair;
};
constexpr std::array<PairRule, 3> kPairRules = {{
    {"SR_ScrollThumb_1_%d.png", "SR_StickeUse%d.png", false},
    {"SR_ScrollThumb_2_%d.png", "SR_SeatColor1_%d.png", false},
    {"SR_PopupBulb_Thumb_%d.png", "SR_PopupBulb_Use_%d.png", true},
}};
constexpr int kStripNumbers = 15;

// Fills the number into a pattern: "SR_StickeUse%d.png" with 3 gives "SR_StickeUse3.png". Names
// longer than 127 characters would be cut.
std::string numbered(const char* pattern, int k) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, k);
    return name;
}

// Uses two sources: `present`, the names on disk, decides which thumbs need a partner, while the
// manifest's images only decide whether a rule with needsOnePair applies.
void checkPairs(const AssetManifest& manifest, const std::set<std::string>& present, AssetCheckReport& report) {
    std::set<std::string> listed;
    for (const ImageEntry& image : manifest.images()) listed.insert(image.name);
    for (const PairRule& rule : kPairRules) {
        bool ruleListed = false;
        bool onePair = false;
        for (int k = 0; k < kStripNumbers; ++k) {
            const std::string thumb = numbered(rule.thumb, k);
            const std::string shown = numbered(rule.shown, k);
            ruleListed = ruleListed || listed.contains(thumb);
            // A thumb that is not on disk is no pairing problem; if the manifest lists it, claim
            // reports it as missing.
            if (!present.contains(thumb)) continue;
            if (present.contains(shown))
                onePair = true;
            else
                report.unpaired.push_back(inQuotes(thumb) + " without " + inQuotes(shown));
        }
        // A manifest that lists none of the rule's thumbs does not have the scene, so nothing is
        // demanded of it. The message shows the patterns with their %d, as no single number is at
        // fault.
        if (rule.needsOnePair && ruleListed && !onePair)
            report.unpaired.push_back(std::string("no \"") + rule.thumb + "\" with its \"" + rule.shown + "\"");
    }
}

}  // namespace

AssetCheckReport checkAssetFolder(const AssetManifest& manifest, const fs::path& folder) {
    AssetCheckReport report;
    std::map<std::string, fs::path> files = filesByName(folder, report.foundTwice);
    std::set<std::string> present;
    // Names are copied before claim starts to empty `files`, so the pair check sees the whole
    // folder.
    for (const auto& [name, path] : files) present.insert(name);
    checkPairs(manifest, present, report);
    // Counts the entry, then gives its path or records it as missing. Since a found file leaves
    // the map, a second claim of the same name would come up missing.
    const auto claim = [&](const std::string& name, const char* kind, const std::string& section, bool required) {
        ++report.listed;
        const auto found = files.find(name);
        if (found == files.end()) {
            report.missing.push_back({name, kind, section, required});
            return std::optional<fs::path>();
        }
        // Copied before the erase, which destroys the map entry that `found` refers to.
        const fs::path path = found->second;
        files.erase(found);
        return std::optional<fs::path>(path);
    };
    for (const ImageEntry& image : manifest.images()) {
        const auto path = claim(image.name, "image", image.origin.section, image.required);
        // Already recorded as missing, so it does not count as a wrong size too.
        if (!path) continue;
        std::string error;
        const auto size = readPngSize(*path, error);
        if (!size) {
            // An unreadable header leaves `found` empty and carries the reason in `problem`; a
            // readable one with another size does the reverse. describeReport picks its wording by
            // that.
            report.wrongSize.push_back({image.name, image.size, std::nullopt, error});
        } else if (*size != image.size) {
            report.wrongSize.push_back({image.name, image.size, size, {}});
        }
    }
    for (const SoundEntry& sound : manifest.sounds()) claim(sound.name, "sound", sound.origin.section, false);
    for (const ParticleEntry& particle : manifest.particles()) {
        claim(particle.name, "particle", particle.origin.section, false);
    }
    for (const FontEntry& font : manifest.fonts()) claim(font.name, "font", font.origin.section, false);
    // The map iterates in name order, which keeps `extra` sorted without a further step.
    for (const auto& [name, path] : files) report.extra.push_back(name);
    return report;
}

std::string describeReport(const AssetCheckReport& report) {
    std::string text;
    if (!report.missing.empty()) {
        text += "missing (" + std::to_string(report.missing.size()) + "):\n";
        for (const MissingAsset& asset : report.missing) {
            text += "  " + inQuotes(asset.name) + "  " + asset.kind;
            if (asset.required) text += ", required (hit-tested)";
            if (!asset.section.empty()) text += ", " + asset.section;
            text += "\n";
        }
    }
    if (!report.wrongSize.empty()) {
        text += "wrong size (" + std::to_string(report.wrongSize.size()) + "):\n";
        for (const MisfitImage& image : report.wrongSize) {
            text += "  " + inQuotes(image.name) + "  ";
            // Reads like "is 100 x 50, manifest says 120 x 50", or gives the reading problem in
            // place of the first size.
            text += image.found ? "is " + sizeText(*image.found) : image.problem;
            text += ", manifest says " + sizeText(image.expected) + "\n";
        }
    }
    if (!report.extra.empty()) {
        text += "extra, not in the manifest (" + std::to_string(report.extra.size()) + "):\n";
        for (const std::string& name : report.extra) text += "  " + inQuotes(name) + "\n";
    }
    if (!report.foundTwice.empty()) {
        text += "found twice, the first in sorted order is used (" + std::to_string(report.foundTwice.size()) +
                "):\n";
        for (const std::string& path : report.foundTwice) text += "  " + inQuotes(path) + "\n";
    }
    if (!report.unpaired.empty()) {
        text += "unpaired (" + std::to_string(report.unpaired.size()) + "):\n";
        for (const std::string& line : report.unpaired) text += "  " + line + "\n";
    }
    // Written even when every list is empty. Extra files are counted here but do not affect the
    // verdict, which comes from passed().
    text += "asset check: " + std::to_string(report.listed) + " listed, " + std::to_string(report.missing.size()) +
            " missing, " + std::to_string(report.wrongSize.size()) + " wrong size, " +
            std::to_string(report.extra.size()) + " extra: " + (report.passed() ? "ok" : "FAILED") + "\n";
    return text;
}

}  // namespace assets
