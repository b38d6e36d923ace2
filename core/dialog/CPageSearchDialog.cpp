/*
 * Fills a list box with the document's pages whose keywords match, then turns a double-clicked row
 * back into a page name. A row shows the page's description, or its name when it has none. The
 * rows' item data points into m_pageNames, so the list and the names are cleared together at the
 * start of each search.
 */
#include "core/dialog/CPageSearchDialog.h"

#include "core/document/CRuntimeDoc.h"
#include "core/records/CQuorvelaMenuPage.h"
#include "platform/afxwin/CDataExchange.h"

BEGIN_MESSAGE_MAP(CPageSearchDialog, CDialog)
    ON_COMMAND(IDC_SEARCH_BUTTON, OnSearch)
    ON_CONTROL(LBN_DBLCLK, IDC_SEARCH_RESULTS, OnResultDblClk)
END_MESSAGE_MAP()

CPageSearchDialog::CPageSearchDialog(CRuntimeDoc* doc, CWnd* parent) : CDialog(IDD, parent), m_pDoc(doc) {}

void CPageSearchDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, IDC_SEARCH_RESULTS, m_results);
    DDX_Text(exchange, IDC_SEARCH_TEXT, m_strSearchText);
    DDX_Check(exchange, IDC_SEARCH_PARTIAL, m_bPartial);
    DDX_Check(exchange, IDC_SEARCH_CASE, m_bCaseSensitive);
}

BOOL CPageSearchDialog::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_results and puts the starting check
    // states into the controls.
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    SetDlgItemText(IDC_SEARCH_LABEL, m_strLabel);
    SetDlgItemText(IDC_SEARCH_PARTIAL, m_strPartial);
    SetDlgItemText(IDC_SEARCH_CASE, m_strCase);
    SetDlgItemText(IDC_SEARCH_GROUP, m_strGroup);
    SetDlgItemText(IDC_SEARCH_BUTTON, m_strSearchButton);
    SetDlgItemText(IDCANCEL, m_strCancelButton);
    return TRUE;
}

void CPageSearchDialog::OnSearch()
{
    m_strSelectedPage.Empty();
    m_pageNames.clear();
    m_results.ResetContent();
    if (m_pDoc == nullptr)
        return;
    // Brings the typed text and both check boxes into the members that HasKeyword is given below.
    UpdateData(TRUE);
    for (int index = 0; index < m_pDoc->GetPageCount(); ++index) {
        const CQuorvelaMenuPage* page = m_pDoc->GetPage(index);
        if (page == nullptr || !page->HasKeyword(m_strSearchText, m_bPartial, m_bCaseSensitive))
            continue;
        const bool described = !page->m_strDescription.IsEmpty();
        const int item = m_results.AddString(described ? page->m_strDescription : page->m_strName);
        if (item == LB_ERR || item == LB_ERRSPACE)
            return;
        if (described) {
            m_pageNames.push_back(page->m_strName);
            // The number is the index plus one: the first described page stores 1 and is read back
            // as m_pageNames[0]. Rows without a description keep the default 0, so their own text
            // is the name.
            m_results.SetItemData(item, m_pageNames.size());
        }
    }
}

void CPageSearchDialog::OnResultDblClk()
{
    m_strSelectedPage.Empty();
    const int item = m_results.GetCurSel();
    if (item == LB_ERR)
        return;
    const DWORD_PTR name = m_results.GetItemData(item);
    if (name > 0 && name <= m_pageNames.size())
        m_strSelectedPage = m_pageNames[name - 1];
    else
        m_results.GetText(item, m_strSelectedPage);
    EndDialog(0);
}
