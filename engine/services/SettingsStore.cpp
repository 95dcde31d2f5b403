/*
 * Keeps typed values in a map under one mutex and moves them to and from a checksummed text file.
 * Construction loads the file once; after that getters and setters touch only memory, and changes
 * reach disk when flush is called. Flush turns the whole map into text with serialize, and load
 * hands the file's text to parse, so the two must agree on every byte of the layout. Whatever goes
 * wrong while loading, the store starts empty and callers get the defaults they pass in.
 */
#include "engine/services/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/services/Log.h"

namespace engine {
namespace {

// File layout, one entry a line:
//   tumbleford-settings 1
//   b "<key>" true|false
//   f "<key>" <shortest round-trip decimal>
//   end <entry count> <checksum of every byte above this line, 16 hex digits>
// Keys are quoted and escaped so that no key text can end its line or its quotes
// early; the end line catches both truncation and damage.
constexpr std::string_view headerLine = "tumbleford-settings 1";
// The trailing space is part of the prefix, so parse can cut it off and land directly on the entry
// count.
constexpr std::string_view endPrefix = "end ";

std::uint64_t checksumOf(std::string_view bytes) {
    // FNV-1a: cheap, and any flipped or missing byte changes it.
    std::uint64_t hash = 14695981039346656037ull;
    // The byte must be unsigned: a sign-extended char would also alter the upper bits of the hash,
    // and bytes above 0x7f would give another checksum.
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Escapes quotes, backslashes and control bytes as \x and two lower-case hex digits. A newline,
// 0x0a, becomes \x0a: the high half gives '0', the low half 10 gives 'a'. readQuotedKey undoes
// exactly this form.
void appendQuotedKey(std::string& out, const std::string& key) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    out.push_back('"');
    for (unsigned char byte : key) {
        if (byte == '"' || byte == '\\' || byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out.push_back(hexDigits[byte >> 4]);
            out.push_back(hexDigits[byte & 0x0f]);
        } else {
            // Everything else, UTF-8 included, is written as it is.
            out.push_back(static_cast<char>(byte));
        }
    }
    out.push_back('"');
}

// Takes lower-case digits only, as appendQuotedKey writes them; 'c' gives 2 + 10 = 12.
std::optional<int> hexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return std::nullopt;
}

// Reads a quoted key at the start of text; on success text is left after the closing quote.
std::optional<std::string> readQuotedKey(std::string_view& text) {
    if (text.empty() || text.front() != '"') {
        return std::nullopt;
    }
    // On failure text is left as it was, since the prefix is removed only once the closing quote
    // is found.
    std::string key;
    std::size_t position = 1;
    while (position < text.size()) {
        const char c = text[position];
        if (c == '"') {
            text.remove_prefix(position + 1);
            return key;
        }
        if (c == '\\') {
            // An escape takes four characters, so the last hex digit at position + 3 must exist
            // before it is read.
            if (position + 3 >= text.size() || text[position + 1] != 'x') {
                return std::nullopt;
            }
            const auto high = hexValue(text[position + 2]);
            const auto low = hexValue(text[position + 3]);
            if (!high || !low) {
                return std::nullopt;
            }
            // The digits 4 and 1 give 0x41, the letter A. The decoded byte goes straight into the
            // key, so an escaped quote does not end it.
            key.push_back(static_cast<char>((*high << 4) | *low));
            position += 4;
            continue;
        }
        key.push_back(c);
        ++position;
    }
    // The text ran out before a closing quote.
    return std::nullopt;
}

std::string formatFloat(float value) {
    // The shortest text that reads back as the very same float, independent of locale.
    char buffer[64];
    // The buffer is far larger than the shortest form of any float, so the result needs no error
    // check. The text is not null-terminated; result.ptr marks its end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be one number: "0.5" is accepted, while "0.5x", "0.5 " and empty text are
// refused because characters are left over or nothing was read.
std::optional<float> parseFloat(std::string_view text) {
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Refuses signs, leftover characters and values too large for Number, so a damaged count or
// checksum cannot wrap round to a plausible one.
template <typename Number>
std::optional<Number> parseUnsigned(std::string_view text, int base) {
    Number value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A single write may take only part of the bytes, so the loop drops what was taken and goes on
// with the rest. An interrupted call is repeated; on any other error errno is left for the caller
// to log.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Far above any real settings file (a few hundred bytes): anything longer is not one.
constexpr std::size_t largestSettingsFile = 1 << 20;

// Missing and Failed leave the path alone, while NotAFile and TooLong make load move aside
// whatever is there.
enum class ReadOutcome { Read, Missing, NotAFile, TooLong, Failed };

// On Failed, errno tells why.
ReadOutcome readSettingsFile(const std::string& path, std::string& text) {
    // Non-blocking, so a pipe at the path cannot hold the start-up up; no effect on a regular file.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        // A folder or a device we may not open still is no settings file.
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return ReadOutcome::NotAFile;
        return ReadOutcome::Failed;
    }
    struct stat status {};
    // Asks about the opened descriptor, not the path, so the answer holds for the very file that
    // is read below even if the path is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0) {
        const int statError = errno;
        ::close(descriptor);
        // Closing may overwrite errno, and load prints it, so the first error is put back.
        errno = statError;
        return ReadOutcome::Failed;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return ReadOutcome::NotAFile;
    }
    char buffer[8192];
    while (true) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            const int readError = errno;
            ::close(descriptor);
            errno = readError;
            return ReadOutcome::Failed;
        }
        if (count == 0) break;
        // Appends exactly the bytes read, which may include zero bytes. A file of exactly 1048576
        // bytes still passes the check below; one byte more is too long.
        text.append(buffer, static_cast<std::size_t>(count));
        // Checked as it grows: a file that grows without end is read no further.
        if (text.size() > largestSettingsFile) {
            ::close(descriptor);
            return ReadOutcome::TooLong;
        }
    }
    ::close(descriptor);
    return ReadOutcome::Read;
}

