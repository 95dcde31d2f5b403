#pragma once
// The host's network query, asked directly by the splash screen.

#include <optional>

namespace bridge {

// Empty when the host has no connectivity class or method: the query was not made,
// which callers treat apart from "offline".
std::optional<bool> isConnectedToInternet();

}  // namespace bridge
