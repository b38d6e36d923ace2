// Searches the pages' keywords and lets the user choose one of the pages
// found: a double-click on a result ends the dialog with that page.
#pragma once

#include "platform/afxwin/AfxWin.h"
#include "ui/dialogs/BuiltInDialogsRes.h"

#include <vector>

class CRuntimeDoc;

class CPageSearchDialog : public CDialog
{
public:
    enum { IDD = IDD_PAGE_SEARCH };

    CPageSearchDialog(CRuntimeDoc* doc, CWnd* parent = nullptr);

    // The page the user chose; empty when none.
    CString GetSelectedPage() const { return m_strSelectedPage; }

    // Texts and starting states the caller may replace before the run.
    CString m_strTitle = "Search";
    CString m_strLabel = "&Search for:";
    CString m_strPartial = "&Allow partial matches";
    CString m_strCase = "&Case sensitive";
    CString m_strGroup = "Results  (Double-click to jump to page)";
    CString m_strSearchButton = "S&earch";
    CString m_strCancelButton = "Cancel";
    BOOL m_bPartial = FALSE;
    BOOL m_bCaseSensitive = FALSE;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // Enter runs the search rather than closing the dialog.
    void OnOK() override { OnSearch(); }
    void OnSearch();
    void OnResultDblClk();

    DECLARE_MESSAGE_MAP()

private:
    CRuntimeDoc* m_pDoc;
    CString m_strSearchText;
    // The names behind the results listed under a description, by the
    // index kept in the item's data (0 for an item that is its name).
    std::vector<CString> m_pageNames;
    CString m_strSelectedPage;
    CListBox m_results;
};
