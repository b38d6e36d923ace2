/*
 * Prepares an image file once and paints the result at each paint. LoadImage makes two copies at
 * the rectangle's size: m_clear, keyed but at full opacity, and m_drawn, the same with the opacity
 * applied. Draw shows m_drawn and loads again when the size no longer fits, ApplyOpacity rebuilds
 * it from m_clear without reading the file, and HitTest reads alpha from m_clear so that opacity
 * does not change what can be clicked. m_bLoaded tells whether the pair is usable; DestroyControl
 * clears both copies and the flag together.
 */
#include "objects/CQuorvelaImageObject.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"
#endif

#include <algorithm>
#include <climits>
#include <cstdlib>

IMPLEMENT_SERIAL(CQuorvelaImageObject, CQuorvelaPointerObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 200, 150};
// The picture is the same in every look, so none is drawn.
const CQuorvelaPointerObject::PointerStyle kImagePointer = {CQuorvelaImageObject::statePressed, FALSE, TRUE, TRUE};

// The distance is a long long because a stored tolerance has no upper limit; a negative distance
// matches nothing.
BOOL Near(int nValue, int nKey, long long nDistance)
{
    return std::abs(nValue - nKey) <= nDistance;
}
}  // namespace

CQuorvelaImageObject::CQuorvelaImageObject() : CQuorvelaPointerObject(typeImage, kDefaultRect, kImagePointer)
{
    m_nReserved4 = 1;
}

void CQuorvelaImageObject::Serialize(CArchive& ar)
{
    CQuorvelaPointerObject::Serialize(ar);
    int nVersion = 1;
    // Reading follows the writing order exactly. Here each sound number comes before its file
    // name, the reverse of the hotspot's stream.
    if (ar.IsStoring())
        ar << nVersion << m_strImageFile << m_bUseTransColor << m_crTransparentColor << m_nTolerance << m_nOpacity
           << m_nHitTest << m_nHighlightSound << m_strHighlightSoundFile << m_nClickSound << m_strClickSoundFile;
    else
        ar >> nVersion >> m_strImageFile >> m_bUseTransColor >> m_crTransparentColor >> m_nTolerance >> m_nOpacity >>
            m_nHitTest >> m_nHighlightSound >> m_strHighlightSoundFile >> m_nClickSound >> m_strClickSoundFile;
}

void CQuorvelaImageObject::DestroyControl()
{
    m_drawn.Free();
    m_clear.Free();
    m_bLoaded = FALSE;
}

void CQuorvelaImageObject::LoadImage()
{
    // Starting from nothing means that the early returns below leave the object unloaded instead
    // of showing an older picture.
    DestroyControl();
    // The subtraction is done in 64 bits because the difference of two extreme int coordinates can
    // overflow; the INT_MAX test then keeps the casts for Resize exact.
    const long long nWidth = static_cast<long long>(m_rcRect.right) - m_rcRect.left;
    const long long nHeight = static_cast<long long>(m_rcRect.bottom) - m_rcRect.top;
    if (m_strImageFile.IsEmpty() || nWidth <= 0 || nHeight <= 0 || nWidth > INT_MAX || nHeight > INT_MAX)
        return;
    const CString strPath = GetHost() != nullptr ? GetHost()->ResolveSourcePath(m_strImageFile) : m_strImageFile;
    CISImageEx& image = m_drawn;
    if (image.LoadFromFile(strPath, TRUE, IFT_UNKNOWN, 0) != ISR_OK)
        return;
    // A GIF with a transparent index first tries the keyed conversion. If that fails, or for other
    // files, the plain conversion runs unless the image already has 32 bits. The loops below step
    // four bytes a pixel, so no other depth may pass.
    const BOOL bKeyedGif = image.GetSourceType() == IFT_GIF && image.GetGifTransparentIndex() >= 0;
    if (!(bKeyedGif && image.ConvertTo32BitKeyed() == ISR_OK) && image.GetBits() != 32 &&
        image.ConvertTo32Bit() != ISR_OK) {
        image.Free();
        return;
    }
    if (m_bUseTransColor) {
        // The default tolerance of 10 gives 10 * 255 / 100 = 25, so with a white key a pixel is
        // keyed when its three channels are all 230 or more.
        const long long d = static_cast<long long>(m_nTolerance) * 255 / 100;
        const int r = GetRValue(m_crTransparentColor), g = GetGValue(m_crTransparentColor),
                  b = GetBValue(m_crTransparentColor);
        BYTE* pPixel = image.GetPixelBuffer();
        const size_t nPixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
        for (size_t i = 0; i < nPixels; ++i, pPixel += 4) {
            // The bytes run red, green, blue, alpha. Only alpha is cleared; the colour stays.
            if (Near(pPixel[0], r, d) && Near(pPixel[1], g, d) && Near(pPixel[2], b, d))
                pPixel[3] = 0;
        }
    }
    // The copy is taken after keying and before opacity, so it holds the alpha HitTest needs and
    // ApplyOpacity can start from.
    if (m_clear.CopyFrom(image) != ISR_OK) {
        DestroyControl();
        return;
    }
    ApplyOpacityToDrawn();
    if (m_drawn.Resize(static_cast<int>(nWidth), static_cast<int>(nHeight), 0, FALSE) != ISR_OK ||
        m_clear.Resize(static_cast<int>(nWidth), static_cast<int>(nHeight), 0, FALSE) != ISR_OK) {
        DestroyControl();
        return;
    }
    m_bLoaded = TRUE;
}

