/*
 * Formats text into a fixed buffer with a result code that tells whether it fitted, and writes a
 * byte count as megabytes in whole-number arithmetic.
 */
#include "support/strings/FormatBounded.h"

#include <climits>
#include <cstdarg>
#include <cstdio>

long FormatBounded(char* buffer, size_t size, const char* format, ...)
{
    if (buffer == nullptr || size == 0 || size > size_t(INT_MAX))
        return kFormatBoundedInvalidArgument;
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    buffer[size - 1] = '\0';
    if (written < 0) {
        buffer[0] = '\0';
        return kFormatBoundedTooSmall;
    }
    // vsnprintf returns the length of the full text without its NUL, so "hello" in 5 bytes returns
    // 5 and counts as cut, leaving "hell".
    return size_t(written) >= size ? kFormatBoundedTooSmall : kFormatBoundedOk;
}

CString FormatUInt64(ULONGLONG bytes)
{
    const ULONGLONG kMegabyte = ULONGLONG(1) << 20;
    // The remainder is below 2^20, so multiplying by 10 cannot overflow; 1572864 leaves 524288,
    // which gives 5.
    const ULONGLONG tenths = (bytes % kMegabyte) * 10 / kMegabyte;
    CString text;
    text.Format("%llu.%llu", bytes / kMegabyte, tenths);
    return text;
}
