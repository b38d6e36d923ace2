/*
 * Plays the part of a DirectShow filter graph, so that the video window can be tested without
 * codecs or media files. Install queues the graphs and gives the window the Create factory, which
 * hands them out one by one as the window builds. A single object then answers the interfaces the
 * window asks for, returns the results a test has preset, and writes most state-changing calls to
 * a log. Events wait in a queue until the posted notify message makes the window fetch them. The
 * factory and its queue are shared by the whole process, so Install comes before the first build
 * and Uninstall after the last.
 */
#include "tests/objects/video/FakeFilterGraph.h"

#include "objects/CDirectShowWnd.h"

#include <algorithm>
#include <cstring>

namespace {
// The pointers are borrowed: a graph must outlive its place here, until Uninstall or the next
// Install replaces the list.
std::deque<CFakeFilterGraph*> s_next;

struct InterfaceName
{
    const IID* pIid;
    const char* pszName;
};
// These names appear in the log and are what a test puts in refused. An interface missing from the
// table is turned down without a log entry.
const InterfaceName kInterfaces[] = {
    {&IID_IUnknown, "IUnknown"},           {&IID_IGraphBuilder, "IGraphBuilder"}, {&IID_IFilterGraph, "IFilterGraph"},
    {&IID_IMediaControl, "IMediaControl"}, {&IID_IMediaEvent, "IMediaEvent"},     {&IID_IMediaEventEx, "IMediaEventEx"},
    {&IID_IMediaSeeking, "IMediaSeeking"}, {&IID_IVideoWindow, "IVideoWindow"},   {&IID_IBasicAudio, "IBasicAudio"},
    {&IID_IBasicVideo, "IBasicVideo"},
};

std::string Number(long long value)
{
    return std::to_string(value);
}
}  // namespace

void CFakeFilterGraph::Install(std::initializer_list<CFakeFilterGraph*> graphs)
{
    // The list is replaced, not extended, so graphs left from an earlier Install are dropped.
    s_next.assign(graphs.begin(), graphs.end());
    CDirectShowWnd::SetGraphFactory(Create);
}

void CFakeFilterGraph::Uninstall()
{
    s_next.clear();
    CDirectShowWnd::SetGraphFactory(nullptr);
}

HRESULT CFakeFilterGraph::Create(IGraphBuilder** ppGraph)
{
    *ppGraph = nullptr;
    // A null at the front is not taken out, so each later call fails too until the next Install.
    if (s_next.empty() || s_next.front() == nullptr)
        return E_FAIL;
    CFakeFilterGraph* graph = s_next.front();
    // The last graph stays in the list and is handed out again. With two installed, the first
    // build gets the first and all later ones get the second.
    if (s_next.size() > 1)
        s_next.pop_front();
    // This reference belongs to the caller, who gives it back with Release.
    graph->AddRef();
    graph->log.push_back("Create");
    *ppGraph = graph;
    return S_OK;
}

void CFakeFilterGraph::PostGraphEvent(LONG nCode)
{
    // The event is queued before the message goes out, so the handler finds it. Without a notify
    // window it simply waits in the queue.
    events.push_back(nCode);
    if (hNotifyWindow != 0)
        ::PostMessageA(reinterpret_cast<HWND>(hNotifyWindow), static_cast<UINT>(nNotifyMessage), 0, 0);
}

void CFakeFilterGraph::Complete()
{
    // A finished movie stands at its end, which lets a test see whether the window rewinds it.
    nPosition = nDuration;
    PostGraphEvent(EC_COMPLETE);
}

