// The CheckBox and RadioButton objects with their controls on a parent that
// answers the radio-group messages the way the page view does: creation and
// placing, clicks, groups and arrow keys, hovering, Tab, and a control ended
// by its own object's event.
#include "core/records/CQuorvelaMenuPage.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "objects/CQuorvelaRadioButtonObject.h"
#include "platform/afxwin/AfxWin.h"
#include "tests/driver/MessagePump.h"
#include "tests/objects/FakeObjectHost.h"
#include "ui/messages/EngineMessages.h"

#include <gtest/gtest.h>

namespace {

using qzdrv::PumpMessages;

// Real Windows button controls are made here by CheckBox and RadioButton objects and driven with
// window messages, while the tests compare object state, control state and what the host recorded.
// Add fills in an object and puts it on the parent's page; Draw then makes its control, or moves
// the one it has. A click or key goes from the control to its object, which calls the fake host
// for scripts, sounds and cursors. For radio buttons the object also messages the parent, and the
// parent lets its page update the group. The page list holds plain pointers to locals of the test
// body, so TearDown empties it.
class CGroupParent : public CWnd
{
public:
    CQuorvelaMenuPage m_page;

protected:
    // The clicked object travels in wParam. It becomes the selected one of its group on this page;
    // an object that gives no radio fields is ignored, and the answer is 0 either way.
    LRESULT OnRadioClicked(WPARAM wParam, LPARAM)
    {
        const auto* pObject = reinterpret_cast<const CQuorvelaBaseObject*>(wParam);
        CString strGroup, strValue, strText;
        if (pObject->GetRadioFields(strGroup, strValue, strText))
            m_page.SetRadioGroupValue(strGroup, pObject->m_strObjectName, 1);
        return 0;
    }
    // Unlike the click message, wParam holds the virtual key and lParam the object the arrow key
    // was pressed in, which is where the step to the next member starts.
    LRESULT OnRadioArrowKey(WPARAM wParam, LPARAM lParam)
    {
        const auto* pObject = reinterpret_cast<const CQuorvelaBaseObject*>(lParam);
        CString strGroup, strValue, strText;
        if (pObject->GetRadioFields(strGroup, strValue, strText))
            m_page.SelectNextRadioInGroup(static_cast<UINT>(wParam), strGroup, pObject->m_strObjectName);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGroupParent, CWnd)
    ON_MESSAGE(WM_QZ_RADIOCLICKED, OnRadioClicked)
    ON_MESSAGE(WM_QZ_RADIOARROWKEY, OnRadioArrowKey)
END_MESSAGE_MAP()

class CheckObjects : public ::testing::Test
{
protected:
    // The pointer is parked at (1000, 700), outside the 400 by 300 window at the screen's origin,
    // so the real mouse does not hover over a control while messages are sent by hand.
    void SetUp() override
    {
        ::SetCursorPos(1000, 700);
        // A fatal failure here keeps the test body from running without a parent window.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                      nullptr));
    }
    void TearDown() override
    {
        // The objects were locals of the test body and are already destroyed, so the list has to
        // forget them before anything walks it again.
        m_parent.m_page.m_objects.RemoveAll();
        m_parent.DestroyWindow();
    }
    // Each object gets a rectangle of 200 by 17 and a script per event whose text names the event.
    // FindEvent's result is used unchecked, so T must have these four events from its constructor.
    template <class T>
    T* Add(T& object, const char* pszName, int nTop)
    {
        object.m_strObjectName = pszName;
        object.m_rcRect = {10, nTop, 210, nTop + 17};
        object.m_events.FindEvent("On Click")->m_strScript = "click";
        object.m_events.FindEvent("On Enter")->m_strScript = "enter";
        object.m_events.FindEvent("On Leave")->m_strScript = "leave";
        object.m_events.FindEvent("On Right-Click")->m_strScript = "right";
        // The order of adding is the order of the page: the radio test relies on it both for
        // drawing and for the arrow keys.
        m_parent.m_page.m_objects.AddTail(&object);
        return &object;
    }
    // The windowed pass: from the last object to the first.
    void DrawPage()
    {
        for (POSITION pos = m_parent.m_page.m_objects.GetTailPosition(); pos != nullptr;)
            static_cast<CQuorvelaBaseObject*>(m_parent.m_page.m_objects.GetPrev(pos))
                ->Draw(&m_parent, nullptr, nullptr, 0);
    }
    std::vector<std::string> Scripts() const
    {
        std::vector<std::string> scripts;
        for (const FakeObjectHost::Run& run : m_host.m_runs)
            scripts.push_back(run.script);
        return scripts;
    }

