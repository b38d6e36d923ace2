// A text file read whole into one text and its CR LF lines, and written back
// from one text. Bytes stay as they are: no code page, byte-order mark or
// line-end conversion.
#pragma once

#include "platform/afx/Afx.h"
#include "support/strings/CQZDelimitedString.h"

class CQZTextFile
{
public:
    enum ReadResult {
        readDone = 0,
        readNoStatus = 1,  // as a rule, the file does not exist
        readCannotOpen = 2,
        readTooLarge = 3,
    };
    static const ULONGLONG kMaxFileSize = 0xA00000;

    CQZTextFile();
    virtual ~CQZTextFile();

    // On failure the text is empty and no path is stored.
    int Load(LPCTSTR pszPath);
    static int Read(LPCTSTR pszPath, CString& strText);

    const CString& GetText() const { return m_strText; }
    void SetText(const CString& strText);
    int GetLineCount() const;
    // Empty for an index outside the lines.
    CString GetLine(int nIndex) const;
    const CStringList& GetLines() const { return m_Lines.m_Items; }

    // An empty path writes to the file last loaded. 0, or 1 when the file
    // cannot be created or not every byte could be written.
    int Save(LPCTSTR pszPath);
    static int Write(LPCTSTR pszPath, const CString& strText);

private:
    CString m_strPath;
    CString m_strText;
    CQZDelimitedString m_Lines;
};
