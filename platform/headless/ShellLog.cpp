/*
 * Joins a console sink, whose level follows the flag or the environment variable, and a file sink
 * in the data folder into one.
 */
#include "platform/headless/ShellLog.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace shell {

engine::LogLevel consoleLogLevel(bool verbose) {
    const char* variable = std::getenv(kVerboseVariable);
    // An empty value counts as unset, and only the exact text "0" declines: "00" or "no" still
    // asks for debug lines.
    const bool asked = variable && *variable && std::strcmp(variable, "0") != 0;
    return verbose || asked ? engine::LogLevel::Debug : engine::LogLevel::Info;
}

std::shared_ptr<engine::LogSink> makeShellLogSink(bool verbose, const std::string& dataFolder) {
    const std::string path = (std::filesystem::path(dataFolder) / kLogFileName).string();
    return engine::makeTeeLogSink({engine::makeConsoleLogSink(consoleLogLevel(verbose)), engine::makeFileLogSink(path)});
}

}  // namespace shell
