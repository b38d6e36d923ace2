// The file work of XML documents: whole files read and written in binary,
// with the system's message for any failure.
#pragma once

#include "platform/afx/Afx.h"

#include <cstdio>
#include <string>

class CXmlFile
{
public:
    // Larger files are refused before anything is allocated.
    static const long long kMaxFileBytes = 64LL * 1024 * 1024;

    CXmlFile() = default;
    ~CXmlFile();
    CXmlFile(const CXmlFile&) = delete;
    CXmlFile& operator=(const CXmlFile&) = delete;

    // Each returns false with the system's message in `error`.
    bool OpenForReading(LPCTSTR path, CString& error);
    bool OpenForWriting(LPCTSTR path, CString& error);
    bool ReadAll(std::string& bytes, CString& error);
    bool Write(const void* bytes, size_t count, CString& error);
    bool Close(CString& error);

private:
    // The size of the open file, or -1 when the file cannot tell.
    long long FileSize();
    static CString LastErrorMessage();
    static CString FileTooLargeMessage();

    FILE* m_file = nullptr;
};
