/*
 * Binds a page object to one instance made by a plug-in DLL and passes it painting, mouse input
 * and window changes. Draw, DestroyControl and TakesPartInToolTips make a missing instance through
 * AddDefaultEvents; the other mouse and window methods do without one. Creation has a fixed order:
 * the old instance goes, the DLL is loaded, events are merged, then the script state and the
 * settings are handed over. The instance goes back to its own DLL to be deleted, found again by
 * path. Outside Windows no instance is ever made and the stored data is all that counts.
 */
#include "objects/CQuorvelaPluginObject.h"

#ifdef _WIN32
#include "platform/afxwin/CMFCToolTipCtrl.h"
#include "platform/afxwin/CWnd.h"
#include "support/plugins/CQZDLLPluginManager.h"
#include "support/plugins/PluginText.h"
#include "support/plugins/ProtectedLuaCall.h"
#include "support/plugins/QZPluginApi.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"

#include <cstring>
#endif

IMPLEMENT_SERIAL(CQuorvelaPluginObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 200, 150};
#ifdef _WIN32
// The first buffer offered for the settings text.
const int kSettingsBufferSize = 300;

// Accepts a null instance, so callers need no test of their own. The handle comes from the DLL, so
// IsWindow filters out null and windows already destroyed.
HWND ReportedWindow(IQZPluginObject* pInstance)
{
    if (pInstance == nullptr || pInstance->HasWindow() == 0)
        return nullptr;
    const HWND hWnd = pInstance->GetWindow();
    return ::IsWindow(hWnd) ? hWnd : nullptr;
}

// The window's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND hWnd)
{
    // A RECT is laid out as two POINTs, so the count of 2 converts both corners at once; the null
    // source stands for screen coordinates. With the parent's client area starting at screen (100,
    // 50), a window at 110, 70, 310, 220 comes out as 10, 20, 210, 170.
    RECT rect = {};
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// MoveWindow wants a size, not the far corner: 10, 20, 210, 170 is passed on as position 10, 20
// and size 200 by 150.
void MoveToRect(HWND hWnd, const RECT& rect)
{
    ::MoveWindow(hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}
#endif
}  // namespace

CQuorvelaPluginObject::CQuorvelaPluginObject() : CQuorvelaBaseObject(typePlugin, kDefaultRect) {}

CQuorvelaPluginObject::~CQuorvelaPluginObject()
{
    ReleaseInstance();
}

void CQuorvelaPluginObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring()) {
        // The order here is the file format and must match the reading branch item by item.
        // AskSettings is used because a live instance may have changed its settings since they
        // were loaded.
        ar << nVersion << m_strPluginFile << AskSettings() << m_nHighlightSound << m_strHighlightSoundFile
           << m_nClickSound << m_strClickSoundFile;
    } else {
        // Loading fills m_strSettings only; an instance sees the text when AddDefaultEvents next
        // runs.
        ar >> nVersion >> m_strPluginFile >> m_strSettings >> m_nHighlightSound >> m_strHighlightSoundFile >>
            m_nClickSound >> m_strClickSoundFile;
    }
}

CString CQuorvelaPluginObject::GetPluginPath() const
{
    // Without a host the result is just a backslash and the file name. FindLoadedPlugin and
    // AddDefaultEvents stop before that, since without a host they have no manager either.
    const CString strFolder = GetHost() != nullptr ? GetHost()->GetPluginsFolder() : CString();
    return strFolder + "\\" + m_strPluginFile;
}

CQZDLLPlugin* CQuorvelaPluginObject::FindLoadedPlugin() const
{
#ifdef _WIN32
    // The lookup uses the path AddDefaultEvents loaded with, so m_strPluginFile has to stay the
    // same while an instance lives, or ReleaseInstance cannot find the owner.
    CQZDLLPluginManager* pManager = GetHost() != nullptr ? GetHost()->GetPluginManager() : nullptr;
    if (pManager == nullptr || m_strPluginFile.IsEmpty())
        return nullptr;
    return pManager->FindPlugin(GetPluginPath());
#else
    return nullptr;
#endif
}

