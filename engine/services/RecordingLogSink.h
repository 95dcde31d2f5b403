#pragma once
// A log sink for tests: keeps every line it is given so a test can ask what was logged.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"

namespace engine {

class RecordingLogSink : public LogSink {
public:
    struct Entry {
        std::string tag;
        std::string line;
        LogLevel level = LogLevel::Info;
    };

    void write(LogLevel level, std::string_view tag, std::string_view line) override;

    std::vector<Entry> entries() const;
    // True when some line contains the text.
    bool contains(std::string_view text) const;
    // How many lines contain the text.
    std::size_t count(std::string_view text) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace engine
