/*
 * Holds a font's description, stores it in an archive and builds a GDI font from it. CreateFont
 * asks the system for its smoothing type only when the quality is automatic and the antialias flag
 * is set, and ResolveQuality turns the answer into GDI's quality byte. The conversions between
 * heights and points both go through QZMulDiv, so they round the same way.
 */
#include "ui/font/CQZFont.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CFont.h"
#endif

#include <climits>
#include <cstdint>

IMPLEMENT_SERIAL(CQZFont, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
const BYTE kDefaultQuality = 0;
const BYTE kAntialiasedQuality = 4;
const BYTE kClearTypeQuality = 5;
const UINT kClearTypeSmoothing = 2;
}  // namespace

CQZFont& CQZFont::operator=(const CQZFont& other)
{
    if (this == &other)
        return *this;
    // The copy constructor runs through this operator too, so a new field must be added here or
    // both kinds of copy lose it.
    m_nHeight = other.m_nHeight;
    m_nWeight = other.m_nWeight;
    m_bItalic = other.m_bItalic;
    m_bUnderline = other.m_bUnderline;
    m_bStrikeOut = other.m_bStrikeOut;
    m_nCharSet = other.m_nCharSet;
    m_strFaceName = other.m_strFaceName;
    m_bAntialias = other.m_bAntialias;
    m_nRotation = other.m_nRotation;
    return *this;
}

void CQZFont::Serialize(CArchive& ar)
{
    int nVersion = 1;
    if (ar.IsStoring()) {
        // The order and the types of the operands are the stream format: an int takes four bytes
        // and a BYTE one, so changing either here or in the read below shifts everything after it.
        ar << nVersion << m_nHeight << m_nWeight << m_bItalic << m_bUnderline << m_bStrikeOut << m_nCharSet
           << m_strFaceName << m_bAntialias;
        return;
    }
    ar >> nVersion >> m_nHeight >> m_nWeight >> m_bItalic >> m_bUnderline >> m_bStrikeOut >> m_nCharSet >>
        m_strFaceName >> m_bAntialias;
    // The object read into may still have a rotation from earlier use.
    m_nRotation = 0;
}

BYTE CQZFont::ResolveQuality(BYTE nQuality, UINT nSmoothingType) const
{
    if (nQuality != kAutomaticQuality)
        return nQuality;
    if (!m_bAntialias)
        return kDefaultQuality;
    // With the antialias flag set, type 2 gives 5; any other type, including the 0 left by a
    // failed query, gives 4.
    return nSmoothingType == kClearTypeSmoothing ? kClearTypeQuality : kAntialiasedQuality;
}

#ifdef _WIN32
namespace {
const BYTE kClipEmbedded = 0x80;
}  // namespace

BOOL CQZFont::CreateFont(CFont* pTarget, BYTE nQuality) const
{
    if (pTarget == nullptr)
        return FALSE;
    UINT nSmoothing = 0;
    if (nQuality == kAutomaticQuality && m_bAntialias)
        ::SystemParametersInfoA(SPI_GETFONTSMOOTHINGTYPE, 0, &nSmoothing, 0);
    // The old font is gone even if the creation below fails, which leaves the target empty.
    pTarget->DeleteObject();
    // Width 0 lets GDI choose the width by the height. The rotation is passed as both escapement
    // and orientation, so the characters turn with their line.
    return pTarget->CreateFont(m_nHeight, 0, m_nRotation, m_nRotation, m_nWeight, m_bItalic, m_bUnderline, m_bStrikeOut,
                               m_nCharSet, OUT_DEFAULT_PRECIS, kClipEmbedded, ResolveQuality(nQuality, nSmoothing),
                               DEFAULT_PITCH | FF_DONTCARE, m_strFaceName);
}

int GetDesktopPixelsPerInch()
{
    const HWND hDesktop = ::GetDesktopWindow();
    HDC hDC = ::GetDC(hDesktop);
    if (hDC == nullptr)
        return 96;
    const int nPixels = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(hDesktop, hDC);
    return nPixels;
}
#endif

int QZMulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product of two ints always fits 64 bits.
    const int64_t nProduct = static_cast<int64_t>(a) * b;
    const int64_t nDivisor = c;
    const bool bNegative = (nProduct < 0) != (nDivisor < 0);
    const uint64_t nMagnitude = nProduct < 0 ? 0 - static_cast<uint64_t>(nProduct) : static_cast<uint64_t>(nProduct);
    const uint64_t nDivMagnitude = nDivisor < 0 ? 0 - static_cast<uint64_t>(nDivisor) : static_cast<uint64_t>(nDivisor);
    // Adding half the divisor to the magnitude rounds halves away from zero: 5 / 2 becomes (5 + 1)
    // / 2 = 3, and -5 / 2 becomes -3 once the sign is back.
    const uint64_t nRounded = (nMagnitude + nDivMagnitude / 2) / nDivMagnitude;
    // A negative result may be one larger in magnitude, as INT_MIN is.
    if (nRounded > static_cast<uint64_t>(INT_MAX) + (bNegative ? 1 : 0))
        return -1;
    return bNegative ? static_cast<int>(-static_cast<int64_t>(nRounded)) : static_cast<int>(nRounded);
}

int FontHeightToPoints(int nHeight, int nPixelsPerInch)
{
    return -QZMulDiv(nHeight, 72, nPixelsPerInch);
}

int FontPointsToHeight(int nPoints, int nPixelsPerInch)
{
    // 10 points at 96 pixels per inch: 960 / 72 rounds to 13, so the height is -13; converted
    // back, 936 / 96 = 9.75 rounds to 10.
    return -QZMulDiv(nPoints, nPixelsPerInch, 72);
}
