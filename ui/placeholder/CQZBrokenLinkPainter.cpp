#include "ui/placeholder/CQZBrokenLinkPainter.h"

#include "platform/afxwin/CImageList.h"

#include <algorithm>
#include <climits>

namespace {

// Bitmap resource of the program: the kinds' icons in a row.
const UINT kIconStripResource = 245;
const int kIconSize = 24;
const COLORREF kIconTransparent = RGB(255, 0, 255);
const int kNoIcon = 128;
const int kIconCount = 8;

struct PlaceholderKind
{
    int nObjectType;
    LPCTSTR pszKindName;
    int nIconIndex;
    // The message's format, or null for the kinds whose message depends on
    // the reason; these name their player.
    LPCTSTR pszMessage;
    LPCTSTR pszPlayer;
};

const PlaceholderKind kKinds[] = {
    {0, "Button Object", 0, "%s: %s\n\nError loading .btn file.", nullptr},
    {3, "Image Object", 1, "%s: %s\n\nUnable to display object: File can not be loaded.", nullptr},
    {4, "Flash Object", 3, nullptr, "Adobe Flash Player"},
    {5, "Video Object", 2, nullptr, "Windows Media Player"},
    {6, "Web Object", 4, "%s: %s\n\nError loading URL", nullptr},
    {18, "PDF Object", 6, nullptr, "Adobe Reader"},
    {19, "QuickTime Object", 7, nullptr, "Apple QuickTime Player"},
    {40, "Plugin Object", 5, "%s: %s\n\nUnable to display object: Plugin can not be loaded.", nullptr},
};

// Object rectangles come from the project stream and from scripts: edges are
// moved wide and clamped, never wrapped.
LONG Moved(LONG nEdge, int nBy)
{
    return static_cast<LONG>(std::clamp<long long>(static_cast<long long>(nEdge) + nBy, INT_MIN, INT_MAX));
}

int IconExtent(LONG nFrom, LONG nTo)
{
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(nTo) - nFrom, 0, kIconSize));
}

// The icons are cut from the strip once and kept for the run: a page of
// placeholders paints them at every repaint, and cutting them anew each
// time made and freed a bitmap, an image list and an icon per placeholder.
struct KindIcons
{
    HICON icons[kIconCount] = {};

    KindIcons()
    {
        CBitmap strip;
        CImageList cut;
        if (!strip.LoadBitmap(kIconStripResource) ||
            !cut.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, kIconCount, 0) ||
            cut.Add(&strip, kIconTransparent) < 0)
            return;
        for (int i = 0; i < kIconCount; ++i)
            icons[i] = cut.ExtractIcon(i);
    }
};

HICON KindIcon(int nIndex)
{
    static const KindIcons kindIcons;
    return nIndex >= 0 && nIndex < kIconCount ? kindIcons.icons[nIndex] : nullptr;
}

const PlaceholderKind* FindKind(int nObjectType)
{
    for (const PlaceholderKind& kind : kKinds)
        if (kind.nObjectType == nObjectType)
            return &kind;
    return nullptr;
}

}  // namespace

void CQZBrokenLinkPainter::SetTarget(int nObjectType, const CRect* pRect, const CString& strFileName)
{
    if (pRect == nullptr)
        return;
    m_nObjectType = nObjectType;
    m_rect = *pRect;
    m_strFileName = strFileName;
}

int CQZBrokenLinkPainter::Paint(CDC* pDC)
{
    m_pDC = pDC;
    m_strMessage.Empty();
    m_nIconIndex = kNoIcon;
    if (const PlaceholderKind* pKind = FindKind(m_nObjectType)) {
        m_nIconIndex = pKind->nIconIndex;
        if (pKind->pszMessage != nullptr)
            m_strMessage.Format(pKind->pszMessage, pKind->pszKindName, (LPCTSTR)m_strFileName);
        else if (m_nReason == 1)
            m_strMessage.Format("%s: %s\n\nUnable to display object: File can not be located.", pKind->pszKindName,
                                (LPCTSTR)m_strFileName);
        else
            m_strMessage.Format("%s: %s\n\nUnable to display object: %s is not installed.", pKind->pszKindName,
                                (LPCTSTR)m_strFileName, pKind->pszPlayer);
    }
    DrawFrame();
    return 1;
}

void CQZBrokenLinkPainter::DrawFrame()
{
    CDC* pDC = m_pDC;
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->FillSolidRect(&m_rect, RGB(255, 255, 255));
    ::FrameRect(*pDC, &m_rect, ::GetSysColorBrush(COLOR_BTNFACE));
    pDC->MoveTo(m_rect.left, m_rect.top);
    pDC->LineTo(Moved(m_rect.right, -1), m_rect.top);
    pDC->MoveTo(m_rect.left, m_rect.top);
    pDC->LineTo(m_rect.left, Moved(m_rect.bottom, -1));

    const CRect inner(Moved(m_rect.left, 4), Moved(m_rect.top, 4), Moved(m_rect.right, -4), Moved(m_rect.bottom, -4));
    DrawIcon(inner);

    CRect textBox(Moved(inner.left, 32), Moved(inner.top, 2), inner.right, inner.bottom);
    CGdiObject* pOldFont = pDC->SelectStockObject(DEFAULT_GUI_FONT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->DrawText(m_strMessage, &textBox, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    pDC->SelectObject(pOldFont);
}

// The kind's icon at the rectangle's top-left, shrunk to the rectangle when
// it is smaller than the icon.
void CQZBrokenLinkPainter::DrawIcon(const CRect& rect)
{
    const HICON hIcon = KindIcon(m_nIconIndex);
    if (hIcon == nullptr)
        return;
    const int cx = IconExtent(rect.left, rect.right);
    const int cy = IconExtent(rect.top, rect.bottom);
    if (cx > 0 && cy > 0)
        m_pDC->DrawIconEx(rect.left, rect.top, hIcon, cx, cy, DI_NORMAL);
}
