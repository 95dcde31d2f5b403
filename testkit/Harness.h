#pragma once
// Boots an application headless and drives it: time by ticks or seconds,
// touches and drags in design units, key releases; finds nodes; reads back what
// was played, logged, stored and opened. Scene tests and level bots use it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace engine {
class RecordingAudio;
class RecordingLogSink;
class RecordingLinkOpener;
class SettingsStore;
class Random;
class RawRandom;
}  // namespace engine

namespace testkit {

using engine::Node;
using engine::Vec2;

struct BootOptions {
    int screenWidth = 1080;
    int screenHeight = 2340;
    std::uint32_t seed = 1;
    // Empty: a fresh temporary folder, removed when the harness ends.
    std::string dataDir;
    // Feed the asset manifest's image sizes to the texture cache (no PNG needed).
    bool useManifestSizes = true;
    // Extra image sizes (name, width, height) on top of the manifest.
    std::vector<std::tuple<std::string, float, float>> imageSizes;
    // Asset folders searched before anything else (fixtures with gaps).
    std::vector<std::string> assetRoots;
    // Decode real PNG files (screenshots need pixels).
    bool loadPixels = false;
    // The application to boot; when empty, no application runs (engine-only tests).
    std::function<std::unique_ptr<engine::Application>()> makeApplication;
};

// Thrown by tick() once the simulated clock reaches the stop time set with stopAt.
struct TimeLimitReached {
    double seconds;
};

class Harness {
public:
    explicit Harness(BootOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- time ---
    void tick(int count = 1);
    // Whole ticks covering the given simulated seconds.
    void advance(double seconds);
    // Ticks until the predicate holds; false after timeoutSeconds of simulated time.
    bool waitUntil(const std::function<bool()>& predicate, double timeoutSeconds);
    double seconds() const;
    // From then on tick() throws TimeLimitReached instead of ticking: bounds a
    // whole run (a bot included) by simulated time. Empty: no limit.
    void stopAt(std::optional<double> seconds) { stopAt_ = seconds; }
    // Called after every tick from then on (drawing each frame while a bot plays); empty: nothing.
    void afterEachTick(std::function<void()> call) { afterEachTick_ = std::move(call); }

    // --- input, at design-space points ---
    void touchDown(Vec2 point);
    void touchMove(Vec2 point);
    void touchUp(Vec2 point);
    void touchCancel(Vec2 point);
    // Down and up at the same point, one tick apart.
    void tap(Vec2 point);
    // Down at the first point, one move per tick along the rest, then up at the last
    // unless lift is false.
    void drag(const std::vector<Vec2>& path, bool lift = true);
    // Another finger (for one-finger rules).
    void secondFingerDown(Vec2 point);
    void secondFingerUp(Vec2 point);
    void releaseKey(engine::KeyCode key);

    // --- finding nodes ---
    engine::Scene* scene() const;
    // The running scene's first layer (the scene's own game layer).
    Node* layer() const;
    Node* findByName(const std::string& name) const;
    Node* findByTag(int tag) const;
    std::vector<Node*> findAll(const std::function<bool(Node*)>& predicate) const;
    template <typename T>
    T* find() const {
        for (Node* node : findAll([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }))
            return dynamic_cast<T*>(node);
        return nullptr;
    }
    // "2/0/3": child indices from the scene, in child order.
    Node* findByPath(const std::string& path) const;
    // Centre of a node's box, in world units: where a finger would tap it.
    Vec2 worldCentre(const Node* node) const;

    // --- reading back ---
    engine::RecordingAudio& audio() const;
    engine::RecordingLogSink& log() const;
    engine::RecordingLinkOpener& links() const;
    engine::SettingsStore& settings() const;
    engine::Random& random() const;
    engine::RawRandom& rawRandom() const;
    const std::string& dataDir() const { return dataDir_; }
    engine::Application* application() const { return application_.get(); }

    // A hash of every node's state in the running scene (determinism checks).
    std::uint64_t treeHash() const;

private:
    BootOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<engine::Application> application_;
    std::shared_ptr<engine::RecordingAudio> audio_;
    std::shared_ptr<engine::RecordingLogSink> log_;
    std::shared_ptr<engine::RecordingLinkOpener> links_;
    std::optional<double> stopAt_;
    std::function<void()> afterEachTick_;
};

}  // namespace testkit
