/*
 * Turns the text of the host answers file into a settings struct, line by line, so a bad line
 * leaves the other settings alone. The loader reads the whole file and hands its text to the
 * parser, which cuts comments and spaces, splits at the first '=' and lets apply() match the name
 * and convert the value. Problems travel back beside the settings as text and the loader logs
 * them, so parsing itself touches neither disk nor log. Names and values are matched in exact
 * case.
 */
#include "platform/desktop/DesktopHostSettings.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/Log.h"

namespace shell {
namespace {

std::string_view trimmed(std::string_view text) {
    // The file is read in binary mode, so Windows line ends leave a '\r' here that has to go with
    // the spaces.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<bool> yesOrNo(std::string_view value) {
    if (value == "yes" || value == "true") return true;
    if (value == "no" || value == "false") return false;
    return std::nullopt;
}

std::optional<double> seconds(std::string_view value) {
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number has to use up the whole value: "3" passes, while "3s" stops at the 's' and is
    // refused. from_chars also accepts "inf" and "nan", which the isfinite test turns away.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) || number < 0)
        return std::nullopt;
    return number;
}

// False when the value does not suit the name; the setting is then left alone.
bool apply(DesktopHostSettings& settings, std::string_view name, std::string_view value) {
    if (name == "consent" || name == "overlay" || name == "icon") {
        const std::optional<bool> flag = yesOrNo(value);
        if (!flag) return false;
        bool& slot = name == "consent" ? settings.consent : name == "overlay" ? settings.overlayLoaded : settings.iconLoaded;
        slot = *flag;
        return true;
    }
    if (name == "connected") {
        // "missing" empties the optional, which is a different answer from "no": that one stores
        // false.
        if (value == "missing") {
            settings.connected.reset();
            return true;
        }
        const std::optional<bool> flag = yesOrNo(value);
        if (!flag) return false;
        settings.connected = *flag;
        return true;
    }
    if (name == "interstitial") {
        if (value == "never") {
            settings.interstitialLoadedAfter.reset();
            return true;
        }
        const std::optional<double> after = seconds(value);
        if (!after) return false;
        settings.interstitialLoadedAfter = *after;
        return true;
    }
    if (name == "banner height") {
        settings.bannerHeight = std::string(value);
        return true;
    }
    if (name == "channel") {
        // '#' starts a comment, so an address cannot carry a fragment: the channel page needs none.
        settings.channel = std::string(value);
        return !value.empty();
    }
    return false;
}

}  // namespace

ParsedDesktopHostSettings parseDesktopHostSettings(std::string_view text) {
    ParsedDesktopHostSettings parsed;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a newline, end is npos and substr takes the rest, so the last line needs no line
        // break.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;

        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        // Only the first '=' splits, so a value may contain more of them, as an address with
        // "?a=b" does.
        const auto equals = line.find('=');
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(equals + 1));
        if (equals == std::string_view::npos || !apply(parsed.settings, name, value)) {
            parsed.problems.push_back("line " + std::to_string(lineNumber) + " \"" + std::string(line) + "\" not understood");
        }
    }
    return parsed;
}

DesktopHostSettings loadDesktopHostSettings(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    if (!std::filesystem::exists(path, error)) {
        // Says where the file goes, so a player knows where to change the answers.
        engine::log("desktop host: no %s, using the default answers (names: consent, connected, interstitial, "
                    "overlay, icon, banner height, channel)",
                    path.c_str());
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A failed open shows up here. An empty file sets the fail bit on the text stream instead, so
    // it passes and yields plain defaults.
    if (!file) {
        engine::log("desktop host: %s could not be read, using the default answers", path.c_str());
        return {};
    }
    ParsedDesktopHostSettings parsed = parseDesktopHostSettings(text.str());
    for (const std::string& problem : parsed.problems)
        engine::log("desktop host: %s: %s, default kept", path.c_str(), problem.c_str());
    return parsed.settings;
}

}  // namespace shell
