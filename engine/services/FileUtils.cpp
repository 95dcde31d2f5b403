#include "engine/services/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/services/Log.h"

namespace engine {
namespace {

std::string withTrailingSeparator(std::string path) {
    if (path.empty()) {
        return "./";
    }
    if (path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

void FileUtils::setAssetRoots(std::vector<std::string> roots) {
    roots_.clear();
    for (std::string& root : roots) {
        addAssetRoot(root);
    }
}

void FileUtils::addAssetRoot(const std::string& root) {
    // Stored with the separator so that a lookup is a plain concatenation.
    roots_.push_back(withTrailingSeparator(root));
}

void FileUtils::addVirtualAsset(const std::string& name) {
    if (!name.empty()) {
        virtualAssets_.insert(name);
    }
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    // A caller that already holds a full path (a screenshot in the writable folder) gets it back.
    if (name.front() == '/') {
        return isRegularFile(name) ? name : std::string();
    }
    for (const std::string& root : roots_) {
        std::string candidate = root + name;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool FileUtils::exists(const std::string& name) const {
    return virtualAssets_.contains(name) || !fullPathFor(name).empty();
}

std::optional<std::vector<std::uint8_t>> FileUtils::readBytes(const std::string& name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) {
        // Missing names are the caller's to report: it knows what the file was for.
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        logOnce("read:" + path, "cannot open %s for reading", path.c_str());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    if (stream.bad()) {
        logOnce("read:" + path, "reading %s failed", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withTrailingSeparator(path); }

}  // namespace engine