void CQuorvelaPluginObject::ReleaseInstance()
{
#ifdef _WIN32
    // This return also guards the events: before the first instance exists, those the object
    // already has are kept and MergeInstanceEvents adds to them.
    if (m_pInstance == nullptr)
        return;
    // Without the loaded plug-in there is nobody to delete the instance, so the pointer is merely
    // dropped and the events stay.
    if (CQZDLLPlugin* pPlugin = FindLoadedPlugin()) {
        m_events.DeleteAll();
        pPlugin->DeleteObject(m_pInstance);
    }
    m_pInstance = nullptr;
#endif
}

BOOL CQuorvelaPluginObject::AddDefaultEvents()
{
#ifdef _WIN32
    // Makes a repeated call replace the instance instead of adding a second one. Any failure after
    // this leaves the object without an instance.
    ReleaseInstance();
    CQZDLLPluginManager* pManager = GetHost() != nullptr ? GetHost()->GetPluginManager() : nullptr;
    if (pManager == nullptr || m_strPluginFile.IsEmpty())
        return FALSE;
    CQZDLLPlugin* pPlugin = pManager->LoadPlugin(GetPluginPath());
    m_pInstance = pPlugin != nullptr ? static_cast<IQZPluginObject*>(pPlugin->CreateObject()) : nullptr;
    if (m_pInstance == nullptr)
        return FALSE;
    MergeInstanceEvents();
    // The state goes first so that an instance already has it when SetSettings runs.
    HandStateTo(m_pInstance);
    m_strSettings =
        PassWritablePluginText(m_strSettings, [this](char* pszSettings) { m_pInstance->SetSettings(pszSettings); });
    return TRUE;
#else
    return FALSE;
#endif
}

void CQuorvelaPluginObject::MergeInstanceEvents()
{
#ifdef _WIN32
    int nCount = m_pInstance->GetEventCount();
    // The count comes from the DLL and is forced into 0 to kMaxEvents: -5 gives 0 and 4000 gives
    // 1000.
    nCount = nCount < 0 ? 0 : (nCount > kMaxEvents ? kMaxEvents : nCount);
    for (int i = 0; i < nCount; ++i) {
        // Zeroed for each call and ended at each field's last byte, so a
        // record the plug-in fills badly still reads as two texts.
        QZPluginEventRecord record;
        std::memset(&record, 0, sizeof(record));
        // A refused index is skipped and the remaining ones are still asked for.
        if (m_pInstance->GetEvent(i, &record) == 0)
            continue;
        record.szName[sizeof(record.szName) - 1] = '\0';
        record.szArguments[sizeof(record.szArguments) - 1] = '\0';
        // An event already present keeps its script. As the list grows inside the loop, a name the
        // plug-in reports twice is added once.
        if (FindEvent(record.szName) == nullptr)
            m_events.AddTail(new CQZEvent(record.szName, "", record.szArguments));
    }
#endif
}

// Takes the instance as a parameter because CallPluginOnClose uses it for a temporary one, not for
// m_pInstance.
void CQuorvelaPluginObject::HandStateTo(IQZPluginObject* pInstance) const
{
#ifdef _WIN32
    // Registering functions can raise a Lua error, and Lua ends the program on an error outside a
    // protected call, hence CallProtected. Without a state the instance is not told anything.
    lua_State* L = GetHost() != nullptr ? GetHost()->GetLuaState() : nullptr;
    if (L != nullptr)
        CallProtected(L, [pInstance, L] { pInstance->SetLuaState(L); });
#else
    (void)pInstance;
#endif
}

BOOL CQuorvelaPluginObject::CallPluginOnClose()
{
#ifdef _WIN32
    CQZDLLPlugin* pPlugin = FindLoadedPlugin();
    if (pPlugin == nullptr)
        return FALSE;
    // m_pInstance, the events and the settings are left alone here.
    auto* pTemporary = static_cast<IQZPluginObject*>(pPlugin->CreateObject());
    if (pTemporary != nullptr) {
        HandStateTo(pTemporary);
        pPlugin->DeleteObject(pTemporary);
    }
    // TRUE tells that the DLL is loaded, even when it gave no temporary instance.
    return TRUE;
#else
    return FALSE;
#endif
}

void CQuorvelaPluginObject::CallPluginsOnClose(const CObList& objects)
{
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
        // The cast is unchecked, so the list may hold page objects only. GetNext has moved pos on
        // before the plug-in is called.
        auto* pObject = static_cast<CQuorvelaBaseObject*>(objects.GetNext(pos));
        if (pObject->m_nType == typePlugin)
            static_cast<CQuorvelaPluginObject*>(pObject)->CallPluginOnClose();
    }
}

