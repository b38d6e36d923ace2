// A modeless dialog that deletes itself when its window goes.
#pragma once

#include "platform/afxwin/AfxWin.h"

class CNotesDialog : public CDialog
{
public:
    // The holder's pointer is cleared when the dialog is gone.
    explicit CNotesDialog(CNotesDialog** holder);

    void OnCancel() override;
    void PostNcDestroy() override;

private:
    CNotesDialog** m_holder;
};
