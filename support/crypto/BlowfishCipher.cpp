/*
 * Encrypts and decrypts blocks, buffers, texts and files with Blowfish, each 8-byte block on its
 * own. SetKey turns the key into the tables m_p and m_s, which all later work reads, so it has to
 * come before any block is processed. The file methods take the key as an argument, set it and
 * push the data through EncryptBuffer or DecryptBuffer in chunks. Decryption accepts two layouts:
 * one with a signature and the plain length in front, and one without, where the padding at the
 * end tells the length. EncryptFile writes the second.
 */
#include "support/crypto/BlowfishCipher.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

const UINT kBlockSize = 8;
// Has to stay a multiple of the block size, so that no block is split between two reads: 32768 is
// 4096 blocks.
const UINT kFileChunk = 32768;
const char kFileSignature[] = "QZBlowfish";
const UINT kSignatureSize = sizeof(kFileSignature) - 1;

bool AllocateChunk(std::vector<BYTE>& buffer, size_t size)
{
    try {
        buffer.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The low byte comes first: 01 00 00 00 is 1. StoreHalf uses the same order, and changing one
// alone would break the round trip.
DWORD LoadHalf(const BYTE* bytes)
{
    return DWORD(bytes[0]) | DWORD(bytes[1]) << 8 | DWORD(bytes[2]) << 16 | DWORD(bytes[3]) << 24;
}

void StoreHalf(DWORD half, BYTE* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = BYTE(half >> (8 * i));
}

}  // namespace

CBlowfishCipher::CBlowfishCipher()
{
    std::memcpy(m_p, kBlowfishInitialP, sizeof(m_p));
    std::memcpy(m_s, kBlowfishInitialS, sizeof(m_s));
}

CBlowfishCipher::~CBlowfishCipher()
{
    // The schedule is derived from the key: do not leave it in freed memory.
    volatile DWORD* words = m_p;
    // Writing through a volatile pointer keeps the compiler from dropping these stores as useless.
    for (size_t i = 0; i < sizeof(m_p) / sizeof(DWORD); ++i)
        words[i] = 0;
    words = &m_s[0][0];
    for (size_t i = 0; i < sizeof(m_s) / sizeof(DWORD); ++i)
        words[i] = 0;
}

DWORD CBlowfishCipher::Feistel(DWORD half) const
{
    return ((m_s[0][half >> 24] + m_s[1][(half >> 16) & 0xFF]) ^ m_s[2][(half >> 8) & 0xFF]) + m_s[3][half & 0xFF];
}

void CBlowfishCipher::EncipherHalves(DWORD& left, DWORD& right) const
{
    for (int round = 0; round < kBlowfishRounds; ++round) {
        left ^= m_p[round];
        right ^= Feistel(left);
        const DWORD swap = left;
        left = right;
        right = swap;
    }
    // Undoes the swap of the last round while mixing in the last two subkeys.
    const DWORD swap = left;
    left = right ^ m_p[kBlowfishRounds + 1];
    right = swap ^ m_p[kBlowfishRounds];
}

void CBlowfishCipher::DecipherHalves(DWORD& left, DWORD& right) const
{
    // Same steps with the subkeys in reverse order, which is what undoes EncipherHalves; the
    // tables themselves are the same in both directions.
    for (int round = kBlowfishRounds + 1; round > 1; --round) {
        left ^= m_p[round];
        right ^= Feistel(left);
        const DWORD swap = left;
        left = right;
        right = swap;
    }
    const DWORD swap = left;
    left = right ^ m_p[0];
    right = swap ^ m_p[1];
}

void CBlowfishCipher::EncipherBlock(BYTE* block) const
{
    DWORD left = LoadHalf(block), right = LoadHalf(block + 4);
    EncipherHalves(left, right);
    StoreHalf(left, block);
    StoreHalf(right, block + 4);
}

void CBlowfishCipher::DecipherBlock(BYTE* block) const
{
    DWORD left = LoadHalf(block), right = LoadHalf(block + 4);
    DecipherHalves(left, right);
    StoreHalf(left, block);
    StoreHalf(right, block + 4);
}

bool CBlowfishCipher::SetKey(const BYTE* key, UINT length)
{
    if (!key || length == 0)
        return false;
    // Starts again from the fixed tables, so a second SetKey does not build on the first key.
    std::memcpy(m_p, kBlowfishInitialP, sizeof(m_p));
    std::memcpy(m_s, kBlowfishInitialS, sizeof(m_s));

    UINT next = 0;
    for (DWORD& word : m_p) {
        DWORD keyWord = 0;
        for (int i = 0; i < 4; ++i) {
            // The key is repeated until every word is filled: key bytes 1 2 3 give 01020301 and
            // then 02030102.
            keyWord = keyWord << 8 | key[next];
            next = (next + 1) % length;
        }
        word ^= keyWord;
    }

    // One pair of halves runs through both loops without being reset, and each result replaces
    // table entries that the next encryption already uses. The order of the steps is therefore
    // part of the schedule.
    DWORD left = 0, right = 0;
    for (int i = 0; i < kBlowfishRounds + 2; i += 2) {
        EncipherHalves(left, right);
        m_p[i] = left;
        m_p[i + 1] = right;
    }
    for (auto& box : m_s) {
        for (int i = 0; i < 256; i += 2) {
            EncipherHalves(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
    return true;
}

bool CBlowfishCipher::SetKeyText(LPCSTR key)
{
    return key && SetKey(reinterpret_cast<const BYTE*>(key), UINT(std::strlen(key)));
}

// With pad, a whole block is added to a size that is already full, so that there is always padding
// to recognise: 16 becomes 24, 13 becomes 16. Without pad, 16 stays 16. A result that does not fit
// in 32 bits is given as 0.
UINT CBlowfishCipher::GetPaddedSize(UINT size, bool pad)
{
    const ULONGLONG padded = pad ? (ULONGLONG(size) / kBlockSize + 1) * kBlockSize
                                 : (ULONGLONG(size) + kBlockSize - 1) / kBlockSize * kBlockSize;
    return padded > 0xFFFFFFFFu ? 0 : UINT(padded);
}

// Output needs room for the padded size, which can be 8 bytes more than count. It may be the same
// buffer as data or overlap it.
UINT CBlowfishCipher::EncryptBuffer(const BYTE* data, BYTE* output, UINT count, bool pad)
{
    const UINT padded = GetPaddedSize(count, pad);
    if (!data || !output || (padded == 0 && count != 0))
        return 0;
    if (output != data)
        std::memmove(output, data, count);
    // Each added byte holds the number of bytes added: 13 bytes are followed by three bytes of 3.
    std::memset(output + count, int(padded - count), padded - count);
    for (UINT offset = 0; offset < padded; offset += kBlockSize)
        EncipherBlock(output + offset);
    return padded;
}

void CBlowfishCipher::DecryptBuffer(const BYTE* data, BYTE* output, UINT count)
{
    if (!data || !output)
        return;
    if (output != data)
        std::memmove(output, data, count);
    // Stops before a tail shorter than a block, which stays in output as it was copied.
    for (UINT offset = 0; count - offset >= kBlockSize; offset += kBlockSize)
        DecipherBlock(output + offset);
}

// A last byte of 0 is refused: no writer pads with nothing, and accepting it
// would pass any block that happens to decipher to a trailing 0.
bool CBlowfishCipher::CheckPadding(BYTE* data, UINT size)
{
    if (!data || size < kBlockSize)
        return false;
    const BYTE padding = data[size - 1];
    if (padding == 0 || padding > kBlockSize)
        return false;
    for (UINT i = size - padding; i < size; ++i) {
        if (data[i] != padding)
            return false;
    }
    // Blanks the padding and leaves the size to the caller: 5 bytes of text and three of 3 become
    // the text and three zeros.
    std::memset(data + size - padding, 0, padding);
    return true;
}

bool CBlowfishCipher::EncryptString(BYTE* buffer, UINT count, LPCSTR key)
{
    if (!buffer || !SetKeyText(key))
        return false;
    return EncryptBuffer(buffer, buffer, count, true) != 0;
}

bool CBlowfishCipher::DecryptString(BYTE* buffer, UINT count, LPCSTR key)
{
    if (!buffer || !SetKeyText(key))
        return false;
    // The padding stays in the buffer, and the true below says only that a key was set, not that
    // it was the right one.
    DecryptBuffer(buffer, buffer, count);
    return true;
}

int CBlowfishCipher::EncryptFile(LPCSTR source, LPCSTR destination, LPCSTR key)
{
    return EncryptFile(source, destination, reinterpret_cast<const BYTE*>(key), key ? UINT(std::strlen(key)) : 0);
}

int CBlowfishCipher::DecryptFile(LPCSTR source, LPCSTR destination, LPCSTR key)
{
    return DecryptFile(source, destination, reinterpret_cast<const BYTE*>(key), key ? UINT(std::strlen(key)) : 0);
}

int CBlowfishCipher::EncryptFile(LPCSTR source, LPCSTR destination, const BYTE* key, UINT keyLength)
{
    if (!SetKey(key, keyLength))
        return kEmptyKey;
    try {
        CFile input, output;
        if (const int result = OpenFilePair(input, source, output, destination, CFile::modeWrite))
            return result;
        output.SetLength(0);
        std::vector<BYTE> buffer;
        if (!AllocateChunk(buffer, GetPaddedSize(kFileChunk, true)))
            return kOutOfMemory;
        // The chunk that comes up short is the last one and gets the padding,
        // whether or not the source changed size meanwhile.
        for (ULONGLONG total = 0;;) {
            const UINT got = input.Read(buffer.data(), kFileChunk);
            const bool last = got < kFileChunk;
            // An empty source gives an empty file. When the source ends on a chunk boundary, the
            // last read returns 0 bytes with total above 0, and EncryptBuffer then makes a block
            // that is only padding.
            if (last && got == 0 && total == 0)
                break;
            total += got;
            output.Write(buffer.data(), EncryptBuffer(buffer.data(), buffer.data(), got, last));
            if (last)
                break;
        }
        // Closed here and not by the destructor, so that an error while closing is thrown and
        // reported.
        output.Close();
        return kOK;
    } catch (CException* e) {
        return MapExceptionError(e);
    }
}

int CBlowfishCipher::DecryptFile(LPCSTR source, LPCSTR destination, const BYTE* key, UINT keyLength)
{
    if (!SetKey(key, keyLength))
        return kEmptyKey;
    try {
        CFile input, output;
        if (const int result = OpenFilePair(input, source, output, destination, CFile::modeReadWrite))
            return result;
        output.SetLength(0);
        const ULONGLONG length = input.GetLength();
        if (length == 0)
            return kOK;

        int result = kOK;
        // Also moves the input: behind the signature when it is found, otherwise back to where it
        // was, so that the read loop below starts at the right byte.
        const bool marked = HasFileMarker(input, result);
        if (result != kOK)
            return result;
        const DWORD plainLength = marked ? ReadLengthHeader(input, result) : 0;
        if (result != kOK)
            return result;
        if (!marked && length % kBlockSize != 0)
            return kInvalidPadding;

        std::vector<BYTE> buffer;
        if (!AllocateChunk(buffer, kFileChunk))
            return kOutOfMemory;
        ULONGLONG total = 0;
        for (;;) {
            const UINT got = input.Read(buffer.data(), kFileChunk);
            if (got == 0)
                break;
            DecryptBuffer(buffer.data(), buffer.data(), got);
            output.Write(buffer.data(), got);
            total += got;
        }

        if (!marked) {
            // The padding can be checked only after the last block was written; the check reads it
            // back from output, which is why that file is opened for reading too.
            result = CheckFilePadding(output);
            if (result == kOK)
                output.Close();
            return result;
        }
        if (total < plainLength || total - plainLength > kBlockSize)
            return kInvalidHeader;
        output.SetLength(plainLength);
        output.Close();
        return kOK;
    } catch (CException* e) {
        return MapExceptionError(e);
    }
}

bool CBlowfishCipher::HasFileMarker(CFile& file, int& result)
{
    result = kOK;
    try {
        const ULONGLONG start = file.GetPosition();
        if (file.GetLength() < kFileHeaderSize)
            return false;
        BYTE signature[kSignatureSize];
        file.SeekToBegin();
        if (file.Read(signature, kSignatureSize) == kSignatureSize &&
            std::memcmp(signature, kFileSignature, kSignatureSize) == 0)
            return true;
        file.Seek(LONGLONG(start), CFile::begin);
        return false;
    } catch (CException* e) {
        result = MapExceptionError(e);
        return false;
    }
}

// The cipher part holds whole blocks: at least the plain length and at most
// one block of padding more.
DWORD CBlowfishCipher::ReadLengthHeader(CFile& file, int& result)
{
    result = kOK;
    try {
        const ULONGLONG start = file.GetPosition();
        const ULONGLONG length = file.GetLength();
        BYTE field[4];
        file.Seek(kSignatureSize, CFile::begin);
        if (length >= kFileHeaderSize && file.Read(field, sizeof(field)) == sizeof(field)) {
            const DWORD plain = LoadHalf(field);
            const ULONGLONG cipher = length - kFileHeaderSize;
            // A plain length of 20 fits 24 bytes of cipher text, and one of 24 fits 24 or 32.
            // Testing cipher >= plain first keeps the subtraction from wrapping.
            if (cipher % kBlockSize == 0 && cipher >= plain && cipher - plain <= kBlockSize)
                return plain;
        }
        file.Seek(LONGLONG(start), CFile::begin);
        result = kInvalidHeader;
        return 0;
    } catch (CException* e) {
        result = MapExceptionError(e);
        return 0;
    }
}

int CBlowfishCipher::CheckFilePadding(CFile& output)
{
    try {
        const ULONGLONG length = output.GetLength();
        if (length == 0)
            return kOK;
        if (length < kBlockSize)
            return kInvalidPadding;
        BYTE block[kBlockSize];
        output.Seek(LONGLONG(length - kBlockSize), CFile::begin);
        const UINT got = output.Read(block, kBlockSize);
        if (got == 0)
            return kFileError;
        const BYTE padding = block[got - 1];
        if (padding == 0 || padding > got)
            return kInvalidPadding;
        for (UINT i = got - padding; i < got; ++i) {
            if (block[i] != padding)
                return kInvalidPadding;
        }
        // Cuts the padding off: 24 bytes that end in five bytes of 5 leave 19.
        output.SetLength(length - padding);
        return kOK;
    } catch (CException* e) {
        return MapExceptionError(e);
    }
}
