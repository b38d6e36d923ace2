/*
 * Runs one print job from the choice of printer to the end of the document. Print builds the job
 * record, has OnPreparePrinting obtain a printer DC through the dialog or directly, starts the
 * document and lets PrintPages call OnPrintPage for each page of the range. The CPrintInfo record
 * carries the dialog, the page range and the drawing area between these steps. OnEndPrinting runs
 * on every way out of Print, with a null DC when preparation failed.
 */
#include "core/print/CQZPrintBase.h"

#include "platform/afxwin/AfxRes.h"
#include "platform/afxwin/CWinApp.h"

namespace {

// The user picks the printer and the copies, never a page range: a job is
// one sheet of what the screen shows.
const DWORD kDialogFlags = PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE;

}  // namespace

void CQZPrintBase::SetLandscapeLetter(HGLOBAL devMode)
{
    auto* mode = devMode != nullptr ? static_cast<DEVMODEA*>(::GlobalLock(devMode)) : nullptr;
    if (mode == nullptr)
        return;
    mode->dmOrientation = DMORIENT_LANDSCAPE;
    mode->dmPaperSize = DMPAPER_LETTER;
    // A driver heeds only the members flagged in dmFields. An explicit paper length or width would
    // override dmPaperSize, so those two flags are cleared.
    mode->dmFields = (mode->dmFields | DM_ORIENTATION | DM_PAPERSIZE) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
    ::GlobalUnlock(devMode);
}

void CQZPrintBase::Print()
{
    CPrintInfo info;
    info.m_pPD = std::make_unique<CPrintDialog>(FALSE, kDialogFlags);
    // The page loop includes both ends, so 0 to 0 gives one page, numbered 0.
    info.SetMinPage(0);
    info.SetMaxPage(0);
    if (!OnPreparePrinting(&info)) {
        OnEndPrinting(nullptr, &info);
        return;
    }
    // The job owns the DC from here; the dialog keeps its device settings.
    CDC printer;
    printer.Attach(info.m_pPD->m_pd.hDC);
    info.m_pPD->m_pd.hDC = nullptr;
    const CString title = AfxLoadString(AFX_IDS_APP_TITLE);
    DOCINFOA document = {};
    document.cbSize = sizeof(document);
    document.lpszDocName = title;
    if (::StartDocA(printer, &document) <= 0) {
        OnEndPrinting(&printer, &info);
        return;
    }
    info.m_rectDraw.SetRect(0, 0, printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    OnBeginPrinting(&printer, &info);
    const BOOL ended = PrintPages(printer, info);
    OnEndPrinting(&printer, &info);
    // The document is closed only after OnEndPrinting, which therefore still gets a DC with the
    // job open.
    if (ended)
        ::EndDoc(printer);
    else
        ::AbortDoc(printer);
}

// StartPage and EndPage alone decide the result; the return value of OnPrintPage does not stop the
// loop.
BOOL CQZPrintBase::PrintPages(CDC& printer, CPrintInfo& info)
{
    for (UINT page = info.GetMinPage(); page <= info.GetMaxPage(); ++page) {
        if (::StartPage(printer) <= 0)
            return FALSE;
        info.m_nCurPage = page;
        OnPrintPage(&printer, &info);
        if (::EndPage(printer) <= 0)
            return FALSE;
    }
    return TRUE;
}

BOOL CQZPrintBase::OnPreparePrinting(CPrintInfo* info)
{
    // Keeps at least one page in the range: 3 to 1 becomes 3 to 3.
    if (info->GetMinPage() > info->GetMaxPage())
        info->SetMaxPage(info->GetMinPage());
    CPrintDialog& dialog = *info->m_pPD;
    dialog.m_pd.nFromPage = static_cast<WORD>(info->GetMinPage());
    dialog.m_pd.nToPage = static_cast<WORD>(info->GetMaxPage());
    const BOOL prepared = info->m_bDirect ? PrepareDirect(dialog) : PrepareThroughDialog(dialog);
    CWinApp* app = AfxGetApp();
    if (!prepared || dialog.m_pd.hDC == nullptr || app == nullptr)
        return FALSE;
    info->m_nNumPreviewPages = app->m_nNumPreviewPages;
    info->m_strPageDesc = app->m_strPageDesc;
    return TRUE;
}

BOOL CQZPrintBase::PrepareThroughDialog(CPrintDialog& dialog)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    // Set before the dialog opens, so landscape Letter is the preset and the user's own choice
    // there wins.
    if (app->GetPrinterDeviceDefaults(&dialog.m_pd))
        SetLandscapeLetter(dialog.m_pd.hDevMode);
    return app->DoPrintDialog(&dialog) == IDOK;
}

BOOL CQZPrintBase::PrepareDirect(CPrintDialog& dialog)
{
    if (dialog.m_pd.hDC != nullptr)
        return TRUE;
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return FALSE;
    if (app->GetPrinterDeviceDefaults(&dialog.m_pd))
        SetLandscapeLetter(dialog.m_pd.hDevMode);
    // No printer known: the system's dialog says so (or lets one be
    // chosen).
    else if (app->DoPrintDialog(&dialog) != IDOK)
        return FALSE;
    // The DC is created last, so that it takes up the orientation and paper set above.
    return dialog.CreatePrinterDC() != nullptr;
}
