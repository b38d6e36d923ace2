// The template of the single-document framework: which document, frame and
// view classes make up a document window, and the resource id of the
// frame's title, menu and icon. It keeps the one document.
#pragma once

#include "platform/afxwin/CCmdTarget.h"

class CDocument;
class CFrameWnd;

class CSingleDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CSingleDocTemplate)

public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;

    // A new document (null path) or the file opened: the document first,
    // then its frame and view, then OnNewDocument or OnOpenDocument, then
    // the first update. Null when any step fails; a failed document takes
    // its frame down with it.
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* doc);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);

    // One line of the resource string; FALSE when it has no such line.
    BOOL GetDocString(CString& text, DocStringIndex index) const;
    CDocument* GetOnlyDocument() const { return m_pOnlyDoc; }
    // Called by the document's destructor.
    void RemoveDocument(CDocument* doc);

private:
    CFrameWnd* FrameOf(CDocument* doc) const;

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CDocument* m_pOnlyDoc = nullptr;
};
