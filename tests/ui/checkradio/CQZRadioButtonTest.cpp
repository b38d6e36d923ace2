// The owner-drawn check and radio button on a parent of its own: states and
// layout, the glyph over the parent's painted look, clicks, keys, hovering
// and a control ended by its own click.
#include "ui/checkradio/CQZRadioButton.h"

#include "platform/afxwin/AfxWin.h"
#include "tests/driver/MessagePump.h"
#include "tests/ui/checkradio/ParentWindowTest.h"
#include "ui/theme/CQZThemeHelperST.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qzdrv::PumpMessages;

// Each fixture test makes a recording button on a popup filled with one colour, drives it with
// messages sent straight to its window, and compares the shared log, the returned states or the
// drawn pixels with fixed values. The parent's colour is what tells glyph pixels from background.
// Buttons end themselves through Release(), so no test deletes one, and the log sits in the
// fixture so that it can still be read once a button is gone. Timers and delayed deletion only run
// while messages are pumped, which lets a test look at the state before and after.
const COLORREF kParentColor = RGB(0, 128, 255);
const DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_MULTILINE | BS_OWNERDRAW;

// A parent that paints one colour, for the screen and for its children.
class CPaintedParent : public CWnd
{
protected:
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        Fill(pDC);
        // TRUE says that the background is done, so no default erasing follows.
        return TRUE;
    }
    LRESULT OnPrintClient(WPARAM wParam, LPARAM)
    {
        // WM_PRINTCLIENT carries the device context in wParam. It belongs to the sender, so it is
        // only wrapped here and not released.
        Fill(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return 0;
    }
    void Fill(CDC* pDC)
    {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillSolidRect(&rect, kParentColor);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedParent, CWnd)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

// Records its hooks into a log that outlives it.
class CRecordingButton : public CQZRadioButton
{
public:
    CRecordingButton(BOOL bCheckBoxMode, std::vector<std::string>& log) : CQZRadioButton(bCheckBoxMode), m_log(log) {}
    // The last entry a button writes, which shows a test when the object itself went, apart from
    // its window.
    ~CRecordingButton() override { m_log.push_back("deleted"); }
    std::function<void()> m_onClick;

protected:
    void OnCheckClicked(int nState) override
    {
        // Logged before the callback runs, so "click" comes ahead of whatever the callback causes,
        // such as "deleted".
        m_log.push_back("click " + std::to_string(nState));
        if (m_onClick)
            m_onClick();
    }
    void OnTabKey(BOOL bShift) override { m_log.push_back(bShift ? "shift tab" : "tab"); }
    void OnArrowKey(UINT nKey) override { m_log.push_back("arrow " + std::to_string(nKey)); }
    void OnMouseEnter() override { m_log.push_back("enter"); }
    void OnMouseLeave() override { m_log.push_back("leave"); }

private:
    std::vector<std::string>& m_log;
};

class CheckRadio : public ParentWindowTest<CPaintedParent>
{
protected:
    // A button owned by its window: it deletes itself once discarded.
    CRecordingButton* Make(BOOL bCheckBoxMode, DWORD dwExtraStyle = 0)
    {
        auto* pButton = new CRecordingButton(bCheckBoxMode, m_log);
        // 200 by 17 pixels, the client size the pixel checks rely on when they read x = 199 or
        // scan 17 rows.
        const RECT rect = {10, 10, 210, 27};
        EXPECT_TRUE(pButton->Create("Caption", kStyle | dwExtraStyle, rect, &m_parent, 100));
        pButton->SetText("Caption", FALSE);
        return pButton;
    }

    std::vector<std::string> m_log;
};

}  // namespace

