// tumbleford_contact_sheet --shots DIR --out FILE [--columns N] [--width PIXELS] [--font FILE] [--scenes all|first]
// Puts the screenshots of an autoplay run (the game's --shots folder) on one
// captioned picture, the one the README shows.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/contact_sheet_maker/ContactSheet.h"
#include "tools/contact_sheet_maker/ShotIndex.h"
#include "tools/pack/PngFile.h"

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

int usage() {
    std::fprintf(stderr,
                 "usage: tumbleford_contact_sheet --shots DIR --out FILE [--columns N] [--width PIXELS] "
                 "[--font FILE] [--scenes all|first]\n");
    return 2;
}

// Accepts a whole decimal number from 1 to 4096 and leaves value untouched on failure.
bool readCount(const char* text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // An unmoved end means no digits were found, and a character left at end rejects input such as
    // 12px. Numbers too large for long come back as its limits, so the range test catches them
    // too, and it makes the narrowing below lossless.
    if (end == text || *end != '\0' || parsed < 1 || parsed > 4096) return false;
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

// Gathers the shots, loads their pictures, then composes and writes one sheet. Bad usage exits
// with 2; having no usable screenshot or failing to write the sheet exits with 1.
int main(int argc, char** argv) {
    std::string shotsFolder, outFile, fontFile = kDefaultFont;
    assets::SheetLayout layout;
    bool firstOfEach = false;
    for (int index = 1; index < argc; ++index) {
        const bool hasValue = index + 1 < argc;
        // Every option takes a value, so arguments are read in pairs and a lone last one is an
        // error.
        if (!hasValue) return usage();
        const char* option = argv[index];
        const char* value = argv[++index];
        if (std::strcmp(option, "--shots") == 0) {
            shotsFolder = value;
        } else if (std::strcmp(option, "--out") == 0) {
            outFile = value;
        } else if (std::strcmp(option, "--font") == 0) {
            fontFile = value;
        } else if (std::strcmp(option, "--scenes") == 0) {
            // The value is checked before use, so a misspelt word is refused instead of counting
            // as all.
            if (std::strcmp(value, "first") != 0 && std::strcmp(value, "all") != 0) return usage();
            firstOfEach = std::strcmp(value, "first") == 0;
        } else if (std::strcmp(option, "--columns") == 0) {
            if (!readCount(value, layout.columns)) return usage();
        } else if (std::strcmp(option, "--width") == 0) {
            if (!readCount(value, layout.thumbnailWidth)) return usage();
        } else {
            return usage();
        }
    }
    if (shotsFolder.empty() || outFile.empty()) return usage();

    std::vector<std::string> warnings;
    std::vector<assets::SheetEntry> entries;
    std::vector<assets::ShotListing> shots = assets::listShots(shotsFolder, warnings);
    if (firstOfEach) shots = assets::firstOfEachCaption(std::move(shots));
    for (const assets::ShotListing& shot : shots) {
        std::string error;
        auto picture = assets::readPng(shot.file, error);
        // An unreadable screenshot costs a warning and its place on the sheet, but the run goes on
        // with the rest.
        if (!picture) {
            warnings.push_back(error);
            continue;
        }
        entries.push_back({std::move(*picture), shot.caption});
    }
    // Printed before the empty check, so the reasons for skipped pictures appear even when none is
    // left.
    for (const std::string& warning : warnings) std::fprintf(stderr, "contact sheet: warning: %s\n", warning.c_str());
    if (entries.empty()) {
        std::fprintf(stderr, "contact sheet: no screenshots in %s\n", shotsFolder.c_str());
        return 1;
    }

    std::string fontError;
    auto font = assets::LabelFont::open(fontFile, fontError);
    // A font that does not open is not fatal: the sheet is still composed, with a null font
    // pointer passed on.
    if (!font) std::fprintf(stderr, "contact sheet: warning: no captions: %s\n", fontError.c_str());
    const assets::RgbaImage sheet = assets::composeContactSheet(entries, layout, font.get());
    std::string error;
    if (!assets::writePng(outFile, sheet, error)) {
        std::fprintf(stderr, "contact sheet: %s\n", error.c_str());
        return 1;
    }
    // The count covers the pictures that loaded, which can be lower than the number of shots
    // listed.
    std::printf("contact sheet: %zu screenshots on %dx%d in %s\n", entries.size(), sheet.width, sheet.height,
                outFile.c_str());
    return 0;
}
