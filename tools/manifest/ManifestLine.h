#pragma once
// Splits one manifest line into fields. Blanks separate fields; double quotes
// keep spaces (and a trailing blank before a dot) inside a name; a line whose
// first mark is '#', or a '#' standing alone before a blank, starts a comment.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

struct ManifestField {
    std::string text;
    bool quoted = false;
};

// Empty vector for a blank or comment line; nullopt with `error` set for a
// broken quote.
std::optional<std::vector<ManifestField>> splitManifestLine(std::string_view line, std::string& error);

}  // namespace assets
