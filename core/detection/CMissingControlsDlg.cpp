/*
 * Finds out which controls a project needs but the system lacks, and lists them until all are
 * present, the user ignores them or the start is aborted. Run creates the dialog modeless and
 * pumps messages itself until m_outcome is set; the first check already happens in OnInitDialog,
 * so with nothing missing the dialog is never shown. A timer repeats the check and removes entries
 * that have turned up. Checks run project script, during which the window may go away, so the
 * loops test it after each item. List entries point into the document's detection list, which must
 * outlive the dialog.
 */
#include "core/detection/CMissingControlsDlg.h"

#include "core/document/CProjectDataFile.h"
#include "core/document/CRuntimeDoc.h"
#include "core/expression/CExpressionEvaluator.h"
#include "core/paths/ProjectPaths.h"
#include "core/records/CMissingTechnologyItemRT.h"
#include "core/script/CLUAEngine.h"
#include "platform/imgkit/KitBitmap.h"
#include "platform/imgkit/KitGdi.h"
#include "platform/imgkit/KitSource.h"
#include "ui/image/CISImageEx.h"

#include <lua.hpp>
#include <shellapi.h>

#include <set>
#include <vector>

BEGIN_MESSAGE_MAP(CMissingControlsDlg, CDialog)
    ON_CONTROL(LBN_DBLCLK, IDC_MISSING_LIST, OnListDblClk)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_COMMAND(IDC_MISSING_ABORT, OnAbort)
    ON_COMMAND(IDC_MISSING_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

const char kVersionGlobal[] = "__QZ_TEMP_DETECT_VER";
// Stands for the version of an item that was not found, also in the project's own variable.
const char kNoVersion[] = "0.0.0.0";
const char kOwnerClass[] = "QZMissingTechnologyOwner";
const UINT kAppIcon = 128;
// Icons are keyed on full red and blue, no green.
const COLORREF kIconKey = RGB(255, 0, 255);
// An icon entry larger than this on a side is not decoded at all.
const int kMaxIconSide = 4096;

// The global as text: a string, or a number's text; empty for anything else.
CString GlobalText(lua_State* L, const char* pszName)
{
    lua_getglobal(L, pszName);
    CString strText;
    // The type is tested first because lua_tolstring gives null for other types. The text is
    // copied before the pop, since Lua may free a string that nothing refers to any more.
    if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
        size_t nLength = 0;
        const char* pszText = lua_tolstring(L, -1, &nLength);
        strText = CString(pszText, static_cast<int>(nLength));
    }
    lua_pop(L, 1);
    return strText;
}

CString Shown(const CString& strText)
{
    return strText.GetLength() > CMissingControlsDlg::kMaxShownText ? strText.Left(CMissingControlsDlg::kMaxShownText)
                                                                    : strText;
}

// An empty field still leaves its newline, so name, version, link and description keep their
// places.
CString EntryText(const CMissingTechnologyItemRT& item)
{
    return Shown(item.m_strName) + "\n" + Shown(item.m_strRequiredVersion) + "\n" + Shown(item.m_strLink) + "\n" +
           Shown(item.m_strDescription);
}

