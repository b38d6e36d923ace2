/*
 * Turns an image file into an icon by decoding it into one common pixel form, Rgba, and building
 * the icon from that. LoadButtonIcon reads the whole file, picks a decoder by the content rather
 * than the file extension, and passes the result to MakeIcon. A decoder that returns FALSE may
 * leave the Rgba partly filled, so its fields count only after success. The BMP and picture routes
 * both end in FromBitmap, which copies the pixels and leaves the bitmap to its caller.
 */
#include "ui/xbutton/ButtonIconLoader.h"

#include "platform/skinkit/IconReader.h"
#include "ui/image/CISImageEx.h"

#include <ole2.h>
#include <olectl.h>

#include <cstring>
#include <vector>

namespace {

// Pixels as rows of red, green, blue, alpha, top down.
struct Rgba
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<BYTE> pixels;
    // When FALSE, MakeIcon ignores the fourth byte of the pixels and writes 255 instead.
    BOOL bAlpha = FALSE;
};

BOOL ReadWholeFile(LPCTSTR pszPath, std::vector<BYTE>& bytes)
{
    const HANDLE hFile = ::CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size = {};
    // The limit, 64 << 20 or 67108864 bytes, also keeps the later casts of the size to DWORD, UINT
    // and LONG lossless. An empty file fails here, so the decoders get at least one byte.
    BOOL bOk = ::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxButtonImageBytes;
    if (bOk) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD dwRead = 0;
        // A read that delivers fewer bytes than the size asked for counts as a failure.
        bOk = ::ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwRead, nullptr) &&
              dwRead == bytes.size();
    }
    ::CloseHandle(hFile);
    return bOk;
}

BOOL StartsWith(const std::vector<BYTE>& bytes, const char* pszMagic, size_t nLength)
{
    return bytes.size() >= nLength && std::memcmp(bytes.data(), pszMagic, nLength) == 0;
}

void FromKit(const imgkit::KitBitmap& image, Rgba& rgba)
{
    rgba.nWidth = image.Width();
    rgba.nHeight = image.Height();
    rgba.pixels.assign(image.Pixels(), image.Pixels() + image.RowBytes() * static_cast<size_t>(image.Height()));
    rgba.bAlpha = TRUE;
}

BOOL FromImageClass(const std::vector<BYTE>& bytes, Rgba& rgba)
{
    CISImageEx image;
    if (image.LoadFromMemory(bytes.data(), static_cast<UINT>(bytes.size()), TRUE, IFT_UNKNOWN, 0) != ISR_OK)
        return FALSE;
    if (image.GetBits() != 32 && image.GetBits() != 24)
        return FALSE;
    rgba.nWidth = image.GetWidth();
    rgba.nHeight = image.GetHeight();
    rgba.bAlpha = image.GetBits() == 32;
    rgba.pixels.resize(static_cast<size_t>(rgba.nWidth) * rgba.nHeight * 4);
    for (int y = 0; y < rgba.nHeight; ++y) {
        // Source rows lie GetRowBytes apart, which need not equal the pixel bytes of a row; target
        // rows are packed at four bytes a pixel.
        const BYTE* src = image.GetPixelBuffer() + static_cast<size_t>(image.GetRowBytes()) * y;
        BYTE* dst = rgba.pixels.data() + static_cast<size_t>(rgba.nWidth) * 4 * y;
        for (int x = 0; x < rgba.nWidth; ++x) {
            const int nStep = image.GetBits() / 8;
            // With 24 bits nStep is 3, so pixel x = 2 is read from bytes 6 to 8 and written to
            // bytes 8 to 10, with 255 at byte 11.
            dst[x * 4] = src[x * nStep];
            dst[x * 4 + 1] = src[x * nStep + 1];
            dst[x * 4 + 2] = src[x * nStep + 2];
            dst[x * 4 + 3] = nStep == 4 ? src[x * 4 + 3] : 255;
        }
    }
    return TRUE;
}