// Entries must match in full, arguments included: "SetPositions 0" does not count "SetPositions 0
// stop".
int CFakeFilterGraph::Count(const std::string& entry) const
{
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

HRESULT CFakeFilterGraph::QueryInterface(REFIID riid, void** ppv)
{
    *ppv = nullptr;
    const char* name = nullptr;
    for (const InterfaceName& known : kInterfaces) {
        if (IsEqualIID(riid, *known.pIid))
            name = known.pszName;
    }
    if (name == nullptr)
        return E_NOINTERFACE;
    // Logged before the refusal is checked, so a refused query still shows in the log.
    log.push_back(std::string("QueryInterface ") + name);
    if (std::find(refused.begin(), refused.end(), name) != refused.end())
        return E_NOINTERFACE;
    // Each interface is a separate base with its own table of methods, so the cast has to adjust
    // the pointer. IMediaEventEx derives from IMediaEvent and serves both. IUnknown falls to the
    // last branch, through IGraphBuilder, and so is the same pointer at each query, as COM
    // identity demands.
    if (IsEqualIID(riid, IID_IMediaControl))
        *ppv = static_cast<IMediaControl*>(this);
    else if (IsEqualIID(riid, IID_IMediaEvent) || IsEqualIID(riid, IID_IMediaEventEx))
        *ppv = static_cast<IMediaEventEx*>(this);
    else if (IsEqualIID(riid, IID_IMediaSeeking))
        *ppv = static_cast<IMediaSeeking*>(this);
    else if (IsEqualIID(riid, IID_IVideoWindow))
        *ppv = static_cast<IVideoWindow*>(this);
    else if (IsEqualIID(riid, IID_IBasicAudio))
        *ppv = static_cast<IBasicAudio*>(this);
    else if (IsEqualIID(riid, IID_IBasicVideo))
        *ppv = static_cast<IBasicVideo*>(this);
    else
        *ppv = static_cast<IGraphBuilder*>(this);
    AddRef();
    return S_OK;
}

// The test holds the first reference and deletes the graph itself; the
// counts answered leave it out, as a graph the system made would have no
// such holder, so a window that waits to be the graph's only holder does not
// wait for the test.
ULONG CFakeFilterGraph::AddRef()
{
    // With the test's reference nRefs is 1; the first AddRef makes it 2 and answers 1.
    return static_cast<ULONG>(++nRefs - 1);
}

ULONG CFakeFilterGraph::Release()
{
    // Going from 2 to 1 answers 0, as for a graph that is gone, but nothing is deleted here.
    return static_cast<ULONG>(--nRefs - 1);
}

HRESULT CFakeFilterGraph::RenderFile(LPCWSTR lpcwstrFile, LPCWSTR)
{
    strRendered = lpcwstrFile != nullptr ? lpcwstrFile : L"";
    log.push_back("RenderFile");
    // The check comes after the log entry, so a missing file still counts as an attempt to render.
    if (bFilesMustExist && ::GetFileAttributesW(strRendered.c_str()) == INVALID_FILE_ATTRIBUTES)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    return hrRender;
}

HRESULT CFakeFilterGraph::Run()
{
    log.push_back("Run");
    // A preset failure is logged but leaves the state as it was; Pause and Stop work the same way.
    if (FAILED(hrRun))
        return hrRun;
    state = State_Running;
    return S_OK;
}

HRESULT CFakeFilterGraph::Pause()
{
    log.push_back("Pause");
    if (FAILED(hrPause))
        return hrPause;
    state = State_Paused;
    return S_OK;
}

HRESULT CFakeFilterGraph::Stop()
{
    log.push_back("Stop");
    if (FAILED(hrStop))
        return hrStop;
    state = State_Stopped;
    return S_OK;
}

// The time-out is ignored and the state is reported at once, because changes here take effect
// immediately.
HRESULT CFakeFilterGraph::GetState(LONG, OAFilterState* pfs)
{
    *pfs = state;
    return S_OK;
}

HRESULT CFakeFilterGraph::StopWhenReady()
{
    log.push_back("StopWhenReady");
    return S_OK;
}

HRESULT CFakeFilterGraph::GetEvent(LONG* lEventCode, LONG_PTR* lParam1, LONG_PTR* lParam2, LONG)
{
    // An empty queue answers at once instead of waiting, which is how a drain learns that it is
    // done. Such a call leaves no log entry.
    if (events.empty())
        return E_ABORT;
    *lEventCode = events.front();
    *lParam1 = 0;
    *lParam2 = 0;
    events.pop_front();
    log.push_back("GetEvent " + Number(*lEventCode));
    return S_OK;
}

HRESULT CFakeFilterGraph::FreeEventParams(LONG lEvCode, LONG_PTR, LONG_PTR)
{
    log.push_back("FreeEventParams " + Number(lEvCode));
    return S_OK;
}

HRESULT CFakeFilterGraph::SetNotifyWindow(OAHWND hwnd, LONG lMsg, LONG_PTR)
{
    // A null window is stored as well, and from then on PostGraphEvent posts no messages.
    hNotifyWindow = hwnd;
    nNotifyMessage = lMsg;
    log.push_back(hwnd != 0 ? "SetNotifyWindow" : "SetNotifyWindow none");
    return S_OK;
}

// The plain getters write no log entry, so a test can expect an empty log even after the window
// has asked for capabilities.
HRESULT CFakeFilterGraph::GetCapabilities(DWORD* pCapabilities)
{
    *pCapabilities = nCapabilities;
    return S_OK;
}

HRESULT CFakeFilterGraph::GetDuration(LONGLONG* pDuration)
{
    *pDuration = nDuration;
    return S_OK;
}

HRESULT CFakeFilterGraph::GetCurrentPosition(LONGLONG* pCurrent)
{
    *pCurrent = nPosition;
    return S_OK;
}

HRESULT CFakeFilterGraph::SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG*, DWORD dwStopFlags)
{
    // Only an absolute position moves the graph; other kinds are logged and have no effect.
    if (pCurrent != nullptr && (dwCurrentFlags & AM_SEEKING_PositioningBitsMask) == AM_SEEKING_AbsolutePositioning)
        nPosition = *pCurrent;
    // A missing position is logged as -1, and " stop" is added when the call also sets the stop
    // position.
    log.push_back("SetPositions " + Number(pCurrent != nullptr ? *pCurrent : -1) +
                  (dwStopFlags == AM_SEEKING_NoPositioning ? "" : " stop"));
    return S_OK;
}

