/*
 * Makes a halftone palette for a DC, or for none, and reads a palette's entry count, which GDI
 * hands over as a WORD.
 */
#include "platform/afxwin/CPalette.h"

#include "platform/afxwin/CDC.h"

BOOL CPalette::CreateHalftonePalette(CDC* dc)
{
    return AttachOwned(::CreateHalftonePalette(dc ? dc->m_hDC : nullptr));
}

int CPalette::GetEntryCount() const
{
    WORD count = 0;
    if (GetObject(sizeof(count), &count) == 0)
        return 0;
    return count;
}