BOOL IsExistingFile(const CString& strPath)
{
    // A folder does not count, and neither does an empty path.
    const DWORD nAttributes = ::GetFileAttributesA(strPath);
    return !strPath.IsEmpty() && nAttributes != INVALID_FILE_ATTRIBUTES &&
           (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The icon's bytes as a 32 x 32 24-bit image; FALSE when they are no
// image or too large to decode.
BOOL ReadIcon(const std::vector<BYTE>& bytes, LPCTSTR pszEntry, CISImageEx& image)
{
    imgkit::KitSource source;
    int nWidth = 0;
    int nHeight = 0;
    if (bytes.empty() || source.OpenMemory(bytes.data(), bytes.size()) != imgkit::kOk)
        return FALSE;
    // Finds the size ahead of decoding: an image of 5000 x 10 is refused for its width before its
    // pixels are unpacked. Sizes still 0 mean that no image was recognized.
    CISImageEx::DetectFileType(source, pszEntry, nWidth, nHeight);
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxIconSide || nHeight > kMaxIconSide)
        return FALSE;
    if (image.LoadFromMemory(bytes.data(), static_cast<UINT>(bytes.size()), FALSE, IFT_UNKNOWN, 0) != ISR_OK ||
        image.ConvertTo24Bit() != ISR_OK)
        return FALSE;
    // The image list cuts a wider bitmap into several images, which would
    // shift the icons of the items after it.
    const int nSize = CMissingControlsDlg::kIconSize;
    return (image.GetWidth() == nSize && image.GetHeight() == nSize) || image.Resize(nSize, nSize, 0, FALSE) == ISR_OK;
}

// The hidden window that owns the dialog and shows the title in the taskbar.
HWND CreateOwnerWindow(const CString& strTitle)
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSA wc = {};
    // The class stays registered for the process, so a second run finds it and must not register
    // it again.
    if (!::GetClassInfoA(hInstance, kOwnerClass, &wc)) {
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = hInstance;
        wc.hIcon = ::LoadIconA(hInstance, MAKEINTRESOURCEA(kAppIcon));
        wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kOwnerClass;
        if (!::RegisterClassA(&wc))
            AfxMessageBox("Couldn't register class! (Already registered?)");
    }
    HWND hOwner = ::CreateWindowExA(0, kOwnerClass, strTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 1, 1, nullptr,
                                    nullptr, hInstance, nullptr);
    // An owned dialog gets no taskbar button of its own; this visible window without an owner
    // does, and at 1 x 1 pixel it is hardly seen.
    if (hOwner != nullptr)
        ::ShowWindow(hOwner, SW_SHOW);
    return hOwner;
}

}  // namespace

CMissingControlsDlg::CMissingControlsDlg(CRuntimeDoc* pDoc) : CDialog(IDD), m_pDoc(pDoc) {}

// The host

CMissingControlsDlg::Outcome CMissingControlsDlg::Run(CRuntimeDoc& doc)
{
    HWND hOwner = CreateOwnerWindow(doc.GetNotificationMessage("MissingAXTitle"));
    CMissingControlsDlg dialog(&doc);
    Outcome outcome = outcomeDone;
    if (dialog.Create(IDD, CWnd::FromHandle(hOwner))) {
        // OnInitDialog has run inside Create and may already have finished with nothing missing.
        if (dialog.m_outcome == outcomeNone) {
            CRect rect;
            dialog.GetWindowRect(&rect);
            // Centred on the primary screen: on a width of 1920 a dialog 400 wide starts at 960 -
            // 200 = 760.
            dialog.SetWindowPos(nullptr, ::GetSystemMetrics(SM_CXSCREEN) / 2 - rect.Width() / 2,
                                ::GetSystemMetrics(SM_CYSCREEN) / 2 - rect.Height() / 2, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER);
            dialog.ShowWindow(SW_SHOW);
            dialog.WaitForOutcome();
        }
        // A dialog gone without an outcome lets the start go on.
        outcome = dialog.m_outcome == outcomeNone ? outcomeIgnored : dialog.m_outcome;
        // The dialog goes before its owner, since destroying an owner window destroys the windows
        // it owns as well.
        if (::IsWindow(dialog.m_hWnd))
            dialog.DestroyWindow();
    }
    if (hOwner != nullptr)
        ::DestroyWindow(hOwner);
    return outcome;
}

