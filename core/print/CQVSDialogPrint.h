// The print job of a project dialog: its client window printed as the page
// job prints the page view.
#pragma once

#include "core/print/CQVSPrint.h"

class CPageDialogWnd;

class CQVSDialogPrint : public CQVSPrint
{
public:
    CQVSDialogPrint(CPageDialogWnd* dialogWnd, BOOL showPrintDialog, BOOL fitToPage);

protected:
    // The dialog only while it is still the one on top of the open-dialog
    // stack: a script may close it while the print dialog waits.
    BOOL FindSource(PrintSource& source) override;

private:
    HWND m_hDialogWnd;
};
