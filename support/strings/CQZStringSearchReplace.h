// Replace-all over CStrings, with or without regard to case.
#pragma once

#include "platform/afx/Afx.h"

class CQZStringSearchReplace
{
public:
    CQZStringSearchReplace();
    virtual ~CQZStringSearchReplace();

    // The source with every occurrence of strFind, found left to right and
    // without overlap, replaced; the source itself when strFind is empty or
    // does not occur.
    CString Replace(const CString& strSource, const CString& strFind, const CString& strReplacement,
                    BOOL bCaseSensitive);
    void ReplaceInPlace(CString& strText, const CString& strFind, const CString& strReplacement, BOOL bCaseSensitive);
};
