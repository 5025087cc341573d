/*
 * Wraps malloc and free with a countdown that can make allocations fail on purpose, and can ask
 * the kernel to populate a block's pages ahead of use.
 */
#include "platform/heap.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace pc::heap {

namespace {
int AllocationsLeft = -1;  // below zero: no failure was asked for
}

bool AllocationRefused() {
    if (AllocationsLeft < 0) return false;
    // The count stops at 0 and stays there, which is what keeps later calls failing.
    if (AllocationsLeft > 0) {
        --AllocationsLeft;
        return false;
    }
    errno = ENOMEM;
    return true;
}

void* Allocate(std::size_t bytes) {
    if (AllocationRefused()) return nullptr;
    // malloc(0) may return null, which would look like a failure.
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) errno = ENOMEM;
    return block;
}

void Free(void* block) { std::free(block); }

void Prefault(void* block, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // Rounds inward to whole pages: with 4096-byte pages, 10000 bytes at address 5000 give 8192 to
    // 12288.
    uintptr_t begin = (uintptr_t(block) + page - 1) & ~(page - 1);
    uintptr_t end = (uintptr_t(block) + bytes) & ~(page - 1);
    int saved = errno;
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    errno = saved;
#else
    (void)block;
    (void)bytes;
#endif
}

void FailAllocationsAfter(int count) { AllocationsLeft = count < 0 ? -1 : count; }
void AllowAllocations() { AllocationsLeft = -1; }

}  // namespace pc::heap
