/*
 * Draws a push or toggle button from a skin file and decides hits by the transparency of the image
 * on show. The visual state ties the parts together: it selects the skin image, the caption's
 * colour and its vertical shift, and the pixels tested by HitTest. The skin is loaded on demand by
 * Draw, which paints a broken-link placeholder if that fails. The image is painted before the
 * caption, which is measured on a scratch DC and then centred around a height given by the skin.
 */
#include "objects/CQuorvelaButtonObject.h"

#ifdef _WIN32
#include "platform/afxwin/CBitmap.h"
#include "platform/afxwin/CFont.h"
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaButtonObject, CQuorvelaPointerObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 175, 50};
const CQuorvelaPointerObject::PointerStyle kButtonPointer = {CQuorvelaButtonObject::stateDownNormal, TRUE, TRUE, FALSE};
}  // namespace

CQuorvelaButtonObject::CQuorvelaButtonObject() : CQuorvelaPointerObject(typeButton, kDefaultRect, kButtonPointer)
{
    m_nCursor = 1;
    // A new button plays the project's standard sounds.
    m_nHighlightSound = 1;
    m_nClickSound = 1;
}

void CQuorvelaButtonObject::Serialize(CArchive& ar)
{
    // The base part comes first in the record, followed by the button's own version number and
    // fields. Both branches must keep the same order, with the font between the colours and the
    // offsets.
    CQuorvelaPointerObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring()) {
        ar << nVersion << m_strButtonFile << m_nStyle << m_nToggleState << m_strText << m_nAlignment
           << m_colors[colorNormal] << m_colors[colorDown] << m_colors[colorHighlight] << m_colors[colorDisabled];
        m_font.Serialize(ar);
        ar << m_nXOffset << m_nYOffset << m_nLeftMargin << m_nRightMargin << m_nHighlightSound
           << m_strHighlightSoundFile << m_nClickSound << m_strClickSoundFile;
        return;
    }
    ar >> nVersion >> m_strButtonFile >> m_nStyle >> m_nToggleState >> m_strText >> m_nAlignment >>
        m_colors[colorNormal] >> m_colors[colorDown] >> m_colors[colorHighlight] >> m_colors[colorDisabled];
    m_font.Serialize(ar);
    ar >> m_nXOffset >> m_nYOffset >> m_nLeftMargin >> m_nRightMargin >> m_nHighlightSound >> m_strHighlightSoundFile >>
        m_nClickSound >> m_strClickSoundFile;
}

int CQuorvelaButtonObject::LoadButtonFile()
{
    if (m_strButtonFile.IsEmpty()) {
        // With no file named, the skin returns to its defaults and the result is 0, so Draw shows
        // the placeholder.
        m_skin.ResetDefaults();
        m_bLoaded = FALSE;
        return 0;
    }
    const CString strPath = GetHost() != nullptr ? GetHost()->ResolveSourcePath(m_strButtonFile) : m_strButtonFile;
    m_bLoaded = m_skin.LoadButtonFile(strPath) != 0;
    return m_bLoaded;
}

void CQuorvelaButtonObject::DestroyControl()
{
    m_skin.LoadButtonFile("");
    // Clearing the flag makes the next Draw load the file again.
    m_bLoaded = FALSE;
}

void CQuorvelaButtonObject::ResetVisualState()
{
    // The state is rebuilt from the toggle and Enabled alone, so a highlight left from an earlier
    // showing is dropped.
    if (IsToggledDown())
        m_nVisualState = m_bEnabled ? stateDownNormal : stateDownDisabled;
    else
        m_nVisualState = m_bEnabled ? stateUpNormal : stateUpDisabled;
}

COLORREF CQuorvelaButtonObject::GetCaptionColor() const
{
    // Up and down share one highlight colour and one disabled colour; only the normal looks
    // differ. An unknown state takes the normal colour.
    switch (m_nVisualState) {
    case stateUpHighlight:
    case stateDownHighlight: return m_colors[colorHighlight];
    case stateUpDisabled:
    case stateDownDisabled: return m_colors[colorDisabled];
    case stateDownNormal: return m_colors[colorDown];
    default: return m_colors[colorNormal];
    }
}

