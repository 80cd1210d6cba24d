#pragma once
// Heap use of a benchmark program, counted by its own malloc family
// (HeapCounter.cpp), so that the toolkit's conversion buffers are counted as
// well as the C++ allocations.

#include <cstddef>

size_t HeapBytesInUse();
size_t HeapPeakBytes();
// Starts a new peak from what is in use now.
void ResetHeapPeak();
