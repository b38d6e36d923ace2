#include "ui/grid/CQVSGridCtrl.h"

#include "support/strings/LuaStringLiteral.h"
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
    SetCellFactory(NewGridCell);
}

void CQVSGridCtrl::OnCellChanged(int nRow, int nColumn, const CString& strOld, const CString& strNew)
{
    if (m_bInCellEvent || m_pOwner == nullptr || IsAbandoned())
        return;
    CString strLocals;
    strLocals.Format("local e_Row = %d; local e_Column = %d; local e_OldText = \"%s\"; local e_NewText = \"%s\";", nRow,
                     nColumn, static_cast<LPCTSTR>(EscapeLuaString(strOld)),
                     static_cast<LPCTSTR>(EscapeLuaString(strNew)));
    BusyScope busy(*this);
    m_bInCellEvent = TRUE;
    m_pOwner->OnGridEvent("On Cell Changed", strLocals);
    m_bInCellEvent = FALSE;
}

void CQVSGridCtrl::OnSelectionChanged(int nRow, int nColumn)
{
    if (m_pOwner == nullptr || IsAbandoned())
        return;
    if (m_nSelectionDepth >= kMaxSelectionNesting) {
        m_bSelectionOverflow = TRUE;
        return;
    }
    CString strLocals;
    strLocals.Format("local e_Row = %d; local e_Column = %d;", nRow, nColumn);
    BusyScope busy(*this);
    ++m_nSelectionDepth;
    m_pOwner->OnGridEvent("On Selection Changed", strLocals);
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
    if (m_pOwner != nullptr)
        m_pOwner->OnGridTab(!bBack);
}
