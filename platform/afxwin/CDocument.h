// A document of the single-document framework: the data its views show.
// It deletes itself when its last view goes (m_bAutoDelete).
#pragma once

#include "platform/afxwin/CCmdTarget.h"

#include <vector>

class CSingleDocTemplate;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument() = default;
    ~CDocument() override;

    // Overridables
    virtual BOOL OnNewDocument();
    // Opens the file and hands it to Serialize as a loading archive; a file
    // that cannot be opened or read shows a message and gives FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR path);
    // Destroys the frames of the views, then the document itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void OnChangedViewList();
    virtual void SetTitle(LPCTSTR title) { m_title = title; }
    virtual void SetPathName(LPCTSTR path) { m_pathName = path; }

    // Attributes
    const CString& GetTitle() const { return m_title; }
    const CString& GetPathName() const { return m_pathName; }
    CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    BOOL IsModified() const { return m_modified; }
    void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified; }

    // Views
    void AddView(CView* view);
    void RemoveView(CView* view);
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    CView* GetView(int index) const { return m_views.at(static_cast<size_t>(index)); }
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    BOOL m_bAutoDelete = TRUE;
    CSingleDocTemplate* m_pDocTemplate = nullptr;

private:
    std::vector<CView*> m_views;
    CString m_title;
    CString m_pathName;
    BOOL m_modified = FALSE;
};
