#pragma once
// The persistent key-value store (bools and floats), backed by one file.
//
// Safe to use from several threads at once (one lock): the host grants rewards
// from its own threads while the main thread reads every frame. A flush writes a
// temporary file, syncs it and renames it over the old one, so a crash at any
// moment leaves either the old or the new settings on disk. A corrupt file, or
// anything at the path that is not a regular file or is far too long to be one, is
// logged, kept aside and read as defaults. Keys may hold any
// text ("=", newlines, quotes, non-ASCII, the empty key) and round-trip exactly.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
public:
    // An empty path keeps the values in memory only: nothing is read, flush writes nothing.
    explicit SettingsStore(std::string filePath);

    bool getBool(const std::string& key, bool defaultValue = false) const;
    void setBool(const std::string& key, bool value);
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    void setFloat(const std::string& key, float value);
    bool contains(const std::string& key) const;
    // The value as text, whatever its type: "true" or "false" for a bool, the shortest
    // round-trip decimal for a float; empty when the key is not set.
    std::optional<std::string> valueText(const std::string& key) const;

    // Writes every value to disk now. Returns false (and logs) when it could not.
    bool flush();

    const std::string& filePath() const { return filePath_; }

    // Whether text is a whole settings file as flush writes it; problem says why not.
    static bool isWellFormed(std::string_view text, std::string& problem);

private:
    using Value = std::variant<bool, float>;
    // Both run with mutex_ held.
    void load();
    std::string serialize() const;
    static bool parse(std::string_view text, std::map<std::string, Value>& values, std::string& problem);

    std::string filePath_;
    mutable std::mutex mutex_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
