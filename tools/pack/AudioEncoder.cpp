/*
 * Turns a WAV file into the sound file a target name asks for by running an outside encoder as a
 * child process. encodeSound picks the program and its arguments from the target's extension;
 * runProgram spawns it, waits and sorts the outcome into an EncodeResult. EncoderMissing lets a
 * caller tell an absent program from one that failed.
 */
#include "tools/pack/AudioEncoder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace assets {

EncodeResult runProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
    std::vector<std::string> owned{program};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer into owned, so owned must be complete before this loop and must not
    // change before the spawn.
    for (std::string& argument : owned) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawned == ENOENT) {
        error = program + " is not installed";
        return EncodeResult::EncoderMissing;
    }
    if (spawned != 0) {
        error = "cannot start " + program + ": " + std::strerror(spawned);
        return EncodeResult::Failed;
    }
    int status = 0;
    // A signal can interrupt the wait with EINTR; giving up then would leave the child unreaped.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = "lost track of " + program + ": " + std::strerror(errno);
            return EncodeResult::Failed;
        }
    }
    // Exit code 127 is how a spawned child reports that the program could not be executed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        error = program + " is not installed";
        return EncodeResult::EncoderMissing;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = program + " failed (status " + std::to_string(status) + ")";
        return EncodeResult::Failed;
    }
    return EncodeResult::Encoded;
}

EncodeResult encodeSound(const std::filesystem::path& wav, const std::filesystem::path& target, std::string& error) {
    std::string extension = target.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".mp3") return runProgram("lame", {"--quiet", wav.string(), target.string()}, error);
    if (extension == ".ogg") return runProgram("oggenc", {"--quiet", "-o", target.string(), wav.string()}, error);
    // Reached for every other extension too, not just .wav.
    std::error_code copyError;
    std::filesystem::copy_file(wav, target, std::filesystem::copy_options::overwrite_existing, copyError);
    if (copyError) {
        error = "cannot write " + target.string() + ": " + copyError.message();
        return EncodeResult::Failed;
    }
    return EncodeResult::Encoded;
}

}  // namespace assets