// The folder flush must sync: "data/settings.txt" gives "data", a bare "settings.txt" gives "."
// and "/settings.txt" gives "/".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

// The lock keeps the rule that load runs with mutex_ held.
SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {
    std::lock_guard lock(mutex_);
    load();
}

// A key that is missing and a key of the other type both give the default, but only the wrong type
// is logged. The stored float stays as it is.
bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    if (const bool* value = std::get_if<bool>(&found->second)) {
        return *value;
    }
    logOnce("settings type:" + key, "settings key \"%s\" holds a float, read as bool default", key.c_str());
    return defaultValue;
}

// Replaces any earlier value, including a float, so the last setter called decides the type of the
// key.
void SettingsStore::setBool(const std::string& key, bool value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

// The mirror of getBool: a stored bool is not converted to 0 or 1 but read as the default.
float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    if (const float* value = std::get_if<float>(&found->second)) {
        return *value;
    }
    logOnce("settings type:" + key, "settings key \"%s\" holds a bool, read as float default", key.c_str());
    return defaultValue;
}

void SettingsStore::setFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

bool SettingsStore::contains(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

std::optional<std::string> SettingsStore::valueText(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    if (const bool* flag = std::get_if<bool>(&found->second)) {
        return std::string(*flag ? "true" : "false");
    }
    // A Value holds either a bool or a float, so once the bool is ruled out this get cannot throw.
    return formatFloat(std::get<float>(found->second));
}

// The map is sorted by key, so equal contents give equal text whatever order the keys were set in.
// An empty store gives just the header and an end line with count 0.
std::string SettingsStore::serialize() const {
    std::string text(headerLine);
    text.push_back('\n');
    for (const auto& [key, value] : values_) {
        if (const bool* flag = std::get_if<bool>(&value)) {
            text += "b ";
            appendQuotedKey(text, key);
            text += *flag ? " true\n" : " false\n";
        } else {
            text += "f ";
            appendQuotedKey(text, key);
            text.push_back(' ');
            text += formatFloat(std::get<float>(value));
            text.push_back('\n');
        }
    }
    char endLine[64];
    // The checksum is taken before the end line is appended, and so covers the header and entries
    // with their newlines. The longest line has 4 + 20 + 1 + 16 + 1 = 42 characters for a 64-bit
    // count, which fits the buffer.
    std::snprintf(endLine, sizeof endLine, "end %zu %016llx\n", values_.size(),
                  static_cast<unsigned long long>(checksumOf(text)));
    text += endLine;
    return text;
}

// Checks the end line and checksum first, then the header and entries. The map may already hold
// some entries when a later one fails, so callers pass a scratch map and use it only on success.
bool SettingsStore::parse(std::string_view text, std::map<std::string, Value>& values, std::string& problem) {
    // The search runs from the back because a key may itself contain "end ". If the real end line
    // is gone, such a key is still not mistaken for it: newlines in keys are escaped, so a match
    // inside a key never starts a line.
    const std::size_t endStart = text.rfind(endPrefix);
    if (endStart == std::string_view::npos || (endStart != 0 && text[endStart - 1] != '\n')) {
        problem = "no end line (truncated)";
        return false;
    }
    std::string_view endLine = text.substr(endStart);
    // The newline is written last, so its absence shows that even the final byte was lost.
    if (endLine.empty() || endLine.back() != '\n') {
        problem = "end line cut short";
        return false;
    }
    // "end 2 00ab" and its newline shrink to "2 00ab", which the space splits into a decimal count
    // and a hex checksum.
    endLine.remove_prefix(endPrefix.size());
    endLine.remove_suffix(1);
    const std::size_t space = endLine.find(' ');
    if (space == std::string_view::npos) {
        problem = "malformed end line";
        return false;
    }
    const auto expectedCount = parseUnsigned<std::size_t>(endLine.substr(0, space), 10);
    const auto expectedChecksum = parseUnsigned<std::uint64_t>(endLine.substr(space + 1), 16);
    if (!expectedCount || !expectedChecksum) {
        problem = "malformed end line";
        return false;
    }
    // Ends with the newline of the last line above the end line, the same bytes that serialize
    // hashed.
    const std::string_view body = text.substr(0, endStart);
    if (checksumOf(body) != *expectedChecksum) {
        problem = "checksum mismatch";
        return false;
    }

    std::string_view rest = body;
    // Hands out the next line without its newline and moves rest past it. The body is either empty
    // or ends in a newline, so the case without one arises only for an empty body, whose empty
    // line then fails the header check.
    const auto nextLine = [&rest]() {
        const std::size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        return line;
    };
    if (nextLine() != headerLine) {
        problem = "unknown header";
        return false;
    }
    std::size_t count = 0;
    while (!rest.empty()) {
        std::string_view line = nextLine();
        if (line.size() < 2 || line[1] != ' ') {
            problem = "malformed entry";
            return false;
        }
        const char type = line[0];
        // Traced for b "music" true: after this cut the line starts at the quote, readQuotedKey
        // leaves a space and true, and removing that space leaves the bare value.
        line.remove_prefix(2);
        auto key = readQuotedKey(line);
        if (!key || line.empty() || line.front() != ' ') {
            problem = "malformed key";
            return false;
        }
        line.remove_prefix(1);
        if (type == 'b' && (line == "true" || line == "false")) {
            values[*key] = (line == "true");
        } else if (type == 'f' && parseFloat(line)) {
            values[*key] = *parseFloat(line);
        } else {
            problem = "malformed value";
            return false;
        }
        ++count;
    }
    // Lines are counted, not map entries: a repeated key counts each time and its last value wins.
    if (count != *expectedCount) {
        problem = "entry count mismatch";
        return false;
    }
    return true;
}

// Runs the same checks as load but throws the values away, touching neither a store nor its lock.
bool SettingsStore::isWellFormed(std::string_view text, std::string& problem) {
    std::map<std::string, Value> values;
    return parse(text, values, problem);
}

void SettingsStore::load() {
    // Clearing first means each early return below leaves an empty store, which reads as defaults.
    values_.clear();
    if (filePath_.empty()) return;
    // A leftover "<file>.tmp" from a crash before its rename is ignored: the old file
    // still holds the last complete flush.
    std::string text;
    std::string problem;
    switch (readSettingsFile(filePath_, text)) {
        case ReadOutcome::Missing: return;  // first run
        case ReadOutcome::Failed:
            log("settings file %s cannot be read (%s); using defaults", filePath_.c_str(), std::strerror(errno));
            return;
        // Either would fail every flush, or every start, for good: moved aside like a damaged file.
        case ReadOutcome::NotAFile: problem = "not a regular file"; break;
        case ReadOutcome::TooLong: problem = "far too long"; break;
        case ReadOutcome::Read: {
            // Parsed into a local map so that entries read before a failure never reach values_.
            std::map<std::string, Value> loaded;
            if (parse(text, loaded, problem)) {
                values_ = std::move(loaded);
                return;
            }
            break;
        }
    }
    // Keep the damaged file for a look later, out of the way of the next flush.
    const std::string asidePath = filePath_ + ".corrupt";
    // A rename keeps the contents without copying them and frees the path, so the next flush can
    // put a fresh file there. An earlier .corrupt file is replaced.
    if (std::rename(filePath_.c_str(), asidePath.c_str()) == 0) {
        log("settings file %s is corrupt (%s); kept as %s, using defaults", filePath_.c_str(),
            problem.c_str(), asidePath.c_str());
    } else {
        log("settings file %s is corrupt (%s) and could not be moved aside (%s); using defaults",
            filePath_.c_str(), problem.c_str(), std::strerror(errno));
    }
}

// Holds the lock through all the disk work, so the text is one consistent snapshot and two flushes
// cannot share the temporary file; getters and setters wait meanwhile.
bool SettingsStore::flush() {
    std::lock_guard lock(mutex_);
    if (filePath_.empty()) return true;  // kept in memory by design
    const std::string text = serialize();
    const std::string temporaryPath = filePath_ + ".tmp";

    // Sits next to the real file because rename works only within one file system. Truncating
    // drops what a crashed flush may have left.
    const int descriptor = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        log("settings flush: cannot create %s (%s)", temporaryPath.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = writeAll(descriptor, text);
    // Saved at once, since the sync and close below may overwrite errno before the log reads it.
    const int writeError = errno;
    // The data must be on disk before the rename makes it the settings file.
    const bool synced = written && ::fsync(descriptor) == 0;
    const int syncError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !synced || !closed) {
        log("settings flush: writing %s failed (%s)", temporaryPath.c_str(),
            std::strerror(!written ? writeError : syncError));
        ::unlink(temporaryPath.c_str());
        // The rename has not happened yet, so the previous settings file is still intact.
        return false;
    }
    if (std::rename(temporaryPath.c_str(), filePath_.c_str()) != 0) {
        log("settings flush: cannot rename %s over %s (%s)", temporaryPath.c_str(), filePath_.c_str(),
            std::strerror(errno));
        ::unlink(temporaryPath.c_str());
        return false;
    }
    // Sync the folder too, or the rename itself may not survive a power cut.
    const std::string folder = folderOf(filePath_);
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the new file is already in place; false here means only that the rename is not known
    // to be on disk.
    if (folderDescriptor < 0 || ::fsync(folderDescriptor) != 0) {
        log("settings flush: cannot sync folder %s (%s)", folder.c_str(), std::strerror(errno));
        if (folderDescriptor >= 0) ::close(folderDescriptor);
        return false;
    }
    ::close(folderDescriptor);
    return true;
}

}  // namespace engine