BOOL CQuorvelaButtonObject::HitTest(const POINT& point, CWnd* pWnd) const
{
    if (!CQuorvelaPointerObject::HitTest(point, pWnd))
        return FALSE;
    // The subtraction is done in 64 bits because the difference of two extreme coordinates does
    // not fit an int.
    const long long nWidth = static_cast<long long>(m_rcRect.right) - m_rcRect.left;
    const long long nHeight = static_cast<long long>(m_rcRect.bottom) - m_rcRect.top;
    const CISImageEx* pImage = m_skin.GetStateImage(m_nVisualState, ClampCoordinate(nWidth), ClampCoordinate(nHeight));
    // The rectangle alone decides when there is no image, when its pixels have no fourth byte to
    // test, or when the threshold is -1.
    if (pImage == nullptr || pImage->GetBits() != 32 || m_skin.GetHitThreshold() == -1)
        return TRUE;
    // A failed resize hands back the decoded image, which may be smaller
    // than the rectangle: there the rectangle decides.
    const long long x = static_cast<long long>(point.x) - m_rcRect.left;
    const long long y = static_cast<long long>(point.y) - m_rcRect.top;
    if (x >= pImage->GetWidth() || y >= pImage->GetHeight())
        return TRUE;
    // Each pixel takes four bytes, and the fourth is its alpha. In a row of 700 bytes, the point x
    // = 10, y = 2 lies at 2 * 700 + 10 * 4 = 1440.
    const BYTE* pPixel = pImage->GetPixelBuffer() + y * pImage->GetRowBytes() + x * 4;
    // The comparison is strict: with a threshold of 0 a fully transparent pixel misses, and alpha
    // 1 already hits.
    return static_cast<int>(pPixel[3]) > m_skin.GetHitThreshold();
}

BOOL CQuorvelaButtonObject::ShowsHover() const
{
    return m_nVisualState == stateUpHighlight || m_nVisualState == stateDownHighlight;
}

void CQuorvelaButtonObject::OnReleased()
{
    // Any nonzero toggle state counts as down and goes to 0. A button that is not a toggle keeps
    // its value.
    if (IsToggle())
        m_nToggleState = m_nToggleState == 0 ? 1 : 0;
}

void CQuorvelaButtonObject::RepaintLook(CWnd* pWnd) const
{
    if (GetHost() != nullptr)
        GetHost()->InvalidateActiveRect(m_rcRect);
#ifdef _WIN32
    // Invalidating only marks the area; UpdateWindow paints it at once instead of waiting for the
    // message loop. It must come second, since it does nothing when no area is marked.
    if (pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd()))
        ::UpdateWindow(pWnd->GetSafeHwnd());
#else
    (void)pWnd;
#endif
}

void CQuorvelaButtonObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int)
{
#ifdef _WIN32
    const BOOL bTool = pToolTip != nullptr && m_nTooltipId != -1 && ::IsWindow(pToolTip->GetSafeHwnd());
    // The hidden case comes before the DC check, so a hidden button gives up its tooltip area even
    // when called without a DC.
    if (!m_bVisible) {
        static const RECT kNowhere = {0, 0, 0, 0};
        if (bTool)
            pToolTip->SetToolRect(pWnd, static_cast<UINT_PTR>(m_nTooltipId), &kNowhere);
        return;
    }
    if (pDC == nullptr)
        return;
    // A failed load leaves the flag clear, so each later paint tries the file again.
    if (!m_bLoaded && !LoadButtonFile()) {
        CQZBrokenLinkPainter painter;
        const CRect rect(m_rcRect);
        painter.SetTarget(typeButton, &rect, m_strButtonFile);
        painter.Paint(pDC);
        return;
    }
    DrawImage(pDC);
    DrawCaption(pDC);
    if (bTool)
        pToolTip->SetToolRect(pWnd, static_cast<UINT_PTR>(m_nTooltipId), &m_rcRect);
#else
    (void)pWnd;
    (void)pDC;
    (void)pToolTip;
#endif
}

