// Image file type codes: the type hint of the image loads and the source
// type an image remembers. The "_8" (and "_1") codes are the same formats
// read at the lower depth.
#pragma once

#include "platform/afx/Afx.h"

enum ImageFileType {
    IFT_JPEG = 0,
    IFT_JPEG_8 = 1,
    IFT_BMP = 2,
    IFT_BMP_8 = 3,
    IFT_PCX = 4,
    IFT_PCX_8 = 5,
    IFT_PNG = 6,
    IFT_PNG_8 = 7,
    IFT_PNG_ALPHA = 8,
    IFT_TIFF = 9,
    IFT_TIFF_8 = 10,
    IFT_TIFF_32 = 11,
    IFT_TGA = 12,
    IFT_TGA_8 = 13,
    IFT_WMF = 14,
    IFT_EMF = 15,
    IFT_PSD = 16,
    IFT_PSD_8 = 17,
    IFT_WBMP = 18,
    IFT_TIFF_1 = 19,
    IFT_PNG_1 = 20,
    IFT_BMP_1 = 21,
    IFT_PCD = 22,
    IFT_GIF = 23,
    IFT_UNKNOWN = 24,  // also the hint "find out from the content"
};

// The type by the name's extension (from its last "."), case ignored;
// IFT_UNKNOWN for any other extension or none.
int ImageTypeFromExtension(LPCTSTR name);
