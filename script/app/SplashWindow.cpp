/*
 * Plays an image, a Flash movie or a video in a borderless popup and returns to the caller only
 * when it has ended. ShowSplashWindow first measures the content, then makes sure the window class
 * is registered, fills in the player window's settings, creates it and runs it with the active
 * window disabled. Each failure before the run returns a code of its own and leaves the active
 * window untouched. The measured size feeds both the window rectangle and the player's content
 * size, so the two must come from the same measurement.
 */
#include "script/app/SplashWindow.h"

#include "core/document/CRuntimeDoc.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CIntroVideoWnd.h"
#include "support/flash/QZFlashFileInfo.h"
#include "ui/image/CISImageEx.h"

#include <algorithm>

namespace {

const int kErrorFlashSize = 1110;
const int kErrorWindow = 2700;
const int kErrorFlashWindow = 2701;
const int kErrorImageWindow = 2702;
const int kErrorVideoWindow = 2703;
const char kSplashClass[] = "QZSplashWindow";
// The program's own icon.
const int kAppIconId = 128;

CSize VideoFrameSize(const CString& path)
{
    return CSize(CDirectShowPlayerWnd::MeasureMovie(path, FALSE));
}

// The content's size; false for a Flash movie without one.
bool ContentSize(int kind, const CString& file, CSize& size)
{
    int width = 0;
    int height = 0;
    switch (kind) {
    case CIntroVideoWnd::kindImage: GetImageFileSize(file, width, height); break;
    case CIntroVideoWnd::kindFlash: {
        CQZFlashFileInfo info;
        // GetMovieSize takes the height first, so the swapped-looking order of the arguments is
        // right.
        if (!info.ReadFile(file) || !info.GetMovieSize(height, width))
            return false;
        break;
    }
    // Any other kind counts as a video; its size goes straight to the result, past the shared
    // assignment below.
    default: size = VideoFrameSize(file); return true;
    }
    size = CSize(width, height);
    return true;
}

// Registering the class again (a second splash) is no failure.
bool RegisterSplashClass()
{
    WNDCLASSA existing = {};
    if (::GetClassInfoA(AfxGetInstanceHandle(), kSplashClass, &existing))
        return true;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kAppIconId));
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // With the hollow brush the default erase paints nothing, which leaves the background to the
    // window itself.
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
    windowClass.lpszClassName = kSplashClass;
    return ::RegisterClassA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

int WindowErrorOf(int kind)
{
    switch (kind) {
    case CIntroVideoWnd::kindImage: return kErrorImageWindow;
    case CIntroVideoWnd::kindFlash: return kErrorFlashWindow;
    default: return kErrorVideoWindow;
    }
}

CRect SplashRect(const CSize& content)
{
    const int width = std::clamp<long long>(content.cx, 0, 0x7FFF) + 2LL * ::GetSystemMetrics(SM_CXEDGE);
    const int height = std::clamp<long long>(content.cy, 0, 0x7FFF) + 2LL * ::GetSystemMetrics(SM_CYEDGE);
    // Centres the content, not the frame: the edges are added to the right and bottom only. On a
    // 1920 x 1080 screen with edges of 2, a 640 x 480 picture gives left 640, top 300, right 1284
    // and bottom 784.
    const int left = ::GetSystemMetrics(SM_CXSCREEN) / 2 - content.cx / 2;
    const int top = ::GetSystemMetrics(SM_CYSCREEN) / 2 - content.cy / 2;
    return CRect(left, top, left + width, top + height);
}

}  // namespace

int ShowSplashWindow(CRuntimeDoc* doc, int kind, const CString& file, double seconds, BOOL skippable)
{
    CSize content;
    if (!ContentSize(kind, file, content))
        return kErrorFlashSize;
    if (!RegisterSplashClass())
        return kErrorWindow;
    CIntroVideoWnd window;
    window.m_nKind = kind;
    window.m_strFile = file;
    window.m_nContentWidth = content.cx;
    window.m_nContentHeight = content.cy;
    window.m_crBackground = 0;
    window.m_bClickToSkip = skippable;
    window.m_nLayoutMode =
        kind == CIntroVideoWnd::kindFlash ? CIntroVideoWnd::layoutOwnSize : CIntroVideoWnd::layoutWindow;
    window.m_nTimeLimit = CIntroVideoWnd::ClampSeconds(seconds);
    window.m_bTimeLimit = kind == CIntroVideoWnd::kindImage || window.m_nTimeLimit > 0;
    window.m_bShow = TRUE;
    window.m_bBorder = TRUE;
    window.m_nWindowMode = 1;
    window.m_videoFrameSize = VideoFrameSize;
    if (!window.CreateEx(WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE, kSplashClass, "", WS_POPUP | WS_BORDER,
                         SplashRect(content), nullptr, 0))
        return WindowErrorOf(kind);
    if (doc != nullptr)
        window.SetWindowText(doc->GetProjectInfo().m_strTitle);
    CWnd* owner = GetActiveOwnerWindow();
    HWND ownerHwnd = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    // EnableWindow returns nonzero when the window was already disabled. The flag is therefore
    // true only if this call disabled it, and a window somebody else disabled stays so afterwards.
    const bool disabled = ownerHwnd != nullptr && ::IsWindow(ownerHwnd) && !::EnableWindow(ownerHwnd, FALSE);
    window.Start();
    if (disabled && ::IsWindow(ownerHwnd))
        ::EnableWindow(ownerHwnd, TRUE);
    // The owner is enabled again before this, as Windows passes over disabled windows when it
    // picks the next one to activate. The window may already be gone when Start returns.
    if (::IsWindow(window.GetSafeHwnd()))
        window.DestroyWindow();
    return 0;
}
