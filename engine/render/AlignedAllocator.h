#pragma once
// An allocator that starts every block on a cache line. Pixel rows then begin on
// 32-byte boundaries whenever their width allows (a 1080-pixel row does), so the
// 256-bit blend loops never split a load or store across two lines.

#include <cstddef>
#include <new>

namespace engine {

template <class T, std::size_t Alignment = 64>
struct AlignedAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = AlignedAllocator<U, Alignment>;
    };

    AlignedAllocator() noexcept = default;
    template <class U>
    AlignedAllocator(const AlignedAllocator<U, Alignment>&) noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t(Alignment)));
    }
    void deallocate(T* block, std::size_t) noexcept { ::operator delete(block, std::align_val_t(Alignment)); }

    friend bool operator==(const AlignedAllocator&, const AlignedAllocator&) noexcept { return true; }
};

}  // namespace engine
