/*
 * Shows the document's state and changes it from commands. A colour command stores its own id in
 * the document and asks for a repaint; OnDraw and the menu update handler both read that id back,
 * so picture and menu agree. The name dialog works on a copy of the document's name.
 */
#include "tests/platform/afxwin/testapp/TestView.h"

#include "tests/platform/afxwin/testapp/NameDialog.h"
#include "tests/platform/afxwin/testapp/TestDoc.h"
#include "tests/platform/afxwin/testapp/TestLog.h"
#include "tests/platform/afxwin/testapp/resource.h"

namespace {

// Windows gives every program that registers this string the same number, but only at run time, so
// the message map needs a variable and ON_REGISTERED_MESSAGE.
const UINT g_registeredPing = ::RegisterWindowMessageA("AfxWinTestPing");

COLORREF ColorOf(UINT command)
{
    switch (command) {
    case ID_COLOR_RED: return RGB(200, 0, 0);
    case ID_COLOR_GREEN: return RGB(0, 160, 0);
    // Serves blue and also the 0 a document holds before OnNewDocument has set a colour.
    default: return RGB(0, 0, 200);
    }
}

}  // namespace

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND_RANGE(ID_COLOR_RED, ID_COLOR_BLUE, OnColor)
    ON_UPDATE_COMMAND_UI_RANGE(ID_COLOR_RED, ID_COLOR_BLUE, OnUpdateColor)
    ON_COMMAND(ID_DIALOG_NAME, OnNameDialog)
    ON_WM_KEYDOWN()
    ON_REGISTERED_MESSAGE(g_registeredPing, OnRegisteredPing)
END_MESSAGE_MAP()

CTestDoc* CTestView::GetTestDoc() const
{
    return static_cast<CTestDoc*>(GetDocument());
}

void CTestView::OnInitialUpdate()
{
    TestLog("initialupdate");
    CView::OnInitialUpdate();
}

void CTestView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ColorOf(GetTestDoc()->m_colorCommand));
    CBrush white(RGB(255, 255, 255));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush* oldBrush = dc->SelectObject(&white);
    CPen* oldPen = dc->SelectObject(&black);
    CRect box = BoxRect();
    dc->Rectangle(&box);
    // GDI objects must be out of the DC before they are deleted, and white and black are destroyed
    // on return.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CTestView::OnColor(UINT id)
{
    TestLog("color %u", id);
    GetTestDoc()->m_colorCommand = id;
    // With nullptr as sender no view is skipped, so this one repaints too.
    GetTestDoc()->UpdateAllViews(nullptr);
}

void CTestView::OnUpdateColor(CCmdUI* item)
{
    bool current = item->m_nID == GetTestDoc()->m_colorCommand;
    item->Enable(!current);
    item->SetCheck(current ? 1 : 0);
}

void CTestView::OnNameDialog()
{
    CNameDialog dialog(this);
    dialog.m_name = GetTestDoc()->m_name;
    INT_PTR result = dialog.DoModal();
    TestLog("name %d %s %s", static_cast<int>(result), dialog.m_name.GetString(), dialog.m_color.GetString());
    // The log line is written for any result, but only OK carries the edited name into the
    // document.
    if (result == IDOK)
        GetTestDoc()->m_name = dialog.m_name;
}

void CTestView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    TestLog("keydown %u", key);
    CView::OnKeyDown(key, repeat, flags);
}

LRESULT CTestView::OnRegisteredPing(WPARAM wParam, LPARAM)
{
    TestLog("registered %d", static_cast<int>(wParam));
    return 1;
}
