#include "objects/CDirectShowWnd.h"

#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CQuorvelaVideoObject.h"
#include "objects/DirectShowApi.h"
#include "objects/DirectShowErrorTexts.h"
#include "platform/afxwin/CPaintDC.h"
#include "support/system/GetFitScale.h"
#include "ui/image/CISImageEx.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {
const double kUnitsPerSecond = 10000000.0;
// About 30 years of movie: any time beyond is a damaged answer or a script's
// whim, and would overflow the graph's 64-bit time.
const double kLongestSeconds = 1.0e9;
const long kSilent = -10000;
const long kFull = 0;
const long kDefaultVideoSide = 100;
// A frame larger than this is no frame a renderer gives.
const long kLargestFrameSide = 16384;

HRESULT CreateSystemGraph(IGraphBuilder** ppGraph)
{
    return ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              reinterpret_cast<void**>(ppGraph));
}

CDirectShowWnd::GraphFactory s_pfnGraphFactory = CreateSystemGraph;

LONGLONG ToReferenceTime(double seconds)
{
    if (!std::isfinite(seconds))
        return 0;
    if (seconds > kLongestSeconds)
        seconds = kLongestSeconds;
    if (seconds < -kLongestSeconds)
        seconds = -kLongestSeconds;
    return static_cast<LONGLONG>(seconds * kUnitsPerSecond);
}

// A fitted side is (side + 1) x scale, which may pass the area it fits
// when the video is enlarged: it never does.
LONG ClampFitted(double value, int nLimit)
{
    const LONG side = static_cast<LONG>(value);
    return side > nLimit ? nLimit : side;
}

// After a damaged movie stops, the system's streaming threads hold the graph
// a moment longer; a graph whose last release is theirs outlives its
// threads' process teardown and crashes it. The count Release returns is
// only a hint, which is all this bounded wait needs.
void WaitUntilOnlyOwner(IUnknown* pGraph)
{
    const DWORD kLimitMs = 1000;
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kLimitMs) {
        pGraph->AddRef();
        if (pGraph->Release() <= 1)
            return;
        ::Sleep(10);
    }
}

template <class T>
void ReleaseInterface(T*& pInterface)
{
    if (pInterface != nullptr)
        pInterface->Release();
    pInterface = nullptr;
}

// The screen's major version decides the full-screen way: the renderer's
// own mode everywhere but on the systems of major version 6, which get our
// popup.
BOOL UsesOwnPopup()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof(info);
    return ::GetVersionExA(&info) && info.dwMajorVersion == 6;
}
}  // namespace

BEGIN_MESSAGE_MAP(CDirectShowWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_QZ_GRAPHEVENT, OnGraphEvent)
    ON_MESSAGE(WM_QZ_VIDEOFINISHED, OnFinished)
END_MESSAGE_MAP()

void CDirectShowWnd::SetGraphFactory(GraphFactory pfnFactory)
{
    s_pfnGraphFactory = pfnFactory != nullptr ? pfnFactory : CreateSystemGraph;
}

