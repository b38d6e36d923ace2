// The system's folder picker over an owner window, with a prompt and a
// folder selected when it opens.
#pragma once

#include "platform/afxwin/AfxWin.h"

#include <shlobj.h>

class CShellFolderDialog
{
public:
    enum Result { resultCancelled = -1, resultPath = 1, resultNoPath = 2 };

    // The title is the caller's and must live while the dialog runs; the
    // initial folder is copied, cut to MAX_PATH - 1 characters.
    CShellFolderDialog(LPCTSTR title, LPCTSTR initialFolder, CWnd* parent, UINT flags);
    virtual ~CShellFolderDialog() = default;
    CShellFolderDialog(const CShellFolderDialog&) = delete;
    CShellFolderDialog& operator=(const CShellFolderDialog&) = delete;

    // resultPath with the chosen folder's path, resultNoPath for an item
    // without one (a virtual folder), resultCancelled.
    virtual INT_PTR DoModal();

    LPCTSTR GetPath() const { return m_szPath; }
    LPCTSTR GetInitialFolder() const { return m_szInitialFolder; }
    LPCTSTR GetDisplayName() const { return m_szDisplayName; }

protected:
    virtual void OnInitialized();
    virtual void OnSelChanged(LPCITEMIDLIST item);
    // A typed name that is no folder: true keeps the picker open.
    virtual BOOL OnValidateFailed(LPCTSTR name);

    HWND m_hBrowseWnd = nullptr;

private:
    static int CALLBACK BrowseCallbackProc(HWND hwnd, UINT message, LPARAM param, LPARAM data);

    char m_szInitialFolder[MAX_PATH] = {};
    char m_szPath[MAX_PATH] = {};
    char m_szDisplayName[MAX_PATH] = {};
    BROWSEINFOA m_info = {};
};
