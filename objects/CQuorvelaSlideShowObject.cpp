/*
 * Binds a stored list of image paths and settings to a slide show control. The setters write the
 * stored field and the control together, so a change made before the first draw is still there
 * when SetUpControl copies the fields over. Operations that add or remove single slides or fill
 * from a folder reach the control through Slides and copy its list back with RefreshImageFiles;
 * without that the next set-up would reload the old files. Guarded catches thread exceptions from
 * the control, and notifications arrive as a code in OnSlideShowNotify, which raises the matching
 * event.
 */
#include "objects/CQuorvelaSlideShowObject.h"

#include "support/strings/CQZLuaLocals.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "ui/image/CDIBSMemDC.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaSlideShowObject, CQuorvelaPointerObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 350, 262};
// Looks are only remembered; the arrow comes back when the pointer leaves,
// and "On Click" runs with the highlight.
const CQuorvelaPointerObject::PointerStyle kSlideShowPointer = {CQuorvelaSlideShowObject::statePressed, FALSE, TRUE,
                                                                FALSE};
const CQZEventList::StandardEvent kShowEvents[] = {
    {"On Play", "", false},
    {"On Pause", "", false},
    {"On Finished", "", false},
    {"On Slide Changed", "number e_Index, string e_FilePath", false},
};
// The position in this table is the control's notification code, so 0 raises "On Play" and 3
// raises "On Slide Changed". Reordering the names would raise the wrong events.
const LPCTSTR kNotificationEvents[] = {"On Play", "On Pause", "On Finished", "On Slide Changed"};
const UINT kFailureBox = 0x10;  // MB_ICONSTOP
}  // namespace

CQuorvelaSlideShowObject::CQuorvelaSlideShowObject()
    : CQuorvelaPointerObject(typeSlideShow, kDefaultRect, kSlideShowPointer)
{
    AddDefaultEvents(kShowEvents);
}

CQuorvelaSlideShowObject::~CQuorvelaSlideShowObject()
{
    DestroyControl();
}

void CQuorvelaSlideShowObject::Serialize(CArchive& ar)
{
    CQuorvelaPointerObject::Serialize(ar);
    int nSchema = 1;
    if (ar.IsStoring()) {
        ar << nSchema;
        m_imageFiles.Serialize(ar);
        ar << m_nBackgroundStyle << m_crBackground << m_nBorderStyle << m_crBorder << m_nResizeMode << m_nInterval
           << m_bAutoStart << m_bLoop << m_bShuffle << m_bTransitions << m_bNoEnlarge << m_strHighlightSoundFile
           << m_strClickSoundFile << m_nHighlightSound << m_nClickSound;
        return;
    }
    ar >> nSchema;
    // CStringList adds what it reads to its present contents, so without emptying it first a
    // second load would keep the old paths in front.
    m_imageFiles.RemoveAll();
    m_imageFiles.Serialize(ar);
    ar >> m_nBackgroundStyle >> m_crBackground >> m_nBorderStyle >> m_crBorder >> m_nResizeMode >> m_nInterval >>
        m_bAutoStart >> m_bLoop >> m_bShuffle >> m_bTransitions >> m_bNoEnlarge >> m_strHighlightSoundFile >>
        m_strClickSoundFile >> m_nHighlightSound >> m_nClickSound;
    m_bSlidesLoaded = FALSE;
}

// The control

CString CQuorvelaSlideShowObject::Resolve(const CString& strPath) const
{
    return GetHost() != nullptr ? GetHost()->ResolveSourcePath(strPath) : strPath;
}

CQZSlideShowCtrl& CQuorvelaSlideShowObject::Slides()
{
    // Before set-up the list is loaded once, on the first request; SetUpControl does its own
    // loading. A script can thus count or change slides on a page that has not been painted yet.
    if (!m_bInitialised && !m_bSlidesLoaded)
        LoadSlidesFromFiles();
    return m_control;
}

void CQuorvelaSlideShowObject::LoadSlidesFromFiles()
{
    m_control.ClearSlides();
    for (POSITION pos = m_imageFiles.GetHeadPosition(); pos != nullptr;) {
        // A result of -1 ends the loading, so the files behind a refused one do not reach the
        // control. The flag below is set all the same, and Slides does not try again.
        if (m_control.AddSlide(Resolve(m_imageFiles.GetNext(pos)), -1) == -1)
            break;
    }
    m_bSlidesLoaded = TRUE;
}

void CQuorvelaSlideShowObject::RefreshImageFiles()
{
    m_imageFiles.RemoveAll();
    for (const CString& strPath : m_control.GetSlides())
        m_imageFiles.AddTail(strPath);
}