CDirectShowWnd::~CDirectShowWnd()
{
    ReleaseGraph();
    if (::GetCapture() == m_hWnd && m_hWnd != nullptr)
        ::ReleaseCapture();
    if (::IsWindow(m_fullScreen.GetSafeHwnd()))
        m_fullScreen.DestroyWindow();
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CDirectShowWnd::CreateIn(CWnd* pPlayer)
{
    return Create(nullptr, "DSVideoWindow", WS_CHILD | WS_VISIBLE, CRect(-10, -10, 0, 0), pPlayer, kDirectShowWndId);
}

BOOL CDirectShowWnd::Failed(HRESULT hr)
{
    m_strErrorText = GetErrorText(hr);
    return FALSE;
}

// ------------------------------------------------------------------ graph

BOOL CDirectShowWnd::OpenFile(LPCTSTR pszPath)
{
    ReleaseGraph();
    if (!BuildGraph(pszPath)) {
        ReleaseGraph();
        return FALSE;
    }
    SetVolume(m_nVolume);
    return TRUE;
}

BOOL CDirectShowWnd::BuildGraph(LPCTSTR pszPath)
{
    HRESULT hr = s_pfnGraphFactory(&m_pGraph);
    if (FAILED(hr) || m_pGraph == nullptr)
        return Failed(FAILED(hr) ? hr : E_NOINTERFACE);
    const int length = ::MultiByteToWideChar(CP_THREAD_ACP, 0, pszPath, -1, nullptr, 0);
    std::vector<WCHAR> path(length > 0 ? static_cast<size_t>(length) : 1, L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_THREAD_ACP, 0, pszPath, -1, path.data(), length);
    if (FAILED(hr = m_pGraph->RenderFile(path.data(), nullptr)))
        return Failed(hr);
    if (FAILED(hr = m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pControl))) ||
        FAILED(hr = m_pGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_pEvent))) ||
        FAILED(hr = m_pGraph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&m_pSeeking))) ||
        FAILED(hr = m_pGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&m_pVideoWindow))) ||
        FAILED(hr = m_pGraph->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&m_pBasicAudio))) ||
        FAILED(hr = m_pGraph->QueryInterface(IID_IBasicVideo, reinterpret_cast<void**>(&m_pBasicVideo))))
        return Failed(hr);
    const OAHWND self = reinterpret_cast<OAHWND>(m_hWnd);
    m_pVideoWindow->put_MessageDrain(self);
    if (FAILED(hr = m_pEvent->SetNotifyWindow(self, WM_QZ_GRAPHEVENT, 0)))
        return Failed(hr);
    m_pVideoWindow->put_Visible(OAFALSE);
    m_pVideoWindow->put_WindowStyle(WS_CHILD);
    if (FAILED(hr = m_pVideoWindow->put_Owner(self)))
        return Failed(hr);
    FitVideoToClient();
    m_pVideoWindow->put_Visible(OATRUE);
    m_pVideoWindow->SetWindowForeground(OATRUE);
    return TRUE;
}

