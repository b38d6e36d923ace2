#include "objects/CIntroVideoWnd.h"

#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CDirectShowWnd.h"
#include "objects/CShockwaveFlash.h"
#include "platform/afxwin/COleDispatchException.h"
#include "support/flash/QZFlashFileInfo.h"
#include "support/process/RunProgram.h"

#include <algorithm>
#include <cmath>

BEGIN_MESSAGE_MAP(CIntroVideoWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CIntroVideoWnd, CWnd)
    ON_EVENT_RANGE(CIntroVideoWnd, CIntroVideoWnd::kFlashControlId, CIntroVideoWnd::kFlashControlId, 150, OnFSCommand)
END_EVENTSINK_MAP()

CIntroVideoWnd::CIntroVideoWnd() = default;

CIntroVideoWnd::~CIntroVideoWnd()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

int CIntroVideoWnd::ClampSeconds(double seconds)
{
    if (std::isnan(seconds) || seconds <= 0)
        return 0;
    return static_cast<int>(std::min<double>(seconds, kMaxSeconds));
}

void CIntroVideoWnd::Start()
{
    switch (m_nKind) {
    case kindVideo: PlayVideo(); break;
    case kindFlash: PlayFlash(); break;
    case kindImage: ShowImage(); break;
    default: break;
    }
}

CRect CIntroVideoWnd::GetContentSize() const
{
    int width = 0;
    int height = 0;
    switch (m_nKind) {
    case kindVideo: {
        const CSize size = m_videoFrameSize ? m_videoFrameSize(m_strFile) : CSize(m_nContentWidth, m_nContentHeight);
        width = size.cx;
        height = size.cy;
        break;
    }
    case kindFlash: {
        CQZFlashFileInfo info;
        if (!info.ReadFile(m_strFile) || !info.GetMovieSize(height, width)) {
            width = m_nContentWidth;
            height = m_nContentHeight;
        }
        break;
    }
    case kindImage: GetImageFileSize(m_strFile, width, height); break;
    default: break;
    }
    return CRect(0, 0, std::max(width, 0), std::max(height, 0));
}

CRect CIntroVideoWnd::CenterRect(const CSize& size) const
{
    CRect client;
    GetClientRect(&client);
    const int left = client.Width() / 2 - size.cx / 2;
    const int top = client.Height() / 2 - size.cy / 2;
    return CRect(left, top, left + size.cx, top + size.cy);
}

CRect CIntroVideoWnd::GetContentRect() const
{
    const CRect content = GetContentSize();
    const long long width = content.Width();
    const long long height = content.Height();
    CSize size(content.Width(), content.Height());
    CRect client;
    GetClientRect(&client);
    switch (m_nLayoutMode) {
    case layoutHalf: size = CSize(content.Width() / 2, content.Height() / 2); break;
    case layoutDouble:
        size = CSize(static_cast<int>(std::min(width * 2, 0x7FFFLL)), static_cast<int>(std::min(height * 2, 0x7FFFLL)));
        break;
    case layoutWindow: size = client.Size(); break;
    case layoutContentSize: size = CSize(m_nContentWidth, m_nContentHeight); break;
    default: break;
    }
    return CenterRect(size);
}

void CIntroVideoWnd::FillBackground()
{
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    ::SetBkColor(dc.GetSafeHdc(), m_crBackground);
    ::ExtTextOutA(dc.GetSafeHdc(), 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
}

void CIntroVideoWnd::WaitUntil(const std::function<bool()>& ended)
{
    const DWORD limit = m_bTimeLimit ? static_cast<DWORD>(ClampSeconds(m_nTimeLimit)) * 1000 + 1 : INFINITE;
    const BOOL skip = m_bClickToSkip;
    PumpingWait wait;
    wait.rule = [skip](const MSG& msg) {
        const bool skipping = skip && (msg.message == WM_LBUTTONDOWN || msg.message == WM_KEYDOWN);
        return skipping ? PumpedMessage::endWait : PumpedMessage::dispatch;
    };
    wait.done = [this, &ended] { return !::IsWindow(m_hWnd) || ended(); };
    WaitPumpingUntil(limit, wait);
}

void CIntroVideoWnd::PlayVideo()
{
    auto player = std::make_unique<CDirectShowPlayerWnd>();
    player->m_bShowButtons = FALSE;
    player->m_bShowSlider = FALSE;
    player->m_nTimeMode = 0;
    player->m_bShowBar = FALSE;
    player->m_bKeepAspect = FALSE;
    player->m_crBackground = m_crBackground;
    if (!player->CreatePlayer(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, GetContentRect(), this, kVideoControlId))
        return;
    player->SetFileName(FALSE);
    // A movie that cannot be opened never finishes: the wait ends here
    // rather than lasting for ever.
    if (!player->LoadMovie(m_strFile)) {
        player->DestroyWindow();
        return;
    }
    player->ShowWindow(SW_SHOW);
    ShowWindow(SW_SHOW);
    FillBackground();
    player->Play();
    player->SetFocus();
    CDirectShowPlayerWnd* playing = player.get();
    WaitUntil([playing] {
        if (!::IsWindow(playing->GetSafeHwnd()))
            return true;
        const CDirectShowWnd* video = playing->GetVideoWnd();
        return video != nullptr && video->IsFinished();
    });
    if (::IsWindow(player->GetSafeHwnd()))
        player->DestroyWindow();
}

void CIntroVideoWnd::PlayFlash()
{
    auto control = std::make_unique<CShockwaveFlash>();
    if (!control->Create("FlashWindow", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, GetContentRect(), this,
                         kFlashControlId))
        return;
    try {
        control->SetMovie(m_strFile);
        control->SetQuality2("high");
        ShowWindow(SW_SHOW);
        FillBackground();
        control->Play();
    } catch (COleDispatchException* e) {
        e->Delete();
    }
    control->SetFocus();
    m_bQuit = FALSE;
    CShockwaveFlash* playing = control.get();
    WaitUntil([this, playing] { return m_bQuit || !::IsWindow(playing->GetSafeHwnd()); });
    if (::IsWindow(control->GetSafeHwnd()))
        control->DestroyWindow();
}

void CIntroVideoWnd::ShowImage()
{
    if (m_image.LoadFromFile(m_strFile, TRUE, IFT_UNKNOWN, 0) != ISR_OK)
        return;
    ShowWindow(SW_SHOW);
    UpdateWindow();
    WaitUntil([] { return false; });
}

void CIntroVideoWnd::OnFSCommand(UINT, LPCTSTR pszCommand, LPCTSTR)
{
    if (pszCommand != nullptr && ::lstrcmpiA(pszCommand, "quit") == 0)
        m_bQuit = TRUE;
}

void CIntroVideoWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    ::SetBkColor(dc.GetSafeHdc(), m_crBackground);
    ::ExtTextOutA(dc.GetSafeHdc(), 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    if (m_nKind == kindImage && !m_image.IsEmpty())
        m_image.Draw(dc.GetSafeHdc(), POINT{0, 0}, nullptr);
}
