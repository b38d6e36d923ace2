/*
 * Runs the system print dialog over one PRINTDLGA record and manages the handles left in it.
 * DoModal and GetDefaults let the system fill the record; CreatePrinterDC then opens a DC from the
 * device names and mode found there. The destructor deletes the DC and lets go of the device
 * handles, sparing those that the application holds.
 */
#include "platform/afxwin/CPrintDialog.h"

#include "platform/afxwin/CWinApp.h"

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : m_pd()
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
    FreeDeviceHandles();
}

void CPrintDialog::FreeDeviceHandles()
{
    const CWinApp* app = AfxGetApp();
    // The handles count as lent when both equal the application's; freeing them then would leave
    // CWinApp with dead handles.
    const bool lent = app != nullptr && m_pd.hDevMode == app->m_hDevMode && m_pd.hDevNames == app->m_hDevNames;
    if (!lent && m_pd.hDevMode != nullptr)
        ::GlobalFree(m_pd.hDevMode);
    if (!lent && m_pd.hDevNames != nullptr)
        ::GlobalFree(m_pd.hDevNames);
    m_pd.hDevMode = nullptr;
    m_pd.hDevNames = nullptr;
}

INT_PTR CPrintDialog::DoModal()
{
    if (m_pd.hwndOwner == nullptr) {
        CWnd* mainWnd = AfxGetMainWnd();
        // The last active popup is the owner, so that the dialog opens over a dialog already
        // showing.
        m_pd.hwndOwner = mainWnd != nullptr ? ::GetLastActivePopup(mainWnd->GetSafeHwnd()) : nullptr;
    }
    // PrintDlgA answers zero for a cancel and for an error alike, so both become IDCANCEL.
    return ::PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    const DWORD flags = m_pd.Flags;
    // PD_RETURNDEFAULT fills the handles without a dialog and requires both to be null beforehand.
    // The flags are put back afterwards, or a later DoModal would show nothing.
    m_pd.Flags = (flags & ~PD_RETURNDC) | PD_RETURNDEFAULT;
    const BOOL found = ::PrintDlgA(&m_pd);
    m_pd.Flags = flags;
    return found;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDevNames == nullptr)
        return nullptr;
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames));
    if (names == nullptr)
        return nullptr;
    // The offsets in DEVNAMES count characters from the start of the record, which are bytes for
    // the ANSI call.
    const auto* base = reinterpret_cast<const char*>(names);
    const DEVMODEA* mode =
        m_pd.hDevMode != nullptr ? static_cast<const DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    HDC dc = ::CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, base + names->wOutputOffset, mode);
    if (mode != nullptr)
        ::GlobalUnlock(m_pd.hDevMode);
    ::GlobalUnlock(m_pd.hDevNames);
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
    // The old DC is gone by now even if CreateDCA failed; the record then holds null.
    m_pd.hDC = dc;
    return dc;
}