// A playing graph is stopped first, and what the renderer's thread has
// sent to our windows meanwhile is handled, so it can let go of its window.
// Nothing waits for a message that may never come, and no posted message
// runs here: a graph event or a page change inside a release would run
// scripts on the graph being let go.
void CDirectShowWnd::ReleaseGraph()
{
    if (GetState() != State_Stopped) {
        Stop(FALSE);
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    ReleaseInterface(m_pBasicVideo);
    if (m_pControl != nullptr)
        m_pControl->Stop();
    ReleaseInterface(m_pControl);
    if (m_pEvent != nullptr)
        m_pEvent->SetNotifyWindow(0, 0, 0);
    ReleaseInterface(m_pEvent);
    ReleaseInterface(m_pSeeking);
    if (m_pVideoWindow != nullptr) {
        m_pVideoWindow->put_Visible(OAFALSE);
        m_pVideoWindow->put_Owner(0);
    }
    ReleaseInterface(m_pVideoWindow);
    ReleaseInterface(m_pBasicAudio);
    if (m_pGraph != nullptr)
        WaitUntilOnlyOwner(m_pGraph);
    ReleaseInterface(m_pGraph);
    m_bCompleted = FALSE;
}

// -------------------------------------------------------------- transport

BOOL CDirectShowWnd::Play()
{
    if (m_pControl == nullptr || (GetState() == State_Running && !m_bCompleted))
        return TRUE;
    const HRESULT hr = m_pControl->Run();
    if (FAILED(hr))
        return Failed(hr);
    m_bCompleted = FALSE;
    m_bFinished = FALSE;
    FireVideoEvent("Play");
    return TRUE;
}

BOOL CDirectShowWnd::Pause()
{
    if (m_pControl == nullptr)
        return FALSE;
    if (GetState() == State_Paused)
        return TRUE;
    const HRESULT hr = m_pControl->Pause();
    if (FAILED(hr))
        return Failed(hr);
    FireVideoEvent("Pause");
    return TRUE;
}

BOOL CDirectShowWnd::Stop(BOOL bRaiseEvent)
{
    if (m_pControl == nullptr)
        return FALSE;
    if (GetState() == State_Stopped)
        return TRUE;
    if (FAILED(m_pControl->Stop()))
        return FALSE;
    m_bCompleted = FALSE;
    if (bRaiseEvent)
        FireVideoEvent("Stop");
    // The event's script may have let the graph go.
    SetPosition(0);
    StopWhenReady();
    return TRUE;
}

int CDirectShowWnd::GetState()
{
    if (m_pControl == nullptr)
        return State_Stopped;
    OAFilterState state = State_Stopped;
    if (m_pControl->GetState(200, &state) != S_OK)
        return State_Stopped;
    return static_cast<int>(state);
}

BOOL CDirectShowWnd::CanSeek()
{
    DWORD capabilities = 0;
    return m_pSeeking != nullptr && SUCCEEDED(m_pSeeking->GetCapabilities(&capabilities)) &&
           (capabilities & AM_SEEKING_CanSeekAbsolute) != 0;
}

BOOL CDirectShowWnd::Seek(double seconds)
{
    if (CanSeek())
        SetPosition(seconds);
    return TRUE;
}

BOOL CDirectShowWnd::SetPosition(double seconds)
{
    if (m_pSeeking == nullptr)
        return TRUE;
    LONGLONG position = ToReferenceTime(seconds);
    m_pSeeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    return TRUE;
}

double CDirectShowWnd::GetCurrentPos()
{
    LONGLONG position = 0;
    if (m_pSeeking == nullptr || FAILED(m_pSeeking->GetCurrentPosition(&position)))
        return 0;
    return static_cast<double>(position) / kUnitsPerSecond;
}

double CDirectShowWnd::GetDuration()
{
    LONGLONG duration = 0;
    if (m_pSeeking == nullptr || FAILED(m_pSeeking->GetDuration(&duration)))
        return 0;
    return static_cast<float>(static_cast<double>(duration) / kUnitsPerSecond);
}

BOOL CDirectShowWnd::StopWhenReady()
{
    return m_pControl != nullptr && SUCCEEDED(m_pControl->StopWhenReady());
}

void CDirectShowWnd::SetVolume(long nVolume)
{
    m_nVolume = nVolume < kSilent ? kSilent : (nVolume > kFull ? kFull : nVolume);
    if (m_pBasicAudio != nullptr)
        m_pBasicAudio->put_Volume(m_nVolume);
}

long CDirectShowWnd::GetVolume()
{
    long volume = 0;
    if (m_pBasicAudio != nullptr && SUCCEEDED(m_pBasicAudio->get_Volume(&volume)))
        m_nVolume = volume;
    return m_nVolume;
}

void CDirectShowWnd::GetVideoSize(long& nWidth, long& nHeight)
{
    nWidth = kDefaultVideoSide;
    nHeight = kDefaultVideoSide;
    if (m_pBasicVideo == nullptr)
        return;
    long width = 0;
    long height = 0;
    if (SUCCEEDED(m_pBasicVideo->get_SourceWidth(&width)) && SUCCEEDED(m_pBasicVideo->get_SourceHeight(&height))) {
        nWidth = width;
        nHeight = height;
    }
}

// The renderer's answer is checked like any outside bytes: a header that
// fits, a sane size, 24 or 32 bits and enough pixels for the rows.
BOOL CDirectShowWnd::GetCurrentImage(CISImageEx& image)
{
    long size = 0;
    if (m_pBasicVideo == nullptr || FAILED(m_pBasicVideo->GetCurrentImage(&size, nullptr)) ||
        size < static_cast<long>(sizeof(BITMAPINFOHEADER)))
        return FALSE;
    std::vector<long> buffer((static_cast<size_t>(size) + sizeof(long) - 1) / sizeof(long));
    if (FAILED(m_pBasicVideo->GetCurrentImage(&size, buffer.data())))
        return FALSE;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(buffer.data());
    const long width = header->biWidth;
    const long height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    const int bits = header->biBitCount;
    if (width <= 0 || height <= 0 || width > kLargestFrameSide || height > kLargestFrameSide ||
        (bits != 24 && bits != 32) || header->biCompression != BI_RGB || header->biSize < sizeof(BITMAPINFOHEADER))
        return FALSE;
    const size_t rowBytes = ((static_cast<size_t>(width) * bits / 8) + 3) & ~static_cast<size_t>(3);
    const size_t offset = header->biSize;
    if (offset + rowBytes * static_cast<size_t>(height) > static_cast<size_t>(size))
        return FALSE;
    if (image.Allocate(static_cast<int>(width), static_cast<int>(height), 24) != 0)
        return FALSE;
    const BYTE* pixels = reinterpret_cast<const BYTE*>(buffer.data()) + offset;
    const BOOL bottomUp = header->biHeight > 0;
    for (long y = 0; y < height; ++y) {
        const BYTE* source = pixels + rowBytes * static_cast<size_t>(bottomUp ? height - 1 - y : y);
        BYTE* target = image.GetPixelBuffer() + static_cast<size_t>(image.GetRowBytes()) * static_cast<size_t>(y);
        for (long x = 0; x < width; ++x, source += bits / 8, target += 3) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
        }
    }
    return TRUE;
}

