/*
 * Computes MD5 over bytes that arrive in pieces of any size. Update gathers them in m_block and
 * runs Transform on each full 64 bytes, which folds the block into m_state. FinalHex pads through
 * Update itself, formats the state and then resets the object, so the next digest starts fresh.
 * DigestString and DigestFile are built on these two.
 */
#include "support/crypto/MD5Digest.h"

#include <cstring>

namespace {

const DWORD kSine[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

// Left-rotation amounts, four per round.
const int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

const UINT kFileChunk = 4096;

DWORD RotateLeft(DWORD value, int bits)
{
    // The amount must be 1 to 31, since a shift by 32 is undefined; kShift holds 4 to 23.
    return (value << bits) | (value >> (32 - bits));
}

DWORD LoadLittleEndian(const BYTE* bytes)
{
    // Each byte is widened first, as a byte of 0x80 or more shifted by 24 would overflow int. The
    // bytes 78 56 34 12 give 0x12345678.
    return DWORD(bytes[0]) | DWORD(bytes[1]) << 8 | DWORD(bytes[2]) << 16 | DWORD(bytes[3]) << 24;
}

}  // namespace

CMD5Digest::CMD5Digest()
{
    Init();
}

CMD5Digest::~CMD5Digest()
{
    std::memset(m_block, 0, sizeof(m_block));
}

void CMD5Digest::Init()
{
    m_state[0] = 0x67452301;
    m_state[1] = 0xEFCDAB89;
    m_state[2] = 0x98BADCFE;
    m_state[3] = 0x10325476;
    m_bitCount = 0;
    std::memset(m_block, 0, sizeof(m_block));
    std::memset(m_digest, 0, sizeof(m_digest));
}

void CMD5Digest::Transform(const BYTE block[64])
{
    DWORD words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = LoadLittleEndian(block + 4 * i);

    DWORD a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        DWORD mix;
        int word;
        // Each round visits all 16 words once in its own order: steps 16 and 17 take words 1 and
        // 6, steps 32 and 33 words 5 and 8, steps 48 and 49 words 0 and 7.
        switch (round) {
        case 0:
            mix = (b & c) | (~b & d);
            word = step;
            break;
        case 1:
            mix = (b & d) | (c & ~d);
            word = (5 * step + 1) % 16;
            break;
        case 2:
            mix = b ^ c ^ d;
            word = (3 * step + 5) % 16;
            break;
        default:
            mix = c ^ (b | ~d);
            word = (7 * step) % 16;
            break;
        }
        // Computed before the registers move along, because it needs the old a and b.
        const DWORD next = b + RotateLeft(a + mix + words[word] + kSine[step], kShift[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void CMD5Digest::Update(const BYTE* data, UINT count)
{
    if (!data)
        return;
    // Bytes already waiting in m_block, taken before the count grows. After 70 bytes the count is
    // 560 bits, and 70 & 63 gives 6.
    UINT used = UINT((m_bitCount >> 3) & 63);
    // Widened before the shift, so that counts of 2^29 bytes and more keep their upper bits.
    m_bitCount += ULONGLONG(count) << 3;
    while (count > 0) {
        const UINT take = count < 64 - used ? count : 64 - used;
        std::memcpy(m_block + used, data, take);
        data += take;
        count -= take;
        used += take;
        if (used == 64) {
            Transform(m_block);
            used = 0;
        }
    }
}

CString CMD5Digest::FinalHex()
{
    // The message length is saved first, because the padding passes through Update and would be
    // counted too.
    BYTE length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = BYTE(m_bitCount >> (8 * i));

    static const BYTE kPadding[64] = {0x80};
    const UINT used = UINT((m_bitCount >> 3) & 63);
    // Fills up to byte 56 of a block, leaving 8 for the length. With 3 bytes used it adds 53; with
    // 60 used it adds 60 and ends in the next block. The amount is 1 to 64, so kPadding always
    // suffices.
    Update(kPadding, used < 56 ? 56 - used : 120 - used);
    Update(length, 8);

    for (int i = 0; i < 16; ++i)
        m_digest[i] = BYTE(m_state[i / 4] >> (8 * (i % 4)));

    CString hex;
    for (BYTE byte : m_digest) {
        CString pair;
        pair.Format("%02x", byte);
        hex += pair;
    }
    Init();
    return hex;
}

CString CMD5Digest::DigestString(LPCSTR text)
{
    // A null text adds nothing, yet the digest is still finished and the object reset.
    if (text)
        Update(reinterpret_cast<const BYTE*>(text), UINT(std::strlen(text)));
    return FinalHex();
}

CString CMD5Digest::DigestFile(CFile& file)
{
    // Unlike DigestString, this drops bytes added earlier.
    Init();
    BYTE chunk[kFileChunk];
    try {
        for (;;) {
            const UINT got = file.Read(chunk, kFileChunk);
            if (got == 0)
                break;
            Update(chunk, got);
        }
    } catch (CException* e) {
        // The exception is owned here, and the part already digested is discarded so it cannot
        // leak into the next digest.
        e->Delete();
        Init();
        return CString();
    }
    return FinalHex();
}
