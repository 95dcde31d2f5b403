#pragma once
// Where actions live in memory. Actions are small, made in bursts (one tree per
// runAction) and stepped every tick, so they come from size-class pools carved
// out of large blocks: a tree sits together and the stepper walks memory
// mostly forwards instead of chasing scattered heap blocks. Main thread only.

#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

class ActionMemory {
public:
    static void* allocate(std::size_t bytes);
    static void release(void* block, std::size_t bytes) noexcept;
};

// An allocator over ActionMemory, for allocate_shared and containers inside actions.
template <typename T>
struct ActionAllocator {
    using value_type = T;
    ActionAllocator() = default;
    template <typename U>
    ActionAllocator(const ActionAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(ActionMemory::allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { ActionMemory::release(block, count * sizeof(T)); }
    template <typename U>
    bool operator==(const ActionAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T, typename... Args>
std::shared_ptr<T> makeAction(Args&&... args) {
    return std::allocate_shared<T>(ActionAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine
