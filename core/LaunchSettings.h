#pragma once
// The settings each launch writes: every level flag on the first launch, then the
// keys refreshed on every launch, each group flushed in a fixed order.

#include <string>

namespace engine {
class SettingsStore;
}

// The part of a settings store the launch writes touch; lets a test see the flushes
// between the writes, which the file on disk cannot show.
class LaunchSettingsStore {
public:
    virtual ~LaunchSettingsStore() = default;
    virtual bool getBool(const std::string& key) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void flush() = 0;
};

void writeLaunchSettings(LaunchSettingsStore& store);
void writeLaunchSettings(engine::SettingsStore& store);
