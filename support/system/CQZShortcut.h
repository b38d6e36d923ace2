// Shell shortcut files: made through the shell link object, deleted as
// .lnk, .pif or .url files.
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

// What the shell link object is given.
struct CQZShortcutInfo
{
    CString strTarget;
    CString strArguments;
    CString strLinkFile;
    CString strIconFile;
    int nIconIndex = 0;
    int nShowCommand = SW_SHOWNORMAL;
    CString strWorkingFolder;
    WORD wHotKey = 0;  // virtual-key code low, HOTKEYF_ flags high; 0 none
    CString strDescription;
};

class CQZShortcut
{
public:
    enum CreateResult {
        createDone = 0,
        createNoFolder = 1,
        createLinkFailed = 2,
        createPathTooLong = 3,
    };
    // The longest link file path the shell link object is given.
    static const int kMaxLinkPath = 249;

    CQZShortcut();
    virtual ~CQZShortcut();

    // "<folder>\<name>.lnk", the folder made when missing. A shortcut of the
    // same name is replaced only once the new one is saved.
    int Create(LPCTSTR pszName, LPCTSTR pszFolder, LPCTSTR pszTarget, LPCTSTR pszArguments, LPCTSTR pszWorkingFolder,
               LPCTSTR pszIconFile, int nIconIndex, int nShowCommand, WORD wHotKey, LPCTSTR pszDescription);
    // Deletes the first of the .lnk, .pif and .url files of that name that
    // exists: 0 deleted or none there, 1 the deletion failed.
    int Delete(LPCTSTR pszFolder, LPCTSTR pszName);
    // Makes the link file; the failing COM result or the save's.
    HRESULT CreateLink(const CQZShortcutInfo& info);
};
