// A fixture for controls on a parent window of their own: a visible popup
// made for each test, with the real pointer parked far away from it, and
// destroyed with the controls' last messages handled.
#pragma once

#include "platform/afxwin/AfxWin.h"
#include "tests/driver/MessagePump.h"

#include <gtest/gtest.h>

template <class TParent>
class ParentWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::SetCursorPos(1000, 700);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 20, 20, 300, 120,
                                      nullptr, nullptr));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        qzdrv::PumpMessages(10);
    }

    TParent m_parent;
};
