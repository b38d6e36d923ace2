// One detection item of the stream _detect.dat: a technology the project
// needs, the script that detects it and the texts shown when it is missing.
#pragma once

#include "platform/afx/Afx.h"

class CMissingTechnologyItemRT : public CObject
{
    DECLARE_SERIAL(CMissingTechnologyItemRT)

public:
    CMissingTechnologyItemRT() = default;

    // Stream: version (written as 1, skipped), the eight texts in member
    // order, then the required flag.
    void Serialize(CArchive& ar) override;

    CString m_strName;
    CString m_strScript;     // run once after the list is read
    CString m_strFunction;   // the detection function, called without arguments
    CString m_strIconEntry;  // an image entry of the data file
    CString m_strRequiredVersion;
    CString m_strDescription;
    CString m_strLink;
    CString m_strVersionVariable;  // script global that receives the version; may be empty
    BOOL m_bRequired = FALSE;      // keeps "Ignore" disabled while missing
};
