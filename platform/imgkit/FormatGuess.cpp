/*
 * Tells image formats apart by their content, with the first matching test deciding. GuessFormat
 * runs fixed signatures first, then the checks that weigh several header fields, and ends with the
 * two tests taken from the WBMP and TGA readers. In the tests defined here, input that is too
 * short simply fails to match.
 */
#include "platform/imgkit/FormatGuess.h"

#include "platform/imgkit/ByteReader.h"
#include "platform/imgkit/TgaReader.h"
#include "platform/imgkit/WbmpReader.h"

#include <cstring>

namespace imgkit {

namespace {

bool StartsWith(ByteSpan bytes, size_t offset, const char* signature, size_t length)
{
    return bytes.size >= offset + length && std::memcmp(bytes.data + offset, signature, length) == 0;
}

bool IsPcx(ByteSpan bytes)
{
    if (bytes.size < 128 || bytes.data[0] != 0x0A)
        return false;
    const uint8_t version = bytes.data[1], encoding = bytes.data[2], bits = bytes.data[3];
    // Version 1 is the one value from 0 to 5 that is refused.
    return (version == 0 || (version >= 2 && version <= 5)) && encoding <= 1 &&
           (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

// A standard metafile header: type 1 (memory) or 2 (disk), nine words long,
// version 0x100 or 0x300.
bool IsWmf(ByteSpan bytes)
{
    if (StartsWith(bytes, 0, "\xD7\xCD\xC6\x9A", 4))
        return true;
    ByteReader in(bytes);
    const uint16_t type = in.U16LE(), headerWords = in.U16LE(), version = in.U16LE();
    // One Ok test covers the three reads: input under six bytes is refused whatever the fields
    // hold.
    return in.Ok() && (type == 1 || type == 2) && headerWords == 9 && (version == 0x100 || version == 0x300);
}

bool IsEmf(ByteSpan bytes)
{
    ByteReader in(bytes);
    // A short read needs no Ok test here, since the signature match already demands 44 bytes.
    return in.U32LE() == 1 && StartsWith(bytes, 40, " EMF", 4);
}

}  // namespace

KitFormat GuessFormat(ByteSpan bytes)
{
    if (StartsWith(bytes, 0, "\x89PNG\r\n\x1A\n", 8))
        return KitFormat::Png;
    if (StartsWith(bytes, 0, "\xFF\xD8\xFF", 3))
        return KitFormat::Jpeg;
    if (StartsWith(bytes, 0, "GIF87a", 6) || StartsWith(bytes, 0, "GIF89a", 6))
        return KitFormat::Gif;
    // 26 bytes hold the 14-byte file header and the 12-byte OS/2 info header; shorter data goes on
    // to the later tests.
    if (StartsWith(bytes, 0, "BM", 2) && bytes.size >= 26)
        return KitFormat::Bmp;
    if (StartsWith(bytes, 0, "II*\0", 4) || StartsWith(bytes, 0, "MM\0*", 4))
        return KitFormat::Tiff;
    if (StartsWith(bytes, 0, "8BPS", 4))
        return KitFormat::Psd;
    if (StartsWith(bytes, 0x800, "PCD_IPI", 7))
        return KitFormat::Pcd;
    if (IsEmf(bytes))
        return KitFormat::Emf;
    if (IsWmf(bytes))
        return KitFormat::Wmf;
    if (IsPcx(bytes))
        return KitFormat::Pcx;
    if (LooksLikeWbmp(bytes))
        return KitFormat::Wbmp;
    if (LooksLikeTga(bytes))
        return KitFormat::Tga;
    return KitFormat::Unknown;
}

}  // namespace imgkit
