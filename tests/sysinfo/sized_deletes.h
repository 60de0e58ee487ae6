// Counting the deletions of objects of one size, and seeing whether one object was deleted, while a
// test watches, through the test program's own operator new and delete (over malloc and free, as
// libstdc++'s are).
#pragma once

#include <cstddef>

// Starts counting from 0. Strings and other objects of that size count as well, so a test
// watches only where nothing else of that size is deleted.
void WatchSizedDeletes(std::size_t size);
long StopWatchingSizedDeletes();

// Until the next call: whether object has been passed to delete since.
void WatchDeleteOf(const void* object);
bool WatchedObjectDeleted();
