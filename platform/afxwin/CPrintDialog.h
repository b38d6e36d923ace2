// The system's print dialog over its PRINTDLG record. The dialog deletes
// the printer DC it holds and frees the device handles it holds, unless
// they are the application's own settings (CWinApp keeps those).
#pragma once

#include "platform/afxwin/CWnd.h"

#include <commdlg.h>

class CPrintDialog
{
public:
    // printSetupOnly: the set-up variant (no DC asked for).
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;
    virtual ~CPrintDialog();

    // IDOK with the chosen printer's DC in the record, else IDCANCEL (also
    // when the system offers no printer and says so).
    virtual INT_PTR DoModal();
    // The default printer's settings without showing anything; FALSE when
    // there is no printer.
    BOOL GetDefaults();
    // A DC of the printer the device handles name; null when they name
    // none. Replaces the DC the record held.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }

    PRINTDLGA m_pd;

private:
    void FreeDeviceHandles();
};
