// The rich edit control of the RichText object. It keeps its owner's RTF up
// to date on every change, moves RTF in and out of strings and files, offers
// an edit menu on a right click, hands Tab to the page's tab order when its
// owner is read-only, and reports keys, focus, link clicks and selection
// changes. Keys and focus are reported from messages the control posts to
// itself, so no script runs inside the control's own key or focus handling.
#pragma once

#include "platform/afxwin/CRichEditCtrl.h"
#include "platform/afxwin/CReleasableWnd.h"
#include "ui/messages/EngineMessages.h"

#include <string>

class CQZRichEditCtrl : public CReleasableWnd<CRichEditCtrl>
{
public:
    // What the control tells its owner and asks of it. Positions are the
    // control's own, 0-based.
    class Owner
    {
    public:
        virtual BOOL IsReadOnly() const = 0;
        virtual void MoveTabFocus(BOOL bForward) = 0;
        virtual void OnRTFChanged(const CString& strRTF) = 0;
        virtual void OnKey(UINT nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift) = 0;
        virtual void OnFocus() = 0;
        virtual void OnLink(long nMin, long nMax, const CString& strLink) = 0;
        virtual void OnSelectionChanged(long nMin, long nMax) = 0;

    protected:
        ~Owner() = default;
    };

    enum Command {
        cmdCut = 7100,
        cmdCopy = 7110,
        cmdPaste = 7120,
        cmdDelete = 7130,
        cmdUndo = 7140,
        cmdSelectAll = 7150
    };

    CQZRichEditCtrl(BOOL bInteractive, Owner* pOwner) : m_bInteractive(bInteractive), m_pOwner(pOwner) {}

    void SetShowContextMenu(BOOL bShow) { m_bShowContextMenu = bShow; }
    // Lets go of the owner: nothing is reported any more.
    void Disown() { m_pOwner = nullptr; }
    // Takes the focus without reporting it.
    void SetFocusQuietly();

    // The contents as RTF, in and out. The text is handed over in blocks
    // from a moving offset, so a long text costs one pass.
    void SetRTF(const CString& strRTF);
    CString GetRTF();
    // The same with an open file; each answers the characters streamed.
    long StreamInFromFile(HANDLE hFile);
    long StreamOutToFile(HANDLE hFile);

    // Which commands the edit menu offers now.
    struct MenuState
    {
        BOOL bUndo, bCut, bCopy, bPaste, bDelete, bSelectAll;
    };
    MenuState GetMenuState() const;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    void OnEditCommand(UINT nId);
    void OnChange();
    void OnLink(NMHDR* pHeader, LRESULT* pResult);
    void OnSelChange(NMHDR* pHeader, LRESULT* pResult);
    LRESULT OnPostedKey(WPARAM wParam, LPARAM lParam);
    LRESULT OnPostedFocus(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    const BOOL m_bInteractive;
    BOOL m_bShowContextMenu = TRUE;
    BOOL m_bMenuShowing = FALSE;
    BOOL m_bQuietFocus = FALSE;
    Owner* m_pOwner;
};
