#pragma once
// The JNI pieces every call needs: this thread's environment, owned local
// references, clearing a pending exception, and strings both ways.

#include <jni.h>

#include <string>
#include <string_view>

namespace android_shell {

// The calling thread's environment, attaching the thread first when it is not a
// Java thread (it is detached again when the thread ends). Null when the VM refuses.
JNIEnv* environmentForThisThread(JavaVM* vm);

// Deletes one local reference when it goes out of scope: the host's queries repeat
// every second on a thread that may never return to Java to free them.
class LocalReference {
public:
    LocalReference(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    ~LocalReference() {
        if (object_) env_->DeleteLocalRef(object_);
    }
    LocalReference(const LocalReference&) = delete;
    LocalReference& operator=(const LocalReference&) = delete;
    jobject get() const { return object_; }

private:
    JNIEnv* env_;
    jobject object_;
};

// Clears a pending exception (a later JNI call with one pending aborts the process).
// Returns whether there was one.
bool clearPendingException(JNIEnv* env);

// A new local Java string, or null (nothing pending) when the VM could not make one.
jstring newJavaString(JNIEnv* env, std::string_view utf8);
// "" for a null string.
std::string javaStringToUtf8(JNIEnv* env, jstring text);

}  // namespace android_shell
