/*
 * Replaces text by first collecting the offsets of the matches with CQZCStringSearch and then
 * joining the stretches between them with the replacement. The in-place form runs the same code
 * and assigns the result.
 */
#include "support/strings/CQZStringSearchReplace.h"

#include "support/strings/CQZCStringSearch.h"

CQZStringSearchReplace::CQZStringSearchReplace() = default;

CQZStringSearchReplace::~CQZStringSearchReplace() = default;

CString CQZStringSearchReplace::Replace(const CString& strSource, const CString& strFind, const CString& strReplacement,
                                        BOOL bCaseSensitive)
{
    CQZCStringSearch search;
    if (bCaseSensitive)
        search.Search(strSource, strFind, 0);
    else
        search.SearchNoCase(strSource, strFind, 0);
    if (search.m_Positions.GetSize() == 0)
        return strSource;
    CString strResult;
    int copied = 0;
    for (INT_PTR i = 0; i < search.m_Positions.GetSize(); ++i) {
        const int found = search.m_Positions[i];
        // copied marks the end of the source used up so far: replacing "bc" by "X" in "abcabc",
        // the matches at 1 and 4 add "aX" twice, with copied at 3 and then 6.
        strResult += strSource.Mid(copied, found - copied);
        strResult += strReplacement;
        copied = found + strFind.GetLength();
    }
    strResult += strSource.Mid(copied);
    return strResult;
}

void CQZStringSearchReplace::ReplaceInPlace(CString& strText, const CString& strFind, const CString& strReplacement,
                                            BOOL bCaseSensitive)
{
    strText = Replace(strText, strFind, strReplacement, bCaseSensitive);
}
