// The test program's view: paints the document's colour with a white box,
// takes the colour commands and their update requests, opens the modal
// dialog, and logs its keys and a registered message.
#pragma once

#include "platform/afxwin/AfxWin.h"

class CTestDoc;

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)

public:
    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;

    // The box the view draws over its colour.
    static CRect BoxRect() { return CRect(20, 20, 80, 60); }

protected:
    CTestDoc* GetTestDoc() const;

    void OnColor(UINT id);
    void OnUpdateColor(CCmdUI* item);
    void OnNameDialog();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    LRESULT OnRegisteredPing(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