TEST_F(CheckRadio, DrawStatesFollowPressedDisabledCheckedAndHovering)
{
    // Unchecked states run from 1 to 4 and checked ones from 5 to 8, in the order normal,
    // hovering, pressed, disabled. Pressed wins over disabled, and disabled over hovering:
    // checked, disabled and hovering gives 4 + 4 = 8, while unchecked, pressed and disabled gives
    // 3. The frame flags are no such choice: pushed, checked and inactive add up.
    struct Case
    {
        BOOL bCheckBox;
        UINT nItemState;
        int nChecked;
        BOOL bHover;
        UINT nFlags;
        int nState;
    } cases[] = {
        {TRUE, 0, 0, FALSE, DFCS_BUTTONCHECK, 1},
        {TRUE, 0, 0, TRUE, DFCS_BUTTONCHECK, 2},
        {TRUE, ODS_DISABLED, 0, FALSE, DFCS_BUTTONCHECK | DFCS_INACTIVE, 4},
        {TRUE, 0, 1, FALSE, DFCS_BUTTONCHECK | DFCS_CHECKED, 5},
        {TRUE, 0, 1, TRUE, DFCS_BUTTONCHECK | DFCS_CHECKED, 6},
        {TRUE, ODS_DISABLED, 1, TRUE, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, 8},
        {FALSE, ODS_SELECTED, 0, FALSE, DFCS_BUTTONRADIO | DFCS_PUSHED, 3},
        {FALSE, ODS_SELECTED, 1, TRUE, DFCS_BUTTONRADIO | DFCS_PUSHED | DFCS_CHECKED, 7},
        // Pressed and disabled: the pressed state, the inactive frame.
        {FALSE, ODS_SELECTED | ODS_DISABLED, 0, FALSE, DFCS_BUTTONRADIO | DFCS_PUSHED | DFCS_INACTIVE, 3},
        {TRUE, ODS_SELECTED | ODS_DISABLED, 1, FALSE, DFCS_BUTTONCHECK | DFCS_PUSHED | DFCS_CHECKED | DFCS_INACTIVE, 7},
    };
    for (const Case& c : cases) {
        // A new button for each case, so that neither hovering nor the check carries over.
        CRecordingButton* pButton = Make(c.bCheckBox);
        pButton->SetCheckState(c.nChecked);
        // The real pointer is parked elsewhere, so hovering starts from a sent move. No messages
        // are pumped before the states are read, so no timer tick can end it first.
        if (c.bHover)
            pButton->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        UINT nFlags = 0;
        int nState = 0;
        pButton->GetDrawStates(c.nItemState, nFlags, nState);
        EXPECT_EQ(nFlags, c.nFlags) << c.bCheckBox << " " << c.nItemState << " " << c.nChecked << " " << c.bHover;
        EXPECT_EQ(nState, c.nState) << c.bCheckBox << " " << c.nItemState << " " << c.nChecked << " " << c.bHover;
        pButton->Release();
    }
}

TEST_F(CheckRadio, CaptionFormatAndColourFollowStyleAndState)
{
    // BS_MULTILINE chooses word breaks over a single line, and a style without alignment bits
    // falls back to left. BS_CENTER is BS_LEFT and BS_RIGHT combined, so the alignment has to be
    // compared as a whole: testing the BS_RIGHT bit alone would also match a centred caption.
    struct Case
    {
        DWORD dwStyle;
        BOOL bRightToLeft;
        UINT nFormat;
    } cases[] = {
        {BS_MULTILINE, FALSE, DT_LEFT | DT_VCENTER | DT_WORDBREAK},
        {BS_LEFT, FALSE, DT_LEFT | DT_VCENTER | DT_SINGLELINE},
        {BS_CENTER | BS_MULTILINE, FALSE, DT_CENTER | DT_VCENTER | DT_WORDBREAK},
        {BS_RIGHT, TRUE, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_RTLREADING},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQZRadioButton::GetCaptionFormat(c.dwStyle, c.bRightToLeft), c.nFormat) << c.dwStyle;

    CRecordingButton* pButton = Make(TRUE);
    // Four different values, so that the returned colour tells which setting was chosen.
    pButton->SetColorNormal(1);
    pButton->SetColorHighlight(2);
    pButton->SetColorDown(3);
    pButton->SetColorDisabled(4);
    EXPECT_EQ(pButton->GetStateTextColor(0), 1u);
    EXPECT_EQ(pButton->GetStateTextColor(ODS_SELECTED), 3u);
    // Disabled wins over pressed for the text, the reverse of the glyph's state, where pressed
    // wins.
    EXPECT_EQ(pButton->GetStateTextColor(ODS_SELECTED | ODS_DISABLED), 4u);
    pButton->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(pButton->GetStateTextColor(0), 2u);
    pButton->Release();
}

