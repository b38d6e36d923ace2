/*
 * Ends the dialog by destroying its window, which leads to PostNcDestroy and the delete.
 */
#include "tests/platform/afxwin/testapp/NotesDialog.h"

#include "tests/platform/afxwin/testapp/TestLog.h"
#include "tests/platform/afxwin/testapp/resource.h"

CNotesDialog::CNotesDialog(CNotesDialog** holder) : CDialog(IDD_NOTES), m_holder(holder) {}

void CNotesDialog::OnCancel()
{
    // The base handler's EndDialog would only hide a modeless dialog.
    DestroyWindow();
}

void CNotesDialog::PostNcDestroy()
{
    TestLog("notes destroyed");
    *m_holder = nullptr;
    delete this;
}
