// One event of the project, a page, a dialog or a page object: its name, its
// Lua script and a note describing the arguments the script receives.
#pragma once

#include "platform/afx/Afx.h"

class CQZEvent : public CObject
{
    DECLARE_SERIAL(CQZEvent)

public:
    CQZEvent() = default;
    CQZEvent(LPCTSTR pszName, LPCTSTR pszScript, LPCTSTR pszArgumentNote);

    // Stream: version (written as 1, not checked), argument note, name, script.
    void Serialize(CArchive& ar) override;

    CString m_strArgumentNote;
    CString m_strName;
    CString m_strScript;
    int m_nReserved1 = 0;  // run-time only, never stored
    int m_nReserved2 = 0;
};
