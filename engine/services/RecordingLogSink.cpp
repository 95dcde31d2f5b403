/*
 * Stores copies of log lines behind one mutex, so writing and querying may happen on different
 * threads.
 */
#include "engine/services/RecordingLogSink.h"

namespace engine {

// Locked because other threads (host call-backs) log too.
void RecordingLogSink::write(LogLevel level, std::string_view tag, std::string_view line) {
    std::lock_guard lock(mutex_);
    entries_.push_back(Entry{std::string(tag), std::string(line), level});
}

std::vector<RecordingLogSink::Entry> RecordingLogSink::entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, which later writes cannot change.
    return entries_;
}

// Takes no lock itself: count locks the non-recursive mutex.
bool RecordingLogSink::contains(std::string_view text) const { return count(text) > 0; }

std::size_t RecordingLogSink::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    std::size_t matches = 0;
    for (const Entry& entry : entries_) {
        // A line with several matches counts once.
        if (entry.line.find(text) != std::string::npos) {
            ++matches;
        }
    }
    return matches;
}

void RecordingLogSink::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
