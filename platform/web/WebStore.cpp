/*
 * Keeps a folder in the browser between visits by copying between the in-memory file system and
 * IndexedDB. openWebStore parks the caller's callback, the script mounts and reads the store, and
 * the exported C function then runs that callback, whether reading worked or not. From then on
 * WebStoreSync compares the watched file with what it last saw and starts a write back when it
 * differs.
 */
#include "platform/web/WebStore.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <utility>

#include "engine/services/Log.h"

namespace {

std::function<void()> pendingReady;

}  // namespace

// clang-format off
EM_JS(void, web_store_open, (), {
    var done = function(problem) {
        if (problem) console.log("settings store: " + problem + "; starting with a clean store");
        Module._tumbleford_web_store_ready();
    };
    try {
        FS.mkdir("/data");
        FS.mount(IDBFS, {}, "/data");
    } catch (e) {
        done("the browser store could not be opened (" + e + ")");
        return;
    }
    try {
        // The flag gives the direction: true fills memory from the browser's store, false writes
        // memory out to it.
        FS.syncfs(true, function(error) { done(error ? "the browser store could not be read (" + error + ")" : ""); });
    } catch (e) {
        done("the browser store could not be read (" + e + ")");
    }
});
// Only one write runs at a time. Requests made meanwhile collapse into a single further pass:
// three changes during a write cause one more, which picks up the latest state.
EM_JS(void, web_store_write_back, (), {
    if (Module.tumblefordSyncing) { Module.tumblefordSyncAgain = true; return; }
    Module.tumblefordSyncing = true;
    var run = function() {
        FS.syncfs(false, function(error) {
            if (error) console.log("settings store: could not be written to the browser (" + error + ")");
            if (Module.tumblefordSyncAgain) { Module.tumblefordSyncAgain = false; run(); return; }
            Module.tumblefordSyncing = false;
            console.log("settings store: kept by the browser");
        });
    };
    run();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void tumbleford_web_store_ready() {
    // Taken out before the call, so a second signal finds nothing to run.
    auto ready = std::move(pendingReady);
    pendingReady = nullptr;
    if (ready) ready();
}

namespace shell {

void openWebStore(std::function<void()> ready) {
    pendingReady = std::move(ready);
    web_store_open();
}

// Records the file as it was just read, so the first check does not write it straight back. If it
// is missing, the starting -1 values make its later creation count as a change.
WebStoreSync::WebStoreSync(std::string watchedFile) : watchedFile_(std::move(watchedFile)) {
    struct stat info {};
    if (stat(watchedFile_.c_str(), &info) == 0) {
        lastChange_ = static_cast<long long>(info.st_mtime) * 1000000000LL + info.st_mtim.tv_nsec;
        lastSize_ = static_cast<long long>(info.st_size);
        lastInode_ = info.st_ino;
    }
}

void WebStoreSync::syncIfChanged() {
    struct stat info {};
    if (stat(watchedFile_.c_str(), &info) != 0) return;
    const long long change = static_cast<long long>(info.st_mtime) * 1000000000LL + info.st_mtim.tv_nsec;
    const long long size = static_cast<long long>(info.st_size);
    // A flush writes a new file and renames it over the old: a new inode time or size.
    if (change == lastChange_ && size == lastSize_ && info.st_ino == lastInode_) return;
    lastChange_ = change;
    lastSize_ = size;
    lastInode_ = info.st_ino;
    web_store_write_back();
}

}  // namespace shell
