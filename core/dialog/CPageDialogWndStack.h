// The open dialogs: every dialog client window from its creation to its
// destruction, the most recent on top. Modal dialogs nest, so the top is the
// dialog that takes the input and that scripts mean.
#pragma once

#include "platform/afx/Afx.h"

#include <vector>

class CPageDialog;
class CPageDialogWnd;
class CQuorvelaMenuDialog;

class CPageDialogWndStack
{
public:
    void Push(CPageDialogWnd* pWnd);
    // Takes this window off wherever it is; a window that is not there
    // changes nothing.
    void Remove(CPageDialogWnd* pWnd);
    CPageDialogWnd* GetTop() const { return m_windows.empty() ? nullptr : m_windows.back(); }
    // From the top down.
    std::vector<CPageDialogWnd*> FromTheTop() const { return {m_windows.rbegin(), m_windows.rend()}; }
    BOOL IsEmpty() const { return m_windows.empty(); }

private:
    std::vector<CPageDialogWnd*> m_windows;  // not owned
};

// The one stack, made on first use; ReleaseDialogWndStack deletes it (not
// the windows) at the end of the run.
CPageDialogWndStack* GetDialogWndStack();
void ReleaseDialogWndStack();

// The top client window and its shell; null when no dialog is open.
CPageDialogWnd* GetTopDialogClient();
CPageDialog* GetTopDialogShell();
// The open dialog whose definition (the one loading, else the one shown) has
// exactly this name, from the top down; the top one for an empty name.
CPageDialogWnd* FindDialogWndByName(const CString& strName);
// The shell of the open dialog showing this definition; null when it shows
// in none.
CPageDialog* FindDialogShellOf(const CQuorvelaMenuDialog* pDefinition);
// Ends every open dialog from the top for the end of the run; each runs its
// "On Close" once.
void EndOpenDialogs();
