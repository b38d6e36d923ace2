// ActiveX containment in-process, on the fake Flash and browser controls:
// the lifecycle of a hosted control, dispatch calls with typed arguments
// and results, events through event-sink maps, a handler that destroys the
// control that raises its event, site managers and ambient properties.
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/COccManager.h"
#include "platform/afxwin/COleControlSite.h"
#include "platform/afxwin/COleDispatchDriver.h"
#include "platform/afxwin/COleDispatchException.h"
#include "tests/platform/afxwin/fakecontrols/FakeControls.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <olectl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const UINT kFirstId = 3000;
const UINT kLastId = 3199;
// 320 wide and 200 high, at 10,20 in the holder. The control is told 0 0 320 200, as its rectangle
// is relative to its own host window.
const RECT kRect = {10, 20, 330, 220};

// Works on its own copy of the lines and keeps the order of those that stay.
std::vector<std::string> Without(std::vector<std::string> lines, const std::string& prefix)
{
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.compare(0, prefix.size(), prefix) == 0; }),
                lines.end());
    return lines;
}

// A window holding controls, with an event-sink map over one id range.
class CHolderWnd : public CWnd
{
public:
    BOOL CreateHolder()
    {
        return CreateEx(0, nullptr, "holder", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    }

    std::vector<std::string> m_events;
    // Owns the control until then; set only by the test in which a handler destroys the control
    // that called it.
    std::unique_ptr<CWnd> m_pDestroyOnEvent;  // a control the next event destroys

protected:
    void OnCommand2(UINT id, LPCTSTR pszCommand, LPCTSTR pszArgs)
    {
        // The event is noted before the control goes, while the texts it passed are still there to
        // be read.
        m_events.push_back(std::to_string(id) + " command [" + pszCommand + "] [" + pszArgs + "]");
        if (m_pDestroyOnEvent != nullptr)
            m_pDestroyOnEvent.reset();
    }
    void OnCall(UINT id, LPCTSTR pszRequest) { m_events.push_back(std::to_string(id) + " call [" + pszRequest + "]"); }
    void OnState(UINT id, long nCommand, BOOL bEnable)
    {
        m_events.push_back(std::to_string(id) + " state " + std::to_string(nCommand) + " " + std::to_string(bEnable));
    }
    // The URL and the cancel flag come as pointers into the event's arguments, so the value
    // written through pCancel travels back to the control that raised it.
    void OnBefore(UINT id, LPDISPATCH, VARIANT* pURL, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT_BOOL* pCancel)
    {
        // Notes the length of the URL in characters, not its text. The type is checked first
        // because bstrVal holds a string only for VT_BSTR.
        m_events.push_back(std::to_string(id) + " before " +
                           (pURL->vt == VT_BSTR ? std::to_string(::SysStringLen(pURL->bstrVal)) : "?"));
        *pCancel = VARIANT_TRUE;
    }

    DECLARE_EVENTSINK_MAP()
};

// Each entry joins an inclusive id range and an event number to a handler. No argument types are
// listed, so the handler's own signature has to decide how many arguments fit and what they are
// converted to.
BEGIN_EVENTSINK_MAP(CHolderWnd, CWnd)
    ON_EVENT_RANGE(CHolderWnd, kFirstId, kLastId, 150, OnCommand2)
    ON_EVENT_RANGE(CHolderWnd, kFirstId, kLastId, 197, OnCall)
    ON_EVENT_RANGE(CHolderWnd, kFirstId, kLastId, 105, OnState)
    ON_EVENT_RANGE(CHolderWnd, kFirstId, kLastId, 250, OnBefore)
END_EVENTSINK_MAP()

// Counts the sites it makes; refuses when told to.
class CCountingManager : public COccManager
{
public:
    // A refused request is counted too. The null it returns must make the creation of the control
    // fail.
    COleControlSite* CreateSite(COleControlContainer* pCtrlCont) override
    {
        ++m_nSites;
        m_pLastContainer = pCtrlCont;
        return m_bRefuse ? nullptr : COccManager::CreateSite(pCtrlCont);
    }
    int m_nSites = 0;
    BOOL m_bRefuse = FALSE;
    COleControlContainer* m_pLastContainer = nullptr;
};

class ControlContainmentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // OLE has to be running on this thread before a control is created, and it stays so until
        // TearDown has destroyed the last one.
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        m_fakes = std::make_unique<FakeControls>(TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
        ASSERT_TRUE(m_fakes->Loaded());
        // Registered before any control is made, so that their sites come from this manager and
        // can be counted or refused.
        AfxEnableControlContainer(&m_manager);
        ASSERT_TRUE(m_holder.CreateHolder());
    }
    void TearDown() override
    {
        // The order matters: first the window and whatever it still hosts, then the fake controls,
        // and OLE last, as releasing COM objects needs it.
        m_holder.DestroyWindow();
        m_fakes.reset();
        ::OleUninitialize();
    }

