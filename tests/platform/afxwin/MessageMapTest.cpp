// Message maps in-process: which entry a message, command, update request
// or notification reaches, what reaches the window's default processing,
// and what a control handles of its own notifications (reflection).
#include "platform/afxwin/AfxWin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UINT kWideMessage = WM_APP + 5;
// The system picks this number at run time, so it is no compile-time constant and gets the map's
// ON_REGISTERED_MESSAGE entry instead of ON_MESSAGE.
const UINT kRegistered = RegisterWindowMessageA("AfxWinMessageMapTest");
const UINT kButtonId = 300;

// Handlers leave a trace in m_calls, in the order they ran, so that a test can compare the whole
// route a message took. The arguments of the wide message are kept apart, at full width.
class CProbeWnd : public CWnd
{
public:
    BOOL CreateProbe() { return CreateEx(0, nullptr, "probe", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr); }

    std::vector<std::string> m_calls;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;

protected:
    // Combining both arguments in the result lets one comparison cover wParam, lParam and the way
    // back.
    LRESULT OnWide(WPARAM wParam, LPARAM lParam)
    {
        m_wParam = wParam;
        m_lParam = lParam;
        return static_cast<LRESULT>(wParam) ^ lParam;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        m_calls.push_back("registered " + std::to_string(wParam));
        return 1;
    }
    BOOL OnFirstEx(UINT id)
    {
        m_calls.push_back("ex " + std::to_string(id));
        return FALSE;  // declines: the range below takes it
    }
    void OnRange(UINT id) { m_calls.push_back("range " + std::to_string(id)); }
    // Of the ids 101 to 103, 102 is disabled and 103 is checked, while 101 ends up enabled and
    // unchecked.
    void OnUpdateRange(CCmdUI* item)
    {
        item->Enable(item->m_nID != 102);
        item->SetCheck(item->m_nID == 103 ? 1 : 0);
    }
    void OnButtonClicked() { m_calls.push_back("parent clicked"); }
    // A plain ON_NOTIFY handler returns nothing, so its answer to the sender travels through
    // result.
    void OnClick(NMHDR*, LRESULT* result) { *result = 77; }
    // The entry covers ids 1 to 9, but only 5 is accepted. For the others FALSE is returned with
    // result untouched, so the notification counts as unhandled.
    BOOL OnDoubleClickEx(UINT id, NMHDR*, LRESULT* result)
    {
        if (id != 5)
            return FALSE;
        *result = 55;
        return TRUE;
    }
    // Records the client size, then passes the message to the base class so that its normal
    // handling still takes place.
    void OnSize(UINT type, int cx, int cy)
    {
        m_calls.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
        CWnd::OnSize(type, cx, cy);
    }

    DECLARE_MESSAGE_MAP()
};