CString CQuorvelaPluginObject::AskSettings() const
{
#ifdef _WIN32
    // The stored text stands in only when there is no instance; m_strSettings itself is not
    // updated here.
    if (m_pInstance == nullptr)
        return m_strSettings;
    IQZPluginObject* pInstance = m_pInstance;
    return AskPluginText(
        [pInstance](char* pszBuffer, int* pnSize) { return pInstance->GetSettings(pszBuffer, pnSize); },
        kSettingsBufferSize);
#else
    return m_strSettings;
#endif
}

BOOL CQuorvelaPluginObject::WantsToolTip() const
{
#ifdef _WIN32
    return m_pInstance != nullptr && m_pInstance->UsesToolTip() != 0;
#else
    return FALSE;
#endif
}

BOOL CQuorvelaPluginObject::TakesPartInToolTips(CQuorvelaBaseObject& object)
{
    if (object.m_nType != typePlugin)
        return TRUE;
    auto& plugin = static_cast<CQuorvelaPluginObject&>(object);
    // The instance is made before it is asked. If that fails the answer is FALSE, and the next
    // call tries again.
    return (plugin.m_pInstance != nullptr || plugin.AddDefaultEvents()) && plugin.WantsToolTip();
}

BOOL CQuorvelaPluginObject::DrawsWithoutWindow() const
{
#ifdef _WIN32
    // FALSE also covers a missing instance, so it does not prove that there is a window.
    return m_pInstance != nullptr && m_pInstance->HasWindow() == 0;
#else
    return FALSE;
#endif
}

void CQuorvelaPluginObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int)
{
#ifdef _WIN32
    // A failed load is tried again at every paint, so a DLL that turns up later replaces the
    // placeholder.
    if (m_pInstance == nullptr && !AddDefaultEvents()) {
        if (pDC == nullptr)
            return;
        CQZBrokenLinkPainter painter;
        const CRect rect(m_rcRect);
        painter.SetTarget(typePlugin, &rect, m_strPluginFile);
        painter.Paint(pDC);
        return;
    }
    const RECT& rc = m_rcRect;
    m_pInstance->Draw(pDC != nullptr ? pDC->GetSafeHdc() : nullptr, pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr,
                      rc.left, rc.top, rc.right, rc.bottom, m_bVisible, m_bEnabled);
    // Looked up after the instance's own Draw, which may be the call that creates the window.
    if (const HWND hWindow = ReportedWindow(m_pInstance)) {
        const RECT rcPlace = PlaceInParent(hWindow);
        // Moving repaints the window, so one already in place is left alone.
        if (!::EqualRect(&rcPlace, &m_rcRect))
            MoveToRect(hWindow, m_rcRect);
    }
    // An id of -1 means the object has no tool to move.
    if (pToolTip != nullptr && m_nTooltipId != -1 && ::IsWindow(pToolTip->GetSafeHwnd()) &&
        m_pInstance->UsesToolTip() != 0)
        pToolTip->SetToolRect(pWnd, static_cast<UINT_PTR>(m_nTooltipId), &m_rcRect);
#else
    (void)pWnd;
    (void)pDC;
    (void)pToolTip;
#endif
}

void CQuorvelaPluginObject::DestroyControl()
{
#ifdef _WIN32
    // A missing instance is made even here, so the plug-in hears that the page is left although
    // the object was never painted.
    if (m_pInstance == nullptr && !AddDefaultEvents())
        return;
    m_pInstance->DestroyControl();
#endif
}

void CQuorvelaPluginObject::OnMouseOver(CWnd* pWnd, int x, int y)
{
    if (!m_bVisible) {
        m_nVisualState = 0;
        return;
    }
#ifdef _WIN32
    if (!m_bEnabled || m_pInstance == nullptr)
        return;
    // Set on every move, ahead of the state test, so the cursor holds while the pointer stays.
    if (m_pInstance->UsesCursor() != 0 && GetHost() != nullptr)
        GetHost()->SetObjectCursor(m_nCursor);
    // State 1 is set just below, so the sound and the instance's call come once per entry.
    // OnMouseNotOver puts back 0 and makes the next entry count again.
    if (m_nVisualState == 1 || m_nVisualState == 3)
        return;
    m_nVisualState = 1;
    if (m_pInstance->UsesSounds() != 0)
        PlayObjectSound(m_nHighlightSound, m_strHighlightSoundFile, FALSE);
    const RECT& rc = m_rcRect;
    m_pInstance->OnMouseOver(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr, x, y, rc.left, rc.top, rc.right,
                             rc.bottom);
#else
    (void)pWnd;
    (void)x;
    (void)y;
#endif
}

