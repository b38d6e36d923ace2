/*
 * Drives CQZRegistry against real keys of the current user and checks what it stores and what it
 * reads back. ScratchKey gives a test its own key and removes it at the end; its raw reads and
 * writes go round CQZRegistry, so an error made alike in writing and reading can't cancel itself
 * out. Values go in as text with a type, lie in the registry as bytes and come back as text
 * through ReadText, where the text "default" marks a failed read.
 */
#include "support/registry/CQZRegistry.h"

#include "tests/support/registry/ScratchKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// CQZRegistry's number for HKEY_CURRENT_USER, the root ScratchKey works in; both must mean the
// same hive for the raw checks to see what was written.
const int kCurrentUser = 2;

// Copies by the string's length, so zero bytes inside it are kept.
std::vector<BYTE> Bytes(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

// Returns "default" when the value can't be read. A caller that must tell this from a stored
// "default" passes read and gets GetValue's own result.
std::string ReadText(int root, const std::string& key, const std::string& name, BOOL expand = TRUE,
                     BOOL* read = nullptr)
{
    CQZRegistry registry;
    CString value;
    BOOL result = registry.GetValue(root, key.c_str(), name.c_str(), "default", value, expand);
    if (read != nullptr)
        *read = result;
    return value.GetString();
}

// Each type's text form written, the raw bytes stored, and the text read back.
TEST(CQZRegistryTest, ValuesRoundTripThroughTheirTextForms)
{
    // Binary text is split at single blanks: " 0A  0B " has an empty item between its two blanks,
    // stored as 00. "1FF" keeps its low byte FF, and "0a 1g" keeps the 1 read before the g.
    // Numbers are stored low byte first, so 99999999, which is 0x05F5E0FF, becomes FF E0 F5 05;
    // 99999999999 doesn't fit and is held at 4294967295, while "-1" wraps to the same value.
    struct Case
    {
        DWORD type;
        const char* text;
        // Built with an explicit length where the bytes contain zeros, since a plain literal would
        // end at the first one.
        std::string raw;
        const char* readBack;
    } cases[] = {
        {REG_SZ, "hello", std::string("hello\0", 6), "hello"},
        {REG_SZ, "", std::string("\0", 1), ""},
        // The old read sentinels are ordinary values.
        {REG_SZ, "***!!!***@@", std::string("***!!!***@@\0", 12), "***!!!***@@"},
        {REG_BINARY, "00 ff 10", std::string("\x00\xFF\x10", 3), "00 FF 10"},
        {REG_BINARY, " 0A  0B ", std::string("\x0A\x00\x0B", 3), "0A 00 0B"},
        {REG_BINARY, "1FF", "\xFF", "FF"},
        {REG_BINARY, "0a 1g", std::string("\x0A\x01", 2), "0A 01"},
        {REG_BINARY, "", "", ""},
        {REG_BINARY, "   ", std::string("\0", 1), "00"},
        {REG_DWORD, "99999999", std::string("\xFF\xE0\xF5\x05", 4), "99999999"},
        {REG_DWORD, "-1", "\xFF\xFF\xFF\xFF", "4294967295"},
        {REG_DWORD, "99999999999", "\xFF\xFF\xFF\xFF", "4294967295"},
        {REG_DWORD, "  12ab", std::string("\x0C\0\0\0", 4), "12"},
        {REG_DWORD, "ab", std::string("\0\0\0\0", 4), "0"},
        {REG_MULTI_SZ, "a|b|c", std::string("a\0b\0c\0\0", 7), "a|b|c"},
        // An empty item would end the list: it is left out.
        {REG_MULTI_SZ, "|a||b|", std::string("a\0b\0\0", 5), "a|b"},
        {REG_MULTI_SZ, "", std::string("\0", 1), ""},
    };
    ScratchKey scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " as type " + std::to_string(c.type));
        CQZRegistry registry;
        ASSERT_TRUE(registry.SetValue(kCurrentUser, scratch.Path().c_str(), "v", c.text, c.type));
        DWORD type = 0;
        std::vector<BYTE> raw;
        // The bytes are checked apart from the text, so a failure shows whether writing or reading
        // went wrong.
        ASSERT_TRUE(ScratchKey::Read(scratch.Path(), "v", type, raw));
        EXPECT_EQ(c.type, type);
        EXPECT_EQ(Bytes(c.raw), raw);
        BOOL read = FALSE;
        EXPECT_EQ(c.readBack, ReadText(kCurrentUser, scratch.Path(), "v", TRUE, &read));
        EXPECT_TRUE(read);
    }
}

