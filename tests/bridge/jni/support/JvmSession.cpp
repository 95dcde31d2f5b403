/*
 * Starts one JVM inside the test process and lets C++ tests call static Java methods in it. The
 * first use of env(), vm() or loadedChannel() builds the Session, which creates the JVM, loads the
 * library and then takes the channel. The call helpers reach Java through env(), so they trigger
 * the same start, and they must run on the thread that made it because a JNIEnv is valid on one
 * thread. JVM output goes through a hook into a mutex-guarded buffer that takeJvmOutput empties.
 * Java exceptions become test failures, not C++ exceptions, so callers still get a fallback value.
 */
#include "JvmSession.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/android/Utf16Text.h"

namespace jvmtest {
namespace {

constexpr const char* recorderClass = "com/tumbleford/hosttest/HostRecorder";

std::mutex outputMutex;
std::string jvmOutput;

// The JVM may print from any of its threads, hence the lock around the shared string. vsnprintf
// returns the full length, so a 5000-character message returns 5000 although the buffer keeps its
// first 4095.
jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list arguments) {
    char buffer[4096];
    int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    {
        std::lock_guard lock(outputMutex);
        jvmOutput += buffer;
    }
    std::fputs(buffer, stream);
    return length;
}

struct Session {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    std::shared_ptr<bridge::HostChannel> channel;

    Session() {
        // The options hold a bare pointer into this string, so it has to stay alive until
        // JNI_CreateJavaVM has returned.
        std::string classPath = std::string("-Djava.class.path=") + TUMBLEFORD_HOST_CLASSES;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            // Turns JNI misuse (a call with an exception pending, local references
            // piling up) into warnings that the tests then fail on.
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
        };
        // JNI_FALSE makes the JVM refuse to start on an option it does not recognise, instead of
        // silently ignoring it.
        JavaVMInitArgs arguments{JNI_VERSION_1_6, static_cast<jint>(std::size(options)), options, JNI_FALSE};
        void* created = nullptr;
        if (JNI_CreateJavaVM(&vm, &created, &arguments) != JNI_OK) {
            ADD_FAILURE() << "the JVM did not start";
            // env is still null here and the helpers call through it unchecked, so a test has to
            // assert env() before it uses them.
            return;
        }
        env = static_cast<JNIEnv*>(created);
        loadLibrary();
        // Read after loadLibrary, because loading is what installs the channel.
        channel = bridge::hostChannel();
    }

    // As the host does: it runs JNI_OnLoad and links the natives by name.
    void loadLibrary() {
        jclass loader = env->FindClass("com/tumbleford/hosttest/LibraryLoader");
        jmethodID load = loader ? env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V") : nullptr;
        jstring path = env->NewStringUTF(TUMBLEFORD_ANDROID_LIBRARY);
        // A failed class or method lookup leaves its own Java exception pending, so the check
        // below reports a missing loader as well as a failed load.
        if (load) env->CallStaticVoidMethod(loader, load, path);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            ADD_FAILURE() << "could not load " << TUMBLEFORD_ANDROID_LIBRARY;
        }
        env->DeleteLocalRef(path);
        env->DeleteLocalRef(loader);
    }
};

Session& session() {
    // Built once, on first use. The constructor has to work with its own env member: calling env()
    // from there would re-enter this initialisation, which is undefined.
    static Session instance;
    return instance;
}

jclass findClass(const char* classPath) {
    jclass found = env()->FindClass(classPath);
    if (!found) {
        env()->ExceptionDescribe();
        ADD_FAILURE() << "test class missing: " << classPath;
    }
    return found;
}

// ExceptionDescribe also clears the exception, so the JNI calls that follow are allowed again.
void failOnException(const char* method) {
    if (!env()->ExceptionCheck()) return;
    env()->ExceptionDescribe();
    ADD_FAILURE() << "Java threw in " << method;
}

// A Java null becomes the visible text <null>, which keeps it apart from an empty string. The
// length is asked for separately because the character array need not end in a zero, and the copy
// is made before the array is released.
std::u16string toUtf16(jstring text) {
    if (!text) return u"<null>";
    jsize length = env()->GetStringLength(text);
    const jchar* units = env()->GetStringChars(text, nullptr);
    std::u16string copy(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length));
    env()->ReleaseStringChars(text, units);
    return copy;
}

}  // namespace