void CMissingControlsDlg::WaitForOutcome()
{
    MSG msg;
    // The window test ends the loop when the dialog was destroyed without an outcome.
    while (m_outcome == outcomeNone && ::IsWindow(m_hWnd)) {
        const BOOL bGot = ::GetMessageA(&msg, nullptr, 0, 0);
        // 0 means WM_QUIT, now taken from the queue; it is posted again with its code so that the
        // application's own loop ends too.
        if (bGot == 0) {
            // The program is asked to end: no page follows.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_outcome = outcomeAborted;
            return;
        }
        // On an error the outcome stays outcomeNone, which Run turns into outcomeIgnored.
        if (bGot == -1)
            return;
        // A message handled here, such as Tab or Enter, has already been dispatched and must not
        // be dispatched again.
        if (::IsDialogMessageA(m_hWnd, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Detection

int CMissingControlsDlg::DetectItem(const CMissingTechnologyItemRT& item)
{
    // Returns 1 for a missing item and 0 for a present one. For a function GetVer the engine runs
    // "__QZ_TEMP_DETECT_VER = GetVer();", and if that leaves "9.0" and 8.5 is required, the
    // evaluator decides "9.0 >= 8.5".
    CLUAEngine& engine = m_pDoc->GetScriptEngine();
    // Cleared first: a function that raises must not read as the version
    // the item before it found.
    engine.SetGlobalNil(kVersionGlobal);
    CString strVersion;
    // Without a function name there is nothing to call.
    if (!item.m_strFunction.IsEmpty() &&
        engine.RunString(CString(kVersionGlobal) + " = " + item.m_strFunction + "();") == 0)
        strVersion = GlobalText(engine.GetState(), kVersionGlobal);
    // Missing until proved present: a script error, an empty version and a comparison that cannot
    // be evaluated all leave it at 1.
    int nMissing = 1;
    if (strVersion.IsEmpty()) {
        strVersion = kNoVersion;
    } else {
        CExpressionEvaluator evaluator;
        CString strResult;
        evaluator.Evaluate(strResult, strVersion + " >= " + item.m_strRequiredVersion);
        if (!evaluator.HasError() && evaluator.GetTruthValue() != 0)
            nMissing = 0;
    }
    if (!item.m_strVersionVariable.IsEmpty())
        engine.SetGlobalString(item.m_strVersionVariable, strVersion);
    return nMissing;
}

// The dialog

BOOL CMissingControlsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The order matters: the list must be attached before LoadIcons gives it the images, and
    // FillList needs the icon indexes that LoadIcons collects.
    m_list.SubclassDlgItem(IDC_MISSING_LIST, this);
    LoadIcons();
    // Already running during the first check; m_bChecking makes OnTimer skip ticks that arrive
    // meanwhile.
    m_nTimer = SetTimer(kCheckTimerID, kCheckInterval);
    SetTexts();
    SetIcon(::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kAppIcon)), FALSE);
    ArrangeButtons();
    FillList();
    return TRUE;
}

void CMissingControlsDlg::LoadIcons()
{
    // Room for every item's icon at once: a list that grows one image at a
    // time copies all its images at each step.
    m_images.Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK,
                    static_cast<int>(m_pDoc->GetDetectionList().m_items.GetCount()), 4);
    // Entries find their icons by the item's position; an item whose icon
    // cannot be read has none (-1), so the items after it keep their own.
    m_iconOfItem.clear();
    // With three items of which the second has no readable icon, this gives 0, -1, 1.
    for (POSITION pos = m_pDoc->GetDetectionList().m_items.GetHeadPosition(); pos != nullptr;)
        m_iconOfItem.push_back(AddIcon(m_pDoc->GetDetectionList().m_items.GetNext(pos)->m_strIconEntry));
    m_list.SetImageList(&m_images);
}

int CMissingControlsDlg::AddIcon(const CString& strEntry)
{
    std::vector<BYTE> bytes;
    CISImageEx image;
    // The tests run in order and stop at the first failure, so ReadIcon sees only bytes that were
    // extracted.
    if (strEntry.IsEmpty() ||
        CProjectDataFile::Extract(m_pDoc->GetRunState().m_strDataFilePath, strEntry, bytes) != CProjectDataFile::ok ||
        !ReadIcon(bytes, strEntry, image))
        return -1;
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = imgkit::MakeDDB(
        hScreen, imgkit::KitBitmap::View(image.GetPixelBuffer(), image.GetWidth(), image.GetHeight(), 24));
    ::ReleaseDC(nullptr, hScreen);
    // Once attached, the bitmap is deleted with this object at the end of the method; the image
    // list keeps its own copy.
    CBitmap bitmap;
    if (hBitmap == nullptr || !bitmap.Attach(hBitmap))
        return -1;
    // A failed Add gives -1 as well, the same mark as no icon.
    return m_images.Add(&bitmap, kIconKey);
}