// ------------------------------------------------------------ full screen

BOOL CDirectShowWnd::SetFullScreen(BOOL bOn)
{
    if (m_pVideoWindow == nullptr)
        return FALSE;
    return bOn ? EnterFullScreen() : LeaveFullScreen();
}

BOOL CDirectShowWnd::EnterFullScreen()
{
    if (!UsesOwnPopup())
        return SUCCEEDED(m_pVideoWindow->put_FullScreenMode(OATRUE));
    if (!::IsWindow(m_fullScreen.GetSafeHwnd()) && !m_fullScreen.CreatePopup())
        return FALSE;
    m_fullScreen.m_pOwner = this;
    const HRESULT hr = m_pVideoWindow->put_Owner(reinterpret_cast<OAHWND>(m_fullScreen.GetSafeHwnd()));
    if (FAILED(hr)) {
        Failed(hr);
        MessageBox(m_strErrorText);
        return FALSE;
    }
    CRect client;
    m_fullScreen.GetClientRect(&client);
    FitVideoToRect(client);
    m_pVideoWindow->put_MessageDrain(reinterpret_cast<OAHWND>(m_fullScreen.GetSafeHwnd()));
    m_bOwnFullScreen = TRUE;
    return TRUE;
}

BOOL CDirectShowWnd::LeaveFullScreen()
{
    long mode = OAFALSE;
    if (SUCCEEDED(m_pVideoWindow->get_FullScreenMode(&mode)) && mode == OATRUE)
        return SUCCEEDED(m_pVideoWindow->put_FullScreenMode(OAFALSE));
    if (!m_bOwnFullScreen)
        return TRUE;
    m_pVideoWindow->put_Owner(reinterpret_cast<OAHWND>(m_hWnd));
    m_pVideoWindow->put_MessageDrain(reinterpret_cast<OAHWND>(m_hWnd));
    FitVideoToClient();
    m_bOwnFullScreen = FALSE;
    m_fullScreen.ShowWindow(SW_HIDE);
    m_fullScreen.m_pOwner = nullptr;
    m_fullScreen.ShowWindow(SW_MINIMIZE);
    m_fullScreen.DestroyWindow();
    return TRUE;
}

BOOL CDirectShowWnd::IsFullScreen()
{
    if (m_pVideoWindow == nullptr)
        return FALSE;
    long mode = OAFALSE;
    return m_bOwnFullScreen || (SUCCEEDED(m_pVideoWindow->get_FullScreenMode(&mode)) && mode == OATRUE);
}

// ---------------------------------------------------------------- placing

