// One entry of a list object: its text, a hidden data text, whether it is
// selected and its check state. Its record keeps the text, the data and the
// check; the selection lives only for the run.
#pragma once

#include "platform/afx/Afx.h"

class CListBoxItem : public CObject
{
    DECLARE_SERIAL(CListBoxItem)

public:
    enum CheckState { unchecked = 0, checked = 1, indeterminate = 2 };

    CListBoxItem() = default;
    CListBoxItem(const CString& strText, const CString& strData, int nCheck)
        : m_strText(strText), m_strData(strData), m_nCheck(nCheck)
    {}

    // Stream: version (written as 1, ignored), text, data, check state. A
    // read item starts unselected.
    void Serialize(CArchive& ar) override;

    CString m_strText;
    CString m_strData;
    int m_bSelected = 0;
    int m_nCheck = unchecked;
};
