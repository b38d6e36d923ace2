#include "platform/imgkit/KitBitmap.h"

#include <cstdlib>
#include <utility>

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

uint8_t* AllocBuffer(uint64_t size)
{
    if (size == 0 || size > kMaxImageBytes)
        return nullptr;
    return static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
}

void FreeBuffer(uint8_t* buffer)
{
    std::free(buffer);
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