// Id 100 matches two entries. The EX entry stands before the range, so OnFirstEx runs first and
// its FALSE lets the search go on to OnRange.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_MESSAGE(kWideMessage, OnWide)
    ON_REGISTERED_MESSAGE(kRegistered, OnRegistered)
    ON_COMMAND_EX(100, OnFirstEx)
    ON_COMMAND_RANGE(100, 110, OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(101, 103, OnUpdateRange)
    ON_CONTROL(BN_CLICKED, kButtonId, OnButtonClicked)
    ON_NOTIFY(NM_CLICK, 3, OnClick)
    ON_NOTIFY_EX_RANGE(NM_DBLCLK, 1, 9, OnDoubleClickEx)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// A button that takes its own clicks when told to.
class CReflectingButton : public CWnd
{
public:
    bool m_consume = false;
    int m_clicks = 0;

protected:
    // The click is counted whether or not it is consumed. TRUE ends the routing at the button;
    // FALSE lets the parent's own entry have it.
    BOOL OnClicked()
    {
        ++m_clicks;
        return m_consume;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

// An edit that colours itself when it has a brush.
class CColouredEdit : public CWnd
{
public:
    HBRUSH m_brush = nullptr;
    std::vector<UINT> m_kinds;

protected:
    // A null brush means the control declines and the request goes on to the parent. The text
    // colour is therefore changed only when a brush is returned as well.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        m_kinds.push_back(nCtlColor);
        if (m_brush != nullptr)
            pDC->SetTextColor(RGB(1, 2, 3));
        return m_brush;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredEdit, CWnd)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class MessageMap : public ::testing::Test
{
protected:
    // Creation can itself send messages such as WM_SIZE, which OnSize records. Clearing here lets
    // each test compare m_calls from an empty start.
    void SetUp() override
    {
        ASSERT_TRUE(m_probe.CreateProbe());
        m_probe.m_calls.clear();  // what creation itself sent
    }

    // SendMessage returns only after the window procedure has finished, so recorded calls can be
    // checked straight afterwards.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageA(m_probe.m_hWnd, message, wParam, lParam);
    }

    CProbeWnd m_probe;
};

TEST_F(MessageMap, MessageArgumentsAndResultsArePointerSized)
{
    static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*) &&
                      sizeof(LRESULT) == sizeof(void*) && sizeof(LONG_PTR) == sizeof(void*),
                  "message values carry pointers");
    // The top bits of each are set, so a truncation on the way shows.
    const WPARAM wide = ~WPARAM(0) - 0x1234;
    // With 8-byte values the shift is 62, which gives 0x4000000000005678. Cut to 32 bits, only
    // 0x5678 would remain.
    const LPARAM signedWide = static_cast<LPARAM>(WPARAM(1) << (sizeof(LPARAM) * 8 - 2)) + 0x5678;
    EXPECT_EQ(Send(kWideMessage, wide, signedWide), static_cast<LRESULT>(wide) ^ signedWide);
    EXPECT_EQ(m_probe.m_wParam, wide);
    EXPECT_EQ(m_probe.m_lParam, signedWide);

    ::SetWindowLongPtrA(m_probe.m_hWnd, GWLP_USERDATA, signedWide);
    // The window's user data has to hold a full pointer as well, so the same wide value makes the
    // round trip.
    EXPECT_EQ(::GetWindowLongPtrA(m_probe.m_hWnd, GWLP_USERDATA), signedWide);
}

TEST_F(MessageMap, RegisteredMessageIsMatchedByItsRuntimeValue)
{
    EXPECT_EQ(Send(kRegistered, 4), 1);
    EXPECT_EQ(m_probe.m_calls, (std::vector<std::string>{"registered 4"}));
}

TEST_F(MessageMap, CommandRangesIncludeBothEndsAndDecliningHandlersPassOn)
{
    // 99 and 111 lie just outside the range and must stay unhandled; 100 and 110 are its ends.
    // Only 100 shows two calls, since its first handler declines.
    struct Case
    {
        UINT id;
        BOOL handled;
        std::vector<std::string> calls;
    } cases[] = {
        {99, FALSE, {}},  {100, TRUE, {"ex 100", "range 100"}}, {105, TRUE, {"range 105"}}, {110, TRUE, {"range 110"}},
        {111, FALSE, {}},
    };
    for (const Case& c : cases) {
        m_probe.m_calls.clear();
        // Calls the routing directly, because its return value tells whether a handler took the
        // command.
        EXPECT_EQ(m_probe.OnCmdMsg(c.id, CN_COMMAND, nullptr), c.handled) << c.id;
        EXPECT_EQ(m_probe.m_calls, c.calls) << c.id;
    }
    // A menu's WM_COMMAND takes the same road.
    m_probe.m_calls.clear();
    // A menu command has 0 in the high word and no control handle in lParam.
    Send(WM_COMMAND, MAKEWPARAM(107, 0), 0);
    EXPECT_EQ(m_probe.m_calls, (std::vector<std::string>{"range 107"}));
}

TEST_F(MessageMap, UpdateRangeEnablesAndChecksMenuItems)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    for (UINT id = 101; id <= 104; ++id)
        menu.AppendMenu(MF_STRING, id, "item");
    for (UINT position = 0; position < 4; ++position) {
        CCmdUI item;
        // The item is found by menu and position, while the handler is chosen by id. Both must
        // describe the same entry: position 2 goes with id 103.
        item.m_pMenu = &menu;
        item.m_nIndex = position;
        item.m_nID = 101 + position;
        // Positions 0 to 2 hold ids 101 to 103, which have a handler. Position 3 holds 104, for
        // which DoUpdate reports FALSE.
        EXPECT_EQ(item.DoUpdate(&m_probe), position < 3) << item.m_nID;
    }
    // 104 has no update handler, and the table shows that it is neither grayed nor checked for
    // lack of one.
    struct Expected
    {
        UINT id;
        bool grayed;
        bool checked;
    } expected[] = {{101, false, false}, {102, true, false}, {103, false, true}, {104, false, false}};
    for (const Expected& e : expected) {
        UINT state = menu.GetMenuState(e.id, MF_BYCOMMAND);
        EXPECT_EQ((state & MF_GRAYED) != 0, e.grayed) << e.id;
        EXPECT_EQ((state & MF_CHECKED) != 0, e.checked) << e.id;
    }
}