// Two levels, A and B below it, come from one call. For types 0, 5, 6 and 11 the result is false
// and no value is stored, yet the key has been created by then.
TEST(CQZRegistryTest, SetValueCreatesEveryMissingKeyEvenForATypeItCannotWrite)
{
    ScratchKey scratch;
    CQZRegistry registry;
    EXPECT_TRUE(registry.SetValue(kCurrentUser, scratch.Path("A\\B").c_str(), "b", "x", REG_SZ));
    EXPECT_EQ("x", ReadText(kCurrentUser, scratch.Path("A\\B"), "b"));
    for (DWORD type : {0u, 5u, 6u, 11u}) {
        // A key for each type, so that its existence is proved by that one call.
        std::string key = scratch.Path("T" + std::to_string(type));
        EXPECT_FALSE(registry.SetValue(kCurrentUser, key.c_str(), "v", "1", type)) << type;
        EXPECT_TRUE(ScratchKey::Exists(key)) << type;
        DWORD stored = 0;
        std::vector<BYTE> raw;
        EXPECT_FALSE(ScratchKey::Read(key, "v", stored, raw)) << type;
    }
}

// Covers two types without a text form, a missing value and a missing key; all four look alike to
// the caller.
TEST(CQZRegistryTest, UnreadableValuesGiveFalseAndTheDefaultText)
{
    ScratchKey scratch;
    ScratchKey::Write(scratch.Path(), "qword", REG_QWORD, Bytes(std::string(8, '\1')));
    ScratchKey::Write(scratch.Path(), "none", REG_NONE, Bytes("x"));
    struct Case
    {
        std::string key;
        const char* name;
    } cases[] = {{scratch.Path(), "qword"},
                 {scratch.Path(), "none"},
                 {scratch.Path(), "missing"},
                 {scratch.Path("missing"), "v"}};
    for (const Case& c : cases) {
        // Starts as TRUE so that the FALSE below must come from the call.
        BOOL read = TRUE;
        EXPECT_EQ("default", ReadText(kCurrentUser, c.key, c.name, TRUE, &read)) << c.name;
        EXPECT_FALSE(read) << c.name;
    }
}

// Other programs may store data without the usual endings. "abc" has no final zero, and "a\0b"
// lacks both closing zeros yet gives its last item. In "ended" the empty item after a closes the
// list, so b is not read. A one-byte number is filled up with zeros: 07 gives 7.
TEST(CQZRegistryTest, StoredDataIsReadWithinItsLength)
{
    ScratchKey scratch;
    ScratchKey::Write(scratch.Path(), "sz", REG_SZ, Bytes("abc"));
    ScratchKey::Write(scratch.Path(), "multi", REG_MULTI_SZ, Bytes(std::string("a\0b", 3)));
    ScratchKey::Write(scratch.Path(), "ended", REG_MULTI_SZ, Bytes(std::string("a\0\0b\0\0", 6)));
    ScratchKey::Write(scratch.Path(), "short", REG_DWORD, Bytes("\x07"));
    EXPECT_EQ("abc", ReadText(kCurrentUser, scratch.Path(), "sz"));
    EXPECT_EQ("a|b", ReadText(kCurrentUser, scratch.Path(), "multi"));
    EXPECT_EQ("a", ReadText(kCurrentUser, scratch.Path(), "ended"));
    EXPECT_EQ("7", ReadText(kCurrentUser, scratch.Path(), "short"));
}

