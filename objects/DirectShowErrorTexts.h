// The English texts DirectShow documents for its result codes.
#pragma once

#include <windows.h>

// "Unknown Error." for a code without a text.
LPCSTR FindDirectShowErrorText(HRESULT hr);
