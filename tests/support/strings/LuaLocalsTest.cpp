// The locals put before event scripts: their text, and texts that read back
// in Lua as the very bytes given, however hostile.
#include "support/strings/CQZLuaLocals.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <limits>
#include <string>

namespace {

// Runs the locals with a chunk that returns the local of that name; the
// value as Lua sees it, or the load or run error.
std::string ReadBack(const CString& strLocals, const char* pszName)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string source = strLocals.Bytes() + "\nreturn " + pszName;
    std::string result;
    if (luaL_loadbuffer(L, source.data(), source.size(), "locals") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
        result = std::string("error: ") + lua_tostring(L, -1);
    } else {
        size_t nLength = 0;
        const char* pszValue = lua_tolstring(L, -1, &nLength);
        result = pszValue != nullptr ? std::string(pszValue, nLength) : "nil";
    }
    lua_close(L);
    return result;
}

}  // namespace

TEST(LuaLocals, EachPieceDeclaresOneLocal)
{
    CQZLuaLocals locals;
    locals.AddThis("Page1").AddNumber("e_ID", 70000).AddNumber("e_X", -12).AddBoolean("e_Checked", TRUE);
    locals.AddText("e_Link", "http://x/").AddKey(13, FALSE, TRUE, FALSE).AddPoint(5, 7);
    EXPECT_EQ(locals.GetText(), "local this=\"Page1\";local e_ID=70000;local e_X=-12;local e_Checked=true;"
                                "local e_Link=\"http://x/\";local e_Key=13;"
                                "local e_Modifiers={ctrl=false,alt=true,shift=false};local e_X=5;local e_Y=7;");
    EXPECT_EQ(CQZLuaLocals().GetText(), "");
    EXPECT_EQ(ReadBack(locals.GetText(), "tostring(e_Modifiers.alt) .. e_Key .. e_X + e_Y"), "true1312");
}

TEST(LuaLocals, TextsAreEscapedToLiteralsThatReadBackAsTheBytes)
{
    const struct
    {
        std::string text;
        const char* escaped;  // between the quotes
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"say \"hi\" and 'bye'", "say \\\"hi\\\" and \\'bye\\'"},
        {"C:\\dir\\", "C:\\\\dir\\\\"},
        {"\\\"", "\\\\\\\""},  // an escaped quote stays two characters
        {"a\r\nb\nc\rd", "a\\r\\nb\\nc\\rd"},
        {"tab\tbell\abs\b", "tab\\tbell\\abs\\b"},
        {std::string("nul\0after", 9), "nul\\000after"},
        {std::string("\0"
                     "12",
                     3),
         "\\00012"},  // the digits after it stay digits
        {"\x01\x1b[0m\x1f\x7f", "\\001\\027[0m\\031\\127"},
        {"]]--[[ end", "]]--[[ end"},
        {"\xe9t\xe9 \x83\\", "\xe9t\xe9 \x83\\\\"},  // bytes above 127 stay; a trailing backslash is escaped
        {"\"; os.exit(); local x=\"", "\\\"; os.exit(); local x=\\\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        const CString strText(c.text);
        const CString strLocals = CQZLuaLocals().AddText("e_Text", strText).GetText();
        EXPECT_EQ(strLocals.Bytes(), std::string("local e_Text=\"") + c.escaped + "\";");
        EXPECT_EQ(ReadBack(strLocals, "e_Text"), c.text);
    }
}

TEST(LuaLocals, AMenuChoiceDeclaresTheIdAndTheEntryTable)
{
    const CString strLocals = CQZLuaLocals().AddMenuChoice(10, "Open \"it\"\tCtrl+O", FALSE, TRUE, -1).GetText();
    EXPECT_EQ(strLocals.Bytes(), "local e_ID=10;local e_ItemInfo={Text=\"Open \\\"it\\\"\\tCtrl+O\",ID=10,"
                                 "Checked=false,Enabled=true,IconID=-1};");
    EXPECT_EQ(ReadBack(strLocals, "e_ItemInfo.Text .. e_ItemInfo.ID .. tostring(e_ItemInfo.Enabled) .. e_ID"),
              "Open \"it\"\tCtrl+O10true10");
}

// Numbers with a fraction read back as the double they were; what is not a
// finite number reads as 0, so the prefix always runs.
TEST(LuaLocals, RealsReadBackExactlyAndNonFiniteOnesAsZero)
{
    const struct
    {
        double value;
        const char* read;
    } cases[] = {{1.5, "1.5"},
                 {-0.25, "-0.25"},
                 {0.1, "0.1"},
                 {123456.75, "123456.75"},
                 {static_cast<double>(static_cast<float>(0.3)), "0.30000001192093"},
                 {std::numeric_limits<double>::quiet_NaN(), "0"},
                 {std::numeric_limits<double>::infinity(), "0"},
                 {-std::numeric_limits<double>::infinity(), "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadBack(CQZLuaLocals().AddReal("e_Rate", c.value).GetText(), "e_Rate"), c.read) << c.value;
    EXPECT_EQ(CQZLuaLocals().AddModifiers(TRUE, FALSE, TRUE).GetText(),
              "local e_Modifiers={ctrl=true,alt=false,shift=true};");
}
