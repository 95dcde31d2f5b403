#pragma once
// What the desktop host answers in place of the phone's host and ad SDK, read from
// a small "name = value" file so that the splash, the ads and the locked levels can
// be tried by hand in every state.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct DesktopHostSettings {
    bool consent = true;
    // Empty: this machine has no connectivity class, so the query is "not made".
    std::optional<bool> connected = true;
    // Game seconds from start-up until the interstitial reads as loaded; empty: never.
    std::optional<double> interstitialLoadedAfter = 3.0;
    bool overlayLoaded = false;
    bool iconLoaded = false;
    // Passed on as text, as the SDK answers it.
    std::string bannerHeight = "0";
    // The maker's video channel the home screen's button opens; empty: none.
    std::string channel;

    bool operator==(const DesktopHostSettings&) const = default;
};

struct ParsedDesktopHostSettings {
    DesktopHostSettings settings;
    // One line per unusable line, naming it; that setting keeps its default.
    std::vector<std::string> problems;
};

// Blank lines and text after '#' are skipped. Names:
//   consent = yes | no
//   connected = yes | no | missing
//   interstitial = <seconds> | never
//   overlay = yes | no
//   icon = yes | no
//   banner height = <text>
//   channel = <URL>
ParsedDesktopHostSettings parseDesktopHostSettings(std::string_view text);

// Defaults when the file is absent; an unreadable file or bad lines are logged.
DesktopHostSettings loadDesktopHostSettings(const std::string& path);

}  // namespace shell
