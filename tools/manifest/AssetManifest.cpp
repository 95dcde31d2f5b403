/*
 * Turns the text of the asset manifest into lists of images, sounds, particles and fonts, or into
 * a report of the faults in it. load reads the file and passes it to parse, which feeds numbered
 * lines to a ManifestBuilder. The builder picks a reader by the row's first word; the reader
 * claims the file name, checks the other fields and stores an entry once they pass. Section and
 * line number are builder state, so lines must arrive in file order. finish comes last, because it
 * compares particles with the complete set of images before it hands the manifest over.
 */
#include "tools/manifest/AssetManifest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "tools/manifest/ManifestLine.h"
#include "tools/manifest/ManifestPicture.h"
#include "tools/manifest/ManifestValues.h"

namespace assets {

namespace {

using Fields = std::vector<ManifestField>;

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The parameter must be unsigned char: a plain char may be negative for bytes above 127, and
    // passing that to tolower is undefined behaviour.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The name is lowered but the extensions are not, so callers must pass those in lower case:
// "Star.PNG" matches ".png". A name that is nothing but the extension is refused.
bool hasExtension(std::string_view name, std::initializer_list<std::string_view> extensions) {
    const std::string lower = lowerCase(name);
    return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view extension) {
        return lower.size() > extension.size() && lower.ends_with(extension);
    });
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Strips the same characters that isBlank in ManifestLine.cpp accepts. '\r' is one of them because
// parse cuts at '\n' alone, which leaves a '\r' on each line of a file with CRLF endings.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Turns rows into entries; collects every fault instead of stopping at the
// first, so one run of the checker shows all broken lines.
class ManifestBuilder {
public:
    explicit ManifestBuilder(std::string_view sourceName) : sourceName_(sourceName) {}

    void addLine(std::string_view line, int lineNumber) {
        lineNumber_ = lineNumber;
        // Headers are recognised before the field splitter runs, so a section name may hold spaces
        // without quotes. Rows are split from the untrimmed line.
        const std::string text = trimmed(line);
        if (text.starts_with('[')) {
            readSection(text);
            return;
        }
        std::string splitError;
        const auto fields = splitManifestLine(line, splitError);
        if (!fields) {
            fail(splitError);
            return;
        }
        if (fields->empty()) return;
        const ManifestField& kind = fields->front();
        if (kind.quoted) {
            fail("a row starts with its kind (image, texture, sound, particle, font), not a quoted name");
        } else if (kind.text == "image") {
            readImage(*fields, ImageLook::LabelledShape);
        } else if (kind.text == "texture") {
            readImage(*fields, ImageLook::SoftDot);
        } else if (kind.text == "sound") {
            readSound(*fields);
        } else if (kind.text == "particle") {
            readParticle(*fields);
        } else if (kind.text == "font") {
            readFont(*fields);
        } else {
            fail("unknown row kind " + inQuotes(kind.text) + " (image, texture, sound, particle, font)");
        }
    }

    // Call once, after the last line, since success moves the manifest out of the builder. `error`
    // may be null and stays untouched on success.
    std::optional<AssetManifest> finish(std::string* error) {
        // Waiting until the end lets a particle stand above the texture row it names. An image row
        // that failed is absent from imageIndex_, so a particle that uses it is reported here too.
        for (const ParticleEntry& particle : manifest_.particles_) {
            if (!manifest_.imageIndex_.contains(particle.texture)) {
                // fail prints lineNumber_, which still holds the last line read, so it is first
                // set back to the particle's own row.
                lineNumber_ = particle.origin.line;
                fail("particle texture " + inQuotes(particle.texture) + " is not listed as an image");
            }
        }
        if (!errors_.empty()) {
            if (error) *error = errors_;
            return std::nullopt;
        }
        return std::move(manifest_);
    }

private:
    // Records the fault and returns normally, so the caller itself must abandon the row. A
    // non-empty errors_ is what makes finish refuse the manifest.
    void fail(const std::string& message) {
        if (!errors_.empty()) errors_ += '\n';
        errors_ += sourceName_ + ":" + std::to_string(lineNumber_) + ": " + message;
    }

    RowOrigin origin() const { return {section_, lineNumber_}; }

    // Sets the section that origin() stamps on the rows that follow. In "[ spa ] # note" the ']'
    // is at index 6, so characters 1 to 5 are trimmed to "spa" and the rest passes as a comment.
    // After a faulty header the previous section stays in force.
    void readSection(const std::string& text) {
        const auto close = text.find(']');
        if (close == std::string::npos) {
            fail("section header needs a closing ']'");
            return;
        }
        const std::string rest = trimmed(std::string_view(text).substr(close + 1));
        if (!rest.empty() && rest.front() != '#') {
            fail("only a comment may follow a section header");
            return;
        }
        section_ = trimmed(std::string_view(text).substr(1, close - 1));
    }

