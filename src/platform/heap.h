// The heap as the program sees it: allocations that can be refused, so that
// every "Not enough memory" path can be taken on purpose in a test.
#pragma once
#include <cstddef>
#include <new>

namespace pc::heap {

// True (errno set to ENOMEM) when this allocation is to fail: a test asked
// for it with FailAllocationsAfter. Always false otherwise.
bool AllocationRefused();

// A block of `bytes`, or null with errno ENOMEM. Free it with Free.
void* Allocate(std::size_t bytes);
void Free(void* block);

// Makes the pages of a large block that is about to be written present in
// one system call, instead of one page fault each as they are first
// touched. Only a hint: nothing happens where the system cannot.
void Prefault(void* block, std::size_t bytes);

// A value-initialised record on the heap, or null with errno ENOMEM.
// Free it with delete.
template <class T, class... Args> T* New(Args&&... args) {
    if (AllocationRefused()) return nullptr;
    return new (std::nothrow) T{static_cast<Args&&>(args)...};
}

// Tests: the next `count` allocations succeed and every later one fails,
// until AllowAllocations. A negative count never fails.
void FailAllocationsAfter(int count);
void AllowAllocations();

}  // namespace pc::heap
