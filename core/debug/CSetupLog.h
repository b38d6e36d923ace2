// A log text collected in memory and appended to a file on request; the file
// is opened and closed for every flush, so it is always complete and never
// held open.
#pragma once

#include "platform/afx/Afx.h"

class CSetupLog
{
public:
    // Text collected while the file cannot be written is kept up to this
    // size; what comes after it is dropped rather than growing without end.
    static constexpr int kMaxBufferedBytes = 1 << 20;

    CSetupLog();
    virtual ~CSetupLog();

    void Reset();
    // Creates the file's folders and the file (emptied when startEmpty);
    // FALSE with the file-exception cause in *error when it cannot be opened.
    BOOL Open(LPCTSTR path, BOOL startEmpty, int* error);
    // Collects the text while enabled; flushes at once when asked.
    void Write(LPCTSTR text, BOOL flushNow);
    // Appends what was collected to the file; FALSE when it cannot be opened.
    BOOL Flush();

    static BOOL IsReadOnly(LPCTSTR path);

    BOOL m_bEnabled;
    BOOL m_bOpened;
    CString m_strPath;
    CString m_strBuffer;
};