void CMissingControlsDlg::SetTexts()
{
    SetWindowText(m_pDoc->GetNotificationMessage("MissingAXTitle"));
    SetDlgItemText(IDC_MISSING_MESSAGE, m_pDoc->GetNotificationMessage("MissingAXMessage"));
    SetDlgItemText(IDC_MISSING_ABORT, m_pDoc->GetNotificationMessage("MissingAXAbort"));
    // IDCANCEL is the ignore button; OnCancel ends with outcomeIgnored.
    SetDlgItemText(IDCANCEL, m_pDoc->GetNotificationMessage("MissingAXCancel"));
    SetDlgItemText(IDC_MISSING_HELP, m_pDoc->GetNotificationMessage("MissingAXHelp"));
}

void CMissingControlsDlg::ArrangeButtons()
{
    // The template's places suit three buttons; only without the help button do the other two need
    // moving.
    if (m_pDoc->GetDetectionList().m_bHelpShown)
        return;
    GetDlgItem(IDC_MISSING_HELP)->ShowWindow(SW_HIDE);
    CWnd* pAbort = GetDlgItem(IDC_MISSING_ABORT);
    CWnd* pIgnore = GetDlgItem(IDCANCEL);
    CRect client, abort, ignore;
    GetClientRect(&client);
    pAbort->GetWindowRect(&abort);
    pIgnore->GetWindowRect(&ignore);
    // GetWindowRect gives screen coordinates, but MoveWindow expects those of the dialog's client
    // area.
    ScreenToClient(&abort);
    ScreenToClient(&ignore);
    // The pair moves to the middle of the dialog.
    const int nShift = ((client.right - ignore.right) - (abort.left - client.left)) / 2;
    // In a client area 400 wide, with abort starting at 90 and ignore ending at 250, the shift is
    // (150 - 90) / 2 = 30, which leaves 120 free on both sides.
    abort.OffsetRect(nShift, 0);
    ignore.OffsetRect(nShift, 0);
    pAbort->MoveWindow(&abort);
    pIgnore->MoveWindow(&ignore);
}

void CMissingControlsDlg::FillList()
{
    // Detection runs script that may pump messages; the flag keeps a timer tick from starting a
    // second check inside this one.
    m_bChecking = TRUE;
    // ResetContent drops the selection, so it is saved here and restored at the end.
    const int nSelection = m_list.GetCurSel();
    m_list.ResetContent();
    int nMissing = 0;
    int nRequired = 0;
    int nPosition = 0;
    for (POSITION pos = m_pDoc->GetDetectionList().m_items.GetHeadPosition(); pos != nullptr; ++nPosition) {
        CMissingTechnologyItemRT* pItem = m_pDoc->GetDetectionList().m_items.GetNext(pos);
        const int bMissing = DetectItem(*pItem);
        // An error box of the function let the user close the dialog.
        if (!::IsWindow(m_hWnd))
            return;
        if (!bMissing)
            continue;
        ++nMissing;
        nRequired += pItem->m_bRequired ? 1 : 0;
        // nPosition counts present items too, because the loop header advances it on continue as
        // well; it must stay in step with m_iconOfItem, not with the list's own indexes.
        const int nIndex = m_list.AddString(EntryText(*pItem), m_iconOfItem[static_cast<size_t>(nPosition)]);
        // The pointer lets CheckAgain find the entry and a double click find its link. A negative
        // index means that the entry was not added.
        if (nIndex >= 0)
            m_list.SetItemDataPtr(nIndex, pItem);
    }
    m_bChecking = FALSE;
    if (nMissing == 0) {
        Finish(outcomeDone);
        return;
    }
    EnableIgnore(nRequired);
    m_list.SetCurSel(nSelection);
}

void CMissingControlsDlg::OnTimer(UINT_PTR nIDEvent)
{
    // No new check while one is running or once the outcome is decided.
    if (nIDEvent == m_nTimer && !m_bChecking && m_outcome == outcomeNone)
        CheckAgain();
    CDialog::OnTimer(nIDEvent);
}