TEST(CQZRegistryTest, LargeValuesAreReadWhole)
{
    ScratchKey scratch;
    const std::string big(100000, 'q');
    CQZRegistry registry;
    ASSERT_TRUE(registry.SetValue(kCurrentUser, scratch.Path().c_str(), "big", big.c_str(), REG_SZ));
    EXPECT_EQ(big, ReadText(kCurrentUser, scratch.Path(), "big"));
    std::string binary;
    // 5000 bytes make 14999 characters of text, two digits each and 4999 blanks, so the text needs
    // about three times the room of the stored data.
    for (int i = 0; i < 5000; ++i)
        binary += i == 0 ? "AB" : " AB";
    ASSERT_TRUE(registry.SetValue(kCurrentUser, scratch.Path().c_str(), "bin", binary.c_str(), REG_BINARY));
    EXPECT_EQ(binary, ReadText(kCurrentUser, scratch.Path(), "bin"));
}

TEST(CQZRegistryTest, ExpandableStringsExpandOnlyWhenAsked)
{
    ScratchKey scratch;
    CQZRegistry registry;
    ASSERT_TRUE(registry.SetValue(kCurrentUser, scratch.Path().c_str(), "e", "%TEMP%\\x", REG_EXPAND_SZ));
    char expected[MAX_PATH];
    ::ExpandEnvironmentStringsA("%TEMP%\\x", expected, MAX_PATH);
    // If TEMP were not set, the text would stay unexpanded and the two reads below could not
    // differ.
    ASSERT_STRNE("%TEMP%\\x", expected);
    EXPECT_EQ(expected, ReadText(kCurrentUser, scratch.Path(), "e", TRUE));
    EXPECT_EQ("%TEMP%\\x", ReadText(kCurrentUser, scratch.Path(), "e", FALSE));
}

TEST(CQZRegistryTest, KeyPathsIgnoreOuterBackslashesAndUnknownRootsMeanTheCurrentUser)
{
    ScratchKey scratch;
    CQZRegistry registry;
    ASSERT_TRUE(registry.CreateKey(kCurrentUser, ("\\" + scratch.Path("K") + "\\").c_str()));
    EXPECT_TRUE(ScratchKey::Exists(scratch.Path("K")));
    // Numbers outside the known roots fall back to the current user, so both find the key made
    // under root 2.
    for (int root : {9, -1})
        EXPECT_TRUE(registry.DoesKeyExist(root, scratch.Path("K").c_str())) << root;
    EXPECT_FALSE(registry.DoesKeyExist(kCurrentUser, scratch.Path("missing").c_str()));
    EXPECT_TRUE(registry.GetAccess(kCurrentUser, (scratch.Path("K") + "\\").c_str(), KEY_ALL_ACCESS));
    EXPECT_FALSE(registry.GetAccess(kCurrentUser, scratch.Path("missing").c_str(), KEY_READ));
    EXPECT_EQ("ClassesRoot", std::string(CQZRegistry::GetRootName(0)));
    EXPECT_EQ("Users", std::string(CQZRegistry::GetRootName(4)));
    EXPECT_EQ("CurrentUser", std::string(CQZRegistry::GetRootName(9)));
}

// The tree has two levels below T, so its subkeys must go before it can. The parent stays, and a
// second delete reports false because nothing is left.
TEST(CQZRegistryTest, DeleteKeyRemovesTheWholeTreeButNeverAHive)
{
    ScratchKey scratch;
    CQZRegistry registry;
    for (const char* key : {"T\\A\\B", "T\\A\\C", "T\\D"})
        registry.SetValue(kCurrentUser, scratch.Path(key).c_str(), "v", "1", REG_SZ);
    EXPECT_TRUE(registry.DeleteKey(kCurrentUser, scratch.Path("T").c_str()));
    EXPECT_FALSE(ScratchKey::Exists(scratch.Path("T")));
    EXPECT_TRUE(ScratchKey::Exists(scratch.Path()));
    EXPECT_FALSE(registry.DeleteKey(kCurrentUser, scratch.Path("T").c_str()));
    // These paths are empty once the outer backslashes are taken off and would mean the hive
    // itself, so they must be refused.
    for (const char* hive : {"", "\\", "\\\\"})
        EXPECT_FALSE(registry.DeleteKey(kCurrentUser, hive)) << hive;
    EXPECT_TRUE(ScratchKey::Exists("Software"));
}

