/*
 * Extends the MFC string list with an add that skips duplicates, a read by value and a whole-list
 * copy.
 */
#include "support/strings/CQZStringList.h"

CQZStringList::CQZStringList(INT_PTR nBlockSize) : CStringList(nBlockSize) {}

CQZStringList::~CQZStringList() = default;

POSITION CQZStringList::AddUnique(LPCTSTR pszText)
{
    const POSITION pos = Find(pszText);
    return pos != nullptr ? pos : AddTail(pszText);
}

CString CQZStringList::GetNext(POSITION& pos) const
{
    return CStringList::GetNext(pos);
}

void CQZStringList::Copy(const CQZStringList& other)
{
    // Without this check a self-copy would empty the list before reading it.
    if (&other == this)
        return;
    RemoveAll();
    AddTail(&other);
}
