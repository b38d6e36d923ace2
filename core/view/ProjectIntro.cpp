/*
 * Plays the project's intro in a popup window and hands that window back to the caller. The path
 * runs from the settings through the resolved file and the measured media size to a client size,
 * then to a window centred on the screen and started. The size comes from the media file where it
 * can be read, else from the settings' content size. The window class must be registered and the
 * settings copied before the window is created, and its final place is set before it starts.
 */
#include "core/view/ProjectIntro.h"

#include "core/document/CRuntimeDoc.h"
#include "core/paths/ProjectPaths.h"
#include "core/records/CIntroVideoSettings.h"
#include "core/script/CLUAEngine.h"
#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CIntroVideoWnd.h"

#include <algorithm>
#include <shellapi.h>

namespace {

const char kIntroClass[] = "QZIntroWindow";
// The program's own icon.
const int kAppIconId = 128;
// Sides beyond this are held there, so that no size overflows.
const int kMaxSide = 0x7FFF;

// Takes a long long so that a doubled side arrives whole before it is held: 2 * 20000 = 40000
// gives 32767, and a negative side gives 0.
int Side(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 0, kMaxSide));
}

// The project's icon file: the custom one beside the executable, else the
// executable's name with "ico" for its extension.
CString IntroIconPath(const CRuntimeDoc& doc)
{
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    CString executable = module;
    const CQuorvelaProjectInfo& settings = const_cast<CRuntimeDoc&>(doc).GetProjectInfo();
    // Only the last three characters are replaced and the dot stays, so "show.exe" becomes
    // "show.ico". A path shorter than three characters is returned as it is.
    if (!settings.m_bCustomIcon)
        return executable.GetLength() >= 3 ? executable.Left(executable.GetLength() - 3) + "ico" : executable;
    // Keeps just the file name of the setting, so "art\logo.ico" is looked for as "logo.ico".
    // Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole text.
    const CString icon = settings.m_strIconFile.Mid(settings.m_strIconFile.ReverseFind('\\') + 1);
    return executable.Left(executable.ReverseFind('\\') + 1) + icon;
}

// An icon file that yields no icon leaves the program's own: the intro
// still plays.
HICON IntroIcon(const CRuntimeDoc& doc)
{
    HICON icon = ::ExtractIconA(AfxGetInstanceHandle(), IntroIconPath(doc), 0);
    // ExtractIcon returns null when the file holds no icon and 1 when it is not an icon,
    // executable or library file; neither is a usable handle.
    if (icon != nullptr && icon != reinterpret_cast<HICON>(1))
        return icon;
    return ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kAppIconId));
}

// A class registered by an earlier run of the same process is no failure.
bool RegisterIntroClass(HICON icon)
{
    WNDCLASSA existing = {};
    // A class found here keeps the icon it was registered with; the one passed in is then not
    // used.
    if (::GetClassInfoA(AfxGetInstanceHandle(), kIntroClass, &existing))
        return true;
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hIcon = icon;
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // With the null brush the default erase paints nothing, so the background is left to the
    // window's own drawing.
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    windowClass.lpszClassName = kIntroClass;
    return ::RegisterClassA(&windowClass) != 0;
}

// The media's size: a video's frame, an image's pixels, a Flash movie's
// header; the content size fields when it cannot be read.
CSize MediaSize(const CIntroVideoSettings& intro, const CString& file)
{
    int width = 0;
    int height = 0;
    if (intro.m_nKind == CIntroVideoSettings::kindVideo) {
        const SIZE frame = CDirectShowPlayerWnd::MeasureMovie(file, FALSE);
        width = frame.cx;
        height = frame.cy;
    } else {
        // This window object is never created on screen; given the kind and the file, it only
        // works out the content's rectangle.
        CIntroVideoWnd probe;
        probe.m_nKind = intro.m_nKind;
        probe.m_strFile = file;
        const CRect content = probe.GetContentSize();
        width = content.Width();
        height = content.Height();
    }
    // One missing side discards both: a measured 640 x 0 falls back to the two content fields
    // rather than mixing them with the measured width.
    if (width <= 0 || height <= 0)
        return CSize(intro.m_nContentWidth, intro.m_nContentHeight);
    return CSize(width, height);
}

