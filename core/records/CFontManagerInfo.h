// One entry of the serialisable font list CFontManager: three texts.
#pragma once

#include "platform/afx/Afx.h"

class CFontManagerInfo : public CObject
{
    DECLARE_SERIAL(CFontManagerInfo)

public:
    CFontManagerInfo() = default;

    void Serialize(CArchive& ar) override;

    CString m_strText1;
    CString m_strText2;
    CString m_strText3;
};
