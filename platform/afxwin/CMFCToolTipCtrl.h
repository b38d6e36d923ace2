// A tooltip control with a label and an optional description: plain tips
// show their text, titled tips add a title (SetTitle), and labelled tips
// show the text as a bold label with the description below it.
#pragma once

#include "platform/afxwin/CMFCToolTipInfo.h"
#include "platform/afxwin/CWnd.h"

#include <commctrl.h>

class CMFCToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CMFCToolTipCtrl)

public:
    explicit CMFCToolTipCtrl(const CMFCToolTipInfo* params = nullptr);

    BOOL Create(CWnd* parent, DWORD style = TTS_ALWAYSTIP | TTS_NOPREFIX);
    // Made, and activated, with the first tool instead: a window that never
    // gets a tool needs no tooltip (nor the common controls' library). The
    // parent must still be a window then.
    void CreateWithFirstTool(CWnd* parent, DWORD style = TTS_ALWAYSTIP | TTS_NOPREFIX);
    // A window, or one that the first tool makes.
    BOOL TakesTools() const;
    void SetParams(const CMFCToolTipInfo* params);
    const CMFCToolTipInfo& GetParams() const { return m_params; }

    // Tools: a rectangle of a window (rect given) or the whole window
    // (rect null); text LPSTR_TEXTCALLBACK asks the window with
    // TTN_NEEDTEXT each time.
    BOOL AddTool(CWnd* window, LPCTSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    // Every tool, also those of windows destroyed since: the tooltip keeps
    // a tool until it is deleted.
    void DelAllTools();
    void SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect);
    void UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id = 0);
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

    // Showing
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    void Pop() { SendMessage(TTM_POP); }
    int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
    void SetDelayTime(DWORD which, int milliseconds) { SendMessage(TTM_SETDELAYTIME, which, milliseconds); }
    BOOL SetTitle(UINT icon, LPCTSTR title)
    {
        return static_cast<BOOL>(SendMessage(TTM_SETTITLEA, icon, reinterpret_cast<LPARAM>(title)));
    }
    // The description of the tip about to show, drawn below its text (the
    // label). It is forgotten when the tip hides, so each tip sets its own.
    void SetDescription(const CString& description) { m_description = description; }
    const CString& GetDescription() const { return m_description; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyParams();
    TTTOOLINFOA ToolInfo(CWnd* window, UINT_PTR id) const;
    bool DrawsDescription() const { return m_params.m_bDrawDescription && !m_description.IsEmpty(); }
    CFont* TipFont() const;
    // Places label and description; the size the window needs.
    CSize LayOut(CDC* dc, CRect& label, CRect& description) const;
    void DrawLabelled(CDC* dc) const;

    BOOL CreateFor(HWND parent, DWORD style);
    BOOL CreatePending();

    CMFCToolTipInfo m_params;
    CString m_description;
    HWND m_hPendingParent = nullptr;
    DWORD m_nPendingStyle = 0;
};
