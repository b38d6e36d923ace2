// The Input object's edit field in a real window: what it keeps of the
// text, what its keys do and the events it asks its owner for. Keys arrive
// as the messages a key press makes; the key states come from the thread's
// keyboard state.
#include "tests/driver/MessagePump.h"
#include "ui/edit/CEditFieldOwner.h"
#include "ui/edit/CQVSEditField.h"
#include "ui/font/CQZFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qzdrv::PumpMessages;

// Events go into one list as plain strings in the order they arrive, so a test compares order and
// content together. The stored text is overwritten by each change, so it shows the last one.
class CRecordingOwner : public CEditFieldOwner
{
public:
    BOOL KeepsInputData() const override { return m_bInputData; }
    void StoreFieldText(const CString& strText) override { m_strText = strText.GetString(); }
    void OnFieldFocus() override { m_events.push_back("focus"); }
    void OnFieldKey(UINT nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift) override
    {
        // The modifiers are appended in a fixed order, ctrl, alt, shift. Tab with Shift held gives
        // "key 9 shift", because VK_TAB is 9.
        m_events.push_back("key " + std::to_string(nKey) + (bCtrl ? " ctrl" : "") + (bAlt ? " alt" : "") +
                           (bShift ? " shift" : ""));
    }
    void MoveFieldFocus(BOOL bForward) override { m_events.push_back(bForward ? "tab" : "back tab"); }
    void OnFieldGone() override { m_events.push_back("gone"); }

    BOOL m_bInputData = FALSE;
    std::string m_strText;
    std::vector<std::string> m_events;
};

// Reads the calling thread's whole 256-byte key table, changes one entry and writes it back, so
// the other keys keep their state. The high bit, 0x80, is what marks a key as down.
void SetKeyDown(int nKey, bool bDown)
{
    BYTE state[256];
    ::GetKeyboardState(state);
    state[nKey] = bDown ? 0x80 : 0;
    ::SetKeyboardState(state);
}

class EditField : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parent has to be visible itself: IsWindowVisible on a child is false under a hidden
        // parent, which would make the hiding check in the last test pass for nothing.
        ASSERT_TRUE(m_parent.CreateEx(0, "STATIC", "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override
    {
        // The key table belongs to the thread and outlives the fixture, so a Ctrl or Shift left
        // down would change the keys of the next test.
        SetKeyDown(VK_CONTROL, false);
        SetKeyDown(VK_SHIFT, false);
        // Null when the test has handed the field over for release and must not touch it again.
        if (m_pField != nullptr)
            m_pField->DestroyWindow();
        m_parent.DestroyWindow();
    }

    void Create(DWORD dwStyle)
    {
        m_pField = new CQVSEditField(&m_owner);
        ASSERT_TRUE(
            m_pField->CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | dwStyle, CRect(0, 0, 200, 60), &m_parent, 3800));
    }

    // The messages of one key press: down, the character when it makes one,
    // up; then what was posted.
    void Press(UINT nKey, UINT nChar = 0)
    {
        // SendMessage goes past the message loop, so no WM_CHAR is made from the key down and it
        // has to be sent by hand. In the key-up value the two top bits say "was down" and "is
        // being released"; the low 1 is the repeat count.
        m_pField->SendMessage(WM_KEYDOWN, nKey, 1);
        if (nChar != 0)
            m_pField->SendMessage(WM_CHAR, nChar, 1);
        m_pField->SendMessage(WM_KEYUP, nKey, 0xC0000001);
        PumpMessages();
    }
    void Type(const char* pszText)
    {
        // VkKeyScanA returns the shift state in its high byte, which the mask drops, so 'a' goes
        // out as key 0x41 and character 0x61. The unsigned cast keeps characters above 0x7F from
        // being sign-extended.
        for (const char* p = pszText; *p != 0; ++p)
            Press(static_cast<UINT>(::VkKeyScanA(*p) & 0xFF), static_cast<unsigned char>(*p));
    }
    std::string WindowText() const { return m_pField->GetWindowText().GetString(); }

    CWnd m_parent;
    CRecordingOwner m_owner;
    CQVSEditField* m_pField = nullptr;
};

}  // namespace

TEST_F(EditField, TheOwnerKeepsTheWindowTextOrTheInputDataAfterEveryChange)
{
    Create(ES_AUTOHSCROLL);
    Type("ab");
    EXPECT_EQ(m_owner.m_strText, "ab");

    m_owner.m_bInputData = TRUE;
    m_pField->SetPromptSymbol('_');
    m_pField->SetMask("###-####");
    // The mask has no place for a letter, so 'a' is dropped. The seven digits then fill the places
    // around the literal dash, which shows in the window but is missing from the input data.
    Type("a5551234");
    EXPECT_EQ(WindowText(), "555-1234");
    EXPECT_EQ(m_owner.m_strText, "5551234");
    // The owner is asked again at each change: after this switch the next key stores the window
    // text, with its dash and with the prompt symbol in the emptied place.
    m_owner.m_bInputData = FALSE;
    Press(VK_BACK, '\b');
    EXPECT_EQ(WindowText(), "555-123_");
    EXPECT_EQ(m_owner.m_strText, "555-123_");
}

