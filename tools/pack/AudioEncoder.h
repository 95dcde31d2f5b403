#pragma once
// Encodes a WAV file into the compressed format a sound's name asks for, by
// running Debian's encoder (lame for .mp3, oggenc for .ogg) without a shell.

#include <filesystem>
#include <string>
#include <vector>

namespace assets {

enum class EncodeResult { Encoded, EncoderMissing, Failed };

// Runs `program` with `arguments` (found on PATH) and waits; each argument is
// passed as it is, so names with blanks need no quoting.
EncodeResult runProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& error);

// Picks the encoder from `target`'s extension; .wav targets are a plain copy.
EncodeResult encodeSound(const std::filesystem::path& wav, const std::filesystem::path& target, std::string& error);

}  // namespace assets
