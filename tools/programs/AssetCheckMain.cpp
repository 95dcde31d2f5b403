// tumbleford_asset_check FOLDER [--manifest FILE]
// Exit 0 when nothing listed is missing and every image has its listed size;
// 1 otherwise; 2 when the manifest or the folder cannot be read.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/check/AssetCheck.h"

int main(int argc, char** argv) {
    std::string manifestPath = TUMBLEFORD_MANIFEST_PATH;
    std::string folder;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--manifest") == 0 && index + 1 < argc) {
            manifestPath = argv[++index];
        } else if (folder.empty() && argv[index][0] != '-') {
            folder = argv[index];
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "usage: tumbleford_asset_check FOLDER [--manifest FILE]\n");
        return 2;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "asset check: %s is not a folder\n", folder.c_str());
        return 2;
    }
    std::string manifestError;
    const auto manifest = assets::AssetManifest::load(manifestPath, &manifestError);
    if (!manifest) {
        std::fprintf(stderr, "%s\n", manifestError.c_str());
        return 2;
    }
    const assets::AssetCheckReport report = assets::checkAssetFolder(*manifest, folder);
    std::fputs(assets::describeReport(report).c_str(), stdout);
    return report.passed() ? 0 : 1;
}
