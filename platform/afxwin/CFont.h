// A GDI font.
#pragma once

#include "platform/afxwin/CGdiObject.h"

class CDC;

// Creates GDI fonts from a LOGFONTA, from separate attributes or from a point size, and hands each
// new handle to AttachOwned.
class CFont : public CGdiObjectOf<CFont, HFONT>
{
public:
    BOOL CreateFontIndirect(const LOGFONTA* font) { return AttachOwned(::CreateFontIndirectA(font)); }
    // A positive height is the cell height, a negative one the character height without internal
    // leading.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCSTR faceName)
    {
        return AttachOwned(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                         charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
    }
    // Size in tenths of a point for the DC (the screen when null).
    BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc = nullptr);
    // Fills the same structure CreateFontIndirect takes, so a font can be read, altered and
    // created anew.
    int GetLogFont(LOGFONTA* font) const { return GetObject(sizeof(LOGFONTA), font); }
};
