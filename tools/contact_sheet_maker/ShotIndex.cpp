/*
 * listShots chooses between two sources: the index file if it opens, otherwise the PNG names in
 * the folder itself. Rows that cannot be used become warnings and do not stop the listing.
 * firstOfEachCaption is a separate step that thins out such a list and keeps its order.
 */
#include "tools/contact_sheet_maker/ShotIndex.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace assets {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexFile = "scenes.tsv";

// "03_MainScreen.png" -> "MainScreen".
std::string captionFromFileName(const fs::path& file) {
    std::string stem = file.stem().string();
    std::size_t start = 0;
    while (start < stem.size() && std::isdigit(static_cast<unsigned char>(stem[start]))) ++start;
    // The number is dropped only when an underscore follows it, so "12.png" stays "12" and
    // "3D.png" stays "3D".
    if (start > 0 && start < stem.size() && stem[start] == '_') return stem.substr(start + 1);
    return stem;
}

std::vector<ShotListing> listFromIndex(const fs::path& folder, std::ifstream& index,
                                       std::vector<std::string>& warnings) {
    std::vector<ShotListing> shots;
    std::string line;
    int lineNumber = 0;
    while (std::getline(index, line)) {
        ++lineNumber;
        // getline leaves the carriage return of Windows line ends, which would otherwise become
        // part of the caption.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::size_t tab = line.find('\t');
        // A file name is a plain name: the index must not point outside its folder.
        const fs::path name = line.substr(0, tab);
        // has_parent_path catches "a/b.png" and absolute paths, but a lone ".." has no parent path
        // and needs its own test.
        if (tab == std::string::npos || name.empty() || name.has_parent_path() || name == "..") {
            warnings.push_back(std::string(kIndexFile) + " line " + std::to_string(lineNumber) + ": not a shot row");
            continue;
        }
        if (!fs::is_regular_file(folder / name)) {
            warnings.push_back(std::string(kIndexFile) + " line " + std::to_string(lineNumber) + ": no file " +
                               name.string());
            continue;
        }
        // The caption is everything after the first tab, including further tabs.
        shots.push_back({folder / name, line.substr(tab + 1)});
    }
    return shots;
}

}  // namespace

std::vector<ShotListing> listShots(const fs::path& folder, std::vector<std::string>& warnings) {
    std::ifstream index(folder / kIndexFile);
    // An index that opens is final: even if it yields no shots, the folder is not searched.
    if (index) return listFromIndex(folder, index, warnings);

    std::vector<ShotListing> shots;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            shots.push_back({entry.path(), captionFromFileName(entry.path())});
    if (error) warnings.push_back("cannot read " + folder.string() + ": " + error.message());
    // Directory iteration has no defined order, so sorting by name puts numbered shots in
    // sequence.
    std::sort(shots.begin(), shots.end(),
              [](const ShotListing& a, const ShotListing& b) { return a.file.filename() < b.file.filename(); });
    return shots;
}

std::vector<ShotListing> firstOfEachCaption(std::vector<ShotListing> shots) {
    std::vector<ShotListing> first;
    for (ShotListing& shot : shots) {
        // Compares with the kept shots, not with `shots`, whose earlier elements may have been
        // moved from.
        const bool seen = std::any_of(first.begin(), first.end(),
                                      [&](const ShotListing& kept) { return kept.caption == shot.caption; });
        if (!seen) first.push_back(std::move(shot));
    }
    return first;
}

}  // namespace assets