TEST_F(EditField, TabMovesTheFocusAndEnterBreaksOnlyAMultiLineField)
{
    Create(ES_AUTOHSCROLL);
    Type("x");
    m_owner.m_events.clear();
    Press(VK_TAB, '\t');
    SetKeyDown(VK_SHIFT, true);
    Press(VK_TAB, '\t');
    SetKeyDown(VK_SHIFT, false);
    Press(VK_RETURN, '\r');
    EXPECT_EQ(WindowText(), "x");
    // For one press the focus move is reported before the key event. Enter gives a key event but
    // leaves a single-line field's text as it was.
    EXPECT_EQ(m_owner.m_events, (std::vector<std::string>{"tab", "key 9", "back tab", "key 9 shift", "key 13"}));

    m_pField->DestroyWindow();
    Create(ES_MULTILINE | ES_WANTRETURN);
    Type("a");
    Press(VK_RETURN, '\r');
    Type("b");
    EXPECT_EQ(WindowText(), "a\r\nb");
    EXPECT_EQ(m_owner.m_strText, "a\r\nb");
}

TEST_F(EditField, CtrlASelectsTheWholeTextOfAnEnabledField)
{
    Create(ES_AUTOHSCROLL);
    m_pField->SetWindowText("hello");
    // An empty selection in the middle, so that 0 to 5 can come from nothing but the key.
    m_pField->SetSel(2, 2);
    SetKeyDown(VK_CONTROL, true);
    Press('A');
    int nStart = -1, nEnd = -1;
    m_pField->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 5);
    EXPECT_EQ(m_owner.m_events.back(), "key 65 ctrl");
}

TEST_F(EditField, FocusRaisesTheEventWithTheCaretOnTheFirstInput)
{
    Create(ES_AUTOHSCROLL);
    m_pField->SetMask("(###)");
    m_pField->SetFocus();
    PumpMessages();
    EXPECT_EQ(m_owner.m_events, (std::vector<std::string>{"focus"}));
    int nStart = -1, nEnd = -1;
    m_pField->GetSel(nStart, nEnd);
    // Position 0 holds the literal bracket, so the first place that takes input is 1. Equal start
    // and end mean a caret without a selection.
    EXPECT_EQ(nStart, 1);
    EXPECT_EQ(nEnd, 1);
}

TEST_F(EditField, ColoursAndTheFontAreTheOwnersOnce)
{
    Create(ES_AUTOHSCROLL);
    m_pField->SetColors(RGB(1, 2, 3), RGB(0, 0, 255));
    HDC dc = ::GetDC(m_parent.m_hWnd);
    // The message goes to the parent, as Windows sends it, yet the answer carries the field's
    // colours: the background as the returned brush, the text colour set on the DC.
    const LRESULT brush =
        m_parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_pField->m_hWnd));
    LOGBRUSH logBrush{};
    ASSERT_NE(::GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof(logBrush), &logBrush), 0);
    EXPECT_EQ(logBrush.lbColor, RGB(0, 0, 255));
    EXPECT_EQ(::GetTextColor(dc), RGB(1, 2, 3));
    ::ReleaseDC(m_parent.m_hWnd, dc);

    CQZFont font;
    font.m_nHeight = -20;
    m_pField->SetFieldFont(font);
    const HFONT first = reinterpret_cast<HFONT>(m_pField->SendMessage(WM_GETFONT));
    font.m_nHeight = -30;
    m_pField->SetFieldFont(font);
    // The first font stays. A handle value alone could be reused for a new font, so the height is
    // read back as well.
    EXPECT_EQ(reinterpret_cast<HFONT>(m_pField->SendMessage(WM_GETFONT)), first);
    LOGFONTA logFont{};
    ::GetObjectA(first, sizeof(logFont), &logFont);
    EXPECT_EQ(logFont.lfHeight, -20);
}

// A script run by the field's own key event may let the field go: it is
// hidden at once and destroyed from the queue, after the handler.
TEST_F(EditField, AFieldLetGoInsideItsOwnHandlerIsDestroyedAfterIt)
{
    Create(ES_AUTOHSCROLL);
    // Kept apart from the object, because after the release only the window handle can still be
    // asked about.
    const HWND hWnd = m_pField->m_hWnd;
    CQVSEditField* pField = m_pField;
    m_pField = nullptr;
    pField->SendMessage(WM_KEYDOWN, 'X', 1);
    pField->Release();
    EXPECT_TRUE(::IsWindow(hWnd));
    EXPECT_FALSE(::IsWindowVisible(hWnd));
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hWnd));
    // The owner was let go first: no key event, no notice of the end.
    EXPECT_TRUE(m_owner.m_events.empty());
}
