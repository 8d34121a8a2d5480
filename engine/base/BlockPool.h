#pragma once

#include <cstddef>
#include <new>

namespace sprout {

// Free lists of small blocks (up to kMaxBlockBytes, in steps of 16 bytes), one set per thread.
// Objects made and dropped all the time (actions, their step lists) take their memory from here:
// a block freed goes back on its list and the next object of that size takes it, so a game that
// keeps starting short actions stops calling the allocator once its lists have filled. A list
// keeps at most kMaxFreeBlocks blocks; larger blocks and the rest go to operator new / delete.
// Sanitizer builds pass every block straight through, so use-after-free is still caught.
class BlockPool {
  public:
    static constexpr size_t kMaxBlockBytes = 512;
    static constexpr size_t kMaxFreeBlocks = 1024;

    static void* allocate(size_t bytes);
    // `bytes` is what allocate() was given for this block (any thread may free it).
    static void free(void* block, size_t bytes) noexcept;
};

// The free lists as a standard allocator (for the vectors inside pooled objects).
template <typename T>
struct BlockPoolAllocator {
    using value_type = T;
    BlockPoolAllocator() = default;
    template <typename U>
    BlockPoolAllocator(const BlockPoolAllocator<U>&) noexcept {}  // NOLINT: rebinding
    T* allocate(size_t n) { return static_cast<T*>(BlockPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { BlockPool::free(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const BlockPoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace sprout
