// A cell of the page's data grid: it knows where it stands and reports each
// change of its text, also to the same text, to its grid.
#pragma once

#include "platform/gridkit/GridCell.h"

class CQVSGridCell : public GridCell
{
public:
    void SetCoords(int nRow, int nColumn) override;
    void SetText(const CString& strText) override;

    int m_nRow = -1;
    int m_nColumn = -1;
};
