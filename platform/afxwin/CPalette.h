// A GDI logical palette.
#pragma once

#include "platform/afxwin/CGdiObject.h"

class CDC;

class CPalette : public CGdiObjectOf<CPalette, HPALETTE>
{
public:
    BOOL CreatePalette(const LOGPALETTE* palette) { return AttachOwned(::CreatePalette(palette)); }
    BOOL CreateHalftonePalette(CDC* dc);
    int GetEntryCount() const;
    // The leading :: reaches the GDI function, which this member's name hides; the answer is the
    // number of entries, 0 on failure.
    UINT GetPaletteEntries(UINT first, UINT count, LPPALETTEENTRY entries) const
    {
        return ::GetPaletteEntries(*this, first, count, entries);
    }
};
