#include "bench/HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

// glibc's own allocator under its internal names: the functions below stand in
// for the public ones in the whole process, shared libraries included, count
// what they hand out and pass the work on.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* __libc_memalign(size_t, size_t);
extern "C" void __libc_free(void*);

namespace
{
std::atomic<size_t> g_inUse{0};
std::atomic<size_t> g_peak{0};

// The usable size is what a block really holds, and the same figure is
// available again when it is freed.
void* Counted(void* block)
{
    if (!block)
        return block;
    const size_t now = g_inUse += malloc_usable_size(block);
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now))
    {
    }
    return block;
}

void Uncount(void* block)
{
    if (block)
        g_inUse -= malloc_usable_size(block);
}
} // namespace

extern "C"
{
    void* malloc(size_t size)
    {
        return Counted(__libc_malloc(size));
    }
    void* calloc(size_t count, size_t size)
    {
        return Counted(__libc_calloc(count, size));
    }
    void* memalign(size_t alignment, size_t size)
    {
        return Counted(__libc_memalign(alignment, size));
    }
    void* aligned_alloc(size_t alignment, size_t size)
    {
        return memalign(alignment, size);
    }
    int posix_memalign(void** block, size_t alignment, size_t size)
    {
        *block = memalign(alignment, size);
        return *block || !size ? 0 : ENOMEM;
    }
    void free(void* block)
    {
        Uncount(block);
        __libc_free(block);
    }
    void* realloc(void* block, size_t size)
    {
        const size_t before = block ? malloc_usable_size(block) : 0;
        void* moved = __libc_realloc(block, size);
        if (!moved && size)
            return nullptr; // the old block is untouched
        g_inUse -= before;
        return Counted(moved);
    }
}

size_t HeapBytesInUse()
{
    return g_inUse.load();
}

size_t HeapPeakBytes()
{
    return g_peak.load();
}

void ResetHeapPeak()
{
    g_peak = g_inUse.load();
}
