/*
 * Carries out a host call as a static Java method call through the JNI. callStatic checks the
 * arguments against the signature, gets this thread's environment, resolves class and method
 * through two caches, converts the arguments, and turns the Java result or exception into a
 * HostResult. A failure on that path ends in HostNotFound and a log line written once per method
 * and reason. The mutex guards both caches while calls run and is released during JNI lookups.
 */
#include "platform/android/JniHostChannel.h"

#include <memory>

#include "bridge/HostSignature.h"
#include "engine/services/Log.h"
#include "platform/android/JniEnvironment.h"

namespace android_shell {
namespace {

using bridge::HostCall;
using bridge::HostNotFound;
using bridge::HostResult;
using bridge::HostValueKind;

// Includes the signature so that overloads get separate entries: class a/B, method vibrate and
// signature (I)V give a/B.vibrate(I)V.
std::string methodKey(const HostCall& call) { return call.classPath + '.' + call.method + call.signature; }

// The consent and ad queries repeat for ever: one line per method and kind of failure.
void logFailureOnce(const char* what, const HostCall& call) {
    engine::logOnce(std::string(what) + ":" + methodKey(call), "host: %s %s, treated as missing", methodKey(call).c_str(),
                    what);
}

}  // namespace

JniHostChannel::JniHostChannel(JavaVM* vm) : vm_(vm) {}

JniHostChannel::~JniHostChannel() {
    // At process exit the VM may be gone; then the references simply go with it.
    void* env = nullptr;
    if (!vm_ || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return;
    for (auto& [path, javaClass] : classes_) static_cast<JNIEnv*>(env)->DeleteGlobalRef(javaClass);
}

void JniHostChannel::preloadClasses(const std::vector<std::string>& classPaths) {
    JNIEnv* env = environmentForThisThread(vm_);
    if (!env) return;
    // A missing class is logged and the loop goes on; nothing is cached for it, so a later call
    // looks again.
    for (const std::string& path : classPaths) {
        if (!classFor(env, path)) engine::log("host: class %s not found", path.c_str());
    }
}

jclass JniHostChannel::classFor(JNIEnv* env, const std::string& classPath) {
    {
        std::lock_guard lock(mutex_);
        auto cached = classes_.find(classPath);
        if (cached != classes_.end()) return cached->second;
    }
    // Looked up outside the lock: loading a class runs its static initialiser, which
    // may call back into the game.
    LocalReference local(env, env->FindClass(classPath.c_str()));
    if (clearPendingException(env) || !local.get()) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    if (!global) return nullptr;
    std::lock_guard lock(mutex_);
    // Two threads may both have looked the class up. The first to insert wins; the other finds
    // inserted false, frees its own global reference and returns the stored one.
    auto [slot, inserted] = classes_.emplace(classPath, global);
    if (!inserted) env->DeleteGlobalRef(global);
    return slot->second;
}

jmethodID JniHostChannel::methodFor(JNIEnv* env, jclass javaClass, const HostCall& call) {
    std::string key = methodKey(call);
    {
        std::lock_guard lock(mutex_);
        auto cached = methods_.find(key);
        if (cached != methods_.end()) return cached->second;
    }
    jmethodID method = env->GetStaticMethodID(javaClass, call.method.c_str(), call.signature.c_str());
    if (clearPendingException(env) || !method) return nullptr;
    std::lock_guard lock(mutex_);
    // The id stays valid as long as the class is loaded, which the global reference in classes_
    // ensures.
    methods_.emplace(key, method);
    return method;
}

HostResult JniHostChannel::callStatic(const HostCall& call) {
    std::optional<bridge::HostSignature> signature = bridge::parseHostSignature(call.signature);
    // Checked before touching the JNI, because the calls below hand over an untyped jvalue array
    // that Java reads by the signature's types.
    if (!signature || !bridge::argumentsFit(*signature, call.arguments)) {
        logFailureOnce("does not fit its signature", call);
        return HostNotFound{};
    }
    JNIEnv* env = environmentForThisThread(vm_);
    if (!env) {
        logFailureOnce("has no JNI environment on this thread", call);
        return HostNotFound{};
    }
    jclass javaClass = classFor(env, call.classPath);
    if (!javaClass) {
        logFailureOnce("class not found", call);
        return HostNotFound{};
    }
    jmethodID method = methodFor(env, javaClass, call);
    if (!method) {
        logFailureOnce("not found", call);
        return HostNotFound{};
    }

    // Keeps the local string references alive until the Java call has returned; leaving the
    // function by any path then frees them.
    std::vector<std::unique_ptr<LocalReference>> strings;
    std::vector<jvalue> values(call.arguments.size());
    for (std::size_t index = 0; index < call.arguments.size(); ++index) {
        if (const int* number = std::get_if<int>(&call.arguments[index])) {
            values[index].i = *number;
            continue;
        }
        jstring text = newJavaString(env, std::get<std::string>(call.arguments[index]));
        if (!text) {
            logFailureOnce("could not get its text argument", call);
            return HostNotFound{};
        }
        strings.push_back(std::make_unique<LocalReference>(env, text));
        values[index].l = text;
    }

    // A void method that returns normally answers HostNoValue, which stays distinct from
    // HostNotFound.
    HostResult result = bridge::HostNoValue{};
    switch (signature->result) {
        case HostValueKind::Void: env->CallStaticVoidMethodA(javaClass, method, values.data()); break;
        case HostValueKind::Bool:
            result = env->CallStaticBooleanMethodA(javaClass, method, values.data()) == JNI_TRUE;
            break;
        case HostValueKind::Text: {
            LocalReference returned(env, env->CallStaticObjectMethodA(javaClass, method, values.data()));
            // Converting only when nothing was thrown leaves the exception pending for the check
            // below, which reports a failed call rather than an empty text.
            if (!env->ExceptionCheck()) result = javaStringToUtf8(env, static_cast<jstring>(returned.get()));
            break;
        }
        case HostValueKind::Int: break;  // never a result: the signature reader refuses it
    }
    if (clearPendingException(env)) {
        logFailureOnce("threw", call);
        return HostNotFound{};
    }
    return result;
}

}  // namespace android_shell
