// The dialog definition's properties table: what a script reads, what a
// table changes in the definition and what reaches the window of a shown
// dialog.
#include "core/records/CQuorvelaMenuDialog.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the definition asks of its window.
class RecordingShell : public CQuorvelaMenuDialog::Shell
{
public:
    // Neither this request nor the minimum size below is recorded, so an expected call list says
    // nothing about whether the window received them.
    void SetResizable(BOOL) override {}
    void SetMinSize(int, int) override {}
    void SetTitle(const CString& strTitle) override { calls.push_back("title " + std::string(strTitle)); }
    void SetDialogIcon(const CString& strFile) override { calls.push_back("icon " + std::string(strFile)); }
    void SetClientSize(int nWidth, int nHeight) override
    {
        calls.push_back("size " + std::to_string(nWidth) + "x" + std::to_string(nHeight));
    }
    // The fit flag is written as a number, so a call with TRUE, style 3 and mask m.png reads
    // "style 3 m.png 1".
    void ApplyStyle(int nStyle, const CString& strMask, BOOL bFit) override
    {
        calls.push_back("style " + std::to_string(nStyle) + " " + std::string(strMask) + " " + std::to_string(bFit));
    }
    void Repaint() override { calls.push_back("repaint"); }

    std::vector<std::string> calls;
};

// Each test gets a new Lua state and a closed 400x250 dialog with a minimum of 100x100. These
// sizes differ from the 480x300 the constructor sets, so falling back to a default would show.
class DialogProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        dialog.m_strName = "D";
        dialog.m_nWidth = 400;
        dialog.m_nHeight = 250;
        dialog.m_nMinWidth = 100;
        dialog.m_nMinHeight = 100;
        dialog.m_strTitle = "Title";
    }
    void TearDown() override { lua_close(L); }

    // Runs `chunk`, which must leave one table, and hands it to SetProperties.
    int Apply(const char* chunk, CQuorvelaMenuDialog::Shell* pShell)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void. When the chunk fails, Lua leaves its message on top of the stack, which is what
        // index -1 prints here.
        EXPECT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);
        const int nResult = dialog.SetProperties(L, -1, pShell);
        // Clears the table, or an error message, so that the next call in the same test starts
        // from an empty stack.
        lua_settop(L, 0);
        return nResult;
    }

    lua_State* L = nullptr;
    CQuorvelaMenuDialog dialog;
};

}  // namespace

TEST_F(DialogProperties, TheTableReadBackChangesNothingAndAsksTheWindowForNothing)
{
    // Mask, style and colour are moved off their defaults, so a round trip that reset one of them
    // would show below.
    dialog.m_strCustomMask = "C:\\mask.png";
    dialog.SetStyle(3);
    dialog.m_crColour = 0x00FF8040;
    dialog.GetProperties(L);
    // Takes the table that GetProperties left on the stack and stores it as a global, which lets
    // the chunk return the very same table.
    lua_setglobal(L, "props");
    RecordingShell shell;
    EXPECT_EQ(Apply("return props", &shell), 0);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(dialog.m_nWidth, 400);
    EXPECT_EQ(dialog.GetStyle(), 3);
    EXPECT_EQ(dialog.m_crColour, 0x00FF8040u);
    EXPECT_EQ(dialog.m_strCustomMask, "C:\\mask.png");
}

TEST_F(DialogProperties, GetPropertiesWritesEveryKeyWithItsKind)
{
    dialog.m_bUseCustomIcon = TRUE;
    dialog.GetProperties(L);
    lua_setglobal(L, "p");
    // The literals join into one chunk. Equality in Lua never converts between kinds (1 == true
    // and '0' == 0 are both false), so each comparison checks the kind of the value along with the
    // value itself.
    const char* check =
        "assert(p.Width == 400 and p.Height == 250 and p.DialogTitle == 'Title' and p.DialogStyle == 0)"
        "assert(p.FitCustomMaskToWindow == true and p.CustomMask == '' and p.Movable == true)"
        "assert(p.UseCustomIcon == true and p.CustomIcon == '' and p.AlwaysOnTop == false and p.Resizable == false)"
        "assert(p.MinWidth == 100 and p.MinHeight == 100 and p.UseCustomSettings == false)"
        "assert(p.BackgroundType == 0 and p.BackgroundColor == 0xFFFFFF and p.GradientColorTop == 0xFF0000)"
        "assert(p.ImageFilename == '' and p.ImageStretchMode == 0)";
    EXPECT_EQ(luaL_dostring(L, check), 0) << lua_tostring(L, -1);
    // Passes if the call returns: a null state must be accepted without a crash.
    dialog.GetProperties(nullptr);
}

