/*
 * Fills a folder with one file per manifest row. Stale files are pruned, the folder is stamped
 * incomplete, the rows become jobs that several threads work through, and the stamp gets the file
 * count only if no error came back. Jobs never touch the PackResult: each returns a JobOutcome
 * that lands in its own slot, and the calling thread merges the slots after the others have
 * joined. The manifest must stay alive and unchanged meanwhile, because jobs hold references to
 * its rows.
 */
#include "tools/pack/PlaceholderPack.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <thread>

#include "tools/pack/AudioEncoder.h"
#include "tools/pack/EmojiFont.h"
#include "tools/pack/LabelFont.h"
#include "tools/pack/ParticleDescription.h"
#include "tools/pack/PictureImage.h"
#include "tools/pack/PlaceholderImage.h"
#include "tools/pack/PngFile.h"
#include "tools/pack/SoundSynth.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

std::string inQuotes(const std::string& name) { return "\"" + name + "\""; }

bool writeText(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    // A stream that failed to open stays failed through the write, so this one test covers both
    // cases.
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// Every kind of row must be included here: a kind left out would have its files deleted as stale
// at the start of the next run.
std::set<std::string> listedNames(const AssetManifest& manifest) {
    std::set<std::string> names;
    for (const auto& entry : manifest.images()) names.insert(entry.name);
    for (const auto& entry : manifest.sounds()) names.insert(entry.name);
    for (const auto& entry : manifest.particles()) names.insert(entry.name);
    for (const auto& entry : manifest.fonts()) names.insert(entry.name);
    return names;
}

// Only a folder this generator made is pruned, never an art folder given by mistake.
int removeUnlisted(const fs::path& folder, const std::set<std::string>& keep) {
    std::error_code error;
    if (!fs::exists(folder / kPackStampName, error)) return 0;
    int removed = 0;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        // Names with a leading dot are kept, which protects the stamp itself. Subfolders are left
        // alone as well.
        if (!item.is_regular_file(error) || keep.contains(name) || name.starts_with('.')) continue;
        if (fs::remove(item.path(), error)) ++removed;
    }
    return removed;
}

// An error makes the whole pack count as failed, while a warning only tells that a file is plainer
// than asked. Both are empty after a clean job.
struct JobOutcome {
    bool written = false;
    bool labelledBox = false;
    std::string error;
    std::string warning;
};

// What one worker thread owns: FreeType faces may not be shared across threads.
struct Worker {
    // Either pointer is null when its font could not be opened; the drawing code then leaves out
    // the label or reports a problem.
    std::unique_ptr<LabelFont> font;
    std::unique_ptr<EmojiFont> emoji;
};

using Job = std::function<JobOutcome(Worker&)>;

// The font's licence asks that its name travels with what is made from it.
const std::string kEmojiNote = "Picture from Noto Color Emoji (SIL Open Font License 1.1), scaled";

// Tells whether a picture's file should carry the emoji note. Cards and emoji always do; a button
// or panel does only if its subject is all hex digits, so "1F600" counts while "play" or an empty
// subject does not.
bool drawsEmoji(const Picture& picture) {
    switch (picture.kind) {
        case PictureKind::Emoji:
        case PictureKind::Card: return true;
        case PictureKind::Button:
        case PictureKind::Panel:
            return !picture.subject.empty() &&
                   picture.subject.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
        default: return false;
    }
}

JobOutcome writeImage(const ImageEntry& entry, const fs::path& folder, const Worker& worker) {
    JobOutcome outcome;
    std::optional<RgbaImage> image;
    if (entry.picture) {
        std::string problem;
        image = drawPicture(entry, {worker.emoji.get(), worker.font.get()}, problem);
        if (!image) outcome.warning = "some pictures are labelled boxes instead: " + problem;
    }
    // Must be worked out before the fallback below fills `image`, since an empty image is what
    // shows that no picture was drawn. A soft dot is not counted as a labelled box.
    outcome.labelledBox = !image && entry.look == ImageLook::LabelledShape;
    if (!image) image = drawPlaceholder(entry, worker.font.get());
    outcome.written = writePng(folder / entry.name, *image, outcome.error,
                               !outcome.labelledBox && entry.picture && drawsEmoji(*entry.picture) ? kEmojiNote : "");
    return outcome;
}

JobOutcome writeParticle(const ParticleEntry& entry, const fs::path& folder) {
    JobOutcome outcome;
    outcome.written = writeText(folder / entry.name, particleDescriptionXml(entry), outcome.error);
    return outcome;
}

JobOutcome writeSound(const SoundEntry& entry, const fs::path& folder, std::size_t jobIndex) {
    JobOutcome outcome;
    // The job index keeps scratch files of parallel jobs apart, even if two rows have similar
    // names.
    const fs::path wav = folder / (".encoding-" + std::to_string(jobIndex) + ".wav");
    const fs::path target = folder / entry.name;
    std::string error;
    if (!writeWav(wav, synthesiseSound(entry).samples, error)) {
        outcome.error = error;
        return outcome;
    }
    EncodeResult encoded = encodeSound(wav, target, error);
    if (encoded == EncodeResult::EncoderMissing) {
        // Keeps the pack complete: decoders that sniff the content still play it.
        outcome.warning = error + "; " + target.extension().string() + " sounds hold WAV data instead";
        std::error_code copyError;
        fs::copy_file(wav, target, fs::copy_options::overwrite_existing, copyError);
        // The copy's result replaces the encoder's, so the test below treats both routes alike.
        // The warning was composed earlier because `error` may be overwritten next.
        encoded = copyError ? EncodeResult::Failed : EncodeResult::Encoded;
        if (copyError) error = "cannot write " + target.string() + ": " + copyError.message();
    }
    outcome.written = encoded == EncodeResult::Encoded;
    if (!outcome.written) outcome.error = inQuotes(entry.name) + ": " + error;
    // The scratch file goes whether or not encoding worked, and failing to delete it does not fail
    // the sound.
    std::error_code ignored;
    fs::remove(wav, ignored);
    return outcome;
}

