/*
 * Converts between UTF-8 and UTF-16, replacing malformed input instead of failing. One direction
 * decodes a character at a time and splits large code points into surrogate pairs; the other joins
 * pairs and encodes each code point. Both loops advance by at least one unit per round, so they
 * end on any input.
 */
#include "platform/android/Utf16Text.h"

namespace android_shell {
namespace {

constexpr char32_t replacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one character at text[index], advancing index; U+FFFD for a bad start.
char32_t decodeOne(std::string_view text, std::size_t& index) {
    const auto byteAt = [&](std::size_t offset) { return static_cast<unsigned char>(text[index + offset]); };
    unsigned char lead = byteAt(0);
    // The lead byte's high bits give the length: 0xE2 is 1110 0010, so three bytes. 0 marks a
    // continuation byte or an invalid lead.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 1) {
        ++index;
        return lead;
    }
    if (length == 0 || index + length > text.size()) {
        ++index;
        return replacement;
    }
    // Keeps the lead's payload bits: E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (int offset = 1; offset < length; ++offset) {
        if (!isContinuation(byteAt(offset))) {
            ++index;
            return replacement;
        }
        code = (code << 6) | (byteAt(offset) & 0x3F);
    }
    constexpr char32_t smallestFor[] = {0, 0, 0x80, 0x800, 0x10000};
    // A longer form than needed is refused: C0 80 decodes to 0, below 0x80, and yields two U+FFFD,
    // one for each byte.
    bool overlong = code < smallestFor[length];
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) {
        ++index;
        return replacement;
    }
    index += length;
    return code;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, since the result never has more units than the text has bytes: four
    // bytes make two units.
    out.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        char32_t code = decodeOne(text, index);
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (code >> 10));
            out += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        char32_t unit = text[index];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && index + 1 < text.size() && text[index + 1] >= 0xDC00 && text[index + 1] <= 0xDFFF) {
            char32_t code = 0x10000 + ((unit - 0xD800) << 10) + (text[index + 1] - 0xDC00);
            appendUtf8(out, code);
            // Skips the low half, already used by the pair.
            ++index;
        } else if (high || low) {
            appendUtf8(out, replacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace android_shell
