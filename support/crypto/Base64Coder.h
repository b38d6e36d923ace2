// Base64 text (standard alphabet, "=" padding) with CR LF line breaks.
#pragma once

#include "platform/afx/Afx.h"

class CBase64Coder
{
public:
    CBase64Coder();
    // lineLength 0 (or less) writes one line.
    explicit CBase64Coder(int lineLength);

    // Upper bounds for sizing buffers; 64-bit so that they cannot wrap.
    ULONGLONG GetEncodedSize(ULONGLONG count) const;
    static ULONGLONG GetDecodedSize(ULONGLONG length);

    // The line position carries over between calls on one object, so a
    // long input may be encoded in pieces whose sizes are multiples of 3.
    UINT Encode(const BYTE* data, UINT count, char* output, int lineLength);
    CString EncodeToString(const BYTE* data, UINT count, int lineLength);
    CString EncodeToString(const BYTE* data, UINT count);

    // Number of bytes decoded; 0 for a malformed text or a buffer too small.
    UINT Decode(LPCSTR text, UINT length, BYTE* output, UINT size) const;
    UINT Decode(const CString& text, BYTE* output, UINT size) const;

private:
    int m_lineLength;
    int m_lineChars;
};
