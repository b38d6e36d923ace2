// The data grid of the Grid page object: a kit grid whose cells are
// CQVSGridCell, so that every text change and every selection change
// becomes the owner's "On Cell Changed" or "On Selection Changed". A change
// made by the running "On Cell Changed" raises no further one; an "On
// Selection Changed" that keeps selecting again stops at a fixed depth.
#pragma once

#include "platform/afxwin/CFont.h"
#include "platform/gridkit/CGridWindow.h"

class CGridOwner;

class CQVSGridCtrl : public CGridWindow
{
public:
    // How deep "On Selection Changed" may run inside itself.
    static constexpr int kMaxSelectionNesting = 16;

    explicit CQVSGridCtrl(CGridOwner* pOwner);

    void OnCellChanged(int nRow, int nColumn, const CString& strOld, const CString& strNew);
    // TRUE once when a selection event was refused for its depth since the
    // last call.
    BOOL TakeSelectionOverflow();

    CFont m_font;  // the window font, made by the owner
    BOOL m_bInCellEvent = FALSE;
    CGridOwner* m_pOwner;

protected:
    void OnSelectionChanged(int nRow, int nColumn) override;
    void OnTabOut(BOOL bBack) override;

private:
    int m_nSelectionDepth = 0;
    BOOL m_bSelectionOverflow = FALSE;
};