TEST(CQZRegistryTest, DeleteValueRemovesOneValue)
{
    ScratchKey scratch;
    CQZRegistry registry;
    registry.SetValue(kCurrentUser, scratch.Path().c_str(), "a", "1", REG_SZ);
    registry.SetValue(kCurrentUser, scratch.Path().c_str(), "b", "2", REG_SZ);
    EXPECT_TRUE(registry.DeleteValue(kCurrentUser, scratch.Path().c_str(), "a"));
    // The same call again finds no value and says so.
    EXPECT_FALSE(registry.DeleteValue(kCurrentUser, scratch.Path().c_str(), "a"));
    EXPECT_EQ("2", ReadText(kCurrentUser, scratch.Path(), "b"));
}

// The result tells whether the key could be opened, not whether the value exists. A missing value
// gives true with type 0, which is also REG_NONE, so the type alone can't tell the two apart.
TEST(CQZRegistryTest, ValueTypesAreReportedAndAMissingValueIsTypeZero)
{
    ScratchKey scratch;
    ScratchKey::Write(scratch.Path(), "q", REG_QWORD, Bytes(std::string(8, '\0')));
    CQZRegistry registry;
    DWORD type = 99;
    EXPECT_TRUE(registry.GetValueType(kCurrentUser, scratch.Path().c_str(), "q", type));
    EXPECT_EQ(static_cast<DWORD>(REG_QWORD), type);
    EXPECT_TRUE(registry.GetValueType(kCurrentUser, scratch.Path().c_str(), "missing", type));
    EXPECT_EQ(0u, type);
    // Set back to 99 to show that the type is cleared even when the call fails.
    type = 99;
    EXPECT_FALSE(registry.GetValueType(kCurrentUser, scratch.Path("missing").c_str(), "v", type));
    EXPECT_EQ(0u, type);
}

TEST(CQZRegistryTest, TheUnnamedValueIsListedAsDefaultAndReachedAsNoName)
{
    ScratchKey scratch;
    CQZRegistry registry;
    registry.SetValue(kCurrentUser, scratch.Path().c_str(), "", "unnamed", REG_SZ);
    registry.SetValue(kCurrentUser, scratch.Path().c_str(), "x", "1", REG_SZ);
    CStringList names;
    EXPECT_TRUE(registry.GetValueNames(kCurrentUser, scratch.Path().c_str(), &names));
    ASSERT_EQ(2, names.GetCount());
    EXPECT_TRUE(names.Find("(Default)") != nullptr);
    EXPECT_TRUE(names.Find("x") != nullptr);
    EXPECT_EQ("unnamed", ReadText(kCurrentUser, scratch.Path(), "NoName"));
    EXPECT_EQ("unnamed", ReadText(kCurrentUser, scratch.Path(), "nONAME"));
    DWORD type = 0;
    registry.GetValueType(kCurrentUser, scratch.Path().c_str(), "NoName", type);
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_FALSE(registry.GetValueNames(kCurrentUser, scratch.Path().c_str(), nullptr));
}

TEST(CQZRegistryTest, KeyNamesAreTheDirectSubKeysLastComponents)
{
    ScratchKey scratch;
    CQZRegistry registry;
    for (const char* key : {"A\\Deep", "B"})
        registry.CreateKey(kCurrentUser, scratch.Path(key).c_str());
    // A trailing backslash must not cut into the names or leave them empty.
    for (const std::string& key : {scratch.Path(), scratch.Path() + "\\"}) {
        CStringList names;
        // Names are appended and the list is not cleared, so this entry keeps index 0 and the
        // subkeys follow at 1 and 2. Deep lies a level further down and is not listed.
        names.AddTail("kept");
        EXPECT_TRUE(registry.GetKeyNames(kCurrentUser, key.c_str(), &names));
        ASSERT_EQ(3, names.GetCount());
        EXPECT_EQ("A", std::string(names.GetAt(names.FindIndex(1))));
        EXPECT_EQ("B", std::string(names.GetAt(names.FindIndex(2))));
    }
    CStringList none;
    // A missing key counts as one without subkeys; just the null list gives false.
    EXPECT_TRUE(registry.GetKeyNames(kCurrentUser, scratch.Path("missing").c_str(), &none));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(registry.GetKeyNames(kCurrentUser, scratch.Path().c_str(), nullptr));
}

}  // namespace
