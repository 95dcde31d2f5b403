#pragma once
// The process-wide services the game reaches by name. A shell or the test kit
// installs them before the game starts; every slot always holds a usable object.

#include <memory>

#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"

namespace engine {

struct Services {
    std::shared_ptr<AudioEngine> audio;
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<FileUtils> files;
    std::shared_ptr<Random> random;
    std::shared_ptr<RawRandom> rawRandom;
    std::shared_ptr<LinkOpener> links;
};

// Replaces the installed services; empty slots get silent defaults
// (null audio, a store in the writable folder, no asset roots, fixed seeds).
// Install on the main thread while no other thread uses the services: references
// handed out before an install point at the replaced objects.
void installServices(Services services);
Services& services();

AudioEngine& audio();
SettingsStore& settings();
FileUtils& files();
Random& random();
RawRandom& rawRandom();
LinkOpener& links();

}  // namespace engine
