#include "platform/heap.h"

#include <cerrno>
#include <cstdlib>

namespace pc::heap {

namespace {
int AllocationsLeft = -1;  // below zero: no failure was asked for
}

bool AllocationRefused() {
    if (AllocationsLeft < 0) return false;
    if (AllocationsLeft > 0) {
        --AllocationsLeft;
        return false;
    }
    errno = ENOMEM;
    return true;
}

void* Allocate(std::size_t bytes) {
    if (AllocationRefused()) return nullptr;
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) errno = ENOMEM;
    return block;
}

void Free(void* block) { std::free(block); }

void FailAllocationsAfter(int count) { AllocationsLeft = count < 0 ? -1 : count; }
void AllowAllocations() { AllocationsLeft = -1; }

}  // namespace pc::heap
