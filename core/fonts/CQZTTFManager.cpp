// Installing and removing the project's fonts for this process.
#include "core/fonts/CQZTTFManager.h"

#include "core/document/CProjectDataFile.h"
#include "platform/afxwin/CWinApp.h"
#include "support/files/CreateFolderPath.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

struct FaceSearch
{
    const char* faceName;
    BOOL found;
};

int CALLBACK MatchTrueTypeFace(const LOGFONTA* pLogFont, const TEXTMETRICA*, DWORD fontType, LPARAM lParam)
{
    auto* search = reinterpret_cast<FaceSearch*>(lParam);
    if ((fontType & TRUETYPE_FONTTYPE) != 0 && std::strcmp(pLogFont->lfFaceName, search->faceName) == 0) {
        search->found = TRUE;
        return 0;
    }
    return 1;
}

// The whole byte array in a file that did not exist; FALSE (and no file)
// when it cannot be written or the name is not a plain file.
BOOL WriteNewFile(const CString& strPath, const CByteArray& bytes)
{
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL bWritten = ::GetFileType(hFile) == FILE_TYPE_DISK;
    const BYTE* pData = bytes.GetData();
    size_t nLeft = static_cast<size_t>(bytes.GetSize());
    while (bWritten && nLeft > 0) {
        const DWORD nChunk = nLeft > 0x100000 ? 0x100000 : static_cast<DWORD>(nLeft);
        DWORD nDone = 0;
        bWritten = ::WriteFile(hFile, pData, nChunk, &nDone, nullptr) && nDone == nChunk;
        pData += nChunk;
        nLeft -= nChunk;
    }
    ::CloseHandle(hFile);
    if (!bWritten)
        ::DeleteFileA(strPath);
    return bWritten;
}

}  // namespace

void CQZTTFManager::InstallFromDataFile(const CString& strDataFile)
{
    if (::GetFileAttributesA(strDataFile) == INVALID_FILE_ATTRIBUTES)
        return;
    std::vector<BYTE> bytes;
    CString strError;
    switch (CProjectDataFile::Extract(strDataFile, "_fonts.dat", bytes)) {
    case CProjectDataFile::noDirectory:
    case CProjectDataFile::noEntry: return;
    case CProjectDataFile::notExtracted:
    case CProjectDataFile::wrongPassword: AfxMessageBox("Failed to extract font data to memory."); break;
    case CProjectDataFile::ok:
        if (LoadFontData(bytes.data(), bytes.size(), strError)) {
            InstallProjectFonts();
            return;
        }
        break;
    }
    AfxMessageBox("Failed to read font data.");
}

BOOL CQZTTFManager::IsTrueTypeFaceInstalled(const CString& strFaceName, BYTE byCharSet)
{
    // A longer name is no face's name: the system cuts what it asks for.
    if (strFaceName.GetLength() >= LF_FACESIZE)
        return FALSE;
    LOGFONTA logFont = {};
    logFont.lfCharSet = byCharSet;
    ::lstrcpynA(logFont.lfFaceName, strFaceName, LF_FACESIZE);
    FaceSearch search = {logFont.lfFaceName, FALSE};
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ::EnumFontFamiliesExA(hDC, &logFont, MatchTrueTypeFace, reinterpret_cast<LPARAM>(&search), 0);
    ::DeleteDC(hDC);
    return search.found;
}

void CQZTTFManager::InstallProjectFonts()
{
    if (m_fonts.IsEmpty())
        return;
    MakeUniqueNames(m_fonts);
    if (!CreateTempFolder())
        return;
    for (POSITION pos = m_fonts.GetHeadPosition(); pos != nullptr;)
        InstallFont(*m_fonts.GetNext(pos));
}

// A fresh folder: one left by a run that ended without removing its fonts
// is never reused.
BOOL CQZTTFManager::CreateTempFolder()
{
    char szTemp[MAX_PATH + 1] = {};
    if (::GetTempPathA(MAX_PATH, szTemp) == 0)
        return FALSE;
    CString strTemp = szTemp;
    strTemp.TrimRight('\\');
    for (int n = 1; n <= kMaxTempFolders; ++n) {
        CString strFolder;
        strFolder.Format("%s\\_qz_tmpfnt_%d", static_cast<LPCTSTR>(strTemp), n);
        if (::GetFileAttributesA(strFolder) == INVALID_FILE_ATTRIBUTES && CreateFolderPath(strFolder)) {
            m_strTempFolder = strFolder;
            return TRUE;
        }
    }
    return FALSE;
}

void CQZTTFManager::InstallFont(CQZTTFInfo& font)
{
    if (!IsInstallableName(font.m_strFaceName) || IsTrueTypeFaceInstalled(font.m_strFaceName, font.m_byCharSet))
        return;
    const CString strBase = m_strTempFolder + "\\" + FileNameOf(font.m_strFaceName);
    const CString strFontFile = strBase + ".TFT";
    // Two names may give one file name: the second font is not installed
    // rather than the first one's file replaced.
    if (!WriteNewFile(strFontFile, font.m_fontFile))
        return;
    if (::AddFontResourceExA(strFontFile, FR_PRIVATE, nullptr) < 1) {
        ::DeleteFileA(strFontFile);
        return;
    }
    font.m_strInstalledPath = strBase;
}

void CQZTTFManager::RemoveProjectFonts()
{
    for (POSITION pos = m_fonts.GetHeadPosition(); pos != nullptr;) {
        CQZTTFInfo* font = m_fonts.GetNext(pos);
        if (font->m_strInstalledPath.IsEmpty())
            continue;
        const CString strFontFile = font->m_strInstalledPath + ".TFT";
        // A system that took a copy of a face it already had as added may
        // refuse to remove it; the file is then deleted all the same, which
        // fails only while the font is really in use.
        const BOOL bRemoved = ::RemoveFontResourceExA(strFontFile, FR_PRIVATE, nullptr);
        if (::DeleteFileA(strFontFile) || bRemoved)
            font->m_strInstalledPath.Empty();
    }
    if (!m_strTempFolder.IsEmpty() && ::RemoveDirectoryA(m_strTempFolder))
        m_strTempFolder.Empty();
}
