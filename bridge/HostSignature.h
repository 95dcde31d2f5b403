#pragma once
// Reads the JNI signatures the game uses: int and string parameters; a void,
// boolean or string result. Every channel checks a call's arguments against it.

#include <optional>
#include <string_view>
#include <vector>

#include "bridge/HostChannel.h"

namespace bridge {

enum class HostValueKind { Int, Text, Bool, Void };

struct HostSignature {
    std::vector<HostValueKind> parameters;
    HostValueKind result = HostValueKind::Void;

    bool operator==(const HostSignature&) const = default;
};

// Empty for malformed text and for types the game never passes (long, arrays...).
std::optional<HostSignature> parseHostSignature(std::string_view signature);

bool argumentsFit(const HostSignature& signature, const std::vector<HostArgument>& arguments);

}  // namespace bridge
