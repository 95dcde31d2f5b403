#pragma once
// The facades' side of the seam: one call through the installed channel, with the
// safe default for a method that is not there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HostChannel.h"

namespace bridge {

void callHostVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                  std::vector<HostArgument> arguments = {});

// "" when the method is missing (or the host returned nothing).
std::string callHostText(std::string_view classPath, std::string_view method, std::string_view signature,
                         std::vector<HostArgument> arguments = {});

// Empty when the method is missing: some callers treat "not asked" apart from "no".
std::optional<bool> callHostFlag(std::string_view classPath, std::string_view method,
                                 std::string_view signature);

// The host's way of saying true: exactly the three characters "YES".
bool isYes(std::string_view text);

}  // namespace bridge
