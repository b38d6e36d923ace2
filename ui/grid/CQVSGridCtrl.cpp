/*
 * Packs cell and selection changes into named locals and hands them to the owner while a BusyScope
 * on the grid is alive. A flag and a depth counter decide what happens when the owner's handler
 * changes the grid again.
 */
#include "ui/grid/CQVSGridCtrl.h"

#include "support/strings/CQZLuaLocals.h"
#include "ui/grid/CGridOwner.h"
#include "ui/grid/CQVSGridCell.h"

namespace {
GridCell* NewGridCell()
{
    return new CQVSGridCell;
}
}  // namespace

CQVSGridCtrl::CQVSGridCtrl(CGridOwner* pOwner) : m_pOwner(pOwner)
{
    // Without this factory the grid's cells would not call OnCellChanged.
    SetCellFactory(NewGridCell);
}

void CQVSGridCtrl::OnCellChanged(int nRow, int nColumn, const CString& strOld, const CString& strNew)
{
    if (m_bInCellEvent || m_pOwner == nullptr || IsAbandoned())
        return;
    const CQZLuaLocals locals = CQZLuaLocals()
                                    .AddNumber("e_Row", nRow)
                                    .AddNumber("e_Column", nColumn)
                                    .AddText("e_OldText", strOld)
                                    .AddText("e_NewText", strNew);
    BusyScope busy(*this);
    // Cell writes made by the handler during this call return at the check above.
    m_bInCellEvent = TRUE;
    m_pOwner->OnGridEvent("On Cell Changed", locals.GetText());
    m_bInCellEvent = FALSE;
}

void CQVSGridCtrl::OnSelectionChanged(int nRow, int nColumn)
{
    if (m_pOwner == nullptr || IsAbandoned())
        return;
    // Sixteen events can be running at once; a seventeenth only sets the flag.
    if (m_nSelectionDepth >= kMaxSelectionNesting) {
        m_bSelectionOverflow = TRUE;
        return;
    }
    const CQZLuaLocals locals = CQZLuaLocals().AddNumber("e_Row", nRow).AddNumber("e_Column", nColumn);
    BusyScope busy(*this);
    ++m_nSelectionDepth;
    m_pOwner->OnGridEvent("On Selection Changed", locals.GetText());
    --m_nSelectionDepth;
}

BOOL CQVSGridCtrl::TakeSelectionOverflow()
{
    const BOOL bOverflow = m_bSelectionOverflow;
    m_bSelectionOverflow = FALSE;
    return bOverflow;
}

void CQVSGridCtrl::OnTabOut(BOOL bBack)
{
    // The grid reports backward, the owner takes forward, hence the negation.
    if (m_pOwner != nullptr)
        m_pOwner->OnGridTab(!bBack);
}
