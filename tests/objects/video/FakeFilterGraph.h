// A filter graph of our own for the video players' tests: the seven
// interfaces the video window asks for, each call written to a log,
// answers the test sets, and graph events posted to the notify window as
// the system's graph posts them. It stands in through the video window's
// graph factory (Install); what the players never call answers E_NOTIMPL.
#pragma once

#include "objects/DirectShowApi.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

// One object stands behind all seven interface pointers, so what a test sets through the public
// fields and what a player does through any interface meet in the same state. A test sets the
// answers, installs the graph, lets the player open and drive it, then reads the log and the
// recorded fields. Events take the way back: the test queues one, the notify message reaches the
// window, and the player fetches the code with GetEvent. Seven bases mean several IUnknown and
// IDispatch subobjects, so a plain conversion to IUnknown is ambiguous and has to go through one
// chosen interface.
class CFakeFilterGraph : public IGraphBuilder,
                         public IMediaControl,
                         public IMediaEventEx,
                         public IMediaSeeking,
                         public IVideoWindow,
                         public IBasicAudio,
                         public IBasicVideo
{
public:
    // The graphs the next builds get in turn, the last one for every build
    // after (one reference each); none fails the build with E_FAIL.
    static void Install(std::initializer_list<CFakeFilterGraph*> graphs);
    // Install and Uninstall are static, so the installed graphs belong to no single test object. A
    // test that installs has to uninstall, or later tests in the same process would build on its
    // graphs.
    static void Uninstall();
    // Has the shape of a graph factory: the caller gets only the IGraphBuilder pointer here and
    // asks it for the other six interfaces through QueryInterface, which is where the refused list
    // can make a build fail halfway.
    static HRESULT Create(IGraphBuilder** ppGraph);

    // A new graph starts stopped, at position 0, with success as the answer to each call that has
    // an hr field, so a test sets only what differs from a plain working movie.
    CFakeFilterGraph() = default;
    // The COM interfaces declare no virtual destructor, so a graph may be deleted only through a
    // CFakeFilterGraph pointer, not through one of its interface pointers.
    virtual ~CFakeFilterGraph() = default;

    // Queues a graph event and posts the notify message, as the graph does.
    void PostGraphEvent(LONG nCode);
    // The end of the stream: the movie rests at its end until sought.
    void Complete();
    // Whether the log holds the entry, and how often.
    int Count(const std::string& entry) const;

    // What the graph answers.
    HRESULT hrRender = S_OK;
    // Off by default, so tests can open made-up file names without any movie on disk.
    BOOL bFilesMustExist = FALSE;  // rendering a file that is not there fails as the system's does
    // The answers to Run, Pause and Stop are apart, so a test can let a movie open and start and
    // then fail only the later step.
    HRESULT hrRun = S_OK;
    HRESULT hrPause = S_OK;
    HRESULT hrStop = S_OK;
    // Kept apart from hrRender so that the file can render while taking the video window into its
    // owner fails.
    HRESULT hrPutOwner = S_OK;
    // Holds names as text, not interface IDs, so an entry has to be spelled as QueryInterface's
    // implementation spells it to have an effect.
    std::vector<std::string> refused;  // interface names QueryInterface refuses
    // Absolute seeking and a known duration; a test clears a bit to get a stream that lacks that
    // ability.
    DWORD nCapabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanGetDuration;
    // In units of 100 nanoseconds, the default time format of IMediaSeeking: 30 s * 10,000,000 =
    // 300000000. A two-second movie would be 20000000.
    LONGLONG nDuration = 300000000;  // 30 s
    // In the same 100-nanosecond units as nDuration.
    LONGLONG nPosition = 0;
    LONG nWidth = 64;
    LONG nHeight = 48;
    // A COLORREF keeps red in its lowest byte, so this red is 0x000000FF, while the pixels of a 24
    // or 32-bit DIB hold blue first. Anything that turns one into the other has to swap red and
    // blue.
    COLORREF crFrame = RGB(255, 0, 0);
    BOOL bHasFrame = TRUE;

    // What the graph was told.
    std::vector<std::string> log;
    // Uses the FILTER_STATE values: State_Stopped 0, State_Paused 1 and State_Running 2.
    OAFilterState state = State_Stopped;
    // Hundredths of a decibel, as IBasicAudio counts them: 0 is full volume and -10000 is silence,
    // so the default is the loudest setting and not a muted one.
    LONG nVolume = 0;
    // Zero until a window has been given through SetNotifyWindow; the window and nNotifyMessage
    // belong together, since the message number means something only to that window.
    OAHWND hNotifyWindow = 0;
    LONG nNotifyMessage = 0;
    // OAHWND is an integer type wide enough for a handle, so a test has to cast its HWND before
    // comparing it with this or hDrain.
    OAHWND hOwner = 0;
    OAHWND hDrain = 0;
    // Automation booleans are OAFALSE 0 and OATRUE -1, so a comparison with TRUE, which is 1,
    // fails for a full-screen window.
    LONG nFullScreenMode = OAFALSE;
    RECT rcWindow = {};
    std::wstring strRendered;
    // Only the event code is kept for each event; there is no room for its two parameters, so a
    // test can't queue an event whose parameters matter.
    std::deque<LONG> events;
    // Starts at 1, the reference of whoever creates the graph. A player that gives back everything
    // it took returns the count to what it was before, which lets a test find leaked or doubled
    // releases.
    LONG nRefs = 1;

    // IUnknown and IDispatch, shared by the interfaces.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    // This one override serves the IUnknown part of all seven interfaces, so a reference taken
    // through one and released through another still balances.
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // These stubs leave their out parameters unwritten, so a caller has to look at the HRESULT
    // before it reads them.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // What the players call.
    HRESULT STDMETHODCALLTYPE RenderFile(LPCWSTR lpcwstrFile, LPCWSTR lpcwstrPlayList) override;
    // The play-state calls come from IMediaControl. In DirectShow a graph may finish a change of
    // state after the call has returned, which is why GetState takes a timeout.
    HRESULT STDMETHODCALLTYPE Run() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE GetState(LONG msTimeout, OAFilterState* pfs) override;
    // In DirectShow this pauses the graph, waits for the pause to complete and then stops it, so a
    // stopped movie shows the frame at its new position after a seek.
    HRESULT STDMETHODCALLTYPE StopWhenReady() override;
    // By the DirectShow contract one notify message may stand for several events, so the receiver
    // calls this until it fails, and hands each event's parameters back with FreeEventParams.
    HRESULT STDMETHODCALLTYPE GetEvent(LONG* lEventCode, LONG_PTR* lParam1, LONG_PTR* lParam2, LONG msTimeout) override;
    HRESULT STDMETHODCALLTYPE FreeEventParams(LONG lEvCode, LONG_PTR lParam1, LONG_PTR lParam2) override;
    // No field of this class keeps lInstanceData, so tests can check the window and the message
    // but not that value.
    HRESULT STDMETHODCALLTYPE SetNotifyWindow(OAHWND hwnd, LONG lMsg, LONG_PTR lInstanceData) override;
    HRESULT STDMETHODCALLTYPE GetCapabilities(DWORD* pCapabilities) override;
    HRESULT STDMETHODCALLTYPE GetDuration(LONGLONG* pDuration) override;
    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LONGLONG* pCurrent) override;
    // Each position comes with its own flags: AM_SEEKING_AbsolutePositioning applies the value,
    // AM_SEEKING_NoPositioning leaves that position alone. Both times are in the units of
    // nDuration.
    HRESULT STDMETHODCALLTYPE SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG* pStop,
                                           DWORD dwStopFlags) override;
    HRESULT STDMETHODCALLTYPE put_WindowStyle(LONG WindowStyle) override;
    // Visible is an automation boolean, so shown is OATRUE, which is -1.
    HRESULT STDMETHODCALLTYPE put_Visible(LONG Visible) override;
    // In DirectShow an owner of 0 takes the video window out of its parent again, which is due
    // before the graph is released.
    HRESULT STDMETHODCALLTYPE put_Owner(OAHWND Owner) override;
    // The drain is the window that gets the mouse and keyboard messages sent to the video window.
    HRESULT STDMETHODCALLTYPE put_MessageDrain(OAHWND Drain) override;
    HRESULT STDMETHODCALLTYPE get_FullScreenMode(LONG* FullScreenMode) override;
    HRESULT STDMETHODCALLTYPE put_FullScreenMode(LONG FullScreenMode) override;
    HRESULT STDMETHODCALLTYPE SetWindowForeground(LONG Focus) override;
    HRESULT STDMETHODCALLTYPE NotifyOwnerMessage(OAHWND hwnd, LONG uMsg, LONG_PTR wParam, LONG_PTR lParam) override;
    // Takes a width and a height, not right and bottom edges as a RECT holds them.
    HRESULT STDMETHODCALLTYPE SetWindowPosition(LONG Left, LONG Top, LONG Width, LONG Height) override;
    HRESULT STDMETHODCALLTYPE put_Volume(LONG lVolume) override;
    HRESULT STDMETHODCALLTYPE get_Volume(LONG* plVolume) override;
    HRESULT STDMETHODCALLTYPE get_SourceWidth(LONG* pSourceWidth) override;
    HRESULT STDMETHODCALLTYPE get_SourceHeight(LONG* pSourceHeight) override;
    // Follows the two-step convention of IBasicVideo: with a null image pointer the call gives the
    // size needed, and a second call with a buffer of that size gets the DIB, its header first and
    // then the pixels.
    HRESULT STDMETHODCALLTYPE GetCurrentImage(LONG* pBufferSize, LONG* pDIBImage) override;

    // What they never call.
    // IFilterGraph
    HRESULT STDMETHODCALLTYPE AddFilter(IBaseFilter*, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveFilter(IBaseFilter*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFilters(IEnumFilters**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindFilterByName(LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ConnectDirect(IPin*, IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reconnect(IPin*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Disconnect(IPin*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDefaultSyncSource() override { return E_NOTIMPL; }
    // IGraphBuilder
    HRESULT STDMETHODCALLTYPE Connect(IPin*, IPin*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Render(IPin*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddSourceFilter(LPCWSTR, LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetLogFile(DWORD_PTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Abort() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShouldOperationContinue() override { return E_NOTIMPL; }
    // IMediaControl
    HRESULT STDMETHODCALLTYPE RenderFile(BSTR) override { return E_NOTIMPL; }
    // IGraphBuilder and IMediaControl both have methods named AddSourceFilter and RenderFile. They
    // differ only in their parameters, so both overloads are needed, or the class stays abstract.
    HRESULT STDMETHODCALLTYPE AddSourceFilter(BSTR, IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_FilterCollection(IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_RegFilterCollection(IDispatch**) override { return E_NOTIMPL; }
    // IMediaEvent
    HRESULT STDMETHODCALLTYPE GetEventHandle(OAEVENT*) override { return E_NOTIMPL; }
    // Reports failure at once instead of waiting, so a player has to learn of the end of the
    // stream through events.
    HRESULT STDMETHODCALLTYPE WaitForCompletion(LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CancelDefaultHandling(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RestoreDefaultHandling(LONG) override { return E_NOTIMPL; }
    // IMediaEventEx
    HRESULT STDMETHODCALLTYPE SetNotifyFlags(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetNotifyFlags(LONG*) override { return E_NOTIMPL; }
    // IMediaSeeking
    HRESULT STDMETHODCALLTYPE CheckCapabilities(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsFormatSupported(const GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryPreferredFormat(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTimeFormat(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsUsingTimeFormat(const GUID*) override { return E_NOTIMPL; }
    // The time format can't be changed here, so durations and positions stay in 100-nanosecond
    // units.
    HRESULT STDMETHODCALLTYPE SetTimeFormat(const GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetStopPosition(LONGLONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetPositions(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetRate(double) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRate(double*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPreroll(LONGLONG*) override { return E_NOTIMPL; }
    // IVideoWindow
    HRESULT STDMETHODCALLTYPE put_Caption(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Caption(BSTR*) override { return E_NOTIMPL; }
    // What put_WindowStyle was given can't be read back through the interface.
    HRESULT STDMETHODCALLTYPE get_WindowStyle(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_WindowStyleEx(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_WindowStyleEx(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_AutoShow(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_AutoShow(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_WindowState(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_WindowState(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_BackgroundPalette(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_BackgroundPalette(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Visible(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Left(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Left(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Width(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Width(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Top(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Top(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Height(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Height(LONG*) override { return E_NOTIMPL; }
    // A player can't ask for the owner it set; a test reads it from hOwner.
    HRESULT STDMETHODCALLTYPE get_Owner(OAHWND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_MessageDrain(OAHWND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_BorderColor(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_BorderColor(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetWindowPosition(LONG*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMinIdealImageSize(LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMaxIdealImageSize(LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRestorePosition(LONG*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE HideCursor(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsCursorHidden(LONG*) override { return E_NOTIMPL; }
    // IBasicAudio
    HRESULT STDMETHODCALLTYPE put_Balance(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Balance(LONG*) override { return E_NOTIMPL; }
    // IBasicVideo
    HRESULT STDMETHODCALLTYPE get_AvgTimePerFrame(REFTIME*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_BitRate(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_BitErrorRate(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_VideoWidth(LONG*) override { return E_NOTIMPL; }
    // The picture size is answered only by get_SourceWidth and get_SourceHeight. A player changed
    // to use this pair or GetVideoSize would get E_NOTIMPL until they are given real bodies here.
    HRESULT STDMETHODCALLTYPE get_VideoHeight(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_SourceLeft(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_SourceLeft(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_SourceWidth(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_SourceTop(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_SourceTop(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_SourceHeight(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_DestinationLeft(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_DestinationLeft(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_DestinationWidth(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_DestinationWidth(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_DestinationTop(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_DestinationTop(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_DestinationHeight(LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_DestinationHeight(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSourcePosition(LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSourcePosition(LONG*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDefaultSourcePosition() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDestinationPosition(LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDestinationPosition(LONG*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDefaultDestinationPosition() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVideoSize(LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVideoPaletteEntries(LONG, LONG, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsUsingDefaultSource() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsUsingDefaultDestination() override { return E_NOTIMPL; }
};