TEST_F(MessageMap, NotificationsReachTheirEntriesAndDeclinedOnesTheDefault)
{
    // The two zero results come about differently: no entry exists for NM_CLICK from id 4, while
    // NM_DBLCLK from id 6 reaches OnDoubleClickEx and is declined.
    struct Case
    {
        UINT code;
        UINT_PTR id;
        LRESULT result;
    } cases[] = {{NM_CLICK, 3, 77}, {NM_CLICK, 4, 0}, {NM_DBLCLK, 5, 55}, {NM_DBLCLK, 6, 0}};
    for (const Case& c : cases) {
        // The header names no sending window, so there is no control to reflect to and the probe's
        // own entries decide.
        NMHDR header{nullptr, c.id, c.code};
        EXPECT_EQ(Send(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&header)), c.result) << c.code << " " << c.id;
    }
}

TEST_F(MessageMap, ControlHandlesItsOwnNotificationOrPassesItToTheParent)
{
    CReflectingButton button;
    // The id must equal the one in the probe's ON_CONTROL entry, or the parent would stay silent
    // in both rounds and the second would fail.
    ASSERT_TRUE(button.CreateEx(0, "BUTTON", "OK", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &m_probe, kButtonId));
    for (bool consume : {true, false}) {
        button.m_consume = consume;
        m_probe.m_calls.clear();
        Send(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
        // When the button consumes the click the parent's record stays empty; when it does not,
        // "parent clicked" appears.
        EXPECT_EQ(m_probe.m_calls.empty(), consume);
    }
    // One click for each round: the button saw the notification first even when the parent handled
    // it afterwards.
    EXPECT_EQ(button.m_clicks, 2);
}

TEST_F(MessageMap, ColourRequestsReachTheControlFirst)
{
    CColouredEdit edit;
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", "", WS_CHILD, CRect(0, 0, 50, 20), &m_probe, 301));
    HDC dc = ::GetDC(m_probe.m_hWnd);
    const LPARAM control = reinterpret_cast<LPARAM>(edit.m_hWnd);
    // The expected answer is taken from the system itself, since the default brush is not a fixed
    // value. The edit has no brush yet, so it declines the first request.
    const LRESULT fallback = ::DefWindowProcA(m_probe.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), control);
    EXPECT_EQ(Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), control), fallback);

    HBRUSH brush = ::CreateSolidBrush(RGB(10, 20, 30));
    edit.m_brush = brush;
    EXPECT_EQ(Send(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), control), reinterpret_cast<LRESULT>(brush));
    // The colour is read from the raw DC, which shows that the CDC given to CtlColor stood for the
    // DC in the message.
    EXPECT_EQ(::GetTextColor(dc), RGB(1, 2, 3));
    // The declined request is listed too, so the control was asked first both times.
    EXPECT_EQ(edit.m_kinds, (std::vector<UINT>{CTLCOLOR_STATIC, CTLCOLOR_EDIT}));
    ::ReleaseDC(m_probe.m_hWnd, dc);
    // The control goes before its brush is deleted, so no later painting can ask for a brush that
    // is gone.
    edit.DestroyWindow();
    ::DeleteObject(brush);
}

TEST_F(MessageMap, UnhandledMessagesGetTheDefaultProcessing)
{
    // The probe's map has no entry for setting text, so this works only if unmatched messages
    // reach the default procedure.
    m_probe.SetWindowText("changed");
    EXPECT_EQ(m_probe.GetWindowText(), "changed");
    m_probe.MoveWindow(0, 0, 120, 80);
    ASSERT_FALSE(m_probe.m_calls.empty());
    // A WS_POPUP window without border or caption has a client area as large as the window, so the
    // recorded size equals the one given to MoveWindow.
    EXPECT_EQ(m_probe.m_calls.back(), "size 120x80");
    CRect client;
    m_probe.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 120);
}

// Every window-message entry, each reaching the library's own handler: the
// messages keep their default processing and answers.
class CEveryEntry : public CWnd
{
    DECLARE_MESSAGE_MAP()
};

