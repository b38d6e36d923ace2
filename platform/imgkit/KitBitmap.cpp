#include "platform/imgkit/KitBitmap.h"

#include <cstdlib>
#include <utility>
#ifdef _WIN32
#include <windows.h>
#endif

namespace imgkit {

namespace {
thread_local int t_lastError = kOk;
}

int GetLastError()
{
    return t_lastError;
}
void SetLastError(int result)
{
    t_lastError = result;
}

namespace {
#ifdef _WIN32
// Where a page change releases the objects of the page left, pictures are
// decoded and scaled anew each time their page is shown. Blocks of their
// size freed into the C heap stay with it, and the heap settles at the
// high-water mark of that churn; from the system's pages they go back whole.
// A block from the system costs more to take and to touch the first time,
// so small ones stay in the heap.
constexpr size_t kSystemPagesFrom = 16 * 1024;
// Ahead of each buffer, where it came from; its size keeps the pixels
// aligned as malloc aligns.
constexpr size_t kOriginBytes = 16;
enum Origin : uint8_t { kFromHeap, kFromSystem };

uint8_t* TakeBlock(size_t size)
{
    const Origin origin = size >= kSystemPagesFrom ? kFromSystem : kFromHeap;
    const size_t total = size + kOriginBytes;
    void* block = origin == kFromSystem ? VirtualAlloc(nullptr, total, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)
                                        : std::malloc(total);
    if (!block)
        return nullptr;
    *static_cast<uint8_t*>(block) = origin;
    return static_cast<uint8_t*>(block) + kOriginBytes;
}

void GiveBack(uint8_t* buffer)
{
    uint8_t* block = buffer - kOriginBytes;
    if (*block == kFromSystem)
        VirtualFree(block, 0, MEM_RELEASE);
    else
        std::free(block);
}
#else
// Natively the buffers stay plain heap blocks, so that the sanitizers check
// the readers' writes right up to the last pixel.
uint8_t* TakeBlock(size_t size)
{
    return static_cast<uint8_t*>(std::malloc(size));
}

void GiveBack(uint8_t* buffer)
{
    std::free(buffer);
}
#endif
}  // namespace

uint8_t* AllocBuffer(uint64_t size)
{
    if (size == 0 || size > kMaxImageBytes)
        return nullptr;
    return TakeBlock(static_cast<size_t>(size));
}

void FreeBuffer(uint8_t* buffer)
{
    if (buffer)
        GiveBack(buffer);
}

KitBitmap& KitBitmap::operator=(KitBitmap&& other) noexcept
{
    if (this == &other)
        return *this;
    Free();
    std::swap(m_pixels, other.m_pixels);
    std::swap(m_owned, other.m_owned);
    m_width = other.m_width;
    m_height = other.m_height;
    m_bits = other.m_bits;
    for (int i = 0; i < 256; ++i)
        palette[i] = other.palette[i];
    paletteCount = other.paletteCount;
    resolution = other.resolution;
    png = other.png;
    gifTransparentIndex = other.gifTransparentIndex;
    other.Free();
    return *this;
}

int KitBitmap::Allocate(int width, int height, int bits)
{
    Free();
    if (width < 0 || height < 0)
        return kErrParam;
    if (int rc = CheckDimensions(static_cast<uint64_t>(width), static_cast<uint64_t>(height), bits))
        return rc;
    m_pixels = AllocBuffer(RowBytesFor(static_cast<uint64_t>(width), bits) * static_cast<uint64_t>(height));
    if (!m_pixels)
        return kErrNoMemory;
    m_width = width;
    m_height = height;
    m_bits = bits;
    return kOk;
}

KitBitmap KitBitmap::View(uint8_t* pixels, int width, int height, int bits)
{
    KitBitmap view;
    view.m_pixels = pixels;
    view.m_width = width;
    view.m_height = height;
    view.m_bits = bits;
    view.m_owned = false;
    return view;
}

void KitBitmap::Free()
{
    if (m_owned)
        FreeBuffer(m_pixels);
    m_pixels = nullptr;
    m_owned = true;
    m_width = m_height = m_bits = 0;
}

uint8_t* KitBitmap::Release()
{
    uint8_t* pixels = m_pixels;
    m_pixels = nullptr;
    m_owned = true;
    m_width = m_height = m_bits = 0;
    return pixels;
}

void KitBitmap::TakePixels(KitBitmap& other)
{
    Free();
    m_width = other.m_width;
    m_height = other.m_height;
    m_bits = other.m_bits;
    for (int i = 0; i < 256; ++i)
        palette[i] = other.palette[i];
    paletteCount = other.paletteCount;
    m_owned = other.m_owned;
    m_pixels = other.Release();
}

void SetGreyPalette(KitBitmap& image, int count)
{
    image.paletteCount = count;
    for (int i = 0; i < count; ++i) {
        uint8_t v = static_cast<uint8_t>(count > 1 ? i * 255 / (count - 1) : 0);
        image.palette[i] = PaletteEntry{v, v, v, 0};
    }
}

}  // namespace imgkit
