// What a script error must leave behind when it ends a native function.
#include "tests/core/script/UnwindProbe.h"

#include <cstdlib>
#include <new>

#ifdef _WIN32
#include <atomic>
#else
#include <sanitizer/allocator_interface.h>
#endif

int CLiveProbe::s_live = 0;

CLiveProbe::CLiveProbe() : m_text('x', 200)
{
    ++s_live;
}

CLiveProbe::~CLiveProbe()
{
    --s_live;
}

#ifdef _WIN32

// The program's own global operator new and delete count the bytes the C++
// code holds; every other form of new and delete of the run-time library
// goes through these.
namespace {

std::atomic<size_t> g_liveBytes{0};
// Keeps the size in front of the block, which stays aligned for any type.
const size_t kHeader = 16;

}  // namespace

void* operator new(size_t size)
{
    char* block = static_cast<char*>(std::malloc(size + kHeader));
    if (block == nullptr)
        throw std::bad_alloc();
    *reinterpret_cast<size_t*>(block) = size;
    g_liveBytes += size;
    return block + kHeader;
}

void operator delete(void* p) noexcept
{
    if (p == nullptr)
        return;
    char* block = static_cast<char*>(p) - kHeader;
    g_liveBytes -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

void operator delete(void* p, size_t) noexcept
{
    operator delete(p);
}

size_t LiveHeapBytes()
{
    return g_liveBytes;
}

#else

size_t LiveHeapBytes()
{
    return __sanitizer_get_current_allocated_bytes();
}

#endif
