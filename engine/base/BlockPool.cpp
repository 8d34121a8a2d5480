/*
 * Rounds small requests up to 16-byte classes and serves them from per-thread linked lists whose
 * links sit inside the free blocks themselves. allocate() pops a list's head and free() pushes
 * onto it, so both must derive the same class from the same byte count. Zero-byte and oversized
 * requests, and blocks beyond a full list, use operator new and delete.
 */
#include "engine/base/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SPROUT_BLOCK_POOL_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPROUT_BLOCK_POOL_PASS_THROUGH 1
#endif
#endif

namespace sprout {

namespace {

constexpr size_t kGrain = 16;
// Index 0 stays unused because zero-byte requests bypass the lists: 512 / 16 + 1 gives indexes 0
// to 32.
constexpr size_t kClasses = BlockPool::kMaxBlockBytes / kGrain + 1;

struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    FreeBlock* head[kClasses] = {};
    size_t count[kClasses] = {};
    ~FreeLists();
};

// Once the thread's lists were destroyed (the thread is ending), blocks go straight to the
// allocator.
thread_local bool tListsGone = false;

// The thread's lists (unused where the sanitizer build hands every block to the allocator).
[[maybe_unused]] FreeLists& lists() {
    thread_local FreeLists l;
    return l;
}

FreeLists::~FreeLists() {
    // Set first, so that a free() later in the thread's shutdown does not touch destroyed lists.
    tListsGone = true;
    for (size_t c = 0; c < kClasses; ++c) {
        while (FreeBlock* b = head[c]) {
            head[c] = b->next;
            ::operator delete(b);
        }
    }
}

[[maybe_unused]] size_t classOf(size_t bytes) {
    return (bytes + kGrain - 1) / kGrain;
}

}  // namespace

void* BlockPool::allocate(size_t bytes) {
#ifndef SPROUT_BLOCK_POOL_PASS_THROUGH
    if (bytes > 0 && bytes <= kMaxBlockBytes && !tListsGone) {
        const size_t c = classOf(bytes);
        FreeLists& l = lists();
        if (FreeBlock* b = l.head[c]) {
            l.head[c] = b->next;
            --l.count[c];
            return b;
        }
        // Allocates the full class size: a 20-byte request gets 32 bytes, so the block can later
        // serve 17 to 32.
        return ::operator new(c* kGrain);
    }
#endif
    return ::operator new(bytes);
}

void BlockPool::free(void* block, size_t bytes) noexcept {
    if (!block) return;
#ifndef SPROUT_BLOCK_POOL_PASS_THROUGH
    if (bytes > 0 && bytes <= kMaxBlockBytes && !tListsGone) {
        const size_t c = classOf(bytes);
        FreeLists& l = lists();
        if (l.count[c] < kMaxFreeBlocks) {
            auto* b = static_cast<FreeBlock*>(block);
            b->next = l.head[c];
            l.head[c] = b;
            ++l.count[c];
            return;
        }
    }
#endif
    (void)bytes;
    ::operator delete(block);
}

}  // namespace sprout
