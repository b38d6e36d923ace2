// A serialisable font list of the stream format. The engine never makes one
// itself; a stream may hold one inside a generic object list, and then the
// archive creates it by class name. Only the list is stored.
#pragma once

#include "core/records/CFontManagerInfo.h"
#include "support/collections/CQZTypedPtrList.h"

class CFontManager : public CObject
{
    DECLARE_SERIAL(CFontManager)

public:
    CFontManager();

    void Serialize(CArchive& ar) override { m_fonts.Serialize(ar); }

    CQZTypedPtrList<CFontManagerInfo> m_fonts{RUNTIME_CLASS(CFontManagerInfo)};
    CString m_strFilePattern;  // "font%d.dat"
    CStringList m_tempFiles;   // temporary file names
    int m_nPlatform;           // 2 on the Windows NT family, 1 otherwise
    BOOL m_bCleared;
};