    // Checks the name field and claims it; false when the row must be skipped.
    bool claimName(const Fields& fields, std::string_view kind,
                   std::initializer_list<std::string_view> extensions, std::string_view extensionText) {
        if (fields.size() < 2) {
            fail(std::string(kind) + " row needs a file name");
            return false;
        }
        const std::string& name = fields[1].text;
        if (name.empty()) {
            fail(std::string(kind) + " row has an empty file name");
            return false;
        }
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
            fail(inQuotes(name) + ": assets are looked up by bare file name, without folders");
            return false;
        }
        if (!hasExtension(name, extensions)) {
            fail(inQuotes(name) + ": a " + std::string(kind) + " row names a " + std::string(extensionText) + " file");
            return false;
        }
        // One map serves rows of every kind, so a sound and an image cannot share a name; case
        // counts. emplace keeps an existing entry, so later repeats are reported against the first
        // line. The claim stands even if the rest of the row proves faulty.
        const auto [where, fresh] = manifest_.lineOfName_.emplace(name, lineNumber_);
        if (!fresh) {
            fail(inQuotes(name) + " is already listed on line " + std::to_string(where->second));
            return false;
        }
        return true;
    }

    void readImage(const Fields& fields, ImageLook look) {
        const bool shape = look == ImageLook::LabelledShape;
        const std::string_view kind = shape ? "image" : "texture";
        if (!claimName(fields, kind, {".png"}, ".png")) return;
        const std::string usage = shape ? "image NAME WIDTHxHEIGHT #COLOUR LABEL [required] [draw=PICTURE]"
                                        : "texture NAME WIDTHxHEIGHT #COLOUR";
        // The count includes the kind word: an image row has 5 fixed fields plus up to 2 words, so
        // 5 to 7, and a texture row has exactly 4.
        const std::size_t fixed = shape ? 5 : 4;
        if (fields.size() < fixed || fields.size() > fixed + (shape ? 2 : 0)) {
            fail("expected " + usage);
            return;
        }
        ImageEntry entry;
        entry.name = fields[1].text;
        entry.look = look;
        entry.origin = origin();
        const auto size = parseImageSize(fields[2].text);
        if (!size) {
            fail(inQuotes(entry.name) + ": size must look like 340x400, got " + inQuotes(fields[2].text));
            return;
        }
        entry.size = *size;
        const auto colour = parseColour(fields[3].text);
        if (!colour) {
            fail(inQuotes(entry.name) + ": colour must look like #RRGGBB or #RRGGBBAA, got " + inQuotes(fields[3].text));
            return;
        }
        entry.colour = *colour;
        if (shape) {
            entry.label = fields[4].text;
            for (std::size_t index = 5; index < fields.size(); ++index) {
                if (!readImageWord(fields[index], entry)) return;
            }
        }
        // The size before push_back is the new entry's index, so the third image gets 2. The order
        // matters: the push changes the size and moves entry.name away.
        manifest_.imageIndex_.emplace(entry.name, manifest_.images_.size());
        manifest_.images_.push_back(std::move(entry));
    }

    // The words after an image's label: "required" and "draw=PICTURE", once each, in either order.
    bool readImageWord(const ManifestField& field, ImageEntry& entry) {
        constexpr std::string_view kDraw = "draw=";
        // A repeated or quoted "required" fails this test and falls through to the fault at the
        // end; draw= below works the same way.
        if (!field.quoted && field.text == "required" && !entry.required) {
            entry.required = true;
            return true;
        }
        if (!field.quoted && field.text.starts_with(kDraw) && !entry.picture) {
            std::string error;
            entry.picture = parsePicture(std::string_view(field.text).substr(kDraw.size()), error);
            if (!entry.picture) fail(inQuotes(entry.name) + ": " + error);
            return entry.picture.has_value();
        }
        fail(inQuotes(entry.name) + ": after the label come only \"required\" and \"draw=PICTURE\", once each, got " +
             inQuotes(field.text));
        return false;
    }