#ifdef _WIN32
void CQuorvelaButtonObject::DrawImage(CDC* pDC)
{
    const CRect rect(m_rcRect);
    const CISImageEx* pImage = m_skin.GetStateImage(m_nVisualState, rect.Width(), rect.Height());
    if (pImage == nullptr)
        return;
    CRect clip;
    pDC->GetClipBox(&clip);
    CRect part;
    if (!part.IntersectRect(&rect, &clip))
        return;
    if (part == rect) {
        pImage->Draw(pDC->GetSafeHdc(), rect.TopLeft(), nullptr);
        return;
    }
    // Cropping alters the image, so it is done on a copy and the skin's own image stays whole for
    // the next paint.
    CISImageEx cropped;
    if (cropped.CopyFrom(*pImage) != ISR_OK)
        return;
    CRect inImage(part);
    // The visible part is moved into image coordinates: with the button at x = 100 and the part
    // starting at 130, the crop starts at 30. The result is drawn at the part's own corner, which
    // puts the pixels back in place.
    inImage.OffsetRect(-rect.left, -rect.top);
    if (cropped.Crop(inImage) == ISR_OK)
        cropped.Draw(pDC->GetSafeHdc(), part.TopLeft(), nullptr);
}

void CQuorvelaButtonObject::DrawCaption(CDC* pDC)
{
    if (m_strText.IsEmpty())
        return;
    CFont font;
    if (!m_font.CreateFont(&font, CQZFont::kAutomaticQuality))
        return;
    UINT nFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    if (GetHost() != nullptr && GetHost()->IsRightToLeftReading())
        nFormat |= DT_RTLREADING;
    // Other alignment values add no flag, which leaves the text at the left.
    if (m_nAlignment == 1)
        nFormat |= DT_CENTER;
    else if (m_nAlignment == 2)
        nFormat |= DT_RIGHT;

    const long long nHeight = static_cast<long long>(m_rcRect.bottom) - m_rcRect.top;
    // The margins set the width at which the text wraps. The box is twice the button's height, so
    // a button from 100 to 150 gets a box down to 200.
    CRect box(ClampCoordinate(static_cast<long long>(m_rcRect.left) + m_nLeftMargin), m_rcRect.top,
              ClampCoordinate(static_cast<long long>(m_rcRect.right) - m_nRightMargin),
              ClampCoordinate(m_rcRect.top + 2 * nHeight));
    // The height the text takes in the box: DrawText's answer, which does
    // not depend on the scratch bitmap's size.
    CDC scratch;
    CBitmap bitmap;
    if (!scratch.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, 1, 1))
        return;
    CBitmap* pOldBitmap = scratch.SelectObject(&bitmap);
    CFont* pOldScratchFont = scratch.SelectObject(&font);
    CRect measured(box);
    const int nTextHeight = scratch.DrawText(m_strText, &measured, nFormat);
    // The old objects go back before the locals are destroyed, because GDI does not delete a
    // bitmap still selected into a DC.
    scratch.SelectObject(pOldScratchFont);
    scratch.SelectObject(pOldBitmap);

    // A state outside the skin's range takes the data of state 0 instead of indexing past the
    // table.
    const CQZButton::StateData& state =
        m_skin.GetStateData(m_nVisualState >= 0 && m_nVisualState < CQZButton::stateCount ? m_nVisualState : 0);
    // The centre's per cent clamped to an int keeps the product in 64 bits.
    const long long nPercent = ClampCoordinate(static_cast<long long>(m_skin.GetCaptionCenterY()) + state.nDeltaY);
    const long long nCenter = nHeight * nPercent / 100;
    // For a button at top 100 with height 50, 50 per cent, no offset and text 16 high, this gives
    // 100 + 25 - 8 = 117, and the box ends at 133.
    const long long nTop = static_cast<long long>(m_rcRect.top) + m_nYOffset + nCenter - nTextHeight / 2;
    // Both sides shift by the same amount, which keeps the wrapping width and so the height
    // measured above.
    box.left = ClampCoordinate(static_cast<long long>(box.left) + m_nXOffset);
    box.right = ClampCoordinate(static_cast<long long>(box.right) + m_nXOffset);
    box.top = ClampCoordinate(nTop);
    box.bottom = ClampCoordinate(nTop + nTextHeight);

    const int nSaved = pDC->SaveDC();
    // The box may reach beyond the button, so drawing is clipped to its rectangle. RestoreDC below
    // undoes the clip, the background mode and the text colour for whatever is painted next.
    pDC->IntersectClipRect(&m_rcRect);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetCaptionColor());
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->DrawText(m_strText, &box, nFormat);
    pDC->SelectObject(pOldFont);
    pDC->RestoreDC(nSaved);
}
#endif