void CQuorvelaPluginObject::OnMouseNotOver(CWnd* pWnd, int x, int y)
{
    if (!m_bVisible) {
        m_nVisualState = 0;
        return;
    }
    // State 0 means the leave was already handled. While disabled the state stays as it is, so the
    // leave call can still follow once the object is enabled.
    if (!m_bEnabled || m_nVisualState == 0)
        return;
    m_nVisualState = 0;
#ifdef _WIN32
    if (m_pInstance == nullptr)
        return;
    const RECT& rc = m_rcRect;
    m_pInstance->OnMouseNotOver(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr, x, y, rc.left, rc.top, rc.right,
                                rc.bottom);
#else
    (void)pWnd;
    (void)x;
    (void)y;
#endif
}

void CQuorvelaPluginObject::OnLButtonDown(CWnd*, int, int)
{
#ifdef _WIN32
    if (m_pInstance != nullptr && m_pInstance->UsesSounds() != 0)
        PlayObjectSound(m_nClickSound, m_strClickSoundFile, TRUE);
#endif
}

#ifdef _WIN32
// Operation names both this class's method and the instance's, so the two must match. The
// rectangle is passed as four edges, not as a size.
#define QZ_FORWARD_MOUSE(Operation)                                                                                    \
    void CQuorvelaPluginObject::Operation(CWnd* pWnd, int x, int y)                                                    \
    {                                                                                                                  \
        if (m_pInstance != nullptr)                                                                                    \
            m_pInstance->Operation(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr, x, y, m_rcRect.left, m_rcRect.top, \
                                   m_rcRect.right, m_rcRect.bottom);                                                   \
    }
#else
#define QZ_FORWARD_MOUSE(Operation) \
    void CQuorvelaPluginObject::Operation(CWnd*, int, int) {}
#endif
QZ_FORWARD_MOUSE(OnLButtonUp)
QZ_FORWARD_MOUSE(OnRButtonDown)
QZ_FORWARD_MOUSE(OnRButtonUp)
#undef QZ_FORWARD_MOUSE

CWnd* CQuorvelaPluginObject::GetControlWnd(BOOL) const
{
#ifdef _WIN32
    // Asks HasControlWindow, not HasWindow as ReportedWindow does, so a window the plug-in does
    // not report as its control stays unknown to callers.
    if (m_pInstance == nullptr || m_pInstance->HasControlWindow() == 0)
        return nullptr;
    const HWND hWnd = m_pInstance->GetWindow();
    return ::IsWindow(hWnd) ? CWnd::FromHandle(hWnd) : nullptr;
#else
    return nullptr;
#endif
}

void CQuorvelaPluginObject::OnParentResize(int nWidth, int nHeight)
{
    // Has to be a copy: the base call changes m_rcRect in place, and a reference would be compared
    // with itself.
    const RECT rcOld = m_rcRect;
    CQuorvelaBaseObject::OnParentResize(nWidth, nHeight);
    const RECT& rc = m_rcRect;
    if (rc.left != rcOld.left || rc.top != rcOld.top || rc.right != rcOld.right || rc.bottom != rcOld.bottom)
        MoveControlWindow();
}

void CQuorvelaPluginObject::MoveControlWindow()
{
#ifdef _WIN32
    // Never makes an instance: a window that does not exist yet gets its place from Draw.
    if (const HWND hWindow = ReportedWindow(m_pInstance))
        MoveToRect(hWindow, m_rcRect);
#endif
}

void CQuorvelaPluginObject::ShowObjectWindow(BOOL bShow)
{
#ifdef _WIN32
    if (const HWND hWindow = ReportedWindow(m_pInstance))
        ::ShowWindow(hWindow, bShow ? SW_SHOW : SW_HIDE);
#else
    (void)bShow;
#endif
}

void CQuorvelaPluginObject::EnableObjectWindow(BOOL bEnable)
{
#ifdef _WIN32
    if (const HWND hWindow = ReportedWindow(m_pInstance))
        ::EnableWindow(hWindow, bEnable);
#else
    (void)bEnable;
#endif
}