// The class defines no handlers, so every macro binds to the one inherited from CWnd. An entry
// whose signature does not fit the library's handler would already fail to compile.
BEGIN_MESSAGE_MAP(CEveryEntry, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SHOWWINDOW()
    ON_WM_GETMINMAXINFO()
    ON_WM_SYSCOMMAND()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONUP()
    ON_WM_THEMECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_QUERYENDSESSION()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_CONTEXTMENU()
    ON_WM_PARENTNOTIFY()
    ON_WM_INITMENUPOPUP()
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
    ON_WM_CTLCOLOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

TEST(MessageMapEntries, HandlersOfTheLibraryKeepTheDefaultProcessing)
{
    CEveryEntry window;
    // The caption gives the window a non-client part, which the hit tests below need.
    ASSERT_TRUE(window.CreateEx(0, nullptr, "every", WS_OVERLAPPED | WS_CAPTION, 0, 0, 100, 100, nullptr, nullptr));
    window.MoveWindow(10, 10, 150, 120);
    CRect rect;
    window.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(150, 120));
    CRect client;
    window.GetClientRect(&client);
    // WM_NCHITTEST takes screen coordinates, so the client rectangle must be converted before
    // points are taken from it.
    window.ClientToScreen(&client);
    EXPECT_EQ(window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.left + 5, client.top + 5)), HTCLIENT);
    // Same column as before, but 3 pixels below the window's top edge, which is above the client
    // area and inside the caption.
    EXPECT_EQ(window.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.left + 5, rect.top + 3)), HTCAPTION);
    EXPECT_TRUE(window.SendMessage(WM_QUERYENDSESSION));
    window.SendMessage(WM_CLOSE);  // the default closes the window
    // Default closing destroys the window, and that in turn clears the handle in the object.
    EXPECT_EQ(window.m_hWnd, nullptr);
}

// Owner-drawn items of a menu reach the menu object through the window.
class CRecordingMenu : public CMenu
{
public:
    // Filling in the size lets the test see that the sender's own structure was passed along:
    // itemWidth must come back as 40.
    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        m_measured = item->itemID;
        item->itemWidth = 40;
        item->itemHeight = 12;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override { m_drawn = item->itemID; }

    UINT m_measured = 0;
    UINT m_drawn = 0;
};

TEST_F(MessageMap, OwnerDrawnMenuItemsReachTheirMenu)
{
    CRecordingMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_OWNERDRAW, 501);
    // This structure carries no menu handle, only the item id, so the right menu has to be found
    // from 501.
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, 501, 0, 0, 0};
    Send(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(menu.m_measured, 501u);
    EXPECT_EQ(measure.itemWidth, 40u);

    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = 501;
    // For menus, WM_DRAWITEM carries the menu's handle in hwndItem, although the field has a
    // window's type.
    draw.hwndItem = reinterpret_cast<HWND>(menu.m_hMenu);
    Send(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(menu.m_drawn, 501u);
}

// An owner-drawn list box paints through its own DrawItem.
class CCountingListBox : public CListBox
{
public:
    // Only notes which items were asked for and paints nothing, which is enough to prove the
    // route.
    void DrawItem(LPDRAWITEMSTRUCT item) override { m_drawn.push_back(item->itemID); }

    std::vector<UINT> m_drawn;
};

TEST_F(MessageMap, OwnerDrawnListBoxDrawsItsItemsItself)
{
    CCountingListBox list;
    // With LBS_OWNERDRAWFIXED the system sends WM_DRAWITEM to the parent, so the probe has to pass
    // it back to the list. LBS_HASSTRINGS keeps the texts readable for GetText.
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 100, 80), &m_probe, 400));
    list.AddString("one");
    list.AddString("two");
    // A child of a hidden window is not painted, so the probe must be shown before UpdateWindow
    // can cause any drawing.
    m_probe.ShowWindow(SW_SHOWNOACTIVATE);
    list.UpdateWindow();
    // Looks for item 1 anywhere in the record, because an item may be drawn more than once.
    EXPECT_NE(std::find(list.m_drawn.begin(), list.m_drawn.end(), 1u), list.m_drawn.end());

    CString text;
    EXPECT_EQ(list.GetText(1, text), 3);
    EXPECT_EQ(text, "two");
    // Only entries 0 and 1 exist. The string still holds "two" at this point, so the check for
    // empty shows that a failed read clears it.
    EXPECT_EQ(list.GetText(7, text), LB_ERR);
    EXPECT_TRUE(text.IsEmpty());
}

}  // namespace
