/*
 * Parses a JNI signature by consuming it from the left, one type at a time, then checks a call's
 * arguments against the parsed parameters by count and kind.
 */
#include "bridge/HostSignature.h"

namespace bridge {
namespace {

constexpr std::string_view javaString = "Ljava/lang/String;";

// Consumes one type from the front of text.
std::optional<HostValueKind> takeType(std::string_view& text, bool allowVoid) {
    if (text.empty()) return std::nullopt;
    switch (text.front()) {
        case 'I': text.remove_prefix(1); return HostValueKind::Int;
        case 'Z':
            // Flags are only ever results: no game call passes one.
            if (!allowVoid) return std::nullopt;
            text.remove_prefix(1);
            return HostValueKind::Bool;
        case 'V':
            if (!allowVoid) return std::nullopt;
            text.remove_prefix(1);
            return HostValueKind::Void;
        case 'L':
            // String is the one object type accepted; the whole name with its semicolon must
            // match.
            if (!text.starts_with(javaString)) return std::nullopt;
            text.remove_prefix(javaString.size());
            return HostValueKind::Text;
        default: return std::nullopt;
    }
}

}  // namespace

// For example, "(ILjava/lang/String;)V" gives parameters Int and Text with result Void, while "(I"
// gives empty.
std::optional<HostSignature> parseHostSignature(std::string_view text) {
    if (!text.starts_with('(')) return std::nullopt;
    text.remove_prefix(1);
    HostSignature signature;
    // Text that ends before the closing parenthesis cannot loop for ever, because takeType returns
    // empty on empty text.
    while (!text.starts_with(')')) {
        std::optional<HostValueKind> parameter = takeType(text, false);
        if (!parameter) return std::nullopt;
        signature.parameters.push_back(*parameter);
    }
    text.remove_prefix(1);
    std::optional<HostValueKind> result = takeType(text, true);
    if (!result || *result == HostValueKind::Int || !text.empty()) return std::nullopt;
    signature.result = *result;
    return signature;
}

bool argumentsFit(const HostSignature& signature, const std::vector<HostArgument>& arguments) {
    if (signature.parameters.size() != arguments.size()) return false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        bool isInt = std::holds_alternative<int>(arguments[index]);
        // An argument is either an int or a string, so one comparison settles both kinds.
        if (isInt != (signature.parameters[index] == HostValueKind::Int)) return false;
    }
    return true;
}

}  // namespace bridge
