#include "engine/actions/ActionMemory.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Blocks are never returned to the system: the pools settle at the peak number
// of live actions, which the game keeps small.
class Pools {
public:
    void* take(std::size_t bytes) {
        std::size_t index = (bytes + kGranule - 1) / kGranule - 1;
        if (FreeBlock* block = free_[index]) {
            free_[index] = block->next;
            return block;
        }
        std::size_t size = (index + 1) * kGranule;
        if (cursor_ + size > end_) {
            auto* fresh = static_cast<char*>(std::malloc(kBlockBytes));
            if (!fresh) throw std::bad_alloc();
            blocks_.push_back(fresh);
            cursor_ = fresh;
            end_ = fresh + kBlockBytes;
        }
        void* result = cursor_;
        cursor_ += size;
        return result;
    }
    void give(void* memory, std::size_t bytes) noexcept {
        std::size_t index = (bytes + kGranule - 1) / kGranule - 1;
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = free_[index];
        free_[index] = block;
    }

private:
    std::array<FreeBlock*, kClasses> free_{};
    std::vector<char*> blocks_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

Pools& pools() {
    // Never destroyed: actions may be released during static destruction.
    static Pools* instance = new Pools();
    return *instance;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Under the sanitizers every action is its own heap block, so a use after free is caught.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* ActionMemory::allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (!kPooled || bytes > kLargest) {
        if (void* memory = std::malloc(bytes)) return memory;
        throw std::bad_alloc();
    }
    return pools().take(bytes);
}

void ActionMemory::release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (!kPooled || bytes > kLargest) {
        std::free(block);
        return;
    }
    pools().give(block, bytes);
}

}  // namespace engine
