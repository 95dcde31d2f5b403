/*
 * Parses and checks the text after draw= in an image row, and answers questions about the
 * resulting Picture. parsePicture splits the text at commas: the first piece holds the kind and
 * subject, the others are options. The kind table says whether a subject is needed, subjectFits
 * and optionFits check the words, and the ranges of look= and who= are tested last. Options stay
 * as text, so later readers fetch them through has and value. Error texts carry no file or line;
 * the manifest builder adds those.
 */
#include "tools/manifest/ManifestPicture.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace assets {

namespace {

struct KindInfo {
    PictureKind kind;
    std::string_view name;
    // None forbids even a bare colon, Optional allows a missing subject, and Required insists on a
    // non-empty one.
    enum { None, Optional, Required } subject;
};

// Serves parsing, pictureKindName and the list of kinds in the error text. A new kind needs a row
// here with the array size raised, and a case in pictureSubjects if it has named subjects.
constexpr std::array<KindInfo, 8> kKinds{{
    {PictureKind::Emoji, "emoji", KindInfo::Required},
    {PictureKind::Button, "button", KindInfo::Required},
    {PictureKind::Card, "card", KindInfo::Required},
    {PictureKind::Panel, "panel", KindInfo::Optional},
    {PictureKind::Scene, "scene", KindInfo::Required},
    {PictureKind::Shape, "shape", KindInfo::Required},
    {PictureKind::Figure, "figure", KindInfo::Required},
    {PictureKind::Text, "text", KindInfo::None},
}};

// Accepts one to six hex digits without a prefix, such as 1F457. The end check refuses trailing
// characters, and the last bound refuses 110000, which has six digits but lies just past the
// Unicode limit of 10FFFF.
bool isCodePoint(std::string_view text) {
    unsigned value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return status == std::errc() && end == text.data() + text.size() && text.size() <= 6 && value > 0 &&
           value <= 0x10FFFF;
}

bool listed(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string joined(const std::vector<std::string_view>& names) {
    std::string text;
    for (const auto name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// Checks the subject against what the pack knows how to draw, so a misspelt
// name fails the manifest instead of quietly becoming a box.
bool subjectFits(PictureKind kind, std::string_view subject, std::string& error) {
    const auto& names = pictureSubjects(kind);
    // These four kinds accept a hex code point. Buttons have a list of signs as well, so
    // "button:play" fails the code point test and passes the list; for the other three the list is
    // empty and the error mentions the code point alone.
    const bool codePointKind = kind == PictureKind::Emoji || kind == PictureKind::Card ||
                               kind == PictureKind::Button || kind == PictureKind::Panel;
    if (codePointKind && isCodePoint(subject)) return true;
    if (listed(names, subject)) return true;
    error = "unknown " + std::string(pictureKindName(kind)) + " \"" + std::string(subject) + "\"" +
            (codePointKind ? " (a hex code point" + std::string(names.empty() ? "" : " or ") + joined(names) + ")"
                           : " (" + joined(names) + ")");
    return false;
}

// Both bounds are included. from_chars can also read "nan" and "inf", but neither passes the two
// comparisons with finite bounds.
bool isNumber(std::string_view text, float least, float most) {
    float value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && value >= least && value <= most;
}

// Words and keys the pack knows; a misspelt option fails like a misspelt subject.
bool optionFits(std::string_view option, std::string& error) {
    static const std::vector<std::string_view> words{"tint", "white", "ghost", "pair", "squeeze", "flip"};
    const std::size_t equals = option.find('=');
    if (equals == std::string_view::npos) {
        if (listed(words, option)) return true;
        error = "unknown picture option \"" + std::string(option) + "\" (" + joined(words) +
                ", size=, at=, turn=, who=, look=)";
        return false;
    }
    const std::string_view key = option.substr(0, equals), value = option.substr(equals + 1);
    // A known key with a bad value matches none of these tests and reaches the same error as an
    // unknown key: "size=4" is below 5 and is refused there.
    if (key == "size" && isNumber(value, 5, 100)) return true;
    if (key == "at" && (value == "top" || value == "bottom")) return true;
    if (key == "turn" && isNumber(value, -360, 360)) return true;
    if (key == "who" || key == "look") return true;  // checked with their ranges below
    error = "picture option \"" + std::string(option) + "\" takes size=5..100, at=top|bottom, turn=-360..360";
    return false;
}

}  // namespace

// Compares the whole option, so it suits plain words: has("size") is false for "size=60", which
// value() reads instead.
bool Picture::has(std::string_view option) const {
    return std::find(options.begin(), options.end(), option) != options.end();
}

// The character after the key must be '=', so asking for "at" cannot match an option that merely
// begins with those letters. The first match wins when a key is repeated, and "key=" returns an
// empty string rather than the fallback.
std::string Picture::value(std::string_view key, std::string_view fallback) const {
    for (const std::string& option : options) {
        if (option.size() > key.size() && option.starts_with(key) && option[key.size()] == '=') {
            return option.substr(key.size() + 1);
        }
    }
    return std::string(fallback);
}

std::string_view pictureKindName(PictureKind kind) {
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind) return info.name;
    }
    return "?";
}

// The lists are function statics, so the returned reference stays valid for later callers. Kinds
// without named subjects get the empty list, which subjectFits relies on to word its error.
const std::vector<std::string_view>& pictureSubjects(PictureKind kind) {
    static const std::vector<std::string_view> none;
    static const std::vector<std::string_view> signs{"play", "next", "back", "check", "cross"};
    static const std::vector<std::string_view> places{
        "sky", "meadow", "garden", "boutique", "spa", "salon", "veil", "nails", "shop", "laundry",
        "bathroom", "bedroom", "clinic", "playroom", "garage", "space"};
    static const std::vector<std::string_view> shapes{
        "towel", "tweezers-open", "tweezers-shut", "presser", "lemon-slice", "plate", "clock-face",
        "clock-hand", "ring", "arrow", "bar", "dryer", "spray", "frame", "polish", "pusher", "basket-back",
        "basket-front", "washer", "drum", "door", "door-open", "drawer", "rope", "peg", "garland", "tub-back",
        "tub-water", "tub-front", "pillow", "pillow-torn", "seam", "mop", "shelves", "scanner", "light", "till",
        "tray", "dropper", "cream", "desk", "table", "crib", "shadow", "diaper", "diaper-flap", "blanket", "swatter",
        "seat", "wire", "pump", "trampoline", "tyre"};
    static const std::vector<std::string_view> parts{
        "dress-body", "dress-hand", "dress-eyes-shut", "home-body", "home-eyes-shut", "choice",
        "spa-face", "spa-body", "spa-side-left", "spa-side-right", "spa-head-top", "spa-eyes-open",
        "spa-eyes-shut", "hair-wet", "hair-dry", "hair-styled", "dirt", "pimple", "stray-hair", "drops",
        "mask", "scratch", "thorn", "red-eye", "cuticle",
        "nailspa-hand", "nailspa-hair", "nail-long", "nail-short", "manicure-hand", "manicure-nails",
        "painting-fingers", "painting-nails", "nail-pattern",
        "bath-legs", "bath-body", "bath-head", "bath-arm-left", "bath-arm-right", "bath-eyes-open",
        "bath-eyes-shut", "bath-hair",
        "doctor-body", "doctor-hair", "doctor-face", "doctor-eye-white", "doctor-eyes-open", "doctor-eyes-shut",
        "eye-white", "eye-iris", "eye-redness", "eye-lashes", "baby", "baby-eyes-shut"};
    switch (kind) {
        case PictureKind::Button: return signs;
        case PictureKind::Scene: return places;
        case PictureKind::Shape: return shapes;
        case PictureKind::Figure: return parts;
        default: return none;
    }
}

// "button:play,size=60" splits into "button:play" and "size=60"; the colon at index 6 then gives
// the kind "button" and the subject "play". The split yields at least one piece even for empty
// text, so front() is valid, and a trailing comma yields an empty piece that is refused as an
// empty option.
std::optional<Picture> parsePicture(std::string_view text, std::string& error) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        pieces.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    const std::string& head = pieces.front();
    const std::size_t colon = head.find(':');
    const std::string kindName = head.substr(0, colon);
    const auto info = std::find_if(kKinds.begin(), kKinds.end(),
                                   [&](const KindInfo& each) { return each.name == kindName; });
    if (info == kKinds.end()) {
        std::vector<std::string_view> names;
        for (const KindInfo& each : kKinds) names.push_back(each.name);
        error = "unknown picture kind \"" + kindName + "\" (" + joined(names) + ")";
        return std::nullopt;
    }
    Picture picture;
    picture.kind = info->kind;
    if (colon != std::string::npos) picture.subject = head.substr(colon + 1);
    // Tests the colon rather than the subject, so "text:" is refused although nothing follows it.
    if (info->subject == KindInfo::None && colon != std::string::npos) {
        error = "a " + std::string(info->name) + " picture takes no subject";
        return std::nullopt;
    }
    if (info->subject == KindInfo::Required && picture.subject.empty()) {
        error = "a " + std::string(info->name) + " picture needs a subject: " + std::string(info->name) + ":WHAT";
        return std::nullopt;
    }
    if (!picture.subject.empty() && !subjectFits(picture.kind, picture.subject, error)) return std::nullopt;
    for (std::size_t index = 1; index < pieces.size(); ++index) {
        if (pieces[index].empty()) {
            error = "empty picture option";
            return std::nullopt;
        }
        if (!optionFits(pieces[index], error)) return std::nullopt;
        picture.options.push_back(pieces[index]);
    }
    // optionFits lets look= and who= through with any value, so these checks must run before the
    // picture is returned. The fallback "1" lets a picture without the option pass. One or two
    // digits are allowed, so "7" and "07" pass while "0" and "123" fail.
    const std::string variant = picture.value("look", "1");
    if (variant.empty() || variant.size() > 2 || variant.find_first_not_of("0123456789") != std::string::npos ||
        variant == "0" || variant == "00") {
        error = "look= takes a variant number from 1 to 99, got \"" + variant + "\"";
        return std::nullopt;
    }
    // Like look above, this checks the first who= in the list, the same one that value() returns
    // to later readers.
    const std::string who = picture.value("who", "1");
    if (who.size() != 1 || who[0] < '1' || who[0] > '9') {
        error = "who= takes a character number from 1 to 9, got \"" + who + "\"";
        return std::nullopt;
    }
    return picture;
}

}  // namespace assets
