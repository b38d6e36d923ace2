/*
 * Runs the input dialog. The template holds all three edit fields, and the mode picks the one that
 * stays visible, takes the default text and is read back on OK. OnInitDialog fills the chosen
 * field first and then fits the prompt, which moves the buttons and that field down. The caller
 * sets the public members before the dialog opens and reads the results after OK.
 */
#include "ui/dialogs/CInputBox.h"

#include "platform/afxwin/CDataExchange.h"
#include "ui/dialogs/ControlText.h"
#include "ui/dialogs/DialogIcons.h"

#include <algorithm>

CInputBox::CInputBox(CWnd* parent) : CDialog(IDD, parent) {}

void CInputBox::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, IDC_INPUT_PROMPT, m_strPrompt);
    DDX_Control(exchange, IDC_INPUT_MASKED, m_maskedEdit);
}

int CInputBox::FieldId() const
{
    // Any mode other than password or masked means the plain field, so an unexpected number still
    // has a field to show; OnOK's default branch reads the same one.
    switch (m_nMode) {
    case modePassword: return IDC_INPUT_PASSWORD;
    case modeMasked: return IDC_INPUT_MASKED;
    default: return IDC_INPUT_PLAIN;
    }
}

// The password field shows its bullets in the system's GUI font at normal
// weight rather than the template's.
void CInputBox::CreatePasswordFont()
{
    // The font is made once per object, so opening the dialog again does not create a second one.
    if (m_passwordFont.GetSafeHandle() != nullptr)
        return;
    LOGFONTA font = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    font.lfWeight = FW_NORMAL;
    if (m_passwordFont.CreateFontIndirect(&font))
        GetDlgItem(IDC_INPUT_PASSWORD)->SetFont(&m_passwordFont);
}

BOOL CInputBox::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_maskedEdit to its control, so it must
    // come before any use of that member.
    CDialog::OnInitDialog();
    CreatePasswordFont();
    HICON icon = LoadDialogIcon(m_nIconStyle);
    if (icon != nullptr)
        GetDlgItem(IDC_INPUT_ICON)->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon));
    SetWindowText(m_strTitle);
    const int field = FieldId();
    for (int id : {IDC_INPUT_PLAIN, IDC_INPUT_MASKED, IDC_INPUT_PASSWORD}) {
        if (id != field)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    if (field == IDC_INPUT_MASKED) {
        m_maskedEdit.SetPromptSymbol(m_strPlaceholder.IsEmpty() ? ' ' : m_strPlaceholder[0]);
        m_maskedEdit.SetMask(m_strMask);
        m_maskedEdit.SetInputData(m_strDefault);
    } else {
        SetDlgItemText(field, m_strDefault);
    }
    GetDlgItem(field)->SetFocus();
    FitPromptText();
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

void CInputBox::MoveDown(int id, int distance)
{
    CWnd* control = GetDlgItem(id);
    CRect rect;
    control->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, but MoveWindow on a child wants the parent's client
    // coordinates.
    ScreenToClient(&rect);
    rect.OffsetRect(0, distance);
    control->MoveWindow(&rect);
}

void CInputBox::FitPromptText()
{
    CWnd* prompt = GetDlgItem(IDC_INPUT_PROMPT);
    CRect promptRect;
    prompt->GetWindowRect(&promptRect);
    ScreenToClient(&promptRect);
    int lineHeight = 0;
    const CSize text = MeasureInControlFont(*prompt, m_strPrompt, lineHeight);
    if (lineHeight <= 0 || promptRect.Width() <= 0)
        return;

    CRect window;
    GetWindowRect(&window);
    RECT workArea = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    // The lines that fit into the free height, plus the one the template already has: with 840
    // pixels free and 16-pixel lines, 840 / 16 + 1 = 53. The result is at least 1 even when the
    // window is taller than the work area.
    const long long maxLines =
        std::max<long long>(1, (workArea.bottom - workArea.top - window.Height()) / lineHeight + 1);
    // Rounds up: a 450-pixel text in a 200-pixel prompt gives (450 + 199) / 200 = 3 lines, so the
    // dialog grows by two.
    const long long needed = (static_cast<long long>(text.cx) + promptRect.Width() - 1) / promptRect.Width();
    const int lines = static_cast<int>(std::clamp<long long>(needed, 1, maxLines));
    const int extra = (lines - 1) * lineHeight;

    window.bottom += extra;
    MoveWindow(&window);
    for (int id : {IDOK, IDCANCEL, FieldId()})
        MoveDown(id, extra);
    promptRect.bottom = promptRect.top + lines * lineHeight;
    prompt->MoveWindow(&promptRect);
}

void CInputBox::OnOK()
{
    // The results are read straight from the controls. m_strDisplayed and m_strData are filled in
    // masked mode only, whatever the return mode says.
    switch (m_nMode) {
    case modePassword: GetDlgItemText(IDC_INPUT_PASSWORD, m_strResult); break;
    case modeMasked:
        m_maskedEdit.GetWindowText(m_strDisplayed);
        m_strData = m_maskedEdit.GetInputData();
        m_strResult = m_nReturnMode == returnData ? m_strData : m_strDisplayed;
        break;
    default: GetDlgItemText(IDC_INPUT_PLAIN, m_strResult); break;
    }
    EndDialog(IDOK);
}
