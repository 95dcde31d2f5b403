#include "testkit/Harness.h"

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/app/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/nodes/NodeInternals.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Log.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingLinkOpener.h"
#include "engine/services/RecordingLogSink.h"
#include "engine/services/Services.h"

#ifdef TUMBLEFORD_HAVE_MANIFEST
#include "tools/manifest/AssetManifest.h"
#endif

namespace testkit {

namespace {

// Two separate ids, so a second finger can go down and up while the main one is held.
constexpr int kMainFinger = 1;
constexpr int kSecondFinger = 2;

std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumbleford-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer ending
    // in a null character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return std::filesystem::temp_directory_path().string();
    return std::string(buffer.data());
}

// Puts a parent before its children and siblings in child order, which decides the node that
// findByName and findByTag return when several match.
void collect(Node* node, const std::function<bool(Node*)>& predicate, std::vector<Node*>& out) {
    if (predicate(node)) out.push_back(node);
    for (const auto& child : node->getChildren()) collect(child.get(), predicate, out);
}

// Shifting the running hash into each step makes order count: the same values mixed in another
// order give a different result.
void mix(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

std::uint64_t bitsOf(float value) {
    std::uint32_t bits;
    static_assert(sizeof(bits) == sizeof(value));
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Covers the node's own state, then its children in order, so a reordered tree hashes differently.
// Names go through std::hash, whose results may differ between standard libraries; compare hashes
// from the same build rather than stored ones.
void hashNode(const Node* node, std::uint64_t& hash) {
    mix(hash, std::hash<std::string>{}(node->kindName()));
    mix(hash, bitsOf(node->getPositionX()));
    mix(hash, bitsOf(node->getPositionY()));
    mix(hash, bitsOf(node->getScaleX()));
    mix(hash, bitsOf(node->getScaleY()));
    mix(hash, bitsOf(node->getRotation()));
    mix(hash, node->getOpacity());
    mix(hash, node->isVisible());
    mix(hash, static_cast<std::uint64_t>(node->getTag()));
    mix(hash, static_cast<std::uint64_t>(node->getLocalZOrder()));
    mix(hash, bitsOf(node->getContentSize().width));
    mix(hash, bitsOf(node->getContentSize().height));
    mix(hash, node->getNumberOfRunningActions());
    mix(hash, std::hash<std::string>{}(node->getName()));
    for (const auto& child : node->getChildren()) hashNode(child.get(), hash);
}

}  // namespace

Harness::Harness(BootOptions options) : options_(std::move(options)) {
    // These are process-wide and may still hold what an earlier test left, so they are cleared
    // before anything is set up.
    engine::Director::reset();
    engine::TextureCache::instance().clear();
    engine::resetLogOnce();

    dataDir_ = options_.dataDir;
    // A folder named by the caller is not owned and outlives the harness, so a second one can boot
    // from the settings the first left.
    if (dataDir_.empty()) {
        dataDir_ = makeTemporaryFolder();
        ownsDataDir_ = true;
    }
    std::filesystem::create_directories(dataDir_);
    // File names are appended directly: "/tmp/a" must become "/tmp/a/" for the settings to land in
    // "/tmp/a/settings.txt".
    if (dataDir_.back() != '/') dataDir_ += '/';

    log_ = std::make_shared<engine::RecordingLogSink>();
    // Set before the services and the application, so messages logged while booting are recorded
    // too.
    engine::setLogSink(log_);

    auto files = std::make_shared<engine::FileUtils>();
    std::vector<std::string> roots = options_.assetRoots;
#ifdef TUMBLEFORD_ASSET_PACK_DIR
    if (std::filesystem::is_directory(TUMBLEFORD_ASSET_PACK_DIR)) roots.push_back(TUMBLEFORD_ASSET_PACK_DIR);
#endif
    files->setAssetRoots(roots);
    files->setWritablePath(dataDir_);

    auto& textures = engine::TextureCache::instance();
    textures.setLoadPixels(options_.loadPixels);
#ifdef TUMBLEFORD_HAVE_MANIFEST
    if (options_.useManifestSizes) {
        // A manifest that does not load is passed over and booting goes on without its names and
        // sizes.
        if (auto manifest = assets::AssetManifest::load(TUMBLEFORD_MANIFEST_PATH)) {
            for (const auto& image : manifest->images()) {
                textures.registerSize(image.name, {static_cast<float>(image.size.width),
                                                   static_cast<float>(image.size.height)});
                files->addVirtualAsset(image.name);
            }
            for (const auto& sound : manifest->sounds()) files->addVirtualAsset(sound.name);
            for (const auto& particle : manifest->particles()) files->addVirtualAsset(particle.name);
            for (const auto& font : manifest->fonts()) files->addVirtualAsset(font.name);
        }
    }
#endif
    // Comes after the manifest, so a size given by the test is registered later than the
    // manifest's for the same name.
    for (const auto& [name, width, height] : options_.imageSizes) {
        textures.registerSize(name, {width, height});
        files->addVirtualAsset(name);
    }

    audio_ = std::make_shared<engine::RecordingAudio>();
    links_ = std::make_shared<engine::RecordingLinkOpener>();
    engine::Services services;
    services.audio = audio_;
    services.files = files;
    services.settings = std::make_shared<engine::SettingsStore>(dataDir_ + "settings.txt");
    services.random = std::make_shared<engine::Random>(options_.seed);
    services.rawRandom = std::make_shared<engine::RawRandom>(options_.seed);
    services.links = links_;
    engine::installServices(services);

    auto& director = engine::Director::instance();
    director.setView(std::make_unique<engine::View>(
        "Tumbleford", engine::Size{static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight)}));

    // Services and view are in place by now, as launching may use both. Without a factory, or when
    // it returns null, the harness runs the bare engine.
    if (options_.makeApplication) {
        application_ = options_.makeApplication();
        if (application_) {
            application_->initContextAttributes(director.getView()->contextAttributes);
            application_->applicationDidFinishLaunching();
        }
    }
}

Harness::~Harness() {
    // The director goes first, while the application and services its scenes may use still exist.
    // The services and log sink are dropped last.
    engine::Director::reset();
    application_.reset();
    engine::TextureCache::instance().clear();
    engine::installServices({});
    engine::setLogSink(nullptr);
    if (ownsDataDir_) {
        // The overload with an error code does not throw on a file error, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

// The limit is tested before each tick, so the one that would pass it never runs. With a limit of
// 1 s and 1/60 s ticks, 59 ticks give about 0.983 + 0.008, still below 1, so the 60th runs; the
// next attempt throws.
void Harness::tick(int count) {
    for (int i = 0; i < count; ++i) {
        // Half a tick of slack: the clock adds up 1/60 steps in floating point.
        if (stopAt_ && seconds() + engine::Director::instance().getAnimationInterval() / 2 >= *stopAt_)
            throw TimeLimitReached{seconds()};
        engine::Director::instance().tick();
        if (afterEachTick_) afterEachTick_();
    }
}

void Harness::advance(double seconds) {
    double interval = engine::Director::instance().getAnimationInterval();
    // Rounds up to whole ticks: at 1/60 s, 0.51 s is 30.6 and becomes 31. The small subtraction
    // keeps an exact length from gaining a tick when division gives a hair over 30 for 0.5 s.
    tick(static_cast<int>(std::ceil(seconds / interval - 1e-9)));
}

// Tests before the first tick, so a condition that already holds costs no game time. The last
// check sees the result of the final tick. A time limit set on the harness can still throw out of
// here.
bool Harness::waitUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    double interval = engine::Director::instance().getAnimationInterval();
    auto limit = static_cast<long>(std::ceil(timeoutSeconds / interval));
    for (long i = 0; i <= limit; ++i) {
        if (predicate()) return true;
        tick();
    }
    return predicate();
}

double Harness::seconds() const { return engine::Director::instance().simulatedSeconds(); }

void Harness::touchDown(Vec2 point) { engine::EventDispatcher::instance().touchBegan(kMainFinger, point); }
void Harness::touchMove(Vec2 point) { engine::EventDispatcher::instance().touchMoved(kMainFinger, point); }
void Harness::touchUp(Vec2 point) { engine::EventDispatcher::instance().touchEnded(kMainFinger, point); }
void Harness::touchCancel(Vec2 point) { engine::EventDispatcher::instance().touchCancelled(kMainFinger, point); }

// One tick passes between down and up, so the game sees the finger held. None follows the release;
// tick again for anything that needs time after it.
void Harness::tap(Vec2 point) {
    touchDown(point);
    tick();
    touchUp(point);
}

// A tick comes before each move and before the lift, so three points with a lift take three ticks.
// Without the lift the finger stays down, and the test can go on with touchMove or touchUp.
void Harness::drag(const std::vector<Vec2>& path, bool lift) {
    if (path.empty()) return;
    touchDown(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        tick();
        touchMove(path[i]);
    }
    if (lift) {
        tick();
        touchUp(path.back());
    }
}

void Harness::secondFingerDown(Vec2 point) { engine::EventDispatcher::instance().touchBegan(kSecondFinger, point); }
void Harness::secondFingerUp(Vec2 point) { engine::EventDispatcher::instance().touchEnded(kSecondFinger, point); }
void Harness::releaseKey(engine::KeyCode key) { engine::EventDispatcher::instance().keyReleased(key); }

engine::Scene* Harness::scene() const { return engine::Director::instance().getRunningScene(); }

// The first child of the running scene, or null when there is no scene or it is empty.
Node* Harness::layer() const {
    engine::Scene* running = scene();
    if (!running || running->getChildren().empty()) return nullptr;
    return running->getChildren().front().get();
}

// The scene itself is tested too. The pointers are borrowed from the tree and are good only while
// their nodes live, so look again after ticks that may remove nodes.
std::vector<Node*> Harness::findAll(const std::function<bool(Node*)>& predicate) const {
    std::vector<Node*> found;
    if (engine::Scene* running = scene()) collect(running, predicate, found);
    return found;
}

Node* Harness::findByName(const std::string& name) const {
    auto found = findAll([&](Node* node) { return node->getName() == name; });
    return found.empty() ? nullptr : found.front();
}

Node* Harness::findByTag(int tag) const {
    auto found = findAll([&](Node* node) { return node->getTag() == tag; });
    return found.empty() ? nullptr : found.front();
}

// Each part is a child index counted from 0, starting at the scene: "0/2" is the third child of
// the scene's first child. Empty parts are skipped, so "/0//2" means the same and an empty path
// gives the scene. An index past the end gives null.
Node* Harness::findByPath(const std::string& path) const {
    Node* node = scene();
    std::stringstream stream(path);
    std::string part;
    while (node && std::getline(stream, part, '/')) {
        if (part.empty()) continue;
        std::size_t index = std::strtoul(part.c_str(), nullptr, 10);
        const auto& children = node->getChildren();
        node = index < children.size() ? children[index].get() : nullptr;
    }
    return node;
}

// The middle is taken in the node's own coordinates, (50, 20) for a 100 by 40 node, and then
// converted to world space.
Vec2 Harness::worldCentre(const Node* node) const {
    engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

engine::RecordingAudio& Harness::audio() const { return *audio_; }
engine::RecordingLogSink& Harness::log() const { return *log_; }
engine::RecordingLinkOpener& Harness::links() const { return *links_; }
// Settings and the random sources are fetched from the installed services at each call, while
// audio, log and links come from the harness's own pointers.
engine::SettingsStore& Harness::settings() const { return engine::settings(); }
engine::Random& Harness::random() const { return engine::random(); }
engine::RawRandom& Harness::rawRandom() const { return engine::rawRandom(); }

// Two runs that reach the same tree give the same value, so a test can compare them cheaply. With
// no running scene the starting constant comes back unchanged.
std::uint64_t Harness::treeHash() const {
    std::uint64_t hash = 1469598103934665603ull;
    if (engine::Scene* running = scene()) hashNode(running, hash);
    return hash;
}

}  // namespace testkit
