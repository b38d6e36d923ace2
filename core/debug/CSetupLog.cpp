// A log text collected in memory and appended to a file on request.
#include "core/debug/CSetupLog.h"

#include <windows.h>
#include <shlobj.h>

CSetupLog::CSetupLog()
{
    Reset();
}

CSetupLog::~CSetupLog()
{
    // The last chance for text that earlier flushes could not write.
    Flush();
}

void CSetupLog::Reset()
{
    m_strPath.Empty();
    m_bEnabled = FALSE;
    m_bOpened = FALSE;
}

BOOL CSetupLog::Open(LPCTSTR path, BOOL startEmpty, int* error)
{
    if (error != nullptr)
        *error = CFileException::none;
    m_strPath = path;
    int lastBackslash = m_strPath.ReverseFind('\\');
    // Missing parent folders are created too. The result is not checked, because an existing
    // folder is also reported as an error; the open below decides.
    if (lastBackslash >= 0)
        SHCreateDirectoryExA(nullptr, m_strPath.Left(lastBackslash + 1), nullptr);
    // A read-only file would refuse the read-write open.
    if (IsReadOnly(path))
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);

    UINT flags = CFile::modeReadWrite | CFile::modeCreate | (startEmpty ? 0 : CFile::modeNoTruncate);
    CFile file;
    CFileException exception;
    m_bOpened = file.Open(path, flags, &exception);
    if (!m_bOpened) {
        if (error != nullptr)
            *error = exception.m_cause;
        return FALSE;
    }
    file.Close();
    return TRUE;
}

void CSetupLog::Write(LPCTSTR text, BOOL flushNow)
{
    if (!m_bEnabled)
        return;
    int length = static_cast<int>(strlen(text));
    // A text is taken whole or not at all: with 1048570 bytes collected there is room for 6, so a
    // text of 7 is dropped.
    if (length <= kMaxBufferedBytes - m_strBuffer.GetLength())
        m_strBuffer += text;
    if (flushNow)
        Flush();
}

BOOL CSetupLog::Flush()
{
    if (!m_bOpened || m_strBuffer.IsEmpty())
        return TRUE;
    CFile file;
    // Opened without modeCreate, so a file deleted since Open makes the flush fail, and the text
    // stays collected.
    if (!file.Open(m_strPath, CFile::modeReadWrite))
        return FALSE;
    try {
        file.SeekToEnd();
        file.Write(m_strBuffer.GetString(), static_cast<UINT>(m_strBuffer.GetLength()));
        file.Flush();
        file.Close();
    } catch (CException* exception) {
        exception->Delete();
        return FALSE;
    }
    // Reached only after a complete write; the failing paths above keep the text for the next
    // flush.
    m_strBuffer.Empty();
    return TRUE;
}

BOOL CSetupLog::IsReadOnly(LPCTSTR path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}