JNIEnv* env() { return session().env; }
JavaVM* vm() { return session().vm; }
std::shared_ptr<bridge::HostChannel> loadedChannel() { return session().channel; }

std::string takeJvmOutput() {
    std::lock_guard lock(outputMutex);
    // Reading and emptying happen under one lock, so a line printed in between cannot be lost.
    return std::exchange(jvmOutput, {});
}

// The variable arguments go to JNI unchecked, so their C++ types must match the signature exactly.
// If the method does not exist, the lookup leaves an exception that failOnException reports.
void callVoid(const char* classPath, const char* method, const char* signature, ...) {
    jclass owner = findClass(classPath);
    if (!owner) return;
    jmethodID id = env()->GetStaticMethodID(owner, method, signature);
    if (id) {
        va_list arguments;
        va_start(arguments, signature);
        env()->CallStaticVoidMethodV(owner, id, arguments);
        va_end(arguments);
    }
    failOnException(method);
    env()->DeleteLocalRef(owner);
}

// The fallback -1 looks the same as a Java method that really returned -1; the recorded test
// failure tells them apart.
int callInt(const char* classPath, const char* method, const char* signature, ...) {
    jclass owner = findClass(classPath);
    if (!owner) return -1;
    jmethodID id = env()->GetStaticMethodID(owner, method, signature);
    jint result = -1;
    if (id) {
        va_list arguments;
        va_start(arguments, signature);
        result = env()->CallStaticIntMethodV(owner, id, arguments);
        va_end(arguments);
    }
    failOnException(method);
    env()->DeleteLocalRef(owner);
    return result;
}

std::u16string callText(const char* classPath, const char* method, const char* signature, ...) {
    jclass owner = findClass(classPath);
    if (!owner) return {};
    jmethodID id = env()->GetStaticMethodID(owner, method, signature);
    std::u16string result;
    if (id) {
        va_list arguments;
        va_start(arguments, signature);
        auto text = static_cast<jstring>(env()->CallStaticObjectMethodV(owner, id, arguments));
        va_end(arguments);
        // Reported here, before toUtf16, since JNI forbids most calls while an exception is
        // pending.
        failOnException(method);
        result = toUtf16(text);
        env()->DeleteLocalRef(text);
    }
    env()->DeleteLocalRef(owner);
    return result;
}

jstring javaString(std::u16string_view text) {
    return env()->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::vector<std::u16string> recordedCalls() {
    std::vector<std::u16string> calls;
    jclass owner = findClass(recorderClass);
    if (!owner) return calls;
    jmethodID id = env()->GetStaticMethodID(owner, "calls", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env()->CallStaticObjectMethod(owner, id));
    failOnException("calls");
    jsize count = array ? env()->GetArrayLength(array) : 0;
    for (jsize index = 0; index < count; ++index) {
        auto text = static_cast<jstring>(env()->GetObjectArrayElement(array, index));
        calls.push_back(toUtf16(text));
        // Tests are not called from Java, so no returning native frame frees local references.
        // Without this, a long list of calls would hold one per element.
        env()->DeleteLocalRef(text);
    }
    env()->DeleteLocalRef(array);
    env()->DeleteLocalRef(owner);
    return calls;
}

void resetRecorder() { callVoid(recorderClass, "reset", "()V"); }

void setAnswer(const char* method, std::u16string_view text) {
    jstring name = env()->NewStringUTF(method);
    jstring answer = javaString(text);
    callVoid(recorderClass, "setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", name, answer);
    env()->DeleteLocalRef(answer);
    env()->DeleteLocalRef(name);
}

void setThrows(const char* method) {
    jstring name = env()->NewStringUTF(method);
    callVoid(recorderClass, "setThrows", "(Ljava/lang/String;)V", name);
    env()->DeleteLocalRef(name);
}

void setReturnsNull(const char* method) {
    jstring name = env()->NewStringUTF(method);
    callVoid(recorderClass, "setReturnsNull", "(Ljava/lang/String;)V", name);
    env()->DeleteLocalRef(name);
}

std::string printable(std::u16string_view text) { return android_shell::utf16ToUtf8(text); }

}  // namespace jvmtest
