#pragma once
// Where the game binary's log goes: the console shows info lines and up (everything
// with --verbose or TUMBLEFORD_VERBOSE set), and the whole log, debug lines included,
// goes into "tumbleford.log" in the data folder for bug reports.

#include <memory>
#include <string>

#include "engine/services/Log.h"

namespace shell {

inline constexpr const char* kLogFileName = "tumbleford.log";
inline constexpr const char* kVerboseVariable = "TUMBLEFORD_VERBOSE";

// Debug when asked for on the command line or by the variable (set, and not "0"), else info.
engine::LogLevel consoleLogLevel(bool verbose);

// The console and the data folder's log file together; the console alone when the
// file cannot be written.
std::shared_ptr<engine::LogSink> makeShellLogSink(bool verbose, const std::string& dataFolder);

}  // namespace shell