    // The style is optional: a row of 2 fields keeps Blip, and claimName has already ruled out
    // fewer than 2.
    void readSound(const Fields& fields) {
        if (!claimName(fields, "sound", {".mp3", ".wav", ".ogg"}, ".mp3, .wav or .ogg")) return;
        if (fields.size() > 3) {
            fail("expected sound NAME [blip|chime|noise|sweep|music]");
            return;
        }
        SoundEntry entry{fields[1].text, SoundStyle::Blip, origin()};
        if (fields.size() == 3) {
            const auto style = parseSoundStyle(fields[2].text);
            if (!style) {
                fail(inQuotes(entry.name) + ": unknown sound style " + inQuotes(fields[2].text) +
                     " (blip, chime, noise, sweep, music)");
                return;
            }
            entry.style = *style;
        }
        manifest_.sounds_.push_back(std::move(entry));
    }

    // Reads five fixed fields, then any number of KEY=NUMBER overrides. The texture name is stored
    // unchecked here and looked up in finish.
    void readParticle(const Fields& fields) {
        if (!claimName(fields, "particle", {".plist"}, ".plist")) return;
        if (fields.size() < 5) {
            fail("expected particle NAME STYLE TEXTURE #COLOUR [key=value ...]");
            return;
        }
        ParticleEntry entry;
        entry.name = fields[1].text;
        entry.origin = origin();
        const auto style = parseParticleStyle(fields[2].text);
        if (!style) {
            fail(inQuotes(entry.name) + ": unknown particle style " + inQuotes(fields[2].text) +
                 " (burst, shower, spray, stream, smoke)");
            return;
        }
        entry.style = *style;
        entry.texture = fields[3].text;
        const auto colour = parseColour(fields[4].text);
        if (!colour) {
            fail(inQuotes(entry.name) + ": colour must look like #RRGGBB or #RRGGBBAA, got " + inQuotes(fields[4].text));
            return;
        }
        entry.colour = *colour;
        for (std::size_t index = 5; index < fields.size(); ++index) {
            const std::string& setting = fields[index].text;
            const auto equals = setting.find('=');
            // Without a '=' equals is npos and substr returns the whole word, so cutting the key
            // before the check is fine. "speed=120" gives "speed" and 120.
            const std::string key = setting.substr(0, equals);
            if (equals == std::string::npos || !isParticlePropertyKey(key)) {
                fail(inQuotes(entry.name) + ": " + inQuotes(setting) + " is not KEY=NUMBER with a particle property key");
                return;
            }
            const auto value = parseNumber(std::string_view(setting).substr(equals + 1));
            if (!value) {
                fail(inQuotes(entry.name) + ": " + key + " needs a number, got " + inQuotes(setting.substr(equals + 1)));
                return;
            }
            entry.overrides.emplace_back(key, *value);
        }
        manifest_.particles_.push_back(std::move(entry));
    }

    void readFont(const Fields& fields) {
        if (!claimName(fields, "font", {".ttf", ".otf"}, ".ttf or .otf")) return;
        if (fields.size() != 3) {
            fail("expected font NAME SOURCE-FONT-FILE");
            return;
        }
        manifest_.fonts_.push_back({fields[1].text, fields[2].text, origin()});
    }

    std::string sourceName_;
    std::string section_;
    // Used by both fail and origin(), so addLine sets it before it does anything else.
    int lineNumber_ = 0;
    std::string errors_;
    // Filled through the friend declaration in AssetManifest, which names assets::ManifestBuilder;
    // moved into the unnamed namespace, the builder would lose that access.
    AssetManifest manifest_;
};

// Numbers lines from 1. Because of `<=`, text that ends in a newline yields one more empty line,
// which adds nothing, and empty text gives a manifest without rows. When no newline is left, min
// turns npos into the text size, start becomes size + 1 and the loop ends.
std::optional<AssetManifest> AssetManifest::parse(std::string_view text, std::string_view sourceName,
                                                  std::string* error) {
    ManifestBuilder builder(sourceName);
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        builder.addLine(text.substr(start, end - start), ++lineNumber);
        start = end + 1;
    }
    return builder.finish(error);
}

// The path doubles as the source name, so row faults start with "path:line:". A file that cannot
// be opened is reported without a line number, as no row is involved.
std::optional<AssetManifest> AssetManifest::load(const std::filesystem::path& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = path.string() + ": cannot read the asset manifest";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path.string(), error);
}

// Finds image and texture rows by exact name, case included; other kinds give nullopt here, though
// lists() knows them.
std::optional<ImageSize> AssetManifest::imageSize(std::string_view name) const {
    const auto found = imageIndex_.find(std::string(name));
    if (found == imageIndex_.end()) return std::nullopt;
    return images_[found->second].size;
}

bool AssetManifest::lists(std::string_view name) const { return lineOfName_.contains(std::string(name)); }

}  // namespace assets
