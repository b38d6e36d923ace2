#include "tests/platform/afxwin/testapp/FailingWindows.h"

#include "tests/platform/afxwin/testapp/TestLog.h"

BEGIN_MESSAGE_MAP(CFailingPaintWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// Throws before it begins painting, so nothing but the window procedure's
// handler can validate the window.
void CFailingPaintWnd::OnPaint()
{
    TestLog("paint failed");
    throw new CArchiveException(CArchiveException::badIndex, "Painted");
}

void CFailingPaintWnd::PostNcDestroy()
{
    delete this;
}

BEGIN_MESSAGE_MAP(CFailingCreateWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CFailingCreateWnd::OnCreate(LPCREATESTRUCTA)
{
    TestLog("create failed");
    throw new CArchiveException(CArchiveException::badClass, "Created");
}

void CFailingCreateWnd::PostNcDestroy()
{
    TestLog("failing window deleted");
    delete this;
}
