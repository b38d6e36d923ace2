/*
 * Asks the user for one text, chosen from a list or, if editable, typed. OnInitDialog replaces the
 * template's combo box with one created in the wanted styles, sets the icon or closes its column,
 * and fills the list. The new box must exist before CloseIconColumn, which measures and moves it.
 */
#include "ui/dialogs/CComboBoxDlg.h"

#include "platform/afxwin/CDataExchange.h"
#include "ui/dialogs/DialogIcons.h"

namespace {

// The height of the open list.
const int kDropDownHeight = 250;

}  // namespace

CComboBoxDlg::CComboBoxDlg(const CString& title, const CString& prompt, const CStringList& items,
                           const CString& defaultText, BOOL sort, BOOL editable, int iconStyle, CWnd* parent)
    : CDialog(IDD, parent), m_strTitle(title), m_strPrompt(prompt), m_strDefault(defaultText), m_bSort(sort),
      m_bEditable(editable), m_nIconStyle(iconStyle)
{
    // Copies the strings, so the caller's list is not needed afterwards.
    m_items.AddTail(&items);
}

void CComboBoxDlg::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, IDC_COMBO_PROMPT, m_strPrompt);
    // The first exchange, inside CDialog::OnInitDialog, attaches the placeholder while it still
    // has this id.
    DDX_Control(exchange, IDC_COMBO_LIST, m_placeholder);
    // Without the box of our own (its creation failed) OK gives an empty text.
    if (m_comboBox.GetSafeHwnd() != nullptr)
        DDX_Text(exchange, IDC_COMBO_LIST, m_strSelection);
}

BOOL CComboBoxDlg::ReplacePlaceholder()
{
    CRect rect;
    m_placeholder.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // A drop-down box is created with the height of its open list included.
    rect.bottom = rect.top + kDropDownHeight;
    // Hidden and stripped of its id, the placeholder leaves IDC_COMBO_LIST to the new box alone.
    m_placeholder.ShowWindow(SW_HIDE);
    ::SetWindowLongPtrA(m_placeholder.GetSafeHwnd(), GWLP_ID, 0);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP;
    style |= m_bSort ? CBS_SORT : 0;
    style |= m_bEditable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
    if (!m_comboBox.Create(style, rect, this, IDC_COMBO_LIST))
        return FALSE;
    m_comboBox.SetFont(GetFont());
    return TRUE;
}

void CComboBoxDlg::CloseIconColumn()
{
    CWnd* icon = GetDlgItem(IDC_COMBO_ICON);
    icon->ShowWindow(SW_HIDE);
    CRect iconRect;
    CRect boxRect;
    icon->GetWindowRect(&iconRect);
    m_comboBox.GetWindowRect(&boxRect);
    // With the icon at 10 and the box at 50, the controls move 40 to the left and the dialog gets
    // 40 narrower.
    const int distance = boxRect.left - iconRect.left;
    for (int id : {IDC_COMBO_LIST, IDC_COMBO_PROMPT, IDOK, IDCANCEL}) {
        CWnd* control = GetDlgItem(id);
        CRect rect;
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.OffsetRect(-distance, 0);
        control->MoveWindow(&rect);
    }
    CRect window;
    GetWindowRect(&window);
    window.right -= distance;
    MoveWindow(&window);
}

void CComboBoxDlg::AddItems()
{
    for (POSITION pos = m_items.GetHeadPosition(); pos != nullptr;)
        m_comboBox.AddString(m_items.GetNext(pos));
    // Selects the first entry that begins with the default text, ignoring case.
    if (!m_strDefault.IsEmpty())
        m_comboBox.SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(m_strDefault.GetString()));
}

BOOL CComboBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!ReplacePlaceholder())
        return TRUE;
    SetWindowText(m_strTitle);
    HICON icon = LoadDialogIcon(m_nIconStyle);
    if (icon != nullptr)
        GetDlgItem(IDC_COMBO_ICON)->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon));
    else
        CloseIconColumn();
    AddItems();
    // The user chooses or types at once.
    m_comboBox.SetFocus();
    // FALSE keeps the dialog manager from moving the focus set above.
    return FALSE;
}