    // Declared before the parent, so the host is installed first and is still there when the
    // parent is destroyed.
    FakeObjectHost m_host;
    CGroupParent m_parent;
};

CString WindowText(HWND hWnd)
{
    // Zero-filled, so a failed call gives an empty text; a caption over 63 characters is cut to
    // leave room for the end mark.
    char text[64] = {};
    ::GetWindowTextA(hWnd, text, sizeof(text));
    return text;
}

}  // namespace

TEST_F(CheckObjects, TheCheckBoxControlIsMadeOnceAndFollowsTheRectangle)
{
    CQuorvelaCheckBoxObject box;
    Add(box, "Box", 10);
    box.m_strText = "Agree";
    box.m_nChecked = 1;
    box.m_nTextAlignment = 1;
    box.Draw(&m_parent, nullptr, nullptr, 0);
    const HWND hWnd = box.GetControlHwnd();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(hWnd), 5000);
    EXPECT_EQ(WindowText(hWnd), "Agree");
    // WS_VISIBLE is masked out because it is checked separately below. Text alignment 1 shows as
    // 0x300, both bits of BS_CENTER.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE)) & ~WS_VISIBLE, 0x4003230Bu);
    EXPECT_TRUE(::IsWindowVisible(hWnd));
    EXPECT_EQ(box.GetChecked(), 1);
    EXPECT_EQ(::SendMessageA(hWnd, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(box.GetControlWnd(TRUE)->GetSafeHwnd(), hWnd);

    // A second Draw with a live control must move that control and keep its handle, not make
    // another one.
    box.m_rcRect = {30, 40, 230, 57};
    box.Draw(&m_parent, nullptr, nullptr, 0);
    EXPECT_EQ(box.GetControlHwnd(), hWnd);
    CRect placed;
    ::GetWindowRect(hWnd, &placed);
    // GetWindowRect answers in screen coordinates, while m_rcRect is in the parent's client
    // coordinates.
    m_parent.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(30, 40, 230, 57));

    box.SetChecked(0);
    EXPECT_EQ(::SendMessageA(hWnd, BM_GETCHECK, 0, 0), 0);
    box.DestroyControl();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(box.GetControlWnd(FALSE), nullptr);
    // With no control left to ask, the answer comes from the state the object kept.
    EXPECT_EQ(box.GetChecked(), 0);
    // The id went back to the pool.
    EXPECT_EQ(m_host.GetControlIdPool(15)->Allocate(), 5000);
}

TEST_F(CheckObjects, AClickTogglesTheBoxPlaysItsSoundAndRunsOnClickWithTheNewState)
{
    CQuorvelaCheckBoxObject box;
    Add(box, "Say \"hi\"", 10);
    box.m_nClickSound = 2;
    box.m_strClickSoundFile = "tick.wav";
    box.m_bVisible = FALSE;
    box.Draw(&m_parent, nullptr, nullptr, 0);
    EXPECT_FALSE(::IsWindowVisible(box.GetControlHwnd()));
    std::vector<int> seen;
    // Reads the state while the script runs, which proves that the toggle is finished before On
    // Click starts.
    m_host.m_onRun = [&](const std::string&) { seen.push_back(box.GetChecked()); };
    ::SendMessageA(box.GetControlHwnd(), BM_CLICK, 0, 0);
    ::SendMessageA(box.GetControlHwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
    EXPECT_EQ(box.m_nChecked, 0);
    ASSERT_EQ(m_host.m_runs.size(), 2u);
    // The quotes in the object's name are escaped in the script prefix, since the name stands
    // inside a quoted script string there.
    EXPECT_EQ(m_host.m_runs[0].prefix, "local this=\"Say \\\"hi\\\"\";");
    EXPECT_EQ(m_host.m_runs[0].location, "Page1 -> Say \\\"hi\\\" -> On Click");
    // Sound number 2 plays the object's own file, and the relative name goes through the host's
    // path rule first. One entry per click.
    EXPECT_EQ(m_host.m_sounds, (std::vector<std::string>{"C:\\Run\\tick.wav", "C:\\Run\\tick.wav"}));
}

TEST_F(CheckObjects, AnOnClickThatEndsItsOwnControlLeavesNothingBehind)
{
    CQuorvelaCheckBoxObject box;
    Add(box, "Box", 10);
    box.Draw(&m_parent, nullptr, nullptr, 0);
    const HWND hWnd = box.GetControlHwnd();
    // The script destroys the control while that control is still handling the click, so the
    // window cannot simply vanish under its own message handler.
    m_host.m_onRun = [&](const std::string&) { box.DestroyControl(); };
    ::SendMessageA(hWnd, BM_CLICK, 0, 0);
    EXPECT_EQ(box.GetControlWnd(FALSE), nullptr);
    EXPECT_EQ(box.m_nChecked, 1);
    // The object lets go of the control at once, but the window is only checked after messages
    // have been pumped.
    PumpMessages(50);
    EXPECT_FALSE(::IsWindow(hWnd));
    box.Draw(&m_parent, nullptr, nullptr, 0);
    EXPECT_NE(box.GetControlHwnd(), nullptr);
    EXPECT_EQ(box.GetChecked(), 1);
}

TEST_F(CheckObjects, HoveringRightClicksAndTabReachTheObject)
{
    CQuorvelaCheckBoxObject box;
    Add(box, "Box", 10);
    box.m_nCursor = 2;
    box.m_nHighlightSound = 1;
    box.Draw(&m_parent, nullptr, nullptr, 0);
    const HWND hWnd = box.GetControlHwnd();
    ::SendMessageA(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    EXPECT_EQ(m_host.m_cursors, std::vector<int>{2});
    EXPECT_EQ(m_host.m_sounds, std::vector<std::string>{"C:\\Run\\over.wav"});
    // The real pointer is far away, so during this wait the control notices that the mouse has
    // left and On Leave runs before the right click is sent.
    PumpMessages(100);
    ::SendMessageA(hWnd, WM_RBUTTONUP, 0, MAKELPARAM(4, 4));
    ::SendMessageA(hWnd, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(Scripts(), (std::vector<std::string>{"enter", "leave", "right"}));
    EXPECT_EQ(m_host.m_tabMoves, std::vector<BOOL>{TRUE});
}

TEST_F(CheckObjects, RadioGroupsFollowShowingClicksAndArrowKeys)
{
    CQuorvelaRadioButtonObject r1, r2, r3, other;
    for (auto* p : {&r1, &r2, &r3})
        p->m_strGroupID = "g";
    // Group names differ by case: "G" is a group of its own beside "g".
    other.m_strGroupID = "G";
    Add(r1, "R1", 10);
    Add(r2, "R2", 30);
    Add(r3, "R3", 50);
    Add(other, "Other", 70);
    r1.m_nChecked = r2.m_nChecked = 1;
    DrawPage();
    // Placed last to first: R2 selects itself and clears R1's flag first.
    EXPECT_EQ(r1.GetChecked(), 0);
    EXPECT_EQ(r2.GetChecked(), 1);
    EXPECT_EQ(::SendMessageA(r2.GetControlHwnd(), BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(::SendMessageA(r1.GetControlHwnd(), BM_GETCHECK, 0, 0), 0);
    // R1 is drawn last, so it is the fourth radio control made and three ids were taken before its
    // own.
    EXPECT_EQ(::GetDlgCtrlID(r1.GetControlHwnd()), 4603);

    ::SendMessageA(r3.GetControlHwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(r2.GetChecked(), 0);
    EXPECT_EQ(r3.GetChecked(), 1);
    ::SendMessageA(r3.GetControlHwnd(), BM_CLICK, 0, 0);
    // A second click does not clear a radio button as it would a check box, yet On Click runs
    // again.
    EXPECT_EQ(r3.GetChecked(), 1);
    EXPECT_EQ(Scripts(), (std::vector<std::string>{"click", "click"}));

    ::SendMessageA(r3.GetControlHwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    // R3 is the last member of "g", so the right arrow wraps to R1; the left arrow below wraps
    // back. The focus goes along with the selection.
    EXPECT_EQ(r1.GetChecked(), 1);
    EXPECT_EQ(r3.GetChecked(), 0);
    EXPECT_EQ(::GetFocus(), r1.GetControlHwnd());
    ::SendMessageA(r1.GetControlHwnd(), WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(r3.GetChecked(), 1);
    EXPECT_EQ(::GetFocus(), r3.GetControlHwnd());
    // A sole member stays selected.
    ::SendMessageA(other.GetControlHwnd(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(other.GetChecked(), 1);
    EXPECT_EQ(::GetFocus(), other.GetControlHwnd());
    EXPECT_EQ(r3.GetChecked(), 1);
}

TEST_F(CheckObjects, RadioAlignmentsRestyleALiveControlOnlyWithinTheirRanges)
{
    CQuorvelaRadioButtonObject radio;
    Add(radio, "R", 10);
    radio.Draw(&m_parent, nullptr, nullptr, 0);
    const HWND hWnd = radio.GetControlHwnd();
    auto style = [hWnd] { return static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE)); };
    radio.SetButtonAlignment(1);
    EXPECT_EQ(style() & BS_LEFTTEXT, static_cast<DWORD>(BS_LEFTTEXT));
    radio.SetTextAlignment(2);
    EXPECT_EQ(style() & BS_CENTER, static_cast<DWORD>(BS_RIGHT));
    radio.SetTextAlignment(5);
    // The value 5 is stored although it has no style, and the live control keeps the right
    // alignment it had.
    EXPECT_EQ(radio.m_nTextAlignment, 5);
    EXPECT_EQ(style() & BS_CENTER, static_cast<DWORD>(BS_RIGHT));
    radio.SetButtonAlignment(0);
    EXPECT_EQ(style() & BS_LEFTTEXT, 0u);
    // The next control has no alignment bits.
    radio.DestroyControl();
    radio.Draw(&m_parent, nullptr, nullptr, 0);
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(radio.GetControlHwnd(), GWL_STYLE)) & BS_CENTER, 0u);
}
