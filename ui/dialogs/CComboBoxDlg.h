// Asks the user to choose one of a list of texts, or to type one.
#pragma once

#include "platform/afxwin/AfxWin.h"
#include "ui/dialogs/BuiltInDialogsRes.h"

class CComboBoxDlg : public CDialog
{
public:
    enum { IDD = IDD_COMBO_BOX };

    CComboBoxDlg(const CString& title, const CString& prompt, const CStringList& items, const CString& defaultText,
                 BOOL sort, BOOL editable, int iconStyle, CWnd* parent = nullptr);

    // The chosen item or the typed text, after OK.
    CString GetSelection() const { return m_strSelection; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

private:
    // The template's box only marks the place; ours has the styles asked.
    BOOL ReplacePlaceholder();
    // Without an icon the controls move into its column.
    void CloseIconColumn();
    void AddItems();

    CString m_strTitle;
    CString m_strPrompt;
    CStringList m_items;
    CString m_strDefault;
    BOOL m_bSort;
    BOOL m_bEditable;
    int m_nIconStyle;
    CString m_strSelection;
    CComboBox m_placeholder;
    CComboBox m_comboBox;
};
