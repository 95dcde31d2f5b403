#include "engine/services/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* defaultTag = "tumbleford";

class ConsoleLogSink : public LogSink {
public:
    void write(std::string_view tag, std::string_view line) override {
        // One fprintf per line so that lines from different threads never interleave.
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(line.size()), line.data());
    }
};

// Function-local statics so that logging from another static's constructor is safe.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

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
    std::va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0) {
        return {};
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void writeLine(std::string_view tag, const std::string& line) {
    // Write outside the lock: a slow sink must not hold up threads that swap sinks.
    const std::shared_ptr<LogSink> sink = logSink();
    sink->write(tag, line);
}

}  // namespace

std::shared_ptr<LogSink> makeConsoleLogSink() { return std::make_shared<ConsoleLogSink>(); }

void setLogSink(std::shared_ptr<LogSink> sink) {
    // An empty sink would leave nowhere to write; fall back to the console instead.
    if (!sink) {
        sink = makeConsoleLogSink();
    }
    std::lock_guard lock(sinkMutex());
    installedSink() = std::move(sink);
}

std::shared_ptr<LogSink> logSink() {
    std::lock_guard lock(sinkMutex());
    return installedSink();
}

void log(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);
    writeLine(defaultTag, line);
}

void logTagged(const char* tag, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);
    writeLine(tag != nullptr ? tag : defaultTag, line);
}

void logOnce(const std::string& name, const char* format, ...) {
    {
        SeenNames& seen = seenNames();
        std::lock_guard lock(seen.mutex);
        if (!seen.names.insert(name).second) {
            return;
        }
    }
    std::va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);
    writeLine(defaultTag, line);
}

void resetLogOnce() {
    SeenNames& seen = seenNames();
    std::lock_guard lock(seen.mutex);
    seen.names.clear();
}

}  // namespace engine
