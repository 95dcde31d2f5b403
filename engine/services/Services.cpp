#include "engine/services/Services.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/services/Log.h"
#include "engine/services/LoggingLinkOpener.h"
#include "engine/services/NullAudio.h"

namespace engine {
namespace {

// A folder of our own under the system's temporary folder, so that a run with
// nothing installed never writes into the working directory or onto another
// program's files.
std::string defaultWritablePath() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        folder = "/tmp";
    }
    folder /= "tumbleford";
    std::filesystem::create_directories(folder, error);
    if (error) {
        log("cannot create default writable folder %s (%s)", folder.c_str(), error.message().c_str());
    }
    return folder.string();
}

void fillEmptySlots(Services& installed) {
    if (!installed.settings) {
        // In the folder a shell gave; with no folder given, in memory only: the shared
        // temporary folder may hold another run's settings, which this one must not read.
        installed.settings = std::make_shared<SettingsStore>(
            installed.files ? installed.files->writablePath() + "settings.txt" : std::string());
    }
    if (!installed.files) {
        installed.files = std::make_shared<FileUtils>();
        installed.files->setWritablePath(defaultWritablePath());
    }
    if (!installed.audio) {
        installed.audio = std::make_shared<NullAudio>();
    }
    if (!installed.random) {
        installed.random = std::make_shared<Random>(5489u);
    }
    if (!installed.rawRandom) {
        installed.rawRandom = std::make_shared<RawRandom>(1u);
    }
    if (!installed.links) {
        installed.links = std::make_shared<LoggingLinkOpener>();
    }
}

Services& registry() {
    // Filled on first use, so every slot holds a usable object even before a shell installs anything.
    static Services installed = [] {
        Services defaults;
        fillEmptySlots(defaults);
        return defaults;
    }();
    return installed;
}

}  // namespace

void installServices(Services replacement) {
    fillEmptySlots(replacement);
    registry() = std::move(replacement);
}

Services& services() { return registry(); }

AudioEngine& audio() { return *registry().audio; }
SettingsStore& settings() { return *registry().settings; }
FileUtils& files() { return *registry().files; }
Random& random() { return *registry().random; }
RawRandom& rawRandom() { return *registry().rawRandom; }
LinkOpener& links() { return *registry().links; }

}  // namespace engine