void CQuorvelaImageObject::ApplyOpacity()
{
    // LoadImage already applies the present opacity, so nothing is left to do after it.
    if (!m_bLoaded) {
        LoadImage();
        return;
    }
    // Starting again from the clear image keeps changes from adding up: 50 per cent applied twice
    // to the same pixels would leave about a quarter.
    if (m_drawn.CopyFrom(m_clear) != ISR_OK) {
        DestroyControl();
        return;
    }
    ApplyOpacityToDrawn();
}

void CQuorvelaImageObject::ApplyOpacityToDrawn()
{
    // A stored opacity outside 0-100 would wrap the alpha: it counts as the
    // nearest end.
    const int nOpacity = std::clamp(m_nOpacity, 0, 100);
    // Full opacity must skip the loop, since its factor 255 / 256 would turn alpha 255 into 254.
    if (nOpacity >= 100 || m_drawn.GetBits() != 32)
        return;
    // Opacity 50 gives e = 127, and an opaque pixel then gets 255 * 127 / 256 = 126.
    const int e = nOpacity * 255 / 100;
    BYTE* pPixel = m_drawn.GetPixelBuffer();
    const size_t nPixels = static_cast<size_t>(m_drawn.GetWidth()) * static_cast<size_t>(m_drawn.GetHeight());
    for (size_t i = 0; i < nPixels; ++i, pPixel += 4)
        pPixel[3] = static_cast<BYTE>(pPixel[3] * e / 256);
}

BOOL CQuorvelaImageObject::HitTest(const POINT& point, CWnd* pWnd) const
{
    if (!CQuorvelaPointerObject::HitTest(point, pWnd))
        return FALSE;
    // Without a key or HitTest 1 the base test's answer stands, as it does when there is no 32-bit
    // clear image to look into.
    if ((!m_bUseTransColor && m_nHitTest != 1) || m_clear.GetBits() != 32)
        return TRUE;
    // The point becomes a pixel position, as the clear image has the rectangle's size: with left
    // at 50, a point at 60 reads column 10, 40 bytes into its row.
    const long long x = static_cast<long long>(point.x) - m_rcRect.left;
    const long long y = static_cast<long long>(point.y) - m_rcRect.top;
    if (x >= m_clear.GetWidth() || y >= m_clear.GetHeight())
        return TRUE;
    const BYTE* pPixel = m_clear.GetPixelBuffer() + y * m_clear.GetRowBytes() + x * 4;
    return pPixel[3] > kHitAlpha;
}

#ifdef _WIN32
namespace {
// Draws the image, or the part of it inside the clip box at its place.
BOOL DrawClipped(const CISImageEx& image, CDC* pDC, const RECT& rect, const RECT& clip)
{
    RECT inside;
    ::IntersectRect(&inside, &rect, &clip);
    // A rectangle wholly inside the clip box needs no copy.
    if (::EqualRect(&inside, &rect))
        return image.Draw(pDC->GetSafeHdc(), {rect.left, rect.top}, nullptr) == ISR_OK;
    CISImageEx part;
    // Crop takes image coordinates. For a rectangle from 100 to 300 and a clip from 150 to 250 it
    // keeps columns 50 to 150, which are then drawn at 150. This holds only while the image has
    // the rectangle's size.
    if (part.CopyFrom(image) != ISR_OK || part.Crop(inside.left - rect.left, inside.top - rect.top,
                                                    inside.right - rect.left, inside.bottom - rect.top) != ISR_OK)
        return FALSE;
    return part.Draw(pDC->GetSafeHdc(), {inside.left, inside.top}, nullptr) == ISR_OK;
}
}  // namespace

void CQuorvelaImageObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int)
{
    if (!m_bVisible) {
        PlaceTool(pWnd, pToolTip, FALSE);
        return;
    }
    if (::IsRectEmpty(&m_rcRect))
        return;
    const long long nWidth = static_cast<long long>(m_rcRect.right) - m_rcRect.left;
    const long long nHeight = static_cast<long long>(m_rcRect.bottom) - m_rcRect.top;
    // The rectangle can change without OnSizeSet, so the size is compared here too; a mere move
    // keeps the loaded image.
    if (!m_drawn.IsEmpty() && (m_drawn.GetWidth() != nWidth || m_drawn.GetHeight() != nHeight))
        m_bLoaded = FALSE;
    // A failed load leaves the flag FALSE, so the file is tried again at the next paint.
    if (!m_bLoaded)
        LoadImage();
    BOOL bShown = FALSE;
    if (m_bLoaded) {
        RECT clip;
        pDC->GetClipBox(&clip);
        RECT common;
        // Nothing to paint inside the clip box counts as shown; otherwise the placeholder would be
        // painted for a good image.
        if (!::IntersectRect(&common, &m_rcRect, &clip))
            bShown = TRUE;
        else
            bShown = DrawClipped(m_drawn, pDC, m_rcRect, clip);
    }
    // Reached when the load failed and also when the drawing itself did.
    if (!bShown) {
        CQZBrokenLinkPainter painter;
        const CRect rect(m_rcRect);
        painter.SetTarget(typeImage, &rect, m_strImageFile);
        painter.Paint(pDC);
    }
    // The tool is placed even over the placeholder and, unlike the hotspot's, whatever Enabled
    // says.
    PlaceTool(pWnd, pToolTip, TRUE);
}
#else
void CQuorvelaImageObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
#endif
