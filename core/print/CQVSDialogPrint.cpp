/*
 * Gives the base print job the top open dialog as its source, looked up afresh on each call and
 * accepted only while its window handle is the one remembered at construction.
 */
#include "core/print/CQVSDialogPrint.h"

#include "core/dialog/CPageDialogWnd.h"
#include "core/dialog/CPageDialogWndStack.h"
#include "core/records/CQuorvelaMenuDialog.h"

// Keeps the handle and not the pointer, which would dangle once the dialog is deleted.
CQVSDialogPrint::CQVSDialogPrint(CPageDialogWnd* dialogWnd, BOOL showPrintDialog, BOOL fitToPage)
    : CQVSPrint(showPrintDialog, fitToPage), m_hDialogWnd(dialogWnd != nullptr ? dialogWnd->GetSafeHwnd() : nullptr)
{}

BOOL CQVSDialogPrint::FindSource(PrintSource& source)
{
    CPageDialogWnd* client = GetTopDialogClient();
    if (client == nullptr || m_hDialogWnd == nullptr || client->GetSafeHwnd() != m_hDialogWnd ||
        !::IsWindow(m_hDialogWnd) || client->IsClosing() || client->GetDefinition() == nullptr)
        return FALSE;
    source.window = client;
    source.visible = client->GetVisibleDialogRect();
    source.container = client->GetDefinition();
    source.drawContent = [client](CDC* dc) { client->DrawContent(dc); };
    return TRUE;
}
