/*
 * Finds or creates the calling thread's JNI environment and converts strings across the JNI,
 * clearing exceptions on the way. A thread attached here records the VM in its thread-local
 * attachment, whose destructor detaches it when the thread ends. Both string helpers expect an
 * environment that belongs to the current thread.
 */
#include "platform/android/JniEnvironment.h"

#include "platform/android/Utf16Text.h"

namespace android_shell {
namespace {

// Detaches at thread exit only what this code attached: a thread still attached
// when it ends keeps the VM from shutting down.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local ThreadAttachment attachment;

}  // namespace

JNIEnv* environmentForThisThread(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs arguments{JNI_VERSION_1_6, const_cast<char*>("tumbleford native"), nullptr};
    if (vm->AttachCurrentThread(&env, &arguments) != JNI_OK) return nullptr;
    // Set only after a successful attach; Java threads get JNI_OK above and keep null here, so
    // this code does not detach them.
    attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string units = utf8ToUtf16(utf8);
    // The length is passed explicitly, so a NUL inside the text does not end it.
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!text) clearPendingException(env);
    return text;
}

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearPendingException(env)) return {};
    return utf16ToUtf8(units);
}

}  // namespace android_shell
