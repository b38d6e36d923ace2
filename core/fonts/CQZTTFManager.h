// The project's own TrueType fonts (_fonts.dat): installed for this process
// only from files in a fresh temporary folder when the machine lacks them,
// removed with their files and the folder at the end.
#pragma once

#include "core/records/CQZTTFInfo.h"
#include "support/collections/CQZTypedPtrList.h"

class CQZTTFManager
{
public:
    CQZTTFManager() = default;
    CQZTTFManager(const CQZTTFManager&) = delete;
    CQZTTFManager& operator=(const CQZTTFManager&) = delete;

    // Replaces the list with the fonts of the stream's bytes; FALSE with
    // the reason in strError when they are not a whole font list.
    BOOL LoadFontData(const void* pData, size_t nSize, CString& strError);

    // Cuts every face name to the 31 characters a face name holds, then
    // gives each one that an earlier font holds (compared without regard to
    // case) the first free suffix "_1", "_2", ..., cutting the name further
    // so that it still fits.
    static void MakeUniqueNames(CQZTypedPtrList<CQZTTFInfo>& fonts);
    // The face name as a file name: characters that paths reserve become
    // "_", and a device name ("CON", "LPT1", "NUL.x") gets a "_" before its
    // first dot so that no device is ever opened for writing.
    static CString FileNameOf(const CString& strFaceName);
    // Face names a program can ask for: not empty, at most 31 characters.
    static BOOL IsInstallableName(const CString& strFaceName);

#ifdef _WIN32
    // Reads _fonts.dat of the data file and installs the fonts the machine
    // lacks. A data file that is missing or holds no font list installs
    // none; a font list that cannot be read says so in a box.
    void InstallFromDataFile(const CString& strDataFile);
    // Installs each font the machine does not have as a TrueType face of
    // that exact name. Nothing is installed when no folder can be made.
    void InstallProjectFonts();
    // Removes what was installed, its files and the folder.
    void RemoveProjectFonts();
    // The folder "_qz_tmpfnt_<n>" made for this run; empty before.
    const CString& GetTempFolder() const
    {
        return m_strTempFolder;
    }
    static BOOL IsTrueTypeFaceInstalled(const CString& strFaceName, BYTE byCharSet);
#endif

    // Folders "_qz_tmpfnt_1" to "_qz_tmpfnt_<this>" are tried.
    static constexpr int kMaxTempFolders = 1000;

    CQZTypedPtrList<CQZTTFInfo> m_fonts{RUNTIME_CLASS(CQZTTFInfo)};

private:
#ifdef _WIN32
    BOOL CreateTempFolder();
    void InstallFont(CQZTTFInfo& font);
#endif

    CString m_strTempFolder;
};
