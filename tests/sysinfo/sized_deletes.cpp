// The test program's new and delete, in a file of their own so that the compiler never inlines
// them into a caller and takes the malloc inside for a mismatch.
#include "tests/sysinfo/sized_deletes.h"

#include <windows.h>

#include <cstdlib>
#include <new>

namespace {

volatile LONG Deletes = 0;
volatile LONG_PTR WatchedSize = 0;  // 0 while nobody watches
const void* volatile WatchedObject = nullptr;
volatile LONG WatchedObjectDeletes = 0;

void NoteDelete(const void* memory) {
    if (memory && memory == WatchedObject) InterlockedIncrement(&WatchedObjectDeletes);
}

}  // namespace

void WatchSizedDeletes(std::size_t size) {
    Deletes = 0;
    WatchedSize = static_cast<LONG_PTR>(size);
}

long StopWatchingSizedDeletes() {
    WatchedSize = 0;
    return Deletes;
}

void WatchDeleteOf(const void* object) {
    WatchedObjectDeletes = 0;
    WatchedObject = object;
}

bool WatchedObjectDeleted() { return WatchedObjectDeletes != 0; }

void* operator new(std::size_t size) {
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    NoteDelete(memory);
    std::free(memory);
}

void operator delete(void* memory, std::size_t size) noexcept {
    if (WatchedSize && static_cast<LONG_PTR>(size) == WatchedSize) InterlockedIncrement(&Deletes);
    NoteDelete(memory);
    std::free(memory);
}