TEST(CQZRadioButtonLayout, TheGlyphSitsLeftOrRightWithOneBlankBeforeTheCaption)
{
    const RECT client = {0, 0, 200, 17};
    const SIZE glyph = {13, 13};
    RECT rcGlyph{}, rcCaption{};
    CQZRadioButton::LayOut(client, 0, 4, glyph, rcGlyph, rcCaption);
    EXPECT_EQ(rcGlyph.left, 0);
    EXPECT_EQ(rcGlyph.right, 13);
    // Glyph width 13, gap 4 and one blank make 18. The caption also stays one pixel inside the
    // right and bottom edges, hence 199 and 16.
    EXPECT_EQ(rcCaption.left, 13 + 4 + 1);
    EXPECT_EQ(rcCaption.right, 199);
    EXPECT_EQ(rcCaption.bottom, 16);
    EXPECT_EQ(rcGlyph.top, 0);  // (17 - 4 - 13) / 2
    // The glyph's box is 13 + 4 = 17 high and fills this client area exactly.
    EXPECT_EQ(rcGlyph.bottom, 17);
    CQZRadioButton::LayOut(client, BS_LEFTTEXT, 4, glyph, rcGlyph, rcCaption);
    // With BS_LEFTTEXT the glyph moves to the right edge, 200 - 13 = 187, and the caption ends at
    // 187 - 4 - 1 = 182.
    EXPECT_EQ(rcGlyph.left, 187);
    EXPECT_EQ(rcGlyph.right, 200);
    EXPECT_EQ(rcCaption.left, 1);
    EXPECT_EQ(rcCaption.right, 187 - 4 - 1);
    const RECT tall = {0, 0, 100, 41};
    CQZRadioButton::LayOut(tall, 0, 4, glyph, rcGlyph, rcCaption);
    // (41 - 4 - 13) / 2 = 12, and the 17 pixel box then ends at 29.
    EXPECT_EQ(rcGlyph.top, 12);
    EXPECT_EQ(rcGlyph.bottom, 29);
}

// The radio glyph's box corners lie outside its circle: they show the parent.
TEST_F(CheckRadio, TheGlyphLiesOnTheParentsPaintedLookWithOrWithoutStyles)
{
    CQZThemeHelperST missing("NoSuchThemeLibrary.dll");
    CQZThemeHelperST real;
    // No helper, one whose library is not there, and a working one. The cast gives the list a
    // single element type, which a bare nullptr beside the pointers would not allow.
    for (CQZThemeHelperST* pHelper : {static_cast<CQZThemeHelperST*>(nullptr), &missing, &real}) {
        CRecordingButton* pButton = Make(FALSE);
        pButton->SetThemeHelper(pHelper);
        pButton->SetCheckState(1);
        m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pButton->Redraw();
        CDC* pDC = pButton->GetDC();
        EXPECT_EQ(pDC->GetPixel(0, 0), kParentColor) << (pHelper == &real);
        EXPECT_EQ(pDC->GetPixel(199, 1), kParentColor) << (pHelper == &real);
        int nGlyphPixels = 0;
        for (int x = 0; x < 17; ++x) {
            for (int y = 0; y < 17; ++y)
                nGlyphPixels += pDC->GetPixel(x, y) != kParentColor;
        }
        // A low bound out of 17 * 17 = 289 pixels, as the glyph's exact look differs with and
        // without styles.
        EXPECT_GT(nGlyphPixels, 20) << (pHelper == &real);
        // The device context goes back first, since Release() takes the window with it.
        pButton->ReleaseDC(pDC);
        pButton->Release();
    }
}

