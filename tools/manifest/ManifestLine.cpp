/*
 * Cuts a manifest line into fields in one pass from left to right, and stops at a comment or at
 * the first broken quote. Each turn of the loop skips blanks and then takes one quoted or plain
 * field.
 */
#include "tools/manifest/ManifestLine.h"

namespace assets {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::optional<std::vector<ManifestField>> splitManifestLine(std::string_view line, std::string& error) {
    std::vector<ManifestField> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at])) ++at;
        if (at >= line.size()) break;
        const char first = line[at];
        // Colours are written "#RRGGBB", so only a '#' that opens the line or stands
        // before a blank is a comment mark.
        if (first == '#' && (fields.empty() || at + 1 == line.size() || isBlank(line[at + 1]))) break;
        if (first == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                error = "unterminated quote";
                return std::nullopt;
            }
            if (close + 1 < line.size() && !isBlank(line[close + 1])) {
                error = "a quoted field must be followed by a blank";
                return std::nullopt;
            }
            // There are no escapes, so a field cannot contain a quote; "" gives an empty field
            // that is still marked as quoted.
            fields.push_back({std::string(line.substr(at + 1, close - at - 1)), true});
            at = close + 1;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !isBlank(line[end])) {
            if (line[end] == '"') {
                error = "stray quote inside \"" + std::string(line.substr(at, end - at)) + "\"";
                return std::nullopt;
            }
            ++end;
        }
        fields.push_back({std::string(line.substr(at, end - at)), false});
        at = end;
    }
    return fields;
}

}  // namespace assets
