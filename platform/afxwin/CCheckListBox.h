// A list box with a check box before each entry: owner-drawn with a fixed
// entry height and always with strings. Check states (0 unchecked,
// 1 checked, 2 indeterminate; any other value draws unchecked) are kept
// apart from the entries' item data. A click on a box or the space bar
// toggles the check and tells the parent with CLBN_CHKCHANGE.
#pragma once

#include "platform/afxwin/CListBox.h"

#include <vector>

#ifndef CLBN_CHKCHANGE
#define CLBN_CHKCHANGE 40
#endif

class CCheckListBox : public CListBox
{
    DECLARE_DYNAMIC(CCheckListBox)

public:
    // Adds the owner-drawn fixed and has-strings styles.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // LB_ERR for an index without an entry.
    int GetCheck(int index) const;
    int SetCheck(int index, int check);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The check-list handling that derived classes call from their own
    // handlers of these messages.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Keeps one check per entry as entries come and go.
    void TrackEntries(UINT message, WPARAM wParam, LRESULT result);
    // TRUE when the point lies on the check box of an entry.
    BOOL HitCheckBox(CPoint point, int& index) const;
    void ToggleCheck(int index);
    void NotifyCheckChange();
    int EntryHeight(HFONT font) const;

    std::vector<int> m_checks;
};
