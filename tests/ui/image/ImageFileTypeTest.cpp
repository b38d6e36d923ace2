/*
 * Runs a table of file names through ImageTypeFromExtension and compares the type found for each,
 * naming the file on a mismatch.
 */
#include "ui/image/ImageFileType.h"

#include <gtest/gtest.h>

TEST(ImageTypeFromExtension, MapsTheLastExtensionIgnoringCase)
{
    // In x.png.bak the last extension decides, and in the dir.png entry the dot belongs to the
    // folder, so neither counts as PNG.
    const struct
    {
        const char* name;
        int type;
    } cases[] = {
        {"a.jpg", IFT_JPEG},
        {"a.JPEG", IFT_JPEG},
        {"b.Bmp", IFT_BMP},
        {"c.pcx", IFT_PCX},
        {"d.png", IFT_PNG},
        {"e.tif", IFT_TIFF},
        {"e.TIFF", IFT_TIFF},
        {"f.tga", IFT_TGA},
        {"g.wmf", IFT_WMF},
        {"h.emf", IFT_EMF},
        {"i.psd", IFT_PSD},
        {"j.wbmp", IFT_WBMP},
        {"j.wbm", IFT_WBMP},
        {"k.gif", IFT_GIF},
        {"x.png.bak", IFT_UNKNOWN},
        {"noext", IFT_UNKNOWN},
        {"dir.png\\file", IFT_UNKNOWN},
        {"", IFT_UNKNOWN},
        {"a.pcd", IFT_UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageTypeFromExtension(c.name), c.type) << c.name;
}
