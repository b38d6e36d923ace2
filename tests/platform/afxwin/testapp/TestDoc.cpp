/*
 * Starts each new document as blue with the name "Alice", unless the base class or the
 * application's switch refuses it, and logs creation, refused by the switch or not, and deletion.
 */
#include "tests/platform/afxwin/testapp/TestDoc.h"

#include "tests/platform/afxwin/testapp/TestApp.h"
#include "tests/platform/afxwin/testapp/TestLog.h"
#include "tests/platform/afxwin/testapp/resource.h"

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

BOOL CTestDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    TestLog("newdocument");
    if (theApp.m_failNewDocument)
        return FALSE;
    m_colorCommand = ID_COLOR_BLUE;
    m_name = "Alice";
    return TRUE;
}

CTestDoc::~CTestDoc()
{
    TestLog("document deleted");
}
