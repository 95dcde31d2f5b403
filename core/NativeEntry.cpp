#include "core/NativeEntry.h"

#include <memory>

#include "core/AppDelegate.h"
#include "engine/services/Log.h"

namespace {
// Lives until the process ends, as the host expects of the native side.
std::unique_ptr<AppDelegate>& applicationSlot() {
    static std::unique_ptr<AppDelegate> application;
    return application;
}
}  // namespace

void tumblefordLibraryLoaded() {
    engine::logTagged("main", "library loaded, creating the application");
    if (!applicationSlot()) applicationSlot() = std::make_unique<AppDelegate>();
}

AppDelegate* tumblefordApplication() { return applicationSlot().get(); }
