#include "platform/afxwin/CFont.h"

#include "platform/afxwin/CDC.h"

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc)
{
    HDC screen = dc ? nullptr : ::GetDC(nullptr);
    HDC target = dc ? dc->m_hDC : screen;
    LOGFONTA font{};
    // Tenths of a point to device pixels: pointSize / 720 of an inch.
    font.lfHeight = -::MulDiv(pointSize, ::GetDeviceCaps(target, LOGPIXELSY), 720);
    font.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynA(font.lfFaceName, faceName, LF_FACESIZE);
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return CreateFontIndirect(&font);
}