    // Gives null when the control cannot be made. Otherwise the caller owns the wrapper, and a
    // test's local pointer destroys it before TearDown drops the fakes.
    std::unique_ptr<CWnd> MakeControl(const CLSID& clsid = FakeControls::kFlash, UINT nId = kFirstId)
    {
        auto control = std::make_unique<CWnd>();
        if (!control->CreateControl(clsid, "FlashWindow", WS_CHILD | WS_VISIBLE, kRect, &m_holder, nId))
            return nullptr;
        return control;
    }

    CCountingManager m_manager;
    CHolderWnd m_holder;
    std::unique_ptr<FakeControls> m_fakes;
};

TEST_F(ControlContainmentTest, HostedControlLivesInPlaceAndGoesWithItsWindow)
{
    std::unique_ptr<CWnd> control = MakeControl();
    ASSERT_NE(control, nullptr);
    // Reading the log also empties it, so each later check sees only what happened since. The
    // control gets its site and event sink before it is activated; verb -5 is
    // OLEIVERB_INPLACEACTIVATE.
    EXPECT_EQ(std::vector<std::string>({"site", "Advise", "DoVerb -5", "SetObjectRects 0 0 320 200"}), m_fakes->Log());
    EXPECT_EQ(::GetParent(control->GetSafeHwnd()), m_holder.GetSafeHwnd());
    EXPECT_EQ(static_cast<int>(kFirstId), control->GetDlgCtrlID());
    EXPECT_EQ(control->GetWindowText(), "FlashWindow");
    // The window that the control made for itself inside its host window. It must disappear along
    // with the host.
    HWND inner = ::GetWindow(control->GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(control->GetControlUnknown(), nullptr);

    control->MoveWindow(0, 0, 100, 50);
    EXPECT_EQ(std::vector<std::string>({"SetObjectRects 0 0 100 50"}), m_fakes->Log());

    control->DestroyWindow();
    // Events are cut off first, then the control is deactivated and closed, and its site is taken
    // away before the last reference is released.
    EXPECT_EQ(std::vector<std::string>({"Unadvise", "InPlaceDeactivate", "Close", "site null", "release"}),
              m_fakes->Log());
    EXPECT_EQ(0, m_fakes->Alive());
    EXPECT_FALSE(::IsWindow(inner));
    // The wrapper object outlives its window, but must no longer point at the site.
    EXPECT_EQ(control->GetControlSite(), nullptr);
}

TEST_F(ControlContainmentTest, ControlThatCannotBeMadeLeavesNoWindow)
{
    // A class id that nobody has registered, so creation fails at the control itself; the refusing
    // manager below makes it fail at the site.
    const CLSID kUnknown = {0x0BADC0DE, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(MakeControl(kUnknown), nullptr);
    m_manager.m_bRefuse = TRUE;
    EXPECT_EQ(MakeControl(), nullptr);
    // CreateControl has to take down a host window it had already made when a later step fails.
    EXPECT_EQ(::GetWindow(m_holder.GetSafeHwnd(), GW_CHILD), nullptr);
    EXPECT_EQ(0, m_fakes->Alive());
}

// A control's window shows only once the control is in it: an attempt that
// fails leaves its holder nothing to repaint (a holder that tries again at
// each paint would otherwise paint for ever), and a made control shows as
// its style asks.
TEST_F(ControlContainmentTest, OnlyAMadeControlShowsAndAFailureLeavesNothingToRepaint)
{
    const CLSID kUnknown = {0x0BADC0DE, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    struct Case
    {
        const CLSID* clsid;
        BOOL bRefuse;
        DWORD dwVisible;
        BOOL bMade;
    } const cases[] = {
        {&kUnknown, FALSE, WS_VISIBLE, FALSE},
        {&FakeControls::kFlash, TRUE, WS_VISIBLE, FALSE},
        {&FakeControls::kFlash, FALSE, WS_VISIBLE, TRUE},
        {&FakeControls::kFlash, FALSE, 0, TRUE},
    };
    for (const Case& c : cases) {
        // Paints whatever is still due, such as the area uncovered by the control of the previous
        // round. Any update region found after the attempt was then caused by that attempt.
        m_holder.UpdateWindow();
        m_manager.m_bRefuse = c.bRefuse;
        CWnd control;
        EXPECT_EQ(c.bMade,
                  control.CreateControl(*c.clsid, "FlashWindow", WS_CHILD | c.dwVisible, kRect, &m_holder, kFirstId));
        // A window counts as visible only if its parents are too, which holds as the holder is
        // created with WS_VISIBLE. A failed control has a null handle and reads as not visible.
        EXPECT_EQ(c.bMade && c.dwVisible != 0, ::IsWindowVisible(control.GetSafeHwnd()) != FALSE);
        if (!c.bMade) {
            // With a null rectangle the call only tells whether an update region exists.
            EXPECT_FALSE(::GetUpdateRect(m_holder.GetSafeHwnd(), nullptr, FALSE));
        }
        control.DestroyWindow();
    }
    EXPECT_EQ(0, m_fakes->Alive());
}

TEST_F(ControlContainmentTest, EachControlGetsItsSiteFromTheManagerWithTheHoldersContainer)
{
    std::unique_ptr<CWnd> first = MakeControl();
    std::unique_ptr<CWnd> second = MakeControl(FakeControls::kBrowser, kFirstId + 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(2, m_manager.m_nSites);
    // The last container seen came with the second control, yet it equals that of the first: both
    // share the one container of their holder.
    EXPECT_EQ(m_manager.m_pLastContainer, first->GetControlSite()->GetContainer());
    EXPECT_NE(m_manager.m_pLastContainer, nullptr);
}

TEST_F(ControlContainmentTest, ArgumentsReachTheControlTyped)
{
    std::unique_ptr<CWnd> control = MakeControl();
    ASSERT_NE(control, nullptr);
    // Discards the lines written while the control was made, so the check at the end compares the
    // calls alone.
    m_fakes->Log();
    VARIANT value;
    ::VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = 42;
    VARIANT out;
    ::VariantInit(&out);
    // The VTS string is the only description of the arguments that follow, since a variable
    // argument list carries no types. Number, order and C++ types must match it, or the wrong
    // bytes are read.
    control->InvokeHelper(141, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, "autohigh \"q\"");
    control->InvokeHelper(135, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BOOL, TRUE);
    // The suffix matters: VTS_I4 stands for a long.
    control->InvokeHelper(120, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_I4, -7L);
    // In a variable argument list the 3 travels as an int and 1.5f as a double; they have to be
    // narrowed to I2 and R4 before the control sees them. 1.5 and 2.25 are exact in binary, so
    // their text is too.
    control->InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I2 VTS_R4 VTS_R8, 3, 1.5f, 2.25);
    // VTS_VARIANT hands over the value itself, logged as I4:42, whereas VTS_PVARIANT hands over a
    // reference to the caller's variant, logged as REF:EMPTY.
    control->InvokeHelper(2, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_VARIANT VTS_PVARIANT VTS_DISPATCH, &value, &out,
                          static_cast<LPDISPATCH>(nullptr));
    // A null type string means that there are no arguments.
    control->InvokeHelper(112, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    EXPECT_EQ(std::vector<std::string>({"put 141 BSTR:autohigh \"q\"", "put 135 BOOL:1", "put 120 I4:-7",
                                        "call 1 I2:3 R4:1.5 R8:2.25", "call 2 I4:42 REF:EMPTY DISPATCH", "call 112"}),
              m_fakes->Log());
}

TEST_F(ControlContainmentTest, ResultsComeBackInTheAskedType)
{
    std::unique_ptr<CWnd> control = MakeControl();
    ASSERT_NE(control, nullptr);
    // Scripts what the fake control answers: the member's number, get or call, then the type
    // letter and value.
    m_fakes->Command("answer|124|get|I:100");
    m_fakes->Command("answer|152|call|S:a\r\nb \"c\" \\");
    m_fakes->Command("answer|10|get|B:1");
    // A text on purpose: it is asked for below as a double and as a short, and must be converted
    // to 250 both times.
    m_fakes->Command("answer|11|get|S:250");
    // The helper writes through an untyped pointer, so each variable must have the type that
    // belongs to the VT code: long for VT_I4, CString for VT_BSTR, BOOL for VT_BOOL, double for
    // VT_R8 and short for VT_I2.
    long nFrames = 0;
    CString strValue;
    BOOL bFlag = FALSE;
    double number = 0;
    short nShort = 0;
    control->InvokeHelper(124, DISPATCH_PROPERTYGET, VT_I4, &nFrames, nullptr);
    control->InvokeHelper(152, DISPATCH_METHOD, VT_BSTR, &strValue, VTS_BSTR, "name");
    control->InvokeHelper(10, DISPATCH_PROPERTYGET, VT_BOOL, &bFlag, nullptr);
    control->InvokeHelper(11, DISPATCH_PROPERTYGET, VT_R8, &number, nullptr);
    control->InvokeHelper(11, DISPATCH_PROPERTYGET, VT_I2, &nShort, nullptr);
    EXPECT_EQ(100, nFrames);
    EXPECT_EQ(CString("a\r\nb \"c\" \\"), strValue);
    EXPECT_TRUE(bFlag);
    EXPECT_EQ(250.0, number);
    EXPECT_EQ(250, nShort);
}

TEST_F(ControlContainmentTest, RefusedCallsAndMistypedResultsThrowTheDispatchException)
{
    std::unique_ptr<CWnd> control = MakeControl();
    ASSERT_NE(control, nullptr);
    // Makes the call itself fail with this HRESULT, whereas the answer scripted next arrives but
    // cannot be turned into the VT_I4 that is asked for.
    m_fakes->Command("answer|152|call|F:80020009");
    m_fakes->Command("answer|124|get|S:not a number");
    struct Case
    {
        DISPID id;
        WORD flags;
        HRESULT expected;
    };
    const Case cases[] = {{152, DISPATCH_METHOD, static_cast<HRESULT>(0x80020009)},
                          {124, DISPATCH_PROPERTYGET, DISP_E_TYPEMISMATCH}};
    for (const Case& c : cases) {
        long result = 0;
        // Starts as success, so a call that fails to throw is caught by the comparison below.
        HRESULT caught = S_OK;
        try {
            control->InvokeHelper(c.id, c.flags, VT_I4, &result, nullptr);
        } catch (COleDispatchException* e) {
            caught = e->m_scError;
            // The exception is thrown as a pointer, and whoever catches it has to free it.
            e->Delete();
        }
        EXPECT_EQ(c.expected, caught) << c.id;
    }
    // A window that hosts no control must throw as well; which failure code it carries is left
    // open.
    CWnd plain;
    HRESULT caught = S_OK;
    try {
        plain.InvokeHelper(112, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    } catch (COleDispatchException* e) {
        caught = e->m_scError;
        e->Delete();
    }
    EXPECT_TRUE(FAILED(caught));
}

TEST_F(ControlContainmentTest, EventsReachTheHandlersOfTheirIdRangeWhenTheyFitThem)
{
    // Its id is 3200, one past the range, so the event raised next must add nothing to the
    // holder's list.
    std::unique_ptr<CWnd> outside = MakeControl(FakeControls::kFlash, kLastId + 1);
    ASSERT_NE(outside, nullptr);
    m_fakes->Command("raise|150|S:x|S:y");
    std::unique_ptr<CWnd> control = MakeControl(FakeControls::kFlash, kFirstId + 7);
    ASSERT_NE(control, nullptr);
    const std::string big(100000, 'q');
    // Four of these nine reach a handler: the first, the number 12, the pair 2 and 1, and the
    // last. The others must be dropped without a call, not passed on with missing or made-up
    // arguments.
    const char* const kRaised[] = {
        "raise|150|S:say \"hi\" \\|S:a\r\nb",
        "raise|150|S:only one",   // too few
        "raise|150|S:a|S:b|S:c",  // too many
        "raise|150|N|S:b",        // null text
        "raise|197|I:12",         // a number where a text is wanted becomes its text
        "raise|105|I:2|B:1",
        "raise|105|S:x|B:1",  // not a number
        "raise|999|S:a",      // no entry
        "raise|250|D|RS:http://a/|E|E|E|E|RB",
    };
    for (const char* raised : kRaised)
        m_fakes->Command(raised);
    // Raised last, to show that a text of 100000 characters arrives whole and that the dropped
    // events did not stop later ones.
    m_fakes->Command("raise|197|S:" + big);
    // Stops the test here if the count is wrong, as the lines below index the list.
    ASSERT_EQ(5u, m_holder.m_events.size());
    EXPECT_EQ("3007 command [say \"hi\" \\] [a\r\nb]", m_holder.m_events[0]);
    EXPECT_EQ("3007 call [12]", m_holder.m_events[1]);
    EXPECT_EQ("3007 state 2 1", m_holder.m_events[2]);
    EXPECT_EQ("3007 before 9", m_holder.m_events[3]);
    EXPECT_EQ("3007 call [" + big + "]", m_holder.m_events[4]);
    // The word cancel shows that the VARIANT_TRUE written by OnBefore got back to the control.
    EXPECT_EQ(std::vector<std::string>({"raised 250 ok cancel"}), m_fakes->Log("raised 250"));
}

TEST_F(ControlContainmentTest, HandlerMayDestroyTheControlRaisingTheEvent)
{
    // The holder owns the control here, so that OnCommand2 can delete the wrapper while the
    // control is still inside its call.
    m_holder.m_pDestroyOnEvent = MakeControl();
    ASSERT_NE(m_holder.m_pDestroyOnEvent, nullptr);
    m_fakes->Log();
    m_fakes->Command("raise|150|S:close|S:");
    // The pointer is null only if the handler ran, so this also proves that the event arrived.
    EXPECT_EQ(m_holder.m_pDestroyOnEvent, nullptr);
    // The control goes once the handler has returned, before the control's
    // own call returns; its last reference goes after that.
    EXPECT_EQ(
        std::vector<std::string>({"Unadvise", "InPlaceDeactivate", "Close", "site null", "raised 150 ok", "release"}),
        Without(m_fakes->Log(), "SetObjectRects"));
    EXPECT_EQ(0, m_fakes->Alive());
}

TEST_F(ControlContainmentTest, AmbientPropertiesAnswerAsAPlayingContainer)
{
    std::unique_ptr<CWnd> control = MakeControl();
    ASSERT_NE(control, nullptr);
    // A control asks its site for ambient properties through IDispatch, so the test calls the site
    // in the same way.
    IDispatch* ambient = static_cast<IDispatch*>(control->GetControlSite());
    struct Case
    {
        DISPID id;
        VARTYPE vt;
    };
    const Case cases[] = {{DISPID_AMBIENT_USERMODE, VT_BOOL},
                          {DISPID_AMBIENT_LOCALEID, VT_I4},
                          {DISPID_AMBIENT_BACKCOLOR, VT_I4},
                          {DISPID_AMBIENT_FORECOLOR, VT_I4},
                          {DISPID_AMBIENT_FONT, VT_DISPATCH}};
    for (const Case& c : cases) {
        // Fresh for each property and cleared at the end of the round, which releases the object
        // returned for the font.
        VARIANT value;
        ::VariantInit(&value);
        DISPPARAMS none{};
        EXPECT_EQ(S_OK, ambient->Invoke(c.id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr));
        EXPECT_EQ(c.vt, value.vt) << c.id;
        // User mode tells the control that it is running and not being designed. The value must be
        // VARIANT_TRUE, which is -1, and not the BOOL value 1.
        if (c.id == DISPID_AMBIENT_USERMODE) {
            EXPECT_EQ(VARIANT_TRUE, value.boolVal);
        }
        ::VariantClear(&value);
    }
    VARIANT value;
    ::VariantInit(&value);
    DISPPARAMS none{};
    // An unknown property has to be refused with this code, not answered with an empty value, so
    // that a control can tell that the container does not supply it.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND,
              ambient->Invoke(12345, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr));
}

}  // namespace
