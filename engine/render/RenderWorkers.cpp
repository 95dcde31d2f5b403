/*
 * Spreads a batch of numbered tasks over the calling thread and a fixed set of helper threads. run
 * publishes the batch under mutex_ and raises generation_, which wakes the helpers; caller and
 * helpers then pull indexes in drainBatch, and whoever finishes the last one wakes the caller.
 * Batch fields are touched only under mutex_, while the tasks themselves run outside it.
 */
#include "engine/render/RenderWorkers.h"

#include <algorithm>

namespace engine {

namespace {

// Set on helper threads and while a batch runs, so a nested batch does not wait for itself.
thread_local bool insideBatch = false;

// More threads than this stop paying off: a frame's bands are short and the
// framebuffer's memory is shared by all of them.
constexpr int kMostThreads = 8;

// Negative: no cap.
int sharedHelperLimit = -1;

}  // namespace

int RenderWorkers::sharedHelperCount(int hardwareThreads, int most) {
    // The caller is one of the threads, hence the minus one: 4 hardware threads give 3 helpers, 16
    // give 7, and an unknown count of 0 gives none.
    const int helpers = std::clamp(hardwareThreads, 1, kMostThreads) - 1;
    return most < 0 ? helpers : std::min(helpers, most);
}

void RenderWorkers::limitSharedHelpers(int most) { sharedHelperLimit = most; }

RenderWorkers& RenderWorkers::shared() {
    static RenderWorkers workers(
        sharedHelperCount(static_cast<int>(std::thread::hardware_concurrency()), sharedHelperLimit));
    return workers;
}

RenderWorkers::RenderWorkers(int helperCount) {
    for (int index = 0; index < helperCount; ++index) helpers_.emplace_back([this] { helperLoop(); });
}

RenderWorkers::~RenderWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
}

void RenderWorkers::run(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    if (helpers_.empty() || count == 1 || insideBatch) {
        // Restored rather than cleared afterwards, because on a helper or inside an outer batch
        // the flag must stay set.
        bool wasInside = insideBatch;
        insideBatch = true;
        for (int index = 0; index < count; ++index) task(index);
        insideBatch = wasInside;
        return;
    }
    std::lock_guard turn(batchTurn_);
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        done_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    insideBatch = true;
    drainBatch();
    insideBatch = false;
    std::unique_lock lock(mutex_);
    // Waits for finished tasks, not handed-out ones: a helper may still be using the caller's task
    // object.
    finished_.wait(lock, [&] { return done_ == count_; });
    task_ = nullptr;
}

void RenderWorkers::drainBatch() {
    std::unique_lock lock(mutex_);
    while (task_ && next_ < count_) {
        int index = next_++;
        const std::function<void(int)>& task = *task_;
        lock.unlock();
        task(index);
        lock.lock();
        if (++done_ == count_) finished_.notify_all();
    }
}

void RenderWorkers::helperLoop() {
    insideBatch = true;
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing generations catches a batch whose wake-up came while this helper was busy.
            // A helper that arrives late finds no index left and waits again.
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        drainBatch();
    }
}

}  // namespace engine
