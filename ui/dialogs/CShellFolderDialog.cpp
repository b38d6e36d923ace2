/*
 * Wraps SHBrowseForFolderA. The constructor fills one BROWSEINFO whose lParam carries the object,
 * so the static callback can pass the picker's messages to the virtual handlers. DoModal runs the
 * picker, turns the chosen item list into a path and frees the list. The callback sets
 * m_hBrowseWnd and DoModal clears it once the picker has closed.
 */
#include "ui/dialogs/CShellFolderDialog.h"

#include <cstring>

CShellFolderDialog::CShellFolderDialog(LPCTSTR title, LPCTSTR initialFolder, CWnd* parent, UINT flags)
{
    if (initialFolder != nullptr)
        ::lstrcpynA(m_szInitialFolder, initialFolder, MAX_PATH);
    m_info.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    m_info.pszDisplayName = m_szDisplayName;
    m_info.lpszTitle = title;
    m_info.ulFlags = flags;
    m_info.lpfn = &CShellFolderDialog::BrowseCallbackProc;
    // The callback gets this address back, so the object must stay where it is while the picker
    // runs.
    m_info.lParam = reinterpret_cast<LPARAM>(this);
}

INT_PTR CShellFolderDialog::DoModal()
{
    // Cleared first so that a cancelled run does not leave the path of an earlier one.
    m_szPath[0] = '\0';
    LPITEMIDLIST item = ::SHBrowseForFolderA(&m_info);
    m_hBrowseWnd = nullptr;
    if (item == nullptr)
        return resultCancelled;
    const BOOL hasPath = ::SHGetPathFromIDListA(item, m_szPath);
    // The list is the shell's to free whether or not it had a path.
    ::CoTaskMemFree(item);
    if (!hasPath) {
        m_szPath[0] = '\0';
        return resultNoPath;
    }
    return resultPath;
}

void CShellFolderDialog::OnInitialized()
{
    if (m_szInitialFolder[0] != '\0')
        ::SendMessageA(m_hBrowseWnd, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(m_szInitialFolder));
}

void CShellFolderDialog::OnSelChanged(LPCITEMIDLIST item)
{
    if ((m_info.ulFlags & BIF_STATUSTEXT) == 0)
        return;
    char path[MAX_PATH] = {};
    // An item without a path, such as a virtual folder, empties the status line.
    if (!::SHGetPathFromIDListA(item, path))
        path[0] = '\0';
    ::SendMessageA(m_hBrowseWnd, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
}

BOOL CShellFolderDialog::OnValidateFailed(LPCTSTR)
{
    ::MessageBeep(MB_ICONHAND);
    return TRUE;
}

int CALLBACK CShellFolderDialog::BrowseCallbackProc(HWND hwnd, UINT message, LPARAM param, LPARAM data)
{
    auto* dialog = reinterpret_cast<CShellFolderDialog*>(data);
    // Set before the dispatch because the handlers send their messages to this window.
    dialog->m_hBrowseWnd = hwnd;
    switch (message) {
    case BFFM_INITIALIZED: dialog->OnInitialized(); return 0;
    case BFFM_SELCHANGED: dialog->OnSelChanged(reinterpret_cast<LPCITEMIDLIST>(param)); return 0;
    case BFFM_VALIDATEFAILEDA: return dialog->OnValidateFailed(reinterpret_cast<LPCTSTR>(param)) ? 1 : 0;
    default: return 0;
    }
}