JobOutcome writeFont(const FontEntry& entry, const fs::path& folder) {
    JobOutcome outcome;
    std::error_code error;
    // Without overwrite_existing, a second run into the same folder would fail on the font already
    // there.
    fs::copy_file(entry.source, folder / entry.name, fs::copy_options::overwrite_existing, error);
    outcome.written = !error;
    if (error) {
        outcome.error = inQuotes(entry.name) + ": cannot copy the font " + entry.source + ": " + error.message();
    }
    return outcome;
}

// Images must be queued first: writePlaceholderPack uses an image's position in the manifest as
// its outcome index. Rows are captured by reference, the folder by value.
std::vector<Job> packJobs(const AssetManifest& manifest, const fs::path& folder) {
    std::vector<Job> jobs;
    for (const auto& entry : manifest.images()) {
        jobs.push_back([&entry, folder](Worker& worker) { return writeImage(entry, folder, worker); });
    }
    for (const auto& entry : manifest.particles()) {
        jobs.push_back([&entry, folder](Worker&) { return writeParticle(entry, folder); });
    }
    for (const auto& entry : manifest.sounds()) {
        // Taken before the push, this is the job's own position: after 10 images and 3 particles
        // the first sound gets 13.
        const std::size_t index = jobs.size();
        jobs.push_back([&entry, folder, index](Worker&) { return writeSound(entry, folder, index); });
    }
    for (const auto& entry : manifest.fonts()) {
        jobs.push_back([&entry, folder](Worker&) { return writeFont(entry, folder); });
    }
    return jobs;
}

// Large backgrounds and encoder runs dominate; spreading them over the cores
// keeps the build step short. Outcomes keep job order, so messages are stable.
std::vector<JobOutcome> runJobs(const std::vector<Job>& jobs, const PackOptions& options) {
    std::vector<JobOutcome> outcomes(jobs.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each thread opens its own fonts. Messages are dropped here because writePlaceholderPack
        // tries the fonts itself and warns once instead of once per thread.
        Worker worker;
        std::string ignored;
        worker.font = LabelFont::open(options.labelFont, ignored);
        worker.emoji = EmojiFont::open(options.emojiFont, ignored);
        // The atomic counter hands out each index once, so no two threads write the same slot and
        // the vector, sized beforehand, needs no lock. A thread that draws an index past the end
        // stops.
        for (std::size_t index = next++; index < jobs.size(); index = next++) outcomes[index] = jobs[index](worker);
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. Eight
    // cores with three jobs use three threads.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t count = std::min<std::size_t>(cores, std::max<std::size_t>(jobs.size(), 1));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread does a share of the work itself.
    for (std::size_t index = 1; index < count; ++index) threads.emplace_back(work);
    work();
    // The threads use `outcomes` and `next` by reference, so all must finish before this function
    // returns.
    for (std::thread& thread : threads) thread.join();
    return outcomes;
}

}  // namespace

PackResult writePlaceholderPack(const AssetManifest& manifest, const fs::path& folder, const PackOptions& options) {
    PackResult result;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        result.errors.push_back("cannot create " + folder.string() + ": " + error.message());
        return result;
    }
    // Pruning must come before stamping, because the stamp is what permits deletion. Stamped
    // first, a folder that was never a pack would lose its files on the first run.
    result.removed = removeUnlisted(folder, listedNames(manifest));
    // The stamp goes first and is rewritten last, so a failed run leaves a
    // folder that is still known as ours but marked incomplete.
    std::string stampError;
    writeText(folder / kPackStampName, "incomplete\n", stampError);

    std::string fontError;
    if (!LabelFont::open(options.labelFont, fontError)) {
        result.warnings.push_back(fontError + "; images are drawn without labels");
    }
    // Looks only at kinds that cannot do without an emoji. Buttons and panels may need one too,
    // but report it through their own job's warning.
    const bool wantsEmoji = std::any_of(manifest.images().begin(), manifest.images().end(), [](const ImageEntry& entry) {
        return entry.picture && (entry.picture->kind == PictureKind::Emoji || entry.picture->kind == PictureKind::Card);
    });
    if (wantsEmoji && !EmojiFont::open(options.emojiFont, fontError)) {
        result.warnings.push_back(fontError + "; emoji pictures are drawn as labelled boxes");
    }
    std::set<std::string> warned;
    const std::vector<JobOutcome> outcomes = runJobs(packJobs(manifest, folder), options);
    for (std::size_t index = 0; index < manifest.images().size(); ++index) {
        if (outcomes[index].labelledBox) result.labelledBoxes.push_back(manifest.images()[index].name);
    }
    for (const JobOutcome& outcome : outcomes) {
        if (outcome.written) ++result.written;
        if (!outcome.error.empty()) result.errors.push_back(outcome.error);
        // insert reports false for a text already seen, so fifty rows with the same problem give
        // one warning.
        if (!outcome.warning.empty() && warned.insert(outcome.warning).second) {
            result.warnings.push_back(outcome.warning);
        }
    }

    // After any error the stamp keeps saying "incomplete", though the files that did succeed
    // remain.
    if (result.ok()) writeText(folder / kPackStampName, std::to_string(result.written) + " files\n", stampError);
    return result;
}

}  // namespace assets
