#pragma once
// Asset lookup by bare file name across ordered asset roots, and the writable folder.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    // Roots are searched in order: real art first, the placeholder pack after it.
    void setAssetRoots(std::vector<std::string> roots);
    void addAssetRoot(const std::string& root);
    const std::vector<std::string>& assetRoots() const { return roots_; }

    // Names that exist without a file (tests and bots run on the manifest alone).
    void addVirtualAsset(const std::string& name);

    // Full path of the first root holding the name, or "" when none does.
    std::string fullPathFor(const std::string& name) const;
    // True for a file in any root or a virtual asset.
    bool exists(const std::string& name) const;
    std::optional<std::vector<std::uint8_t>> readBytes(const std::string& name) const;

    // Always ends with a separator.
    void setWritablePath(const std::string& path);
    const std::string& writablePath() const { return writablePath_; }

private:
    std::vector<std::string> roots_;
    std::set<std::string> virtualAssets_;
    std::string writablePath_ = "./";
};

}  // namespace engine
