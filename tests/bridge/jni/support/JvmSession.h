#pragma once
// One JVM per test process, started with the stand-in host classes and checked JNI,
// with the phone library loaded into it the way the host loads it.

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/HostChannel.h"

namespace jvmtest {

// The main thread's environment; starts the JVM on first use.
JNIEnv* env();
JavaVM* vm();

// The channel the library installed when it was loaded.
std::shared_ptr<bridge::HostChannel> loadedChannel();

// Everything the JVM printed (checked-JNI warnings among it) since the last call.
std::string takeJvmOutput();

// Static calls into the stand-in classes; each fails the test on a Java exception.
void callVoid(const char* classPath, const char* method, const char* signature, ...);
int callInt(const char* classPath, const char* method, const char* signature, ...);
std::u16string callText(const char* classPath, const char* method, const char* signature, ...);

// A local Java string from UTF-16 the compiler made, so tests do not depend on the
// library's own conversion. Deleted by the caller.
jstring javaString(std::u16string_view text);

// HostRecorder's calls, as Java holds them.
std::vector<std::u16string> recordedCalls();
void resetRecorder();
void setAnswer(const char* method, std::u16string_view text);
void setThrows(const char* method);
void setReturnsNull(const char* method);

// For failure messages only.
std::string printable(std::u16string_view text);

}  // namespace jvmtest
