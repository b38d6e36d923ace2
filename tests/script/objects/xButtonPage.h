// The page of the xButton library's in-process tests: Page1 holds the push
// button "X" at (10, 20), 100 x 30, and the toggle button "T" below it.
#pragma once

#include "core/records/CQuorvelaMenuPage.h"
#include "objects/CQuorvelaxButtonObject.h"

inline void AddxButtons(CQuorvelaMenuPage& page)
{
    const struct
    {
        const char* name;
        int top;
        int style;
    } buttons[] = {{"X", 20, 0}, {"T", 60, 1}};
    for (const auto& b : buttons) {
        auto* button = new CQuorvelaxButtonObject;
        button->m_strObjectName = b.name;
        button->m_rcRect = {10, b.top, 110, b.top + 30};
        button->SetStyle(b.style);
        page.m_objects.AddTail(button);
    }
}
