// The controls of the CheckBox and RadioButton objects with an owner that
// logs what they report: clicks, the pointer, Tab, a radio button's group
// requests, and nothing more once the control is discarded.
#include "ui/checkradio/CQVSCheckBox.h"
#include "ui/checkradio/CQVSRadioButton.h"

#include "platform/afxwin/AfxWin.h"
#include "tests/driver/MessagePump.h"
#include "tests/ui/checkradio/ParentWindowTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qzdrv::PumpMessages;

const DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_MULTILINE | BS_OWNERDRAW;

class CLoggingOwner : public CCheckControlOwner
{
public:
    explicit CLoggingOwner(CWnd* pParent) : m_pParent(pParent) {}

    void OnControlClicked(int nState) override
    {
        m_log.push_back("click " + std::to_string(nState));
        if (m_onClick)
            m_onClick();
    }
    void OnControlRightClicked() override { m_log.push_back("right"); }
    void OnControlEntered() override { m_log.push_back("enter"); }
    void OnControlLeft() override { m_log.push_back("leave"); }
    void MoveTabFocus(BOOL bForward) override { m_log.push_back(bForward ? "tab forward" : "tab back"); }
    // As the page view does: the clicked button alone ends up checked.
    void SelectInGroup(CWnd* pParent) override
    {
        m_log.push_back(pParent == m_pParent ? "select" : "select elsewhere");
        m_pControl->SetCheck(1);
    }
    void MoveInGroup(CWnd* pParent, UINT nKey) override
    {
        m_log.push_back((pParent == m_pParent ? "move " : "move elsewhere ") + std::to_string(nKey));
    }

    CWnd* m_pParent;
    CButton* m_pControl = nullptr;
    std::vector<std::string> m_log;
    std::function<void()> m_onClick;
};

class CheckControls : public ParentWindowTest<CWnd>
{
protected:
    // A control owned by its window: it deletes itself once discarded.
    template <class T>
    T* Make()
    {
        auto* pControl = new T(&m_owner);
        const RECT rect = {10, 10, 210, 27};
        EXPECT_TRUE(pControl->Create("Caption", kStyle, rect, &m_parent, 100));
        m_owner.m_pControl = pControl;
        return pControl;
    }

    CLoggingOwner m_owner{&m_parent};
};

}  // namespace

TEST_F(CheckControls, ACheckBoxReportsClicksThePointerAndTabToItsOwner)
{
    CQVSCheckBox* pBox = Make<CQVSCheckBox>();
    pBox->SendMessage(BM_CLICK);
    pBox->SendMessage(BM_CLICK);
    pBox->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    pBox->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // The real pointer is far away: the next hover tick notices.
    PumpMessages(100);
    pBox->SendMessage(WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(m_owner.m_log,
              (std::vector<std::string>{"click 1", "click 0", "right", "enter", "leave", "tab forward"}));
    pBox->Release();
}

TEST_F(CheckControls, ARadioButtonAsksItsOwnerForItsGroupOnlyWhileUnchecked)
{
    CQVSRadioButton* pRadio = Make<CQVSRadioButton>();
    pRadio->SendMessage(BM_CLICK);
    pRadio->SendMessage(BM_CLICK);
    pRadio->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(m_owner.m_log, (std::vector<std::string>{"select", "click 1", "click 1", "move 40"}));
    EXPECT_EQ(pRadio->GetCheck(), 1);
    pRadio->Release();
}

TEST_F(CheckControls, ADiscardedControlReportsNothingMore)
{
    CQVSCheckBox* pBox = Make<CQVSCheckBox>();
    const HWND hWnd = pBox->GetSafeHwnd();
    // The owner's click script ends the control; a right click and Tab reach
    // it while the click is still being handled.
    m_owner.m_onClick = [pBox] {
        pBox->Release();
        pBox->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
        pBox->SendMessage(WM_KEYDOWN, VK_TAB);
    };
    pBox->SendMessage(BM_CLICK);
    EXPECT_EQ(m_owner.m_log, std::vector<std::string>{"click 1"});
    PumpMessages(50);
    EXPECT_FALSE(::IsWindow(hWnd));
}
