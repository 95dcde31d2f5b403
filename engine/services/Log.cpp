/*
 * Turns printf-style calls into finished lines and hands them to one installed sink. The public
 * functions open their argument list and pass it to writeFormatted, which builds the text with
 * formatLine and sends it on through writeLine. The installed sink and the names seen by logOnce
 * are the shared state, each guarded by its own mutex, and neither mutex is held while a line is
 * written. Sinks receive lines of every level and decide for themselves what to drop.
 */
#include "engine/services/Log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* defaultTag = "tumbleford";

class ConsoleLogSink : public LogSink {
public:
    explicit ConsoleLogSink(LogLevel least) : least_(least) {}
    void write(LogLevel level, std::string_view tag, std::string_view line) override {
        // Relies on the enumerators standing in rising importance: with the default Info, Debug
        // compares lower and is dropped, while Info and Warning pass.
        if (level < least_) return;
        // One fprintf per line so that lines from different threads never interleave.
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(line.size()), line.data());
    }

private:
    LogLevel least_;
};

class FileLogSink : public LogSink {
public:
    explicit FileLogSink(std::FILE* file) : file_(file) {}
    ~FileLogSink() override { std::fclose(file_); }
    // The sink owns the open file, so a copy would close it twice.
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    void write(LogLevel level, std::string_view tag, std::string_view line) override {
        // Held over both the print and the flush, since several threads may share this sink.
        std::lock_guard lock(mutex_);
        // The level is padded to seven characters, the length of "warning", so "info" gets three
        // spaces and the tags line up. The views need explicit lengths because they may lack a
        // terminator.
        std::fprintf(file_, "%-7s %.*s: %.*s\n", logLevelName(level), static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(line.size()), line.data());
        // A crash must not take the last lines with it: they are what a bug report needs.
        std::fflush(file_);
    }

private:
    std::mutex mutex_;
    std::FILE* file_;
};

class TeeLogSink : public LogSink {
public:
    explicit TeeLogSink(std::vector<std::shared_ptr<LogSink>> sinks) : sinks_(std::move(sinks)) {}
    void write(LogLevel level, std::string_view tag, std::string_view line) override {
        // There is no null check here; makeTeeLogSink has to remove empty sinks first.
        for (const auto& sink : sinks_) sink->write(level, tag, line);
    }

private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// Function-local statics so that logging from another static's constructor is safe.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns a reference to the shared pointer itself, so callers must hold sinkMutex while they read
// or replace it. The first use installs a console sink at the Info level.
std::shared_ptr<LogSink>& installedSink() {
    static std::shared_ptr<LogSink> sink = makeConsoleLogSink();
    return sink;
}

struct SeenNames {
    std::mutex mutex;
    std::set<std::string> names;
};

SeenNames& seenNames() {
    static SeenNames seen;
    return seen;
}

std::string formatLine(const char* format, std::va_list arguments) {
    if (format == nullptr) {
        return {};
    }
    // Formatting uses up an argument list, so the measuring pass works on a copy and leaves the
    // original for the real pass.
    std::va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    // A negative length is a format error and zero is an empty text; both give an empty string,
    // which is still written as a line with its tag.
    if (length <= 0) {
        return {};
    }
    // The measured length leaves out the terminator: "%d" with 42 measures 2, needs a buffer of 3
    // and yields a string of 2.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void writeLine(LogLevel level, std::string_view tag, const std::string& line) {
    // Write outside the lock: a slow sink must not hold up threads that swap sinks.
    const std::shared_ptr<LogSink> sink = logSink();
    // The local shared pointer keeps this sink alive even if another thread installs a new one
    // during the write.
    sink->write(level, tag, line);
}

void writeFormatted(LogLevel level, const char* tag, const char* format, std::va_list arguments) {
    writeLine(level, tag != nullptr ? tag : defaultTag, formatLine(format, arguments));
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "info";
}

std::shared_ptr<LogSink> makeConsoleLogSink(LogLevel least) { return std::make_shared<ConsoleLogSink>(least); }

std::shared_ptr<LogSink> makeFileLogSink(const std::string& path) {
    // The "w" empties an existing file; the "e" asks the C library to keep the handle from being
    // inherited by programs started later.
    std::FILE* file = std::fopen(path.c_str(), "we");
    if (file == nullptr) {
        std::fprintf(stderr, "%s: log file %s cannot be written (%s)\n", defaultTag, path.c_str(),
                     std::strerror(errno));
        // Null is acceptable to both receivers: setLogSink falls back to the console and
        // makeTeeLogSink drops it.
        return nullptr;
    }
    return std::make_shared<FileLogSink>(file);
}

std::shared_ptr<LogSink> makeTeeLogSink(std::vector<std::shared_ptr<LogSink>> sinks) {
    // If nothing is left after this, the tee is still valid but discards every line.
    std::erase(sinks, nullptr);
    return std::make_shared<TeeLogSink>(std::move(sinks));
}

void setLogSink(std::shared_ptr<LogSink> sink) {
    // An empty sink would leave nowhere to write; fall back to the console instead.
    if (!sink) {
        sink = makeConsoleLogSink();
    }
    std::lock_guard lock(sinkMutex());
    // This may destroy the previous sink while the lock is held, so a sink's destructor must not
    // log: that would lock the same mutex again.
    installedSink() = std::move(sink);
}

std::shared_ptr<LogSink> logSink() {
    std::lock_guard lock(sinkMutex());
    return installedSink();
}

// A variadic function cannot forward its arguments directly, so each public function opens its own
// list and closes it after the write.
void log(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    writeFormatted(LogLevel::Info, defaultTag, format, arguments);
    va_end(arguments);
}

void logDebug(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    writeFormatted(LogLevel::Debug, defaultTag, format, arguments);
    va_end(arguments);
}

void logWarning(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    writeFormatted(LogLevel::Warning, defaultTag, format, arguments);
    va_end(arguments);
}

void logTagged(const char* tag, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    writeFormatted(LogLevel::Info, tag, format, arguments);
    va_end(arguments);
}

// Only the name decides, not the text: a second call with the same name is dropped even if its
// message differs. The name counts as seen even when the sink filters the line out.
void logOnce(const std::string& name, const char* format, ...) {
    {
        // The inner block releases the lock before formatting and writing, so a slow sink does not
        // block other callers here.
        SeenNames& seen = seenNames();
        std::lock_guard lock(seen.mutex);
        if (!seen.names.insert(name).second) {
            return;
        }
    }
    std::va_list arguments;
    va_start(arguments, format);
    writeFormatted(LogLevel::Info, defaultTag, format, arguments);
    va_end(arguments);
}

void resetLogOnce() {
    SeenNames& seen = seenNames();
    std::lock_guard lock(seen.mutex);
    seen.names.clear();
}

}  // namespace engine
