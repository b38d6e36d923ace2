// The project's global functions script, run once at start as "Globals".
#pragma once

#include "platform/afx/Afx.h"

class CProjectGlobals : public CObject
{
    DECLARE_SERIAL(CProjectGlobals)

public:
    CProjectGlobals() { ResetToDefaults(); }

    void ResetToDefaults();
    // Stream: version (written as 1, not checked), then the script.
    void Serialize(CArchive& ar) override;

    CString m_strScript;
};
