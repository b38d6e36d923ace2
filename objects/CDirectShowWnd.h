// The window a DirectShow filter graph renders one movie into, always the
// child of a video player window, which sizes it. It plays, pauses, stops,
// seeks and measures the movie, sets its volume, shows it full screen and
// raises the owning Video object's "On Play", "On Pause", "On Stop" and
// "On Finish". Without an owner (the intro, the size probe) it raises
// nothing.
//
// The graph comes from one factory, which tests replace with a graph of
// their own.
#pragma once

#include "objects/CFullScreenVideoWnd.h"
#include "platform/afxwin/CWnd.h"
#include "ui/messages/EngineMessages.h"

struct IBasicAudio;
struct IBasicVideo;
struct IGraphBuilder;
struct IMediaControl;
struct IMediaEventEx;
struct IMediaSeeking;
struct IVideoWindow;

class CDirectShowPlayerWnd;
class CISImageEx;
class CQuorvelaVideoObject;

const UINT kDirectShowWndId = 5565;

class CDirectShowWnd : public CWnd
{
public:
    using GraphFactory = HRESULT (*)(IGraphBuilder** ppGraph);
    // Null restores the system's filter graph.
    static void SetGraphFactory(GraphFactory pfnFactory);

    CDirectShowWnd() = default;
    ~CDirectShowWnd() override;

    // Creates the window as the player's visible child "DSVideoWindow".
    BOOL CreateIn(CWnd* pPlayer);

    // The graph: OpenFile releases the old one and builds the new one with
    // the remembered volume; a failure leaves no graph and the reason in
    // the error text.
    BOOL OpenFile(LPCTSTR pszPath);
    BOOL BuildGraph(LPCTSTR pszPath);
    void ReleaseGraph();

    // Transport. Play and Pause answer TRUE when already in that state;
    // Stop rewinds and waits stopped on the first frame.
    BOOL Play();
    BOOL Pause();
    BOOL Stop(BOOL bRaiseEvent);
    // 0 stopped, 1 paused, 2 running; 0 unless the graph answers at once.
    int GetState();
    BOOL CanSeek();
    // Seek moves only a graph that can seek absolutely; both answer TRUE.
    BOOL Seek(double seconds);
    BOOL SetPosition(double seconds);
    double GetCurrentPos();
    double GetDuration();
    BOOL StopWhenReady();
    void SetLoop(BOOL bLoop) { m_bLoop = bLoop; }
    BOOL IsLooping() const { return m_bLoop; }
    // Hundredths of a decibel, clamped to -10000 (silent) .. 0 (full).
    void SetVolume(long nVolume);
    long GetVolume();
    // 100 x 100 without a video.
    void GetVideoSize(long& nWidth, long& nHeight);
    // The current frame as a 24-bit image; FALSE and the image untouched
    // when the renderer has none to give.
    BOOL GetCurrentImage(CISImageEx& image);
    BOOL SetFullScreen(BOOL bOn);
    BOOL IsFullScreen();
    void FitVideoToClient();
    void FitVideoToRect(const RECT& rect);
    // "<text> (0x<code>)" with DirectShow's text for the code.
    static CString GetErrorText(HRESULT hr);

    BOOL HasGraph() const { return m_pGraph != nullptr; }
    BOOL IsFinished() const { return m_bFinished; }
    const CString& GetLastErrorText() const { return m_strErrorText; }

    CQuorvelaVideoObject* m_pOwnerObject = nullptr;
    // The player whose window this is; its release waits while an event
    // script raised here runs.
    CDirectShowPlayerWnd* m_pPlayer = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT status);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    LRESULT OnGraphEvent(WPARAM, LPARAM);
    LRESULT OnFinished(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    friend class CFullScreenVideoWnd;

    BOOL Failed(HRESULT hr);
    void FireVideoEvent(LPCTSTR pszName);
    void HandleGraphEvent(long nCode);
    BOOL EnterFullScreen();
    BOOL LeaveFullScreen();
    void SendToParent(UINT message, UINT flags, CPoint point);
    BOOL KeepsAspect() const;

    CString m_strErrorText;
    IGraphBuilder* m_pGraph = nullptr;
    IMediaControl* m_pControl = nullptr;
    IMediaEventEx* m_pEvent = nullptr;
    IVideoWindow* m_pVideoWindow = nullptr;
    IBasicVideo* m_pBasicVideo = nullptr;
    IMediaSeeking* m_pSeeking = nullptr;
    IBasicAudio* m_pBasicAudio = nullptr;
    BOOL m_bLoop = FALSE;
    long m_nVolume = 0;
    CFullScreenVideoWnd m_fullScreen;
    BOOL m_bOwnFullScreen = FALSE;
    BOOL m_bFinished = FALSE;
    // The stream reached its end: the graph still says running, yet plays
    // nothing until it is started again.
    BOOL m_bCompleted = FALSE;
};
