// The system's cursors by id and name, shared by the GUI driver and the
// cursor probe it loads into the program under test.
#pragma once

#include <windows.h>

namespace qzdrv {

struct SystemCursor
{
    LPCSTR id;
    const char* name;
};

const SystemCursor kSystemCursors[] = {
    {IDC_ARROW, "IDC_ARROW"},
    {IDC_IBEAM, "IDC_IBEAM"},
    {IDC_WAIT, "IDC_WAIT"},
    {IDC_CROSS, "IDC_CROSS"},
    {IDC_UPARROW, "IDC_UPARROW"},
    {IDC_SIZENWSE, "IDC_SIZENWSE"},
    {IDC_SIZENESW, "IDC_SIZENESW"},
    {IDC_SIZEWE, "IDC_SIZEWE"},
    {IDC_SIZENS, "IDC_SIZENS"},
    {IDC_SIZEALL, "IDC_SIZEALL"},
    {IDC_NO, "IDC_NO"},
    {IDC_HAND, "IDC_HAND"},
    {IDC_APPSTARTING, "IDC_APPSTARTING"},
    {IDC_HELP, "IDC_HELP"},
};

// The probe's answer: the kind in the high word, the resource id in the low.
enum CursorKind : LRESULT { kNoCursor = 0, kSystemCursor = 1, kProgramCursor = 2, kOtherCursor = 3 };

inline LRESULT CursorAnswer(CursorKind kind, UINT_PTR id)
{
    return (LRESULT(kind) << 16) | LRESULT(id & 0xFFFF);
}

// The window message the probe answers; registered by name in both processes.
const char kCursorQueryMessage[] = "QzDriverShownCursor";

}  // namespace qzdrv
