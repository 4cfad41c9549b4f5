#include "base/ref.h"

#include <atomic>
#include <cstddef>

#include <sanitizer/asan_interface.h>

namespace cinder {
namespace {

/// Fixed slots carved from blocks that are never returned. Each thread hands out again what it freed, so no lock is
/// taken but when a block is added.
class SlotPool {
public:
    static constexpr size_t kSlotSize = 8;

    static void* Take() {
        if (!tFree) AddBlock();
        Slot* slot = tFree;
        ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(Slot));
        tFree = slot->next;
        return slot;
    }

    static void Give(void* memory) {
        auto* slot = static_cast<Slot*>(memory);
        slot->next = tFree;
        tFree = slot;
        // A reference that outlived its state is then caught as it would be after the general allocator's free.
        ASAN_POISON_MEMORY_REGION(slot, sizeof(Slot));
    }

private:
    union Slot {
        Slot* next;
        std::byte bytes[kSlotSize];
    };
    static constexpr size_t kSlotsPerBlock = 1024;
    struct Block {
        Block* previous = nullptr;
        Slot slots[kSlotsPerBlock];
    };

    /// Puts the slots of a new block on this thread's free list.
    static void AddBlock() {
        auto* block = new Block;
        // Every block stays reachable, so that a leak checker does not take those of a finished thread for lost.
        block->previous = gBlocks.load(std::memory_order_relaxed);
        while (!gBlocks.compare_exchange_weak(block->previous, block, std::memory_order_relaxed)) {
        }
        for (size_t index = 0; index < kSlotsPerBlock; ++index) {
            block->slots[index].next = index + 1 < kSlotsPerBlock ? &block->slots[index + 1] : nullptr;
            ASAN_POISON_MEMORY_REGION(&block->slots[index], sizeof(Slot));
        }
        tFree = &block->slots[0];
    }

    static inline std::atomic<Block*> gBlocks{nullptr};
    static inline thread_local Slot* tFree = nullptr;
};

}  // namespace

void* Lifeline::State::operator new(size_t) {
    static_assert(sizeof(State) <= SlotPool::kSlotSize && alignof(State) <= alignof(void*));
    return SlotPool::Take();
}

void Lifeline::State::operator delete(void* state) noexcept {
    SlotPool::Give(state);
}

}  // namespace cinder
