#pragma once
// Text between the game (UTF-8) and Java (UTF-16). Going through UTF-16 ourselves
// avoids the JNI's modified UTF-8, which differs for NUL and for characters
// outside the basic plane (emoji in a player-visible name, say).

#include <string>
#include <string_view>

namespace android_shell {

// Malformed bytes become U+FFFD, one per bad byte.
std::u16string utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace android_shell
