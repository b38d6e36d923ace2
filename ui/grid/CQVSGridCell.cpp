/*
 * Remembers the old text before storing the new one, then reports both to the grid.
 */
#include "ui/grid/CQVSGridCell.h"

#include "ui/grid/CQVSGridCtrl.h"

void CQVSGridCell::SetCoords(int nRow, int nColumn)
{
    m_nRow = nRow;
    m_nColumn = nColumn;
}

void CQVSGridCell::SetText(const CString& strText)
{
    const CString strOld = GetText();
    GridCell::SetText(strText);
    // A cell not yet given coordinates changes silently.
    if (m_nRow == -1 || m_nColumn == -1)
        return;
    if (auto* pGrid = dynamic_cast<CQVSGridCtrl*>(GetGrid()))
        pGrid->OnCellChanged(m_nRow, m_nColumn, strOld, strText);
}
