// Formatting into fixed buffers, and byte counts as text.
#pragma once

#include "platform/afx/Afx.h"

const long kFormatBoundedOk = 0;
const long kFormatBoundedInvalidArgument = static_cast<long>(0x80070057L);
const long kFormatBoundedTooSmall = static_cast<long>(0x8007007AL);

// printf-style formatting that never writes past the buffer and always
// terminates it: 0, kFormatBoundedTooSmall when the text was cut, or
// kFormatBoundedInvalidArgument (nothing written) for a size of 0 or above
// INT_MAX.
long FormatBounded(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The count in megabytes (2^20 bytes) with one decimal, truncated: 1572864
// gives "1.5".
CString FormatUInt64(ULONGLONG bytes);
