#pragma once
// The phone's host channel: static Java methods called through the JNI.

#include <jni.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/HostChannel.h"

namespace android_shell {

class JniHostChannel final : public bridge::HostChannel {
public:
    explicit JniHostChannel(JavaVM* vm);
    ~JniHostChannel() override;

    // Any thread; a thread that is not a Java thread is attached.
    bridge::HostResult callStatic(const bridge::HostCall& call) override;

    // Finds the classes now. A thread the game attaches itself sees only the system
    // class loader, so the app's classes must be found on a Java thread (at load).
    void preloadClasses(const std::vector<std::string>& classPaths);

private:
    jclass classFor(JNIEnv* env, const std::string& classPath);
    jmethodID methodFor(JNIEnv* env, jclass javaClass, const bridge::HostCall& call);

    JavaVM* vm_;
    std::mutex mutex_;
    std::map<std::string, jclass> classes_;  // global references
    std::map<std::string, jmethodID> methods_;
};

}  // namespace android_shell
