// System font registration: the checks that stop before anything changes,
// and a font that was never added.
#include "ui/font/CQZRegisterFont.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(CQZRegisterFont, RefusesBeforeChangingAnything)
{
    TempFolder folder;
    const std::string font = folder.Write("plain.ttf", {'x'});
    const struct
    {
        std::string file;
        const char* name;
        int result;
    } cases[] = {{folder.Path("missing.ttf"), "QZ Missing", CQZRegisterFont::noFile},
                 {font, "", CQZRegisterFont::noName}};
    for (const auto& c : cases) {
        CQZRegisterFont registration;
        registration.m_fontFile = c.file.c_str();
        registration.m_fontName = c.name;
        EXPECT_EQ(c.result, registration.Register()) << c.file << " " << c.name;
        EXPECT_EQ(c.result, registration.Unregister()) << c.file << " " << c.name;
    }
    // Nothing was added: the system has no such resource to remove.
    EXPECT_FALSE(::RemoveFontResourceA(font.c_str()));
}

TEST(CQZRegisterFont, AFontNeverAddedCannotBeRemoved)
{
    TempFolder folder;
    CQZRegisterFont registration;
    registration.m_fontFile = folder.Write("never.ttf", {'x'}).c_str();
    registration.m_fontName = "QZ Never";
    EXPECT_EQ(CQZRegisterFont::resourceRefused, registration.Unregister());
}