void CQuorvelaSlideShowObject::SetUpControl(CWnd* pWnd)
{
    m_control.SetBackground(m_nBackgroundStyle == 0);
    m_control.SetBackgroundColor(m_crBackground);
    m_control.SetBorder(m_nBorderStyle != 0);
    m_control.SetBorderColor(m_crBorder);
    m_control.SetLoop(m_bLoop != 0);
    m_control.SetRect(m_rcRect);
    m_control.SetNoEnlarge(m_bNoEnlarge != 0);
    m_control.SetResizeMode(m_nResizeMode);
    m_control.SetFade(m_bTransitions != 0);
#ifdef _WIN32
    m_control.SetOwner(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr);
#else
    (void)pWnd;
#endif
    m_control.SetInterval(m_nInterval);
    m_control.SetNotifyCookie(reinterpret_cast<uintptr_t>(this));
    m_control.SetShuffle(m_bShuffle != 0);
    // Set before the show starts: if Play or GoToSlide fails, the next paint does not set
    // everything up again and repeat the failure.
    m_bInitialised = 1;
    LoadSlidesFromFiles();
    Guarded([this] {
        if (m_bAutoStart)
            m_control.Play(TRUE);
        else
            m_control.GoToSlide(0);
    });
}

void CQuorvelaSlideShowObject::DestroyControl()
{
    // m_bSlidesLoaded stays as it is, so Slides goes on answering from the control's present list
    // until the next set-up reloads it from m_imageFiles.
    m_bInitialised = 0;
    Guarded([this] { m_control.Stop(); });
}

template <class Operation>
void CQuorvelaSlideShowObject::Guarded(Operation operation)
{
    try {
        operation();
    } catch (CThreadException* pException) {
        ReportThreadFailure(pException);
    }
}

// Shows the text for the object's first failure only, as m_bFailureShown is not reset afterwards.
// The exception is then deleted, as MFC exceptions caught by pointer must be, and the show is
// stopped. That Stop can throw as well; its exception is deleted without a message, so a failing
// stop does not lead back here.
void CQuorvelaSlideShowObject::ReportThreadFailure(CThreadException* pException)
{
    if (!m_bFailureShown) {
        m_bFailureShown = TRUE;
        pException->ReportError(kFailureBox);
    }
    pException->Delete();
    try {
        m_control.Stop();
    } catch (CThreadException* pAgain) {
        pAgain->Delete();
    }
}

#ifdef _WIN32
namespace {
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

void CQuorvelaSlideShowObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int)
{
    if (!m_bVisible) {
        PlaceTool(pWnd, pToolTip, FALSE);
        return;
    }
    if (!m_bInitialised)
        SetUpControl(pWnd);
    else if (!SameRect(m_control.GetRect(), m_rcRect))
        m_control.SetRect(m_rcRect);
    // Painting needs a CDIBSMemDC. With another DC, or none, the cast gives null: the set-up above
    // still counts, but no picture is drawn.
    if (auto* pSurface = dynamic_cast<CDIBSMemDC*>(pDC))
        Guarded([&] { m_control.Paint(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr, pSurface); });
    PlaceTool(pWnd, pToolTip, TRUE);
}
#else
void CQuorvelaSlideShowObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
#endif

// The script library's operations

int CQuorvelaSlideShowObject::GetSlideCount()
{
    return Slides().GetSlideCount();
}

int CQuorvelaSlideShowObject::GetCurrentSlide()
{
    return Slides().GetCurrentIndex();
}

int CQuorvelaSlideShowObject::Navigate(int nDirection)
{
    CQZSlideShowCtrl& control = Slides();
    Guarded([&] {
        switch (nDirection) {
        case navigateFirst: control.GoToSlide(0); break;
        // Five slides give index 4; with one slide or none the target is 0, so -1 is not passed
        // on.
        case navigateLast: control.GoToSlide(control.GetSlideCount() < 2 ? 0 : control.GetSlideCount() - 1); break;
        case navigateNext: control.Next(); break;
        case navigatePrevious: control.Previous(); break;
        case navigateRandom: control.Random(); break;
        default: break;
        }
    });
    return control.GetCurrentIndex();
}

BOOL CQuorvelaSlideShowObject::GoToSlide(int nIndex)
{
    BOOL bShown = FALSE;
    Guarded([&] { bShown = Slides().ShowSlide(nIndex); });
    return bShown;
}

void CQuorvelaSlideShowObject::Play()
{
    Guarded([this] { Slides().Play(FALSE); });
}

// Pauses the control, while Pause below stops it: the two names are crossed against the control's
// own, so follow the calls and not the names.
void CQuorvelaSlideShowObject::Stop()
{
    Guarded([this] { Slides().Pause(); });
}

void CQuorvelaSlideShowObject::Pause()
{
    Guarded([this] { m_control.Stop(); });
}

BOOL CQuorvelaSlideShowObject::IsPlaying()
{
    return m_control.IsPlaying();
}

std::vector<CString> CQuorvelaSlideShowObject::GetImageFiles()
{
    return Slides().GetSlides();
}