TEST_F(DialogProperties, ValuesOfTheWrongKindLeaveTheirMembers)
{
    struct Case
    {
        const char* table;
        const char* what;
    };
    const Case cases[] = {
        {"return { UseCustomIcon = 1 }", "a number is no boolean"},
        {"return { Width = 'wide' }", "a text that is no number"},
        {"return { DialogTitle = true }", "a boolean is no text"},
        {"return { Movable = 'yes' }", "a text is no boolean"},
    };
    // The dialog is shared by the cases, which works because none of them may change it. A value
    // of the wrong kind is skipped and not reported as an error: the result stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Apply(c.table, nullptr), 0);
        EXPECT_FALSE(dialog.m_bUseCustomIcon);
        EXPECT_EQ(dialog.m_nWidth, 400);
        EXPECT_EQ(dialog.m_strTitle, "Title");
        EXPECT_TRUE(dialog.m_bMovable);
    }
}

TEST_F(DialogProperties, NumbersAreTruncatedTextsConvertedStylesHeldAndColoursCut)
{
    // Numbers past the int range come from outside: Lua's own constant
    // table would take them as keys.
    lua_pushnumber(L, 4294967296.0 + 0x123456);
    lua_setglobal(L, "wide");
    lua_pushnumber(L, 1e300);
    lua_setglobal(L, "huge");
    // Width -20.7 is cut toward zero to -20, not rounded down to -21. The text '99.9' is read as a
    // number and gives 99, while the number 12 becomes the title "12". Style 7 is out of range and
    // ends up as 0.
    EXPECT_EQ(Apply("return { Width = -20.7, Height = '99.9', DialogTitle = 12, DialogStyle = 7,"
                    " BackgroundColor = wide, GradientColorTop = -1, MinWidth = huge }",
                    nullptr),
              0);
    EXPECT_EQ(dialog.m_nWidth, -20);
    EXPECT_EQ(dialog.m_nHeight, 99);
    EXPECT_EQ(dialog.m_strTitle, "12");
    EXPECT_EQ(dialog.GetStyle(), 0);
    // Colours keep the low 32 bits: 2^32 + 0x123456 loses the 2^32, and -1 becomes 0xFFFFFFFF.
    // Sizes are limited instead, so 1e300 stops at the largest int.
    EXPECT_EQ(dialog.m_crColour, 0x123456u);
    EXPECT_EQ(dialog.m_crSecondColour, 0xFFFFFFFFu);
    EXPECT_EQ(dialog.m_nMinWidth, 2147483647);
    EXPECT_EQ(Apply("return { DialogStyle = 2 }", nullptr), 0);
    EXPECT_EQ(dialog.GetStyle(), 2);
}

TEST_F(DialogProperties, AShownDialogIsNeverSmallerThanItsMinimumAClosedOneTakesTheWidth)
{
    const char* table = "return { Width = 200.9, MinWidth = 300 }";
    RecordingShell shell;
    // Width 200.9 is cut to 200 and then raised to the new minimum of 300. The height is not in
    // the table, so the window is asked for the present 250.
    EXPECT_EQ(Apply(table, &shell), 0);
    EXPECT_EQ(dialog.m_nWidth, 300);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"size 300x250", "repaint"}));

    // The minimum is still 300 from the first call. Without a window it isn't applied, so the
    // width becomes 200 although that is below it.
    dialog.m_nWidth = 400;
    EXPECT_EQ(Apply(table, nullptr), 0);
    EXPECT_EQ(dialog.m_nWidth, 200);
}

TEST_F(DialogProperties, EachChangeReachesTheWindowOnce)
{
    struct Case
    {
        const char* table;
        std::vector<std::string> calls;
    };
    // The cases run in order on one dialog and build on each other. The second sets the title it
    // already has and so expects no call. Switching the custom icon off sends an empty file name,
    // hence "icon " with its trailing space. The later style calls repeat style 3 and m.png from
    // the fifth case, and a change of Resizable alone applies the style again.
    const Case cases[] = {
        {"return { DialogTitle = 'New' }", {"title New"}},
        {"return { DialogTitle = 'New' }", {}},
        {"return { UseCustomIcon = true, CustomIcon = 'a.ico' }", {"icon a.ico", "repaint"}},
        {"return { UseCustomIcon = false }", {"icon ", "repaint"}},
        {"return { DialogStyle = 3, CustomMask = 'm.png' }", {"style 3 m.png 1", "repaint"}},
        {"return { FitCustomMaskToWindow = false }", {"style 3 m.png 0", "repaint"}},
        {"return { Resizable = true }", {"style 3 m.png 0", "repaint"}},
        {"return { ImageStretchMode = 1 }", {"repaint"}},
        {"return { Height = 260 }", {"size 400x260", "repaint"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // A new recorder for each case, so that only the calls of this table are compared.
        RecordingShell shell;
        EXPECT_EQ(Apply(c.table, &shell), 0);
        EXPECT_EQ(shell.calls, c.calls);
    }
}

TEST_F(DialogProperties, SomethingOtherThanATableChangesNothing)
{
    lua_pushnumber(L, 5);
    RecordingShell shell;
    // The number at index 1 and the null state on the next line give the same result, one that the
    // tests for real tables never expect.
    EXPECT_EQ(dialog.SetProperties(L, 1, &shell), CQuorvelaMenuDialog::kNotATable);
    EXPECT_EQ(dialog.SetProperties(nullptr, 1, &shell), CQuorvelaMenuDialog::kNotATable);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(dialog.m_nWidth, 400);
}
