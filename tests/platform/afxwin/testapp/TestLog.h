// The test program's log: one line per event, in afxwin_test.log in the
// current folder, written through at once so the driver tests can read it
// while the program runs.
#pragma once

void TestLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
