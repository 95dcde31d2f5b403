/*
 * Packs each request into a HostCall, sends it through the installed channel and narrows the
 * HostResult to the type the caller wants. Any other kind of result becomes the default: nothing,
 * "" or an empty optional.
 */
#include "bridge/HostCalls.h"

namespace bridge {
namespace {

HostResult call(std::string_view classPath, std::string_view method, std::string_view signature,
                std::vector<HostArgument> arguments) {
    HostCall hostCall{std::string(classPath), std::string(method), std::string(signature), std::move(arguments)};
    // The channel is looked up for every call, and its lock is already released when callStatic
    // runs, so a slow host method does not block setHostChannel.
    return hostChannel()->callStatic(hostCall);
}

}  // namespace

void callHostVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                  std::vector<HostArgument> arguments) {
    call(classPath, method, signature, std::move(arguments));
}

std::string callHostText(std::string_view classPath, std::string_view method, std::string_view signature,
                         std::vector<HostArgument> arguments) {
    HostResult result = call(classPath, method, signature, std::move(arguments));
    if (std::string* text = std::get_if<std::string>(&result)) return std::move(*text);
    return {};
}

std::optional<bool> callHostFlag(std::string_view classPath, std::string_view method,
                                 std::string_view signature) {
    HostResult result = call(classPath, method, signature, {});
    // A host answer of false returns an optional that holds false, so callers must test for a
    // value before reading it.
    if (bool* flag = std::get_if<bool>(&result)) return *flag;
    return std::nullopt;
}

bool isYes(std::string_view text) { return text == "YES"; }

}  // namespace bridge
