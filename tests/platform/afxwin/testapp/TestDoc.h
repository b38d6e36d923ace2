// The test document: the view's colour and the name the dialog edits.
#pragma once

#include "platform/afxwin/AfxWin.h"

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)

public:
    BOOL OnNewDocument() override;
    ~CTestDoc() override;

    UINT m_colorCommand = 0;
    CString m_name;
};
