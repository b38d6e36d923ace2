// A language record that project streams may name; the engine only reads
// and keeps it.
#pragma once

#include "platform/afx/Afx.h"

class CQuorvelaLanguageSetting : public CObject
{
    DECLARE_SERIAL(CQuorvelaLanguageSetting)

public:
    CQuorvelaLanguageSetting() = default;

    // Stream: version (written as 1, not checked), int, text, int.
    void Serialize(CArchive& ar) override;

    int m_nValue1 = 0;
    CString m_strText;
    int m_nValue2 = 0;
};
