#pragma once
// The shots folder the game writes with --shots: numbered PNGs and an index,
// scenes.tsv, pairing each file with the scene's name as written.

#include <filesystem>
#include <string>
#include <vector>

namespace assets {

struct ShotListing {
    std::filesystem::path file;
    std::string caption;
};

// The index's rows in order, skipping rows whose file is gone. Without an index
// the folder's PNGs in name order, captioned by their names without the number.
// Problems (unreadable rows, missing files) are added to `warnings`.
std::vector<ShotListing> listShots(const std::filesystem::path& folder, std::vector<std::string>& warnings);

// The first shot of each caption, in order: a scene the run passes often (the
// loading screen between levels) is shown once.
std::vector<ShotListing> firstOfEachCaption(std::vector<ShotListing> shots);

}  // namespace assets
