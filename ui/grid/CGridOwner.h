// Who hears a data grid's events: the page object that owns the grid.
#pragma once

#include "platform/afx/Afx.h"

class CGridOwner
{
public:
    // Runs the named event with the locals built by the grid.
    virtual void OnGridEvent(LPCTSTR pszEvent, const CString& strLocals) = 0;
    // Tab left the grid (its tab switch off, or past the last cell).
    virtual void OnGridTab(BOOL bForward) = 0;

protected:
    ~CGridOwner() = default;
};
