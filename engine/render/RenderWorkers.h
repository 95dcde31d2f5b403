#pragma once
// A few persistent threads that help the calling thread through a batch of
// independent tasks (the framebuffer bands of one frame). Started on first use,
// joined at exit. A batch runs tasks 0..count-1, each exactly once, on the caller
// and the helpers, and returns when all have finished: whatever the tasks wrote is
// then visible to the caller. Batches from several threads take turns; a batch
// started from inside a task runs on that thread alone. Tasks must not throw.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class RenderWorkers {
public:
    // The process-wide pool: helpers for all but one of a few hardware threads.
    static RenderWorkers& shared();
    // Caps the shared pool's helpers; a shell without threads (the browser) passes 0
    // so every band is drawn on the calling thread. Only before shared() first runs.
    static void limitSharedHelpers(int most);
    // Helpers the shared pool starts for this many hardware threads under a cap (negative: none).
    static int sharedHelperCount(int hardwareThreads, int most);

    explicit RenderWorkers(int helperCount);
    ~RenderWorkers();
    RenderWorkers(const RenderWorkers&) = delete;
    RenderWorkers& operator=(const RenderWorkers&) = delete;

    // Threads a batch can run on at once, the caller included.
    int concurrency() const { return static_cast<int>(helpers_.size()) + 1; }

    void run(int count, const std::function<void(int)>& task);

private:
    void helperLoop();
    // Takes tasks of the current batch until none is left.
    void drainBatch();

    std::mutex batchTurn_;  // one batch at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int done_ = 0;
    unsigned generation_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> helpers_;
};

}  // namespace engine
