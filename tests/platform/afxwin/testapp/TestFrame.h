// The test program's main frame: a private message, the key pre-translation,
// the modeless dialog and the message box.
#pragma once

#include "platform/afxwin/AfxWin.h"

class CNotesDialog;

// Answers wParam + lParam.
constexpr UINT WM_TEST_PING = WM_APP + 1;
// Fails as wParam says: 0 an archive exception leaves the handler, 1 an
// exception without a message does, 2 one without a message is reported
// with a message id and the answer logged, 3 a child of the view is made
// in its top left corner whose paint throws, 4 a child whose create handler
// throws is made and whether Create succeeded is logged.
constexpr UINT WM_TEST_FAIL = WM_APP + 2;

class CTestFrame : public CFrameWndEx
{
    DECLARE_DYNCREATE(CTestFrame)

public:
    // Logs every key-down aimed at the view or the frame; F2 stops here.
    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override;

protected:
    LRESULT OnPing(WPARAM wParam, LPARAM lParam);
    LRESULT OnFail(WPARAM wParam, LPARAM lParam);
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
    void OnNotes();
    void OnAsk();

    DECLARE_MESSAGE_MAP()

private:
    CNotesDialog* m_notes = nullptr;
};