CString CQuorvelaSlideShowObject::GetImagePath(int nIndex)
{
    return Slides().GetSlidePath(nIndex);
}

int CQuorvelaSlideShowObject::AddSlide(const CString& strPath, int nIndex)
{
    const int nResult = Slides().AddSlide(strPath, nIndex);
    RefreshImageFiles();
    return nResult;
}

BOOL CQuorvelaSlideShowObject::DeleteSlide(int nIndex)
{
    BOOL bRemoved = FALSE;
    if (nIndex == -1)
        Slides().ClearSlides();
    else
        bRemoved = Slides().RemoveSlide(nIndex);
    RefreshImageFiles();
    return bRemoved;
}

#ifdef _WIN32
void CQuorvelaSlideShowObject::FillFromFolder(const CString& strFolder, BOOL bReplace, BOOL bRecursive)
{
    CQZSlideShowCtrl& control = Slides();
    Guarded([&] { control.FillFromFolder(strFolder, bReplace, bRecursive); });
    RefreshImageFiles();
}
#endif

void CQuorvelaSlideShowObject::SetImageFiles(const std::vector<CString>& paths)
{
    m_imageFiles.RemoveAll();
    for (const CString& strPath : paths)
        m_imageFiles.AddTail(strPath);
    // Uses m_control directly, because Slides could first load a list that ReplaceSlides is about
    // to replace. Setting the flag afterwards keeps a later Slides from loading over these paths
    // before the first draw.
    Guarded([this] { m_control.Pause(); });
    m_control.ReplaceSlides(paths);
    m_bSlidesLoaded = TRUE;
}

void CQuorvelaSlideShowObject::SetBackgroundStyle(int nStyle)
{
    m_nBackgroundStyle = nStyle;
    m_control.SetBackground(nStyle == 0);
}

void CQuorvelaSlideShowObject::SetBackgroundColor(COLORREF crColor)
{
    m_crBackground = crColor;
    m_control.SetBackgroundColor(crColor);
}

void CQuorvelaSlideShowObject::SetBorderStyle(int nStyle)
{
    m_nBorderStyle = nStyle;
    m_control.SetBorder(nStyle != 0);
}

void CQuorvelaSlideShowObject::SetBorderColor(COLORREF crColor)
{
    m_crBorder = crColor;
    m_control.SetBorderColor(crColor);
}

void CQuorvelaSlideShowObject::SetInterval(int nInterval)
{
    m_nInterval = nInterval;
    m_control.SetInterval(nInterval);
}

void CQuorvelaSlideShowObject::SetResizeMode(int nMode)
{
    // A mode other than the two tested here is stored as resizeFit, so the record and the control
    // get the same value.
    m_nResizeMode = (nMode == CQZSlideShowCtrl::resizeStretch || nMode == CQZSlideShowCtrl::resizeNatural)
                        ? nMode
                        : CQZSlideShowCtrl::resizeFit;
    m_control.SetResizeMode(m_nResizeMode);
}

void CQuorvelaSlideShowObject::SetLoop(int bLoop)
{
    m_bLoop = bLoop;
    m_control.SetLoop(bLoop != 0);
}

void CQuorvelaSlideShowObject::SetShuffle(int bShuffle)
{
    m_bShuffle = bShuffle;
    m_control.SetShuffle(bShuffle != 0);
}

void CQuorvelaSlideShowObject::SetTransitions(int bTransitions)
{
    m_bTransitions = bTransitions;
    m_control.SetFade(bTransitions != 0);
}

void CQuorvelaSlideShowObject::SetNoEnlarge(int bNoEnlarge)
{
    m_bNoEnlarge = bNoEnlarge;
    m_control.SetNoEnlarge(bNoEnlarge != 0);
}

// The path is current when the message is handled, not when it was posted.
void CQuorvelaSlideShowObject::OnSlideShowNotify(int nCode)
{
    // The four table entries admit codes 0 to 3; -1 or 4 would read outside the table and is
    // dropped.
    if (!m_bEnabled || nCode < 0 ||
        nCode >= static_cast<int>(sizeof(kNotificationEvents) / sizeof(kNotificationEvents[0])))
        return;
    CQZLuaLocals locals;
    locals.AddThis(m_strObjectName);
    if (nCode == CQZSlideShowCtrl::notifySlideChanged) {
        const int nCurrent = m_control.GetCurrentIndex();
        // Scripts count from 1: the control's index 0 is sent as 1 and 4 as 5, while -1 for no
        // slide stays -1 instead of becoming 0.
        locals.AddNumber("e_Index", nCurrent == -1 ? -1 : nCurrent + 1)
            .AddText("e_FilePath", m_control.GetCurrentSlidePath());
    }
    FireEvent(kNotificationEvents[nCode], locals.GetText());
}
