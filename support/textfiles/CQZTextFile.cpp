/*
 * Keeps a file's text in memory together with its path and its lines. Load and Save work on that
 * state through Read and Write, which use only their arguments; SetText is what keeps m_Lines in
 * step with m_strText.
 */
#include "support/textfiles/CQZTextFile.h"

namespace {

const UINT kBlockSize = 8192;

}  // namespace

CQZTextFile::CQZTextFile() = default;

CQZTextFile::~CQZTextFile() = default;

int CQZTextFile::Load(LPCTSTR pszPath)
{
    CString text;
    int result = Read(pszPath, text);
    // A failed load also drops the earlier text and path, so nothing of the previous file remains.
    SetText(result == readDone ? text : CString());
    m_strPath = result == readDone ? CString(pszPath) : CString();
    return result;
}

// Every byte is kept, zero bytes included.
int CQZTextFile::Read(LPCTSTR pszPath, CString& strText)
{
    CFileStatus status;
    if (!CFile::GetStatus(pszPath, status))
        return readNoStatus;
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return readCannotOpen;
    if (file.GetLength() > kMaxFileSize)
        return readTooLarge;
    // Collected apart, so that strText stays unchanged when a later block cannot be read.
    CString text;
    try {
        char block[kBlockSize];
        UINT read;
        while ((read = file.Read(block, kBlockSize)) > 0)
            text.Append(block, static_cast<int>(read));
    } catch (CFileException* e) {
        e->Delete();
        return readCannotOpen;
    }
    strText = text;
    return readDone;
}

void CQZTextFile::SetText(const CString& strText)
{
    m_strText = strText;
    // An empty text has no lines at all, not one empty line.
    m_Lines.SetString(strText, "\r\n", TRUE, FALSE, nullptr);
    if (strText.IsEmpty())
        m_Lines.m_Items.RemoveAll();
}

int CQZTextFile::GetLineCount() const
{
    return static_cast<int>(m_Lines.m_Items.GetCount());
}

CString CQZTextFile::GetLine(int nIndex) const
{
    return m_Lines.GetItem(nIndex);
}

int CQZTextFile::Save(LPCTSTR pszPath)
{
    CString path = pszPath;
    // An empty path means the one Load stored; saving elsewhere does not change m_strPath.
    return Write(path.IsEmpty() ? m_strPath : path, m_strText);
}

int CQZTextFile::Write(LPCTSTR pszPath, const CString& strText)
{
    CFile file;
    if (!file.Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary))
        return 1;
    try {
        file.Write(strText.GetString(), static_cast<UINT>(strText.GetLength()));
        // Closed inside the try because closing can throw as well; Abort then closes without
        // throwing.
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        file.Abort();
        return 1;
    }
    return 0;
}
