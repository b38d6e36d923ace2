// Reads a record from the bytes of a stream and writes one to bytes, through
// the record's own Serialize. A damaged stream becomes an error text that
// start-up can show.
#pragma once

#include "platform/afx/Afx.h"

#include <vector>

class CQZRecordStream
{
public:
    // FALSE with "Failed to read <name>: <why>" in strError when the bytes
    // are not a whole record; the record is then partly filled.
    static BOOL Read(CObject& record, LPCSTR pszStreamName, const void* pData, size_t nSize, CString& strError);
    static std::vector<BYTE> Write(CObject& record);
};
