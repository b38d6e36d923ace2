// The image of a skinned button as an icon: icon files through the skin
// kit's reader (the first 32-bit entry, any size), PNG files through the
// image class, BMP files through the system's bitmap loader, any other
// format through the system's picture loader (OleLoadPicture). Alpha is
// kept where the image has it. Files above kMaxButtonImageBytes are refused.
#pragma once

#include "platform/afx/Afx.h"

constexpr DWORD kMaxButtonImageBytes = 64u << 20;

// The icon (the caller owns it) and its size; null when nothing could be
// loaded.
HICON LoadButtonIcon(LPCTSTR pszPath, SIZE& size);
