// tumbleford_asset_pack [--manifest FILE] [--out DIR] [--label-font FILE] [--emoji-font FILE]
// Writes the placeholder pack the build uses when no real art is given.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/manifest/AssetManifest.h"
#include "tools/pack/EmojiFont.h"
#include "tools/pack/PlaceholderPack.h"

namespace {

constexpr const char* kDefaultLabelFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// Returns the exit code as well, so main can print the help and stop in one statement.
int usage() {
    std::fprintf(stderr,
                 "usage: tumbleford_asset_pack [--manifest FILE] [--out DIR] [--label-font FILE] [--emoji-font FILE]\n");
    return 2;
}

}  // namespace

// Exits with 2 for a bad command line and 1 when the manifest does not load or the pack result is
// not ok. The arguments are parsed in full before anything is read or written.
int main(int argc, char** argv) {
    std::string manifestPath = TUMBLEFORD_MANIFEST_PATH;
    std::string outFolder = TUMBLEFORD_ASSET_PACK_DIR;
    assets::PackOptions options{kDefaultLabelFont, assets::kDefaultEmojiFont};
    for (int index = 1; index < argc; ++index) {
        // An option given last without its value matches no branch below and ends in the usage
        // text.
        const bool hasValue = index + 1 < argc;
        if (std::strcmp(argv[index], "--manifest") == 0 && hasValue) {
            // Stepping index here consumes the value, so the loop does not take it for an option.
            // A repeated option overrides the earlier one.
            manifestPath = argv[++index];
        } else if (std::strcmp(argv[index], "--out") == 0 && hasValue) {
            outFolder = argv[++index];
        } else if (std::strcmp(argv[index], "--label-font") == 0 && hasValue) {
            options.labelFont = argv[++index];
        } else if (std::strcmp(argv[index], "--emoji-font") == 0 && hasValue) {
            options.emojiFont = argv[++index];
        } else {
            return usage();
        }
    }

    std::string error;
    const auto manifest = assets::AssetManifest::load(manifestPath, &error);
    if (!manifest) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const assets::PackResult result = assets::writePlaceholderPack(*manifest, outFolder, options);
    // Warnings and errors go to stderr, which keeps the summary on stdout separate.
    for (const auto& warning : result.warnings) std::fprintf(stderr, "asset pack: warning: %s\n", warning.c_str());
    for (const auto& failure : result.errors) std::fprintf(stderr, "asset pack: error: %s\n", failure.c_str());
    std::printf("asset pack: %d files written to %s", result.written, outFolder.c_str());
    // The summary is one line built from up to three prints; the newline comes with the last, so
    // this part can drop out when nothing was removed.
    if (result.removed > 0) std::printf(", %d no longer listed removed", result.removed);
    std::printf("; %zu images are labelled boxes without a picture\n", result.labelledBoxes.size());
    // A few names show where pictures are still wanted without flooding the build log.
    constexpr std::size_t kNamesShown = 8;
    // With 11 labelled boxes this prints 8 names and the line after the loop reports 3 more; with
    // 8 or fewer that line is left out.
    for (std::size_t index = 0; index < std::min(kNamesShown, result.labelledBoxes.size()); ++index) {
        std::printf("asset pack: labelled box: %s\n", result.labelledBoxes[index].c_str());
    }
    if (result.labelledBoxes.size() > kNamesShown) {
        std::printf("asset pack: ... and %zu more\n", result.labelledBoxes.size() - kNamesShown);
    }
    return result.ok() ? 0 : 1;
}
