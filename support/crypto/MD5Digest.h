// MD5 digests of texts and files, as lower-case hexadecimal text.
#pragma once

#include "platform/afx/Afx.h"

class CMD5Digest
{
public:
    CMD5Digest();
    ~CMD5Digest();

    void Init();
    void Update(const BYTE* data, UINT count);
    CString FinalHex();

    // The caller starts the digest with Init; the text's bytes are added to it.
    CString DigestString(LPCSTR text);
    // Digests the file from its current position to its end; an empty
    // text when the file cannot be read.
    CString DigestFile(CFile& file);

private:
    void Transform(const BYTE block[64]);

    DWORD m_state[4];
    ULONGLONG m_bitCount;
    BYTE m_block[64];
    BYTE m_digest[16];
};
