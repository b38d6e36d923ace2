/*
 * Finds the type by comparing the part from the last dot on with a fixed table: "a.b.TIFF" gives
 * IFT_TIFF. For a path such as "x.y\file" that part is ".y\file", which matches nothing and gives
 * IFT_UNKNOWN.
 */
#include "ui/image/ImageFileType.h"

int ImageTypeFromExtension(LPCTSTR name)
{
    static const struct
    {
        const char* extension;
        int type;
    } kExtensions[] = {
        {".jpg", IFT_JPEG}, {".jpeg", IFT_JPEG}, {".bmp", IFT_BMP},  {".pcx", IFT_PCX}, {".png", IFT_PNG},
        {".tif", IFT_TIFF}, {".tiff", IFT_TIFF}, {".tga", IFT_TGA},  {".wmf", IFT_WMF}, {".emf", IFT_EMF},
        {".psd", IFT_PSD},  {".wbmp", IFT_WBMP}, {".wbm", IFT_WBMP}, {".gif", IFT_GIF},
    };
    CString text(name);
    const int dot = text.ReverseFind('.');
    if (dot < 0)
        return IFT_UNKNOWN;
    const CString extension = text.Mid(dot);
    for (const auto& entry : kExtensions)
        if (extension.CompareNoCase(entry.extension) == 0)
            return entry.type;
    return IFT_UNKNOWN;
}
