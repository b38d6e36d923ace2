/*
 * Recognises a Flash movie from its first bytes and reads the frame size out of a bit-packed
 * rectangle. ReadFile stores the path, ReadHeader fills m_header directly or through the zip kit's
 * inflater, and IsValidSignature judges what arrived. ReadFrameSize then walks the same buffer
 * through ReadBits, whose cursor lives in the object. m_headerSize bounds that walk and is 0 until
 * a header has been read, so a header must be loaded before the size is asked for.
 */
#include "support/flash/QZFlashFileInfo.h"

#include "platform/zipkit/ZipKit.h"
#include "support/files/GetFileStatus.h"

#ifdef _WIN32
#include "support/flash/FlashPlayerVersion.h"
#endif

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

const UINT kSignatureSize = 3;
const UINT kFileHeaderSize = 8;  // signature, version, movie length
// From offset 8 this leaves 13 bytes, or 104 bits: room for the 5-bit width and four fields of up
// to 24 bits.
const UINT kUncompressedHeader = 21;
// 24 - 8 = 16 bytes, or 128 bits: room for the 5-bit width and four fields of up to 30 bits.
const UINT kInflatedBodyBytes = CQZFlashFileInfo::kHeaderBufferSize - kFileHeaderSize;
const UINT kFrameRectOffset = 8;
const UINT kTwipsPerPixel = 20;

// The first body bytes come from the first few hundred bytes of any sane
// deflate stream; a longer lead-in is not worth reading.
const UINT kMaxCompressedPrefix = 64 * 1024;

// The zip kit's memory-to-memory image: a directory-style header naming the
// deflate method, then the compressed bytes.
const UINT kImageHeaderSize = 44;
const UINT kImageMethodOffset = 10;
const BYTE kImageVersionNeeded = 10;
const BYTE kMethodDeflated = 8;

// Shared by ReadCompressedBody and the callback. The image is borrowed and must live until
// UnzipExecute returns; got does not pass wanted.
struct InflateJob
{
    const std::vector<BYTE>* image;
    BYTE* output;
    UINT wanted;
    UINT got;
};

// Serves the image and keeps only the first body bytes: once they are in,
// the output is reported full, which stops the inflation early.
void InflateMemProc(int operation, void* data, uint32_t* count, uint32_t position, void* userData, int* status)
{
    InflateJob& job = *static_cast<InflateJob*>(userData);
    if (operation == ZIPKIT_MEM_READ) {
        const size_t size = job.image->size();
        // A position at or past the end yields no bytes instead of letting the subtraction wrap
        // around.
        const size_t take = position < size ? std::min<size_t>(*count, size - position) : 0;
        if (take > 0)
            std::memcpy(data, job.image->data() + position, take);
        *count = uint32_t(take);
        *status = position + take < size ? ZIPKIT_MEM_MORE : ZIPKIT_MEM_END;
        return;
    }
    // With 16 bytes wanted and a first block of 4096, 16 are kept and the end is reported. A block
    // that fits exactly still answers "more"; the next one then takes 0 and ends the run.
    const UINT take = std::min<UINT>(*count, job.wanted - job.got);
    std::memcpy(job.output + job.got, data, take);
    job.got += take;
    *status = take == *count ? ZIPKIT_MEM_MORE : ZIPKIT_MEM_END;
    *count = take;
}

DWORD LoadLittleEndian(const BYTE* bytes)
{
    // Each byte is widened before its shift, and the result does not depend on the machine's byte
    // order: 10 02 00 00 in hex gives 528.
    return DWORD(bytes[0]) | DWORD(bytes[1]) << 8 | DWORD(bytes[2]) << 16 | DWORD(bytes[3]) << 24;
}

}  // namespace

CQZFlashFileInfo::CQZFlashFileInfo()
    : m_header(), m_headerSize(0), m_bitsLeft(0), m_currentByte(0), m_nextByte(0), m_overrun(false)
{}

CQZFlashFileInfo::~CQZFlashFileInfo() = default;

BOOL CQZFlashFileInfo::ReadFile(LPCSTR path)
{
    if (!path || !*path)
        return FALSE;
    CFileStatus status;
    if (!GetFileStatus(path, status) || (status.m_attribute & CFile::directory))
        return FALSE;
    // Set before ReadHeader, which opens m_path; it stays set even if the header then proves
    // invalid.
    m_path = path;
    return ReadHeader() && IsValidSignature();
}

#ifdef _WIN32
BOOL CQZFlashFileInfo::GetMovieSize(int& height, int& width)
{
    height = 0;
    width = 0;
    // A version of 0, a registered player whose version is unknown, still lets the size be read.
    if (GetFlashPlayerVersion() == -1)
        return FALSE;
    return ReadFrameSize(height, width);
}
#endif

BOOL CQZFlashFileInfo::ReadHeader()
{
    std::memset(m_header, 0, sizeof(m_header));
    // Stays 0 on every failure path, which makes IsValidSignature and ReadBits reject whatever
    // bytes were copied.
    m_headerSize = 0;
    try {
        CFile file;
        if (!file.Open(m_path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite))
            return FALSE;
        BYTE start[kFileHeaderSize];
        if (file.Read(start, kFileHeaderSize) == kFileHeaderSize && std::memcmp(start, "CWS", kSignatureSize) == 0) {
            std::memcpy(m_header, start, kFileHeaderSize);
            return ReadCompressedBody(file, LoadLittleEndian(start + 4));
        }
        // Anything but a compressed movie, a file shorter than 8 bytes included, is read again
        // from the start as uncompressed.
        file.SeekToBegin();
        if (file.Read(m_header, kUncompressedHeader) != kUncompressedHeader)
            return FALSE;
        // Set without looking at the signature; ReadFile leaves that to IsValidSignature.
        m_headerSize = kUncompressedHeader;
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        std::memset(m_header, 0, sizeof(m_header));
        m_headerSize = 0;
        return FALSE;
    }
}

