// What an owner-drawn menu entry shows: its label, and at run time its icon
// (owned) and the sizes of its check, text and separator as last measured.
// The project's menu entries are these, so that CQZMenu draws them without
// knowing where they come from.
#pragma once

#include "platform/afx/Afx.h"

#ifdef _WIN32
#include <windows.h>
#endif

class CQZMenuEntry
{
public:
    CQZMenuEntry() = default;
    ~CQZMenuEntry()
    {
#ifdef _WIN32
        if (m_hIcon != nullptr)
            ::DestroyIcon(m_hIcon);
#endif
    }
    CQZMenuEntry(const CQZMenuEntry&) = delete;
    CQZMenuEntry& operator=(const CQZMenuEntry&) = delete;

    BOOL IsSeparator() const
    {
        return m_strText == "---";
    }

    CString m_strText;  // "---" makes a separator
#ifdef _WIN32
    HICON m_hIcon = nullptr;
    SIZE m_checkSize = {0, 0};
    SIZE m_textSize = {0, 0};
    SIZE m_separatorSize = {0, 0};
#endif
};
