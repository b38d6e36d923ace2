// Blowfish in electronic code book mode over buffers, strings and files.
// Each 8-byte block is two 32-bit halves read little-endian; padding is
// 1 to 8 bytes, each holding the pad length.
#pragma once

#include "platform/afx/Afx.h"
#include "support/crypto/BlowfishTables.h"
#include "support/crypto/CryptoFiles.h"

class CBlowfishCipher
{
public:
    // Results of the file operations.
    enum {
        kOK = 0,
        kFileNotFound = kCryptoFileNotFound,
        kFileError = kCryptoFileError,
        kAccessDenied = kCryptoAccessDenied,
        kOutOfMemory = kCryptoOutOfMemory,
        kSharingViolation = kCryptoSharingViolation,
        kBadPath = kCryptoBadPath,
        kInvalidHeader = 34002,
        kInvalidPadding = 34003,
        kEmptyKey = 34004,
    };

    // "QZBlowfish" and the plain length, before the cipher blocks.
    enum { kFileHeaderSize = 14 };

    CBlowfishCipher();
    ~CBlowfishCipher();
    CBlowfishCipher(const CBlowfishCipher&) = delete;
    CBlowfishCipher& operator=(const CBlowfishCipher&) = delete;

    // Refuses an empty key and keeps the previous schedule then.
    bool SetKey(const BYTE* key, UINT length);

    // 0 when the padded size would not fit in 32 bits.
    static UINT GetPaddedSize(UINT size, bool pad);
    // The output (which may be the data) holds GetPaddedSize(count, pad)
    // bytes; returns that size.
    UINT EncryptBuffer(const BYTE* data, BYTE* output, UINT count, bool pad);
    // Deciphers the whole blocks within count; a trailing part block is
    // left as it is (no writer produces one).
    void DecryptBuffer(const BYTE* data, BYTE* output, UINT count);
    // Valid padding is zeroed and true is returned.
    static bool CheckPadding(BYTE* data, UINT size);

    // False (and nothing done) without a key. The buffer of EncryptString
    // holds GetPaddedSize(count, true) bytes.
    bool EncryptString(BYTE* buffer, UINT count, LPCSTR key);
    bool DecryptString(BYTE* buffer, UINT count, LPCSTR key);

    int EncryptFile(LPCSTR source, LPCSTR destination, LPCSTR key);
    int DecryptFile(LPCSTR source, LPCSTR destination, LPCSTR key);
    // The same with a key of any bytes, zeros included.
    int EncryptFile(LPCSTR source, LPCSTR destination, const BYTE* key, UINT keyLength);
    int DecryptFile(LPCSTR source, LPCSTR destination, const BYTE* key, UINT keyLength);

    bool HasFileMarker(CFile& file, int& result);
    DWORD ReadLengthHeader(CFile& file, int& result);
    int CheckFilePadding(CFile& output);

private:
    DWORD Feistel(DWORD half) const;
    void EncipherHalves(DWORD& left, DWORD& right) const;
    void DecipherHalves(DWORD& left, DWORD& right) const;
    void EncipherBlock(BYTE* block) const;
    void DecipherBlock(BYTE* block) const;
    bool SetKeyText(LPCSTR key);

    DWORD m_p[kBlowfishRounds + 2];
    DWORD m_s[4][256];
};
