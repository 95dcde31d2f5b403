#include "core/LaunchSettings.h"

#include "core/SettingsKeys.h"
#include "engine/services/SettingsStore.h"

namespace {

class EngineLaunchSettings final : public LaunchSettingsStore {
public:
    explicit EngineLaunchSettings(engine::SettingsStore& store) : store_(store) {}
    bool getBool(const std::string& key) override { return store_.getBool(key, false); }
    void setBool(const std::string& key, bool value) override { store_.setBool(key, value); }
    void setFloat(const std::string& key, float value) override { store_.setFloat(key, value); }
    // The store logs why it failed; the game carries on with the values in memory.
    void flush() override { store_.flush(); }

private:
    engine::SettingsStore& store_;
};

}  // namespace

void writeLaunchSettings(LaunchSettingsStore& store) {
    if (!store.getBool(settings_keys::IsFirstTime)) {
        store.setBool(settings_keys::IsFirstTime, true);
        for (int level = 1; level <= 8; ++level) store.setBool(settings_keys::levelFlag(level), true);
        store.setBool(settings_keys::levelFlag(9), false);
        store.setBool(settings_keys::levelFlag(10), false);
        store.flush();
    }

    // Rewritten on every launch, so after any launch all ten levels are open.
    store.setBool(settings_keys::levelFlag(9), true);
    store.setBool(settings_keys::levelFlag(10), true);
    store.setFloat(settings_keys::AdScaleRatio, 1.0f);
    store.flush();
    store.setBool(settings_keys::isAdLoaded, false);
    store.flush();
}

void writeLaunchSettings(engine::SettingsStore& store) {
    EngineLaunchSettings launch(store);
    writeLaunchSettings(launch);
}
