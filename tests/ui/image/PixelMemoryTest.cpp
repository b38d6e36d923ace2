// Pictures are made anew each time their page is shown and freed when it is
// left: their pixels must go back to the system then, not stay in the heap.
#include "ui/image/CISImageEx.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

namespace {

DWORD StateOf(const void* address)
{
    MEMORY_BASIC_INFORMATION info = {};
    return ::VirtualQuery(address, &info, sizeof(info)) == sizeof(info) ? info.State : 0;
}

TEST(PixelMemory, PictureSizedPixelsGoBackToTheSystemWhenFreed)
{
    // 200 x 150 at 32 bits: 117 KiB, a block the heap would keep.
    const struct
    {
        const char* how;
        std::function<int(CISImageEx&)> make;
    } cases[] = {
        {"allocated", [](CISImageEx& image) { return image.Allocate(200, 150, 32); }},
        {"converted by the kit",
         [](CISImageEx& image) { return image.Allocate(200, 150, 24) ? -1 : image.ConvertTo32Bit(); }},
        {"resized",
         [](CISImageEx& image) { return image.Allocate(20, 15, 32) ? -1 : image.Resize(200, 150, 0, FALSE); }},
        {"cropped", [](CISImageEx& image) { return image.Allocate(300, 150, 32) ? -1 : image.Crop(0, 0, 200, 150); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CISImageEx image;
        ASSERT_EQ(c.make(image), ISR_OK);
        const BYTE* pixels = image.GetPixelBuffer();
        ASSERT_EQ(StateOf(pixels), static_cast<DWORD>(MEM_COMMIT));
        image.Free();
        EXPECT_EQ(StateOf(pixels), static_cast<DWORD>(MEM_FREE));
    }
}

}  // namespace
