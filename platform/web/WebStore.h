#pragma once
// The settings folder kept by the browser: /data is an IndexedDB-backed folder, read
// in before the game starts and written back whenever the settings file changed
// (each flush is a rename onto it). Without IndexedDB the folder lives in memory
// for this visit and the game still starts.

#include <functional>
#include <string>

namespace shell {

inline constexpr const char* kWebDataFolder = "/data/";

// Mounts the folder, reads what the browser kept, then calls ready (also when
// reading failed: a missing or broken store starts clean).
void openWebStore(std::function<void()> ready);

// Watches one file; sync() writes the folder back when the file differs from last time.
class WebStoreSync {
public:
    explicit WebStoreSync(std::string watchedFile);
    void syncIfChanged();

private:
    std::string watchedFile_;
    long long lastChange_ = -1;
    long long lastSize_ = -1;
    unsigned long long lastInode_ = 0;
};

}  // namespace shell
