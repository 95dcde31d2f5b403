#pragma once
// The engine's debug log: printf-style lines with a tag and a level, sent to one sink.
// Debug lines are the scenes' traces (touch points, "Done"); info lines are what a
// person running the game wants to see; warnings are things gone wrong.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning };

// "debug", "info", "warning".
const char* logLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view tag, std::string_view line) = 0;
};

// Prints "tag: line" to standard error, for lines at least as important as the given level.
std::shared_ptr<LogSink> makeConsoleLogSink(LogLevel least = LogLevel::Info);
// Every line, with its level, into a file started afresh; empty (and a console line) when
// the file cannot be opened.
std::shared_ptr<LogSink> makeFileLogSink(const std::string& path);
// Passes every line to each sink in turn; empty sinks are skipped.
std::shared_ptr<LogSink> makeTeeLogSink(std::vector<std::shared_ptr<LogSink>> sinks);

void setLogSink(std::shared_ptr<LogSink> sink);
std::shared_ptr<LogSink> logSink();

// The game's own lines use the default tag "tumbleford"; log() is at the info level.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Logs a miss (an asset, a key) only the first time that name is seen in this run, at the info level.
void logOnce(const std::string& name, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Forgets which names logOnce has seen (a fresh run in tests).
void resetLogOnce();

}  // namespace engine
