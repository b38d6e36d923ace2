/*
 * Runs a document's life from new or loaded contents to closing, and keeps the list that links it
 * to its views. AddView and RemoveView keep the list and each view's m_pDocument in step, then
 * call OnChangedViewList, which closes an auto-deleting document once the list is empty.
 */
#include "platform/afxwin/CDocument.h"

#include "platform/afxwin/CFrameWnd.h"
#include "platform/afxwin/CSingleDocTemplate.h"
#include "platform/afxwin/CView.h"
#include "platform/afxwin/CWinApp.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CException.h"
#include "platform/afx/CFile.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    // Views still listed must not keep a pointer to a destroyed document.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        AfxMessageBox(CString("Cannot open the document ") + path + ".");
        return FALSE;
    }
    // Cleared only after the file has opened, so a failed open leaves the current contents alone.
    DeleteContents();
    try {
        CArchive archive(&file, CArchive::load);
        Serialize(archive);
        archive.Close();
    } catch (CException* error) {
        error->Delete();
        // Drops whatever was read before the error; the path and modified flag keep their old
        // values.
        DeleteContents();
        AfxMessageBox(CString("Cannot read the document ") + path + ".");
        return FALSE;
    }
    SetPathName(path);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The views leave the list as their frames are destroyed; the document
    // must not delete itself half way.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_views.empty()) {
        CView* view = m_views.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr)
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        // A view that did not leave the list by itself is removed here, or the loop would never
        // end.
        if (!m_views.empty() && m_views.front() == view)
            RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // The object may be gone after this, so callers must not touch the document again.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::AddView(CView* view)
{
    m_views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    auto found = std::find(m_views.begin(), m_views.end(), view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    // Must come before OnChangedViewList, which may delete the document.
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_views.empty() && m_bAutoDelete)
        OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // OnUpdate must not add or remove views, as that would invalidate this iteration. A null
    // sender updates every view.
    for (CView* view : m_views) {
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}
