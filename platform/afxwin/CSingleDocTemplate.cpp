/*
 * Opens documents for an application that holds one at a time. OpenDocumentFile makes the document
 * and its frame from their runtime classes on the first call and reuses both afterwards, then
 * loads the file or starts an empty document and shows the frame. m_pOnlyDoc carries the document
 * from one call to the next until RemoveDocument clears it.
 */
#include "platform/afxwin/CSingleDocTemplate.h"

#include "platform/afxwin/CCreateContext.h"
#include "platform/afxwin/CDocument.h"
#include "platform/afxwin/CFrameWnd.h"
#include "platform/afxwin/CView.h"
#include "platform/afxwin/CWinApp.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CCmdTarget)

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                                       CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document may outlive the template, so its pointer back is cleared.
    if (m_pOnlyDoc != nullptr)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

CDocument* CSingleDocTemplate::CreateNewDocument()
{
    CObject* object = m_pDocClass->CreateObject();
    // A class that makes something other than a document yields null here; the stray object is
    // deleted through its CObject pointer.
    auto* doc = dynamic_cast<CDocument*>(object);
    if (doc == nullptr) {
        delete object;
        return nullptr;
    }
    doc->m_pDocTemplate = this;
    m_pOnlyDoc = doc;
    return doc;
}

CFrameWnd* CSingleDocTemplate::CreateNewFrame(CDocument* doc)
{
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (frame == nullptr) {
        delete object;
        return nullptr;
    }
    // Tells the frame which view class to create and which document the view belongs to.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = doc;
    // A frame that fails is deleted by its own PostNcDestroy.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context))
        return nullptr;
    return frame;
}

CFrameWnd* CSingleDocTemplate::FrameOf(CDocument* doc) const
{
    // The frame is found through the first view, so a document without views has none.
    return doc->GetViewCount() > 0 ? doc->GetView(0)->GetParentFrame() : nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = doc != nullptr ? FrameOf(doc) : nullptr;
    bool created = doc == nullptr;
    if (created) {
        doc = CreateNewDocument();
        if (doc == nullptr)
            return nullptr;
        // The views come and go while the frame is made: keep the document.
        BOOL autoDelete = doc->m_bAutoDelete;
        // If the frame fails, its view goes too, and with m_bAutoDelete set the document would go
        // with it; the delete below would then be a second one.
        doc->m_bAutoDelete = FALSE;
        frame = CreateNewFrame(doc);
        doc->m_bAutoDelete = autoDelete;
        if (frame == nullptr) {
            delete doc;
            return nullptr;
        }
    }
    // Without a path an empty document is started. A failure on a reused document leaves it and
    // its frame in place.
    BOOL opened = path != nullptr ? doc->OnOpenDocument(path) : doc->OnNewDocument();
    if (!opened) {
        if (created) {
            // Destroying the frame removes the views, which deletes the document.
            frame->DestroyWindow();
            // doc may be deleted already, so the pointer is compared before use: it still matches
            // if RemoveDocument was not called for it.
            if (m_pOnlyDoc == doc)
                delete doc;
        }
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

void CSingleDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    if (frame == nullptr)
        return;
    CWinApp* app = AfxGetApp();
    // The first frame becomes the main window; a main window already set is kept.
    if (app != nullptr && app->m_pMainWnd == nullptr)
        app->m_pMainWnd = frame;
    frame->InitialUpdateFrame(doc, makeVisible);
}

BOOL CSingleDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    CString all = AfxLoadString(m_nIDResource);
    int start = 0;
    // Skips one line break per index. In "Frame\nDoc\nFile" index 1 finds the break at 5, starts
    // at 6 and ends at 9, giving "Doc"; index 3 runs out of breaks and answers FALSE with empty
    // text.
    for (int line = 0; line < index; ++line) {
        start = all.Find('\n', start);
        if (start < 0) {
            text.Empty();
            return FALSE;
        }
        ++start;
    }
    int end = all.Find('\n', start);
    text = end < 0 ? all.Mid(start) : all.Mid(start, end - start);
    return TRUE;
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc)
{
    // Another document's departure must not make the template forget the current one.
    if (m_pOnlyDoc == doc)
        m_pOnlyDoc = nullptr;
}