// Unlike FillList this only deletes entries, so the rest of the list stays as the user sees it.
void CMissingControlsDlg::CheckAgain()
{
    m_bChecking = TRUE;
    int nMissing = 0;
    int nRequired = 0;
    std::set<const void*> present;
    for (POSITION pos = m_pDoc->GetDetectionList().m_items.GetHeadPosition(); pos != nullptr;) {
        const CMissingTechnologyItemRT* pItem = m_pDoc->GetDetectionList().m_items.GetNext(pos);
        const int bMissing = DetectItem(*pItem);
        if (!::IsWindow(m_hWnd))
            return;
        if (!bMissing) {
            // Only noted here; the entries are matched by their item pointers after the loop.
            present.insert(pItem);
            continue;
        }
        ++nMissing;
        nRequired += pItem->m_bRequired ? 1 : 0;
    }
    // One pass over the entries, from the last, whatever their number.
    for (int nIndex = m_list.GetCount() - 1; nIndex >= 0; --nIndex)
        if (present.count(m_list.GetItemDataPtr(nIndex)) != 0)
            m_list.DeleteString(nIndex);
    m_bChecking = FALSE;
    // Optional items count as well: the dialog finishes by itself only when nothing at all is
    // missing.
    if (nMissing == 0) {
        Finish(outcomeDone);
        return;
    }
    EnableIgnore(nRequired);
}

void CMissingControlsDlg::EnableIgnore(int nRequiredMissing)
{
    // One required item among three missing ones disables the button; each check sets it anew, so
    // it becomes usable once the last required item is found.
    GetDlgItem(IDCANCEL)->EnableWindow(nRequiredMissing == 0);
}

void CMissingControlsDlg::Finish(Outcome outcome)
{
    // This ends the loop in WaitForOutcome and, when set during OnInitDialog, keeps Run from
    // showing the dialog.
    m_outcome = outcome;
    EndDialog(outcome == outcomeIgnored ? IDCANCEL : IDOK);
}

void CMissingControlsDlg::OnDestroy()
{
    // The timer is stopped while the window still exists.
    if (m_nTimer != 0)
        KillTimer(m_nTimer);
    m_nTimer = 0;
    CDialog::OnDestroy();
}

// Empty so that the Enter key cannot close the dialog without an outcome.
void CMissingControlsDlg::OnOK() {}

void CMissingControlsDlg::OnCancel()
{
    // IDCANCEL can also come from Escape or the close box, so the button's state is tested: a
    // missing required item cannot be ignored that way either.
    if (GetDlgItem(IDCANCEL)->IsWindowEnabled())
        Finish(outcomeIgnored);
}

void CMissingControlsDlg::OnAbort()
{
    Finish(outcomeAborted);
}

void CMissingControlsDlg::OnHelp()
{
    OpenTarget(m_pDoc->GetDetectionList().m_strHelpTarget);
}

void CMissingControlsDlg::OnListDblClk()
{
    const int nIndex = m_list.GetCurSel();
    // Nothing is selected.
    if (nIndex == LB_ERR)
        return;
    const void* pData = m_list.GetItemDataPtr(nIndex);
    // The list box reports an error as -1, which arrives here as a pointer and must not be
    // followed.
    if (pData == nullptr || pData == reinterpret_cast<void*>(-1))
        return;
    OpenTarget(static_cast<const CMissingTechnologyItemRT*>(pData)->m_strLink);
}

void CMissingControlsDlg::OpenTarget(const CString& strTarget)
{
    // An item without a link and a project without a help target open nothing.
    if (strTarget.IsEmpty())
        return;
    // A file of the project, or else an address.
    const CString strResolved = ResolveSourcePath(strTarget);
    // When no such file exists the text goes on as it was written, not in its resolved form, so
    // that an address reaches the shell unaltered.
    const CString strOpened = IsExistingFile(strResolved) ? strResolved : strTarget;
    ::ShellExecuteA(m_hWnd, "open", strOpened, nullptr, nullptr, SW_SHOWNORMAL);
}
