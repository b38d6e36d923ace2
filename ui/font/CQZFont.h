// The font a text-bearing page object keeps in its record: a GDI logical
// font's height, weight, style bytes, character set and face, plus whether
// it is smoothed and, at run time only, its rotation.
#pragma once

#include "platform/afx/Afx.h"

#ifdef _WIN32
class CFont;
#endif

class CQZFont : public CObject
{
    DECLARE_SERIAL(CQZFont)

public:
    // The quality byte that asks for the system's smoothing (every page
    // object passes it).
    static const BYTE kAutomaticQuality = 255;

    CQZFont() = default;
    CQZFont(const CQZFont& other) : CObject() { *this = other; }
    CQZFont& operator=(const CQZFont& other);

    // Stream: version (written as 1, skipped when read), height, weight,
    // italic, underline, strikeout, character set, face, antialias. The
    // rotation is not stored: reading leaves it 0.
    void Serialize(CArchive& ar) override;

    // The quality GDI gets for a quality byte: automatic follows the
    // antialias flag and the system's smoothing type (2 ClearType).
    BYTE ResolveQuality(BYTE nQuality, UINT nSmoothingType) const;
#ifdef _WIN32
    // Replaces the target's font with one of this description; 0 when the
    // target is null or GDI refuses.
    BOOL CreateFont(CFont* pTarget, BYTE nQuality) const;
#endif

    int m_nHeight = -16;  // negative: character height in pixels
    int m_nWeight = 400;
    BYTE m_bItalic = 0;
    BYTE m_bUnderline = 0;
    BYTE m_bStrikeOut = 0;
    BYTE m_nCharSet = 0;
    CString m_strFaceName = "Arial";
    int m_bAntialias = 1;
    int m_nRotation = 0;  // tenths of a degree, run time only
};

// a * b / c rounded to the nearest integer, halves away from zero, as the
// system's MulDiv; -1 when c is 0 or the result does not fit an int.
int QZMulDiv(int a, int b, int c);

// Font heights and the point sizes scripts see, at a screen resolution in
// pixels per inch: -16 is 12 points at 96.
int FontHeightToPoints(int nHeight, int nPixelsPerInch);
int FontPointsToHeight(int nPoints, int nPixelsPerInch);

#ifdef _WIN32
// The one resolution every conversion is made at, reading and writing
// alike, so that a size read back is the size written.
int GetDesktopPixelsPerInch();
#endif