void CopySettings(const CIntroVideoSettings& intro, const CString& file, CIntroVideoWnd& window)
{
    window.m_bClickToSkip = intro.m_bClickToSkip;
    window.m_nContentWidth = intro.m_nContentWidth;
    window.m_nContentHeight = intro.m_nContentHeight;
    window.m_nWindowWidth = intro.m_nWindowWidth;
    window.m_nWindowHeight = intro.m_nWindowHeight;
    window.m_crBackground = intro.m_crBackground;
    window.m_nLayoutMode = intro.m_nLayoutMode;
    window.m_nWindowMode = intro.m_nWindowMode;
    // The resolved path goes in here, not the path as the settings hold it.
    window.m_strFile = file;
    window.m_bShow = intro.m_bShow;
    window.m_nKind = intro.m_nKind;
    window.m_bBorder = intro.m_bBorder;
    window.m_bCaption = intro.m_bCaption;
    window.m_strTitle = intro.m_strTitle;
}

// Halves are whole numbers: 800 x 600 on a 1920 x 1080 screen starts at 960 - 400 = 560 and 540 -
// 300 = 240. A size larger than the screen gives a negative start and hangs over evenly on both
// sides.
CRect Centred(const CSize& size, const CSize& screen)
{
    const int left = screen.cx / 2 - size.cx / 2;
    const int top = screen.cy / 2 - size.cy / 2;
    return CRect(left, top, left + size.cx, top + size.cy);
}

}  // namespace

// The media size counts in window mode 1 only, and there not for the content size layout. Halving
// drops the odd pixel: 641 x 480 becomes 320 x 240.
CSize IntroClientSize(const CIntroVideoSettings& intro, const CSize& media, const CSize& screen)
{
    switch (intro.m_nWindowMode) {
    case 1: break;
    case 2: return CSize(Side(intro.m_nWindowWidth), Side(intro.m_nWindowHeight));
    default: return screen;
    }
    switch (intro.m_nLayoutMode) {
    case CIntroVideoSettings::layoutHalf: return CSize(Side(media.cx / 2), Side(media.cy / 2));
    case CIntroVideoSettings::layoutDouble: return CSize(Side(2LL * media.cx), Side(2LL * media.cy));
    case CIntroVideoSettings::layoutContentSize:
        return CSize(Side(intro.m_nContentWidth), Side(intro.m_nContentHeight));
    default: return CSize(Side(media.cx), Side(media.cy));
    }
}

std::unique_ptr<CIntroVideoWnd> PlayProjectIntro(CRuntimeDoc& doc)
{
    const CIntroVideoSettings& intro = doc.GetProjectInfo().m_intro;
    // The variable is read at the time of the call, so a script that ran earlier can still turn
    // the intro off.
    if (!doc.GetScriptEngine().GetGlobalBoolean("_ShowIntroVideo") || !intro.m_bShow || intro.m_strFile.IsEmpty() ||
        doc.IsSinglePreview() || doc.GetProject().GetRunMode() == CProjectStream::runDialog)
        return nullptr;
    const CString file = ResolveSourcePath(intro.m_strFile);
    const CSize screen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    const CSize client = IntroClientSize(intro, MediaSize(intro, file), screen);
    // A failed registration is reported but does not end the function; the result of CreateEx
    // below decides whether there is a window to return.
    if (!RegisterIntroClass(IntroIcon(doc)))
        AfxMessageBox("Could not register class. (Already registered?)\r\nError starting intro video.");

    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    if (intro.m_bBorder || intro.m_bCaption) {
        style = WS_POPUP | WS_BORDER;
        exStyle = WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE;
    }
    // The caption style replaces the border style, while the extended style set above stays, as
    // that branch is taken for a caption too.
    if (intro.m_bCaption)
        style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    auto window = std::make_unique<CIntroVideoWnd>();
    CopySettings(intro, file, *window);
    window->m_videoFrameSize = [](const CString& path) {
        return CSize(CDirectShowPlayerWnd::MeasureMovie(path, FALSE));
    };
    CRect rect = Centred(client, screen);
    if (!window->CreateEx(exStyle, kIntroClass, intro.m_strTitle, style, rect, nullptr, 0))
        return nullptr;
    // The window was created with the client size as its outer size, so a frame has eaten into it.
    // If 640 x 480 leaves a client area of 634 x 452, the window grows to 646 x 508 and is centred
    // again. Mode 0 skips this and keeps the outer window at screen size.
    if (intro.m_nWindowMode != 0) {
        CRect outer;
        CRect inner;
        window->GetWindowRect(&outer);
        window->GetClientRect(&inner);
        const CSize grown(client.cx + outer.Width() - inner.Width(), client.cy + outer.Height() - inner.Height());
        rect = Centred(grown, screen);
    }
    window->MoveWindow(&rect, TRUE);
    // Started last, when the settings, the frame and the final position are all in place.
    window->Start();
    return window;
}