TEST_F(CheckRadio, AClickTogglesTheCheckBoxBeforeItsHookRuns)
{
    CRecordingButton* pButton = Make(TRUE);
    pButton->SendMessage(BM_CLICK);
    pButton->SendMessage(BM_CLICK);
    // The hook is given the new state: 1 after the first click on an unchecked box.
    EXPECT_EQ(m_log, (std::vector<std::string>{"click 1", "click 0"}));
    EXPECT_EQ(pButton->SendMessage(BM_GETCHECK), 0);
    pButton->Release();
}

TEST_F(CheckRadio, TabShiftTabAndArrowsReachTheirHooks)
{
    CRecordingButton* pButton = Make(FALSE);
    BYTE keys[256];
    ::GetKeyboardState(keys);
    pButton->SendMessage(WM_KEYDOWN, VK_TAB);
    BYTE shifted[256];
    std::copy(keys, keys + 256, shifted);
    // The high bit marks a key as down. SetKeyboardState changes this thread's key table, so the
    // saved one is put back before the arrows are sent.
    shifted[VK_SHIFT] = 0x80;
    ::SetKeyboardState(shifted);
    pButton->SendMessage(WM_KEYDOWN, VK_TAB);
    ::SetKeyboardState(keys);
    for (UINT nKey : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        pButton->SendMessage(WM_KEYDOWN, nKey);
    // An ordinary key reaches no hook, so the log below ends with the arrows, whose key codes are
    // 37 to 40.
    pButton->SendMessage(WM_KEYDOWN, 'A');
    EXPECT_EQ(m_log, (std::vector<std::string>{"tab", "shift tab", "arrow 37", "arrow 38", "arrow 39", "arrow 40"}));
    EXPECT_EQ(pButton->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON, DLGC_RADIOBUTTON);
    pButton->Release();
}

TEST_F(CheckRadio, HoveringEndsAtATimerTickWithoutAMouseMove)
{
    CRecordingButton* pButton = Make(TRUE);
    pButton->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // A second move while already hovering must not report another "enter".
    pButton->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));
    EXPECT_TRUE(pButton->IsHovering());
    EXPECT_EQ(m_log, std::vector<std::string>{"enter"});
    // The real pointer is far away: the next tick notices.
    PumpMessages(100);
    EXPECT_FALSE(pButton->IsHovering());
    EXPECT_EQ(m_log, (std::vector<std::string>{"enter", "leave"}));
    pButton->Release();
}

TEST_F(CheckRadio, AControlDiscardedByItsOwnClickGoesOnceTheClickIsHandled)
{
    CRecordingButton* pButton = Make(TRUE);
    // Kept apart from the button, as pButton dangles once the messages are pumped and the object
    // is deleted.
    const HWND hWnd = pButton->GetSafeHwnd();
    pButton->m_onClick = [pButton] { pButton->Release(); };
    pButton->SendMessage(BM_CLICK);
    // The click is handled but the deletion is still pending: the window is hidden and yet exists,
    // so the code that called the hook returns into a live object.
    EXPECT_TRUE(::IsWindow(hWnd));
    EXPECT_FALSE(::IsWindowVisible(hWnd));
    EXPECT_EQ(m_log, std::vector<std::string>{"click 1"});
    PumpMessages(50);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(m_log, (std::vector<std::string>{"click 1", "deleted"}));
}

TEST_F(CheckRadio, AControlDiscardedOutsideItsMessagesGoesAtOnce)
{
    CRecordingButton* pButton = Make(FALSE);
    const HWND hWnd = pButton->GetSafeHwnd();
    pButton->Release();
    // No message of the control is being handled, so window and object go within Release(),
    // without pumping.
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(m_log, std::vector<std::string>{"deleted"});
    // A control whose window failed to come also deletes itself.
    auto* pLost = new CRecordingButton(TRUE, m_log);
    pLost->Release();
    EXPECT_EQ(m_log.back(), "deleted");
}