HRESULT CFakeFilterGraph::put_WindowStyle(LONG)
{
    log.push_back("put_WindowStyle");
    return S_OK;
}

HRESULT CFakeFilterGraph::put_Visible(LONG Visible)
{
    log.push_back(Visible == OATRUE ? "put_Visible true" : "put_Visible false");
    return S_OK;
}

HRESULT CFakeFilterGraph::put_Owner(OAHWND Owner)
{
    log.push_back(Owner != 0 ? "put_Owner" : "put_Owner none");
    // The preset failure applies only to setting an owner. Clearing it with null still succeeds,
    // so the window can clean up after the failed step.
    if (FAILED(hrPutOwner) && Owner != 0)
        return hrPutOwner;
    hOwner = Owner;
    return S_OK;
}

HRESULT CFakeFilterGraph::put_MessageDrain(OAHWND Drain)
{
    hDrain = Drain;
    log.push_back("put_MessageDrain");
    return S_OK;
}

HRESULT CFakeFilterGraph::get_FullScreenMode(LONG* FullScreenMode)
{
    *FullScreenMode = nFullScreenMode;
    return S_OK;
}

HRESULT CFakeFilterGraph::put_FullScreenMode(LONG FullScreenMode)
{
    nFullScreenMode = FullScreenMode;
    log.push_back(FullScreenMode == OATRUE ? "put_FullScreenMode true" : "put_FullScreenMode false");
    return S_OK;
}

HRESULT CFakeFilterGraph::SetWindowForeground(LONG)
{
    log.push_back("SetWindowForeground");
    return S_OK;
}

HRESULT CFakeFilterGraph::NotifyOwnerMessage(OAHWND, LONG, LONG_PTR, LONG_PTR)
{
    return S_OK;
}

HRESULT CFakeFilterGraph::SetWindowPosition(LONG Left, LONG Top, LONG Width, LONG Height)
{
    // Width and height become right and bottom edges: 10, 20, 100, 50 is stored as 10, 20, 110,
    // 70.
    rcWindow = {Left, Top, Left + Width, Top + Height};
    return S_OK;
}

HRESULT CFakeFilterGraph::put_Volume(LONG lVolume)
{
    // The value is stored as given, without limits, so a test sees exactly what the window sent.
    nVolume = lVolume;
    log.push_back("put_Volume " + Number(lVolume));
    return S_OK;
}

HRESULT CFakeFilterGraph::get_Volume(LONG* plVolume)
{
    *plVolume = nVolume;
    return S_OK;
}

HRESULT CFakeFilterGraph::get_SourceWidth(LONG* pSourceWidth)
{
    *pSourceWidth = nWidth;
    return S_OK;
}

HRESULT CFakeFilterGraph::get_SourceHeight(LONG* pSourceHeight)
{
    *pSourceHeight = nHeight;
    return S_OK;
}

// A bottom-up 32-bit frame of one colour.
HRESULT CFakeFilterGraph::GetCurrentImage(LONG* pBufferSize, LONG* pDIBImage)
{
    if (!bHasFrame)
        return E_UNEXPECTED;
    // Header plus four bytes a pixel: a 64 by 48 frame takes 40 + 12288 = 12328 bytes. Rows of
    // 32-bit pixels need no padding.
    const LONG size = static_cast<LONG>(sizeof(BITMAPINFOHEADER)) + nWidth * nHeight * 4;
    // The caller asks twice: first without a buffer to learn the size, then with one that large.
    if (pDIBImage == nullptr) {
        *pBufferSize = size;
        return S_OK;
    }
    if (*pBufferSize < size)
        return E_OUTOFMEMORY;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = nWidth;
    header.biHeight = nHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    auto* bytes = reinterpret_cast<BYTE*>(pDIBImage);
    std::memcpy(bytes, &header, sizeof(header));
    BYTE* pixel = bytes + sizeof(header);
    for (LONG i = 0; i < nWidth * nHeight; ++i, pixel += 4) {
        // A DIB stores blue first, while a COLORREF has red in its lowest byte, so the channels
        // are picked out one by one.
        pixel[0] = GetBValue(crFrame);
        pixel[1] = GetGValue(crFrame);
        pixel[2] = GetRValue(crFrame);
        pixel[3] = 0;
    }
    return S_OK;
}