// A bitmap's pixels through a top-down 32-bit DIB; alpha counts only when
// the bitmap has 32 bits and some pixel is not fully transparent.
BOOL FromBitmap(HBITMAP hBitmap, Rgba& rgba)
{
    BITMAP info = {};
    if (::GetObjectA(hBitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return FALSE;
    BITMAPINFO header = {};
    header.bmiHeader.biSize = sizeof(header.bmiHeader);
    header.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks GetDIBits for the top row first, the row order Rgba keeps.
    header.bmiHeader.biHeight = -info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    rgba.nWidth = info.bmWidth;
    rgba.nHeight = info.bmHeight;
    rgba.pixels.resize(static_cast<size_t>(info.bmWidth) * info.bmHeight * 4);
    const HDC hScreen = ::GetDC(nullptr);
    const int nRows =
        ::GetDIBits(hScreen, hBitmap, 0, static_cast<UINT>(info.bmHeight), rgba.pixels.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    if (nRows != info.bmHeight)
        return FALSE;
    BOOL bAnyAlpha = FALSE;
    for (size_t i = 0; i < rgba.pixels.size(); i += 4) {
        // GetDIBits delivers blue, green, red; exchanging the outer two gives the order of Rgba.
        std::swap(rgba.pixels[i], rgba.pixels[i + 2]);
        bAnyAlpha = bAnyAlpha || rgba.pixels[i + 3] != 0;
    }
    // A 32-bit bitmap may leave its fourth byte unused at 0. Taken as alpha, that would make the
    // whole icon invisible, so such an image is treated as opaque.
    rgba.bAlpha = info.bmBitsPixel == 32 && bAnyAlpha;
    return TRUE;
}

BOOL FromBmpFile(LPCTSTR pszPath, Rgba& rgba)
{
    // LR_CREATEDIBSECTION keeps the file's own colour depth instead of converting to the screen's,
    // so the 32-bit test in FromBitmap sees the depth of the file.
    const HBITMAP hBitmap =
        static_cast<HBITMAP>(::LoadImageA(nullptr, pszPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return FALSE;
    const BOOL bOk = FromBitmap(hBitmap, rgba);
    ::DeleteObject(hBitmap);
    return bOk;
}

// Any format the system's picture loader reads, rendered into a bitmap.
BOOL FromPicture(const std::vector<BYTE>& bytes, Rgba& rgba)
{
    const HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (hGlobal == nullptr)
        return FALSE;
    std::memcpy(::GlobalLock(hGlobal), bytes.data(), bytes.size());
    ::GlobalUnlock(hGlobal);
    IStream* pStream = nullptr;
    // TRUE hands the memory block to the stream, which frees it on its last Release. Only when no
    // stream was made must the block be freed here.
    if (FAILED(::CreateStreamOnHGlobal(hGlobal, TRUE, &pStream))) {
        ::GlobalFree(hGlobal);
        return FALSE;
    }
    IPicture* pPicture = nullptr;
    const HRESULT hr = ::OleLoadPicture(pStream, static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                                        reinterpret_cast<void**>(&pPicture));
    pStream->Release();
    if (FAILED(hr) || pPicture == nullptr)
        return FALSE;
    OLE_HANDLE handle = 0;
    short nType = PICTYPE_NONE;
    BOOL bOk = FALSE;
    // Metafiles and icons are turned down, since FromBitmap needs a bitmap handle. The handle
    // belongs to the picture, so the pixels are copied before the picture is released and the
    // handle is not deleted here.
    if (SUCCEEDED(pPicture->get_Type(&nType)) && nType == PICTYPE_BITMAP && SUCCEEDED(pPicture->get_Handle(&handle)))
        bOk = FromBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), rgba);
    pPicture->Release();
    return bOk;
}

// An icon of the pixels: a 32-bit colour bitmap (alpha as given, opaque
// without) and an all-visible mask.
HICON MakeIcon(const Rgba& rgba)
{
    BITMAPV5HEADER header = {};
    header.bV5Size = sizeof(header);
    header.bV5Width = rgba.nWidth;
    // Top-down like Rgba, and 32-bit rows need no padding, so one running index serves both
    // buffers in the loop below.
    header.bV5Height = -rgba.nHeight;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* pBits = nullptr;
    const HDC hScreen = ::GetDC(nullptr);
    const HBITMAP hColor =
        ::CreateDIBSection(hScreen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &pBits, nullptr, 0);
    ::ReleaseDC(nullptr, hScreen);
    if (hColor == nullptr)
        return nullptr;
    BYTE* pOut = static_cast<BYTE*>(pBits);
    for (size_t i = 0; i < rgba.pixels.size(); i += 4) {
        // The masks above put blue in the lowest byte, so red and blue change places again.
        pOut[i] = rgba.pixels[i + 2];
        pOut[i + 1] = rgba.pixels[i + 1];
        pOut[i + 2] = rgba.pixels[i];
        pOut[i + 3] = rgba.bAlpha ? rgba.pixels[i + 3] : 255;
    }
    const HBITMAP hMask = ::CreateBitmap(rgba.nWidth, rgba.nHeight, 1, 1, nullptr);
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmColor = hColor;
    info.hbmMask = hMask;
    // CreateIconIndirect copies both bitmaps, so they are deleted afterwards whether or not it
    // succeeded.
    const HICON hIcon = hMask != nullptr ? ::CreateIconIndirect(&info) : nullptr;
    ::DeleteObject(hColor);
    if (hMask != nullptr)
        ::DeleteObject(hMask);
    return hIcon;
}

}  // namespace

HICON LoadButtonIcon(LPCTSTR pszPath, SIZE& size)
{
    std::vector<BYTE> bytes;
    if (pszPath == nullptr || !ReadWholeFile(pszPath, bytes))
        return nullptr;
    Rgba rgba;
    imgkit::KitBitmap icon;
    BOOL bLoaded = FALSE;
    // The icon reader goes first and decides by its own result; the signatures are compared only
    // when it finds no 32-bit icon.
    if (skinkit::ReadFirst32BitIcon({bytes.data(), bytes.size()}, icon) == imgkit::kOk) {
        FromKit(icon, rgba);
        bLoaded = TRUE;
    } else if (StartsWith(bytes, "\x89PNG", 4)) {
        bLoaded = FromImageClass(bytes, rgba);
    } else if (StartsWith(bytes, "BM", 2)) {
        // This route opens the file a second time by its path; the bytes already read serve only
        // to recognise the format.
        bLoaded = FromBmpFile(pszPath, rgba);
    } else {
        bLoaded = FromPicture(bytes, rgba);
    }
    if (!bLoaded || rgba.nWidth <= 0 || rgba.nHeight <= 0)
        return nullptr;
    const HICON hIcon = MakeIcon(rgba);
    // On failure the caller's size keeps its old value.
    if (hIcon != nullptr)
        size = {rgba.nWidth, rgba.nHeight};
    return hIcon;
}
