// The stream _detect.dat: the texts of the missing-technology dialog and the
// detection items.
#pragma once

#include "core/records/CMissingTechnologyItemRT.h"
#include "support/collections/CQZTypedPtrList.h"

class CDetectionList : public CObject
{
public:
    CDetectionList() = default;

    // Stream: title, message, abort, ignore and help texts, the help-shown
    // flag, the help target, the items.
    void Serialize(CArchive& ar) override;

    CString m_strTitle;    // "MissingAXTitle"
    CString m_strMessage;  // "MissingAXMessage"
    CString m_strAbort;    // "MissingAXAbort"
    CString m_strIgnore;   // "MissingAXCancel"
    CString m_strHelp;     // "MissingAXHelp"
    BOOL m_bHelpShown = FALSE;
    CString m_strHelpTarget;  // "MissingAXHelpURL"
    CQZTypedPtrList<CMissingTechnologyItemRT> m_items{RUNTIME_CLASS(CMissingTechnologyItemRT)};
};
