// The libFuzzer entry for one parser of outside input; which one is chosen when
// the target is built (FUZZ_<name>, see tests/CMakeLists.txt).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#if defined(FUZZ_particleDescription)
    fuzz::particleDescription(data, size);
#elif defined(FUZZ_pngImage)
    fuzz::pngImage(data, size);
#elif defined(FUZZ_assetManifest)
    fuzz::assetManifest(data, size);
#elif defined(FUZZ_settingsFile)
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("tumbleford-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    fuzz::settingsFile(data, size, folder);
#else
#error "name the parser: FUZZ_particleDescription, FUZZ_pngImage, FUZZ_assetManifest or FUZZ_settingsFile"
#endif
    return 0;
}
