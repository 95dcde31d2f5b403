#pragma once
// The engine's debug log: printf-style lines with a tag, sent to one sink.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view tag, std::string_view line) = 0;
};

// Prints "tag: line" to standard error.
std::shared_ptr<LogSink> makeConsoleLogSink();

void setLogSink(std::shared_ptr<LogSink> sink);
std::shared_ptr<LogSink> logSink();

// The game's own lines use the default tag "tumbleford".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Logs a miss (an asset, a key) only the first time that name is seen in this run.
void logOnce(const std::string& name, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Forgets which names logOnce has seen (a fresh run in tests).
void resetLogOnce();

}  // namespace engine
