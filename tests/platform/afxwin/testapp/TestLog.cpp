/*
 * Appends one printf-style line per call and closes the file again; if opening fails, the line is
 * dropped.
 */
#include "tests/platform/afxwin/testapp/TestLog.h"

#include <cstdarg>
#include <cstdio>

void TestLog(const char* format, ...)
{
    FILE* file = std::fopen("afxwin_test.log", "a");
    if (file == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
}
