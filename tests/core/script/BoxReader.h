// Runs engine code that shows a message box while a second thread reads the
// box and presses its OK button.
#pragma once

#include "tests/driver/GuiDriver.h"

#include <thread>

template <typename Run>
qzdrv::MessageBoxInfo ReadBoxOf(Run run)
{
    qzdrv::MessageBoxInfo box;
    std::thread reader([&box] {
        box = qzdrv::WaitForMessageBox(GetCurrentProcessId());
        if (box.hwnd != nullptr)
            qzdrv::PressButton(box.hwnd, "OK");
    });
    run();
    reader.join();
    return box;
}