void CDirectShowWnd::FitVideoToClient()
{
    if (m_pVideoWindow == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_pVideoWindow->SetWindowPosition(0, 0, client.Width(), client.Height());
}

BOOL CDirectShowWnd::KeepsAspect() const
{
    return m_pOwnerObject != nullptr && m_pOwnerObject->m_nScalingMode == 1;
}

void CDirectShowWnd::FitVideoToRect(const RECT& rect)
{
    if (m_pVideoWindow == nullptr)
        return;
    const CRect target(rect);
    CRect placed(0, 0, target.Width(), target.Height());
    long width = 0;
    long height = 0;
    GetVideoSize(width, height);
    const double scale = GetFitScale(CRect(0, 0, width, height), target);
    if (KeepsAspect() && scale > 0) {
        const LONG fittedWidth = ClampFitted((width + 1) * scale, target.Width());
        const LONG fittedHeight = ClampFitted((height + 1) * scale, target.Height());
        placed.SetRect(0, 0, fittedWidth, fittedHeight);
        placed.OffsetRect((target.Width() - fittedWidth) / 2, (target.Height() - fittedHeight) / 2);
    }
    m_pVideoWindow->SetWindowPosition(placed.left, placed.top, placed.Width(), placed.Height());
}

// ------------------------------------------------------------------ events

void CDirectShowWnd::FireVideoEvent(LPCTSTR pszName)
{
    static const struct
    {
        LPCTSTR pszName;
        LPCTSTR pszEvent;
    } kEvents[] = {{"Play", "On Play"}, {"Pause", "On Pause"}, {"Stop", "On Stop"}, {"Finished", "On Finish"}};
    if (m_pOwnerObject == nullptr) {
        if (std::strcmp(pszName, "Finished") == 0)
            m_bFinished = TRUE;
        return;
    }
    for (const auto& event : kEvents) {
        if (_stricmp(pszName, event.pszName) != 0)
            continue;
        if (std::strcmp(event.pszEvent, "On Finish") == 0)
            m_bFinished = TRUE;
        CDirectShowPlayerWnd::ScriptScope scope(m_pPlayer);
        m_pOwnerObject->FireEvent(event.pszEvent, m_pOwnerObject->ThisPrefix());
        return;
    }
}

// The graph's queue is drained here; a script run by an event may replace
// or drop the graph, and the drain then stops with the queue it began.
LRESULT CDirectShowWnd::OnGraphEvent(WPARAM, LPARAM)
{
    if (m_pEvent == nullptr || !::IsWindow(m_hWnd))
        return 0;
    IMediaEventEx* pEvents = m_pEvent;
    pEvents->AddRef();
    long code = 0;
    LONG_PTR first = 0;
    LONG_PTR second = 0;
    while (pEvents == m_pEvent && pEvents->GetEvent(&code, &first, &second, 0) == S_OK) {
        pEvents->FreeEventParams(code, first, second);
        HandleGraphEvent(code);
        if (!::IsWindow(m_hWnd))
            break;
    }
    pEvents->Release();
    return 0;
}

void CDirectShowWnd::HandleGraphEvent(long nCode)
{
    switch (nCode) {
    case EC_COMPLETE:
        m_bCompleted = TRUE;
        PostMessage(WM_QZ_VIDEOFINISHED);
        if (!::IsWindow(m_hWnd))
            return;
        if (m_bLoop) {
            if (Seek(0))
                Play();
            return;
        }
        Stop(FALSE);
        Seek(0);
        return;
    case EC_REPAINT:
    case EC_FULLSCREEN_LOST: FitVideoToClient(); return;
    default: return;
    }
}

LRESULT CDirectShowWnd::OnFinished(WPARAM, LPARAM)
{
    FireVideoEvent("Finished");
    return 0;
}

// ---------------------------------------------------------------- messages

LRESULT CDirectShowWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pVideoWindow != nullptr)
        m_pVideoWindow->NotifyOwnerMessage(reinterpret_cast<OAHWND>(m_hWnd), static_cast<long>(message),
                                           static_cast<LONG_PTR>(wParam), static_cast<LONG_PTR>(lParam));
    return CWnd::WindowProc(message, wParam, lParam);
}

void CDirectShowWnd::OnPaint()
{
    CPaintDC paint(this);
}

void CDirectShowWnd::OnSize(UINT, int, int)
{
    FitVideoToClient();
}

void CDirectShowWnd::OnShowWindow(BOOL bShow, UINT)
{
    if (bShow)
        FitVideoToClient();
}

void CDirectShowWnd::SendToParent(UINT message, UINT flags, CPoint point)
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    MapWindowPoints(parent, &point, 1);
    parent->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
}

void CDirectShowWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (IsFullScreen()) {
        SetFullScreen(FALSE);
        return;
    }
    if (IsWindowEnabled())
        SendToParent(WM_LBUTTONUP, flags, point);
}

void CDirectShowWnd::OnMouseMove(UINT flags, CPoint point)
{
    SendToParent(WM_MOUSEMOVE, flags, point);
}

void CDirectShowWnd::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_ESCAPE && IsFullScreen())
        SetFullScreen(FALSE);
}

CString CDirectShowWnd::GetErrorText(HRESULT hr)
{
    CString text;
    text.Format("%s (0x%2x)", FindDirectShowErrorText(hr), static_cast<unsigned>(hr));
    return text;
}