// The movie length counts the 8 header bytes, so anything shorter is a lie;
// it also bounds the body, of which only the first bytes are wanted.
BOOL CQZFlashFileInfo::ReadCompressedBody(CFile& file, DWORD movieLength)
{
    const ULONGLONG fileSize = file.GetLength();
    if (movieLength < kFileHeaderSize || fileSize <= kFileHeaderSize || fileSize > 0xFFFFFFFFu)
        return FALSE;

    const UINT compressed = UINT(std::min<ULONGLONG>(fileSize - kFileHeaderSize, kMaxCompressedPrefix));
    std::vector<BYTE> image;
    try {
        image.assign(kImageHeaderSize + compressed + 1, 0);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    std::memcpy(image.data(), "PK\1\2", 4);
    image[4] = kImageVersionNeeded;
    image[kImageMethodOffset] = kMethodDeflated;
    if (file.Read(image.data() + kImageHeaderSize, compressed) != compressed)
        return FALSE;

    // A short movie asks for less: a length of 20 wants 12 body bytes, and a length of 8 wants
    // none and fails below.
    InflateJob job = {&image, m_header + kFileHeaderSize,
                      std::min<UINT>(kInflatedBodyBytes, movieLength - kFileHeaderSize), 0};
    UNZIPMEMCALLBACK callback = {};
    callback.structSize = sizeof(callback);
    callback.lpMemProc = InflateMemProc;
    callback.lpUserData = &job;
    UNZIPCMDSTRUCT command = {};
    command.structSize = sizeof(command);
    command.Function = UNZIP_MEMTOMEM;
    command.lpCallbackStruct = &callback;
    const int result = UnzipExecute(&command);
    // Cutting the inflation short may itself produce an error result, so having all the wanted
    // bytes counts as success whatever the result. A good result with fewer bytes is accepted too,
    // but never with none.
    if (job.got == 0 || (result != UNZIP_OK && job.got < job.wanted))
        return FALSE;
    m_headerSize = kFileHeaderSize + job.got;
    return TRUE;
}

BOOL CQZFlashFileInfo::IsValidSignature() const
{
    if (m_headerSize < kFileHeaderSize)
        return FALSE;
    const BYTE version = m_header[3];
    if (std::memcmp(m_header, "FWS", kSignatureSize) == 0)
        return TRUE;
    // The version matters only for the compressed form: FWS passes with any version, while CWS
    // with 1 to 5 is refused.
    const bool oldVersion = version >= 1 && version <= 5;
    return !oldVersion && std::memcmp(m_header, "CWS", kSignatureSize) == 0;
}

DWORD CQZFlashFileInfo::ReadBits(UINT count)
{
    if (count > 32) {
        m_overrun = true;
        return 0;
    }
    ULONGLONG value = 0;
    while (count > 0) {
        if (m_bitsLeft == 0) {
            if (m_nextByte >= m_headerSize) {
                m_overrun = true;
                return 0;
            }
            m_currentByte = m_header[m_nextByte++];
            m_bitsLeft = 8;
        }
        // Bits are taken from the top of each byte down. With 0x78 (01111000), 5 bits give 01111 =
        // 15 and leave 000 for the next field; a longer field carries on into the following byte.
        const UINT take = std::min(count, m_bitsLeft);
        const UINT shift = m_bitsLeft - take;
        value = value << take | ((m_currentByte >> shift) & ((1u << take) - 1));
        m_bitsLeft -= take;
        count -= take;
    }
    return DWORD(value);
}

LONG CQZFlashFileInfo::ReadSignedBits(UINT count)
{
    const LONGLONG value = ReadBits(count);
    // The zero test comes first because a shift by count - 1 would otherwise be negative.
    if (count == 0 || count > 32 || !(value >> (count - 1) & 1))
        return LONG(value);
    // Undoes two's complement: the 5 bits 11110 read as 30 and become 30 - 32 = -2. The 64-bit
    // power also covers a count of 32.
    return LONG(value - (LONGLONG(1) << count));
}

BOOL CQZFlashFileInfo::ReadFrameSize(int& height, int& width)
{
    height = 0;
    width = 0;
    // The cursor starts afresh, so the call can be repeated on one header.
    m_bitsLeft = 0;
    m_nextByte = kFrameRectOffset;
    m_overrun = false;
    // Five bits give at most 31, so the fields stay within the 32 bits ReadBits allows. Each read
    // moves the cursor, so the order of the next four must stay as it is.
    const UINT fieldBits = ReadBits(5);
    const LONGLONG xMin = ReadSignedBits(fieldBits);
    const LONGLONG xMax = ReadSignedBits(fieldBits);
    const LONGLONG yMin = ReadSignedBits(fieldBits);
    const LONGLONG yMax = ReadSignedBits(fieldBits);
    // One test after all the reads is enough, as the flag stays set once a read runs out of bytes.
    if (m_overrun)
        return FALSE;
    // A span of 8000 gives 8000 / 20 = 400 pixels; a partial pixel is dropped.
    height = int((yMax - yMin) / kTwipsPerPixel);
    width = int((xMax - xMin) / kTwipsPerPixel);
    return TRUE;
}
