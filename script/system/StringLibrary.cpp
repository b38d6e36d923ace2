// The script library String: texts with 1-based positions, forgiving
// defaults and result codes instead of Lua errors. About half of it forwards
// to Lua's own string table. Texts are byte strings of any length: a zero
// byte never ends one.
#include "script/system/StringLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "platform/afx/CodePage.h"
#include "script/system/LuaLibraryCall.h"
#include "support/files/AbbreviatePath.h"
#include "support/strings/CQZStringSearchReplace.h"
#include "support/strings/VersionStrings.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// Each script function checks its arguments, works on a copy of the texts and returns one value,
// with the result code kept apart as the last error. Functions that match one of Lua's own push
// its arguments and go through PushForwardedText or PushForwardedNumber, which turn a failed call
// into "" or -1 and a code. Searches share FindPlain, comparisons share CompareArguments and
// trimming shares Trim. SplitPath and MakePath use the same four field names, so the table from
// one can be given to the other. Positions and lengths count bytes, not characters.
const int kCountBelowMinusOne = 3000;
// Set by MakePath when the joined path is longer than kMaxPathLength.
const int kPathPartsTooLong = 3001;

// A repetition longer than this is refused at once rather than after Lua has
// filled the memory with it.
const double kMaxRepeatedLength = 64.0 * 1024 * 1024;

// The limits of the system's path buffers (MAX_PATH less the terminator, and
// the split parts).
const int kMaxPathLength = 259;
// Applied to folder, name and extension one by one; the drive is at most two bytes by the way it
// is cut.
const int kMaxPathPartLength = 255;

const char kWhiteSpace[] = " \t\n\v\f\r";

// Has to stay in rising order, since ChooseSizeUnit climbs it step by step and FormatSizeNumber
// picks the decimals by index. The text key names the message that supplies the unit's word.
const struct SizeUnit
{
    double divisor;
    const char* textKey;
} kSizeUnits[] = {
    {1.0, "MSG_SIZE_BYTES"},
    {1024.0, "MSG_SIZE_KILOBYTES"},
    {1048576.0, "MSG_SIZE_MEGABYTES"},
    {1073741824.0, "MSG_SIZE_GIGABYTES"},
};
const int kSizeUnitCount = sizeof(kSizeUnits) / sizeof(kSizeUnits[0]);

// For positions worked out in long long before they go to Lua as an int: 2147483648 becomes
// 2147483647 instead of wrapping to a negative position.
int ClampToInt(long long value)
{
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

// std::string::compare promises just the sign of its result, while scripts get exactly -1, 0 or 1.
int SignOf(int comparison)
{
    return comparison < 0 ? -1 : comparison > 0 ? 1 : 0;
}

// Takes its text by value, so the caller's own text keeps its case.
CString Lowered(CString text)
{
    text.MakeLower();
    return text;
}

// Turns bytes, not characters, so a double-byte character comes out with its bytes swapped. That
// does no harm in ReverseFind, which turns both the text and the search text and uses the result
// for positions alone.
CString Reversed(const CString& text)
{
    std::string bytes = text.Bytes();
    std::reverse(bytes.begin(), bytes.end());
    return CString(bytes);
}

// string.<name> with the argumentCount values on top; pushes its result as
// text, "" on failure.
int PushForwardedText(lua_State* L, const char* name, int argumentCount)
{
    // The value returned here becomes the script function's own return value, which Lua reads as
    // the number of results.
    return PushTextResult(L, CallLuaLibraryFunction(L, "string", name, argumentCount, 1));
}

// The same with a whole-number result, -1 on failure.
int PushForwardedNumber(lua_State* L, const char* name, int argumentCount)
{
    // The called function takes its arguments off the stack, so callers push copies and leave the
    // script's own arguments in place.
    const int code = CallLuaLibraryFunction(L, "string", name, argumentCount, 1);
    int value = -1;
    // Just a call that succeeded has left a result to read and to pop.
    if (code == kLuaCallOK) {
        value = ScriptToInt(L, -1);
        lua_pop(L, 1);
    }
    ScriptSetLastError(L, code);
    lua_pushinteger(L, value);
    return 1;
}

// string.find(text, search, start, true): the 1-based position, -1 when the
// search text does not occur or the call fails; sets the code.
int FindPlain(lua_State* L, const CString& text, const CString& search, int start)
{
    // The four pushes have to keep this order, as they are the positional arguments of
    // string.find.
    ScriptPushText(L, text);
    ScriptPushText(L, search);
    lua_pushinteger(L, start);
    // Turns pattern matching off, so characters such as "." and "%" in the search text stand for
    // themselves.
    lua_pushboolean(L, 1);
    // Two results are asked for, the first and the last position of the match. Searching "hello"
    // for "lo" leaves 4 at -2 and 5 at -1.
    const int code = CallLuaLibraryFunction(L, "string", "find", 4, 2);
    int position = -1;
    if (code == kLuaCallOK) {
        // Without a match string.find returns a single nil and Lua fills the second place with
        // nil, so testing the top value is enough.
        if (!lua_isnil(L, -1))
            position = ScriptToInt(L, -2);
        lua_pop(L, 2);
    }
    ScriptSetLastError(L, code);
    return position;
}

// The two text arguments and their comparison sign, with or without case.
int CompareArguments(lua_State* L, bool ignoreCase)
{
    // Serves both Compare and CompareNoCase. The result is -1, 0 or 1 as the first text sorts
    // before, equal to or after the second; a text that is the beginning of the other sorts first.
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    CString first = ScriptCheckText(L, 1);
    CString second = ScriptCheckText(L, 2);
    if (ignoreCase) {
        // Both texts are copies, so lowering them leaves the script's values as they were.
        first.MakeLower();
        second.MakeLower();
    }
    // std::string compares bytes as unsigned values.
    const int sign = SignOf(first.Bytes().compare(second.Bytes()));
    ScriptSetLastError(L, 0);
    lua_pushinteger(L, sign);
    return 1;
}

// The number with "," between groups of three digits of its whole part; a
// sign stays in front of the groups.
CString GroupThousands(const CString& number)
{
    const std::string& text = number.Bytes();
    size_t digitsStart = text.find_first_of("0123456789");
    // A text without digits, such as "inf", goes back unchanged.
    if (digitsStart == std::string::npos)
        return number;
    // The whole part ends at the first byte that is no digit, normally the decimal point, so
    // decimals are never grouped.
    size_t digitsEnd = text.find_first_not_of("0123456789", digitsStart);
    if (digitsEnd == std::string::npos)
        digitsEnd = text.size();
    std::string grouped;
    for (size_t i = digitsStart; i < digitsEnd; ++i) {
        // A comma goes in front of a digit when the digits left, itself included, are a multiple
        // of three. In "1234567" that holds with 6 and with 3 left, giving "1,234,567". The first
        // test keeps "123456" from starting with a comma.
        if (i > digitsStart && (digitsEnd - i) % 3 == 0)
            grouped += ',';
        grouped += text[i];
    }
    // What stands before and after the whole part is put back as it was: "-1234.50" becomes
    // "-1,234.50".
    return CString(text.substr(0, digitsStart) + grouped + text.substr(digitsEnd));
}

// The unit index (0 bytes .. 3 gigabytes) for a unit argument of 1 to 5;
// 1 chooses by the size.
int ChooseSizeUnit(double bytes, int unitArgument)
{
    // Arguments 2 to 5 name the units 0 to 3 directly. The caller has already limited the argument
    // to 1 to 5, which keeps the index inside kSizeUnits.
    if (unitArgument > 1)
        return unitArgument - 2;
    int unit = 0;
    // 1536 passes 1024 but not 1048576 and ends at unit 1; exactly 1024 is already unit 1.
    // Negative sizes fail the first comparison and stay in bytes.
    while (unit + 1 < kSizeUnitCount && bytes >= kSizeUnits[unit + 1].divisor)
        ++unit;
    return unit;
}

CString FormatSizeNumber(double value, int unit)
{
    // Small values get more decimals: kilobytes have one below 100 and none from there on,
    // megabytes two below 10 and one from there on, gigabytes two at any size. The limits look at
    // the value before rounding, so 99.96 kilobytes prints as "100.0".
    const char* format = "%.2f";
    if (unit == 0)
        format = "%.0f";
    else if (unit == 1)
        format = value < 100 ? "%.1f" : "%.0f";
    else if (unit == 2)
        format = value < 10 ? "%.2f" : "%.1f";
    CString number;
    number.Format(format, value);
    return number;
}

CString GetUnitText(lua_State* L, int unit)
{
    // Without a document the unit text is empty, and the formatted size then ends in the space put
    // after the number.
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr ? doc->GetNotificationMessage(kSizeUnits[unit].textKey) : CString();
}

// Splits as the system's split-path routine does: "X:", the folder up to its
// last separator, the name and the extension from the name's last ".".
// False when a part would not fit the routine's buffers.
bool SplitPathParts(const CString& path, CString& drive, CString& folder, CString& name, CString& extension)
{
    // "C:\dir\file.tar.gz" gives "C:", "\dir\", "file.tar" and ".gz". Put one after the other, the
    // four parts make up the whole path again, separators and dot included.
    const std::string& text = path.Bytes();
    // Any byte in front of a colon in second place counts as a drive; it is not checked to be a
    // letter.
    size_t rest = text.size() >= 2 && text[1] == ':' ? 2 : 0;
    size_t nameStart = rest;
    size_t dot = std::string::npos;
    // Steps by whole characters of the code page, because the second byte of a double-byte
    // character can have the value of a backslash and would otherwise cut the path there.
    for (size_t i = rest; i < text.size(); i += CodePage::CharLength(text.data(), text.size(), i)) {
        if (text[i] == '\\' || text[i] == '/') {
            // A separator starts a new name, so a dot seen before it belonged to a folder: in
            // "C:\a.b\c" the name is "c" and the extension is empty.
            nameStart = i + 1;
            dot = std::string::npos;
        } else if (text[i] == '.')
            dot = i;
    }
    // Without a dot the name runs to the end of the text and the extension comes out empty.
    const size_t nameEnd = dot != std::string::npos ? dot : text.size();
    drive = CString(text.substr(0, rest));
    folder = CString(text.substr(rest, nameStart - rest));
    name = CString(text.substr(nameStart, nameEnd - nameStart));
    extension = CString(text.substr(nameEnd));
    // The four outputs are filled in even when this is false; the caller has to discard them.
    return folder.GetLength() <= kMaxPathPartLength && name.GetLength() <= kMaxPathPartLength &&
           extension.GetLength() <= kMaxPathPartLength;
}

void SetTextField(lua_State* L, const char* key, const CString& value)
{
    // Expects the table on top of the stack. Pushing the value moves it to -2, and lua_setfield
    // pops the value again, so calls can follow one another.
    ScriptPushText(L, value);
    lua_setfield(L, -2, key);
}

// The four path parts of the table at the position; other keys, keys that
// are no strings and values that are no texts are passed over.
void ReadPathParts(lua_State* L, int position, CString (&parts)[4])
{
    // The order is the one JoinPathParts reads the array in, so both have to change together.
    static const char* const kKeys[4] = {"Drive", "Folder", "Filename", "Extension"};
    // The nil starts the traversal. The position has to be an absolute one, since the key and
    // value pushed on top would shift a negative index.
    lua_pushnil(L);
    while (lua_next(L, position) != 0) {
        // The key's type is tested exactly: lua_tolstring would turn a number key into a text in
        // place and confuse the next lua_next. For values numbers are welcome, as that conversion
        // changes just the copy on the stack.
        if (lua_type(L, -2) == LUA_TSTRING && lua_isstring(L, -1)) {
            size_t keyLength = 0;
            const char* keyText = lua_tolstring(L, -2, &keyLength);
            // Built with its length, so a key with a zero byte after "Drive" does not pass for
            // "Drive".
            const std::string key(keyText, keyLength);
            size_t length = 0;
            const char* value = lua_tolstring(L, -1, &length);
            for (int i = 0; i < 4; ++i) {
                if (key == kKeys[i])
                    parts[i] = CString(value, static_cast<int>(length));
            }
        }
        // Removes the value and leaves the key, which lua_next needs to find the following pair.
        lua_pop(L, 1);
    }
}

// Joins as the system's make-path routine: "X:", the folder ending in a
// separator, the name and the extension after a ".".
CString JoinPathParts(const CString (&parts)[4])
{
    // Drive "C", folder "\dir", name "a" and extension "txt" give "C:\dir\a.txt". Separators are
    // added just where missing, so parts that come from SplitPath are joined without doubling any.
    const CString& drive = parts[0];
    const CString& folder = parts[1];
    const CString& extension = parts[3];
    CString path = drive;
    // An empty drive gets no colon, which leaves relative paths relative.
    if (!drive.IsEmpty() && drive[drive.GetLength() - 1] != ':')
        path += ':';
    path += folder;
    // Only the end of the folder is looked at; a folder "dir" after drive "C" gives "C:dir\",
    // without a separator in front.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\' && folder[folder.GetLength() - 1] != '/')
        path += '\\';
    path += parts[2];
    if (!extension.IsEmpty() && extension[0] != '.')
        path += '.';
    path += extension;
    return path;
}

// The text without the leading (or trailing) characters of the set given as
// argument 2, white space without one.
int Trim(lua_State* L, bool leading)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    const bool setGiven = ScriptIsArgGiven(L, 2);
    // An omitted set means white space, while an empty set that was given trims nothing.
    if (setGiven)
        ScriptCheckString(L, 2);
    const std::string text = ScriptCheckText(L, 1).Bytes();
    // The set is a collection of single bytes, not a prefix or suffix: trimming "abbacab" on the
    // left with "ab" leaves "cab". Bytes() carries zero bytes along, so they can be trimmed too.
    const std::string set = setGiven ? ScriptCheckText(L, 2).Bytes() : std::string(kWhiteSpace);
    std::string trimmed;
    if (leading) {
        // npos means that the text is empty or made up entirely of characters of the set. It has
        // to be caught here, as substr throws for a start beyond the end.
        const size_t first = text.find_first_not_of(set);
        trimmed = first == std::string::npos ? std::string() : text.substr(first);
    } else {
        // The position is that of the last byte to keep, hence the length of last + 1.
        const size_t last = text.find_last_not_of(set);
        trimmed = last == std::string::npos ? std::string() : text.substr(0, last + 1);
    }
    ScriptSetLastError(L, 0);
    ScriptPushText(L, CString(trimmed));
    return 1;
}

int str_AbbreviateFilePath(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    // The limit is handed to AbbreviateFilePath as the script gave it, without a range check here.
    const int maxLength = ScriptToInt(L, 2);
    const CString path = AbbreviateFilePath(ScriptCheckText(L, 1), maxLength);
    ScriptSetLastError(L, 0);
    ScriptPushText(L, path);
    return 1;
}

int str_Asc(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    // string.byte without a position gives the code of the first byte, 0 to 255. The copy is what
    // the call consumes.
    lua_pushvalue(L, 1);
    return PushForwardedNumber(L, "byte", 1);
}

int str_Char(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    // string.char refuses numbers outside 0 to 255, which then ends as "" with a code. Zero is
    // accepted and gives a text of one zero byte.
    lua_pushinteger(L, ScriptToInt(L, 1));
    return PushForwardedText(L, "char", 1);
}

int str_Compare(lua_State* L)
{
    return CompareArguments(L, false);
}

int str_CompareFileVersions(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    // The result of CompareVersionStrings goes to the script unchanged; unlike in CompareArguments
    // it is not passed through SignOf.
    const int result = CompareVersionStrings(ScriptCheckText(L, 1), ScriptCheckText(L, 2));
    ScriptSetLastError(L, 0);
    lua_pushinteger(L, result);
    return 1;
}

int str_CompareNoCase(lua_State* L)
{
    return CompareArguments(L, true);
}

int str_Concat(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    ScriptSetLastError(L, 0);
    // lua_concat replaces its operands with the result, so it is given copies. It joins by length
    // and keeps zero bytes.
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_concat(L, 2);
    return 1;
}

int str_Find(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    // Counts from 1. string.find takes a negative start as counted from the end of the text, so -1
    // begins at the last byte.
    const int start = ScriptOptInt(L, 3, 1);
    const bool caseSensitive = ScriptOptBoolean(L, 4, FALSE) != FALSE;
    CString text = ScriptCheckText(L, 1);
    CString search = ScriptCheckText(L, 2);
    // Case is ignored by default. Both texts are lowered and the position is found in the lowered
    // copy: searching "Hello" for "L" gives 3.
    if (!caseSensitive) {
        text.MakeLower();
        search.MakeLower();
    }
    lua_pushinteger(L, FindPlain(L, text, search, start));
    return 1;
}

int str_GetFormattedSize(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    const double bytes = ScriptToNumber(L, 1);
    // Numeric texts count as numbers here. Values outside 1 to 5 are pulled to the nearer end, and
    // a missing or other argument means 1, the choice by size.
    const int unitArgument = lua_isnumber(L, 2) ? std::max(1, std::min(5, ScriptToInt(L, 2))) : 1;
    // Separators are on unless the argument is a real boolean false.
    const bool separators = lua_type(L, 3) == LUA_TBOOLEAN ? lua_toboolean(L, 3) != 0 : true;
    const int unit = ChooseSizeUnit(bytes, unitArgument);
    // 1536 is divided by 1024 and gives "1.5"; 1234567 with unit argument 2 stays in bytes and
    // becomes "1,234,567" after grouping.
    CString number = FormatSizeNumber(bytes / kSizeUnits[unit].divisor, unit);
    if (separators)
        number = GroupThousands(number);
    const CString text = number + " " + GetUnitText(L, unit);
    ScriptSetLastError(L, 0);
    ScriptPushText(L, text);
    return 1;
}

int str_Left(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    // The count is used as the end position of string.sub. Zero gives "", a count beyond the
    // length the whole text, and a negative one counts from the end: -2 leaves off the last byte.
    const int count = ScriptToInt(L, 2);
    lua_pushvalue(L, 1);
    lua_pushinteger(L, 1);
    lua_pushinteger(L, count);
    return PushForwardedText(L, "sub", 3);
}

int str_Length(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    // string.len counts bytes, zero bytes included, so a double-byte character counts as two.
    lua_pushvalue(L, 1);
    return PushForwardedNumber(L, "len", 1);
}

int str_Lower(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    // string.lower goes byte by byte by the C locale, a different routine from the
    // CString::MakeLower that the searches and comparisons use.
    lua_pushvalue(L, 1);
    return PushForwardedText(L, "lower", 1);
}

int str_Mid(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    ScriptCheckString(L, 1);
    const int start = ScriptToInt(L, 2);
    const int count = ScriptToInt(L, 3);
    // -1 is the one negative count with a meaning, "up to the end"; anything lower is refused
    // before Lua is called.
    if (count < -1) {
        ScriptSetLastError(L, kCountBelowMinusOne);
        lua_pushliteral(L, "");
        return 1;
    }
    lua_pushvalue(L, 1);
    lua_pushinteger(L, start);
    // string.sub wants the last position instead of a count: start 3 and count 2 ask for 3 to 4.
    // The sum is made in long long and clamped, since a large count would overflow an int.
    lua_pushinteger(L, count == -1 ? -1 : ClampToInt(static_cast<long long>(start) + count - 1));
    return PushForwardedText(L, "sub", 3);
}

int str_MakePath(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckTable(L, 1);
    // Fields missing from the table stay empty, and JoinPathParts adds no separators for them.
    CString parts[4];
    ReadPathParts(L, 1, parts);
    const CString path = JoinPathParts(parts);
    // 259 bytes still fit; from 260 on the script gets "" and kPathPartsTooLong, never a shortened
    // path.
    const bool fits = path.GetLength() <= kMaxPathLength;
    ScriptSetLastError(L, fits ? 0 : kPathPartsTooLong);
    ScriptPushText(L, fits ? path : CString());
    return 1;
}

int str_Repeat(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    const int count = ScriptToInt(L, 2);
    // Multiplied as doubles, so a large count cannot overflow. 1024 bytes 65536 times is exactly
    // the limit and passes, one more is refused. A zero or negative count passes too, and
    // string.rep makes "" of it.
    if (static_cast<double>(lua_objlen(L, 1)) * count > kMaxRepeatedLength) {
        // The same code that Replace gives when it runs out of memory, so scripts have one case to
        // handle.
        ScriptSetLastError(L, kLuaCallOutOfMemory);
        lua_pushliteral(L, "");
        return 1;
    }
    lua_pushvalue(L, 1);
    lua_pushinteger(L, count);
    return PushForwardedText(L, "rep", 2);
}

int str_Replace(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    ScriptCheckString(L, 3);
    const BOOL caseSensitive = ScriptOptBoolean(L, 4, FALSE);
    CString result;
    int code = 0;
    // C++ exceptions must not travel through Lua's C frames, so running out of memory, or past the
    // largest string size, is turned into a code here. The result then is still the empty text it
    // started as.
    try {
        result = CQZStringSearchReplace().Replace(ScriptCheckText(L, 1), ScriptCheckText(L, 2), ScriptCheckText(L, 3),
                                                  caseSensitive);
    } catch (const std::bad_alloc&) {
        code = kLuaCallOutOfMemory;
    } catch (const std::length_error&) {
        code = kLuaCallOutOfMemory;
    }
    ScriptSetLastError(L, code);
    ScriptPushText(L, result);
    return 1;
}

int str_ReverseFind(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    const bool caseSensitive = ScriptOptBoolean(L, 3, FALSE) != FALSE;
    const CString text = ScriptCheckText(L, 1);
    const CString search = ScriptCheckText(L, 2);
    // The last match in a text is the first one in the reversed text. string.find takes the start
    // 0 as the first byte.
    const int found = caseSensitive ? FindPlain(L, Reversed(text), Reversed(search), 0)
                                    : FindPlain(L, Reversed(Lowered(text)), Reversed(Lowered(search)), 0);
    // Turns the reversed position back: in "abcabc" the search for "bc" finds "cb" at 1 of
    // "cbacba", and 6 - 2 - 1 + 2 gives 5, where the last "bc" begins.
    lua_pushinteger(L, found < 0 ? -1 : text.GetLength() - search.GetLength() - found + 2);
    return 1;
}

int str_Right(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    const int count = ScriptToInt(L, 2);
    const long long length = static_cast<long long>(lua_objlen(L, 1));
    // For "hello" and 2 the start is 5 - 2 + 1 = 4, giving "lo". A count above the length gives 0,
    // which string.sub takes as the beginning, so the whole text comes back. Zero or negative
    // counts start beyond the end and give "".
    const long long start = count > length ? 0 : length - count + 1;
    lua_pushvalue(L, 1);
    // With a strongly negative count the start lies outside the range of an int, so it is clamped
    // before Lua gets it.
    lua_pushinteger(L, ClampToInt(start));
    lua_pushinteger(L, ClampToInt(length));
    return PushForwardedText(L, "sub", 3);
}

int str_SplitPath(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    CString drive, folder, name, extension;
    // When a part is too long the outputs are already filled, so they are cleared together. The
    // script still gets a table with its four fields, each empty, and code 0.
    if (!SplitPathParts(ScriptCheckText(L, 1), drive, folder, name, extension))
        drive = folder = name = extension = CString();
    ScriptSetLastError(L, 0);
    // The table stays on top for the SetTextField calls and is then the one result.
    lua_newtable(L);
    SetTextField(L, "Drive", drive);
    SetTextField(L, "Folder", folder);
    SetTextField(L, "Filename", name);
    SetTextField(L, "Extension", extension);
    return 1;
}

int str_ToNumber(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    // Lua's conversion would stop at a zero byte and read "12\0x" as 12.
    const bool whole = ScriptCheckText(L, 1).Bytes().find('\0') == std::string::npos;
    // A text that is no number gives 0 with code 0, just as "0" does, so the script cannot tell
    // the two apart from this call.
    const double value = whole ? lua_tonumber(L, 1) : 0;
    ScriptSetLastError(L, 0);
    lua_pushnumber(L, value);
    return 1;
}

int str_TrimLeft(lua_State* L)
{
    return Trim(L, true);
}

int str_TrimRight(lua_State* L)
{
    return Trim(L, false);
}

int str_Upper(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    // string.upper, like string.lower, goes byte by byte by the C locale.
    lua_pushvalue(L, 1);
    return PushForwardedText(L, "upper", 1);
}

// The names scripts call. The null pair has to stay last, because luaL_register reads up to it.
const luaL_Reg kStringFunctions[] = {{"AbbreviateFilePath", str_AbbreviateFilePath},
                                     {"Asc", str_Asc},
                                     {"Char", str_Char},
                                     {"Compare", str_Compare},
                                     {"CompareFileVersions", str_CompareFileVersions},
                                     {"CompareNoCase", str_CompareNoCase},
                                     {"Concat", str_Concat},
                                     {"Find", str_Find},
                                     {"GetFormattedSize", str_GetFormattedSize},
                                     {"Left", str_Left},
                                     {"Length", str_Length},
                                     {"Lower", str_Lower},
                                     {"Mid", str_Mid},
                                     {"MakePath", str_MakePath},
                                     {"Repeat", str_Repeat},
                                     {"Replace", str_Replace},
                                     {"ReverseFind", str_ReverseFind},
                                     {"Right", str_Right},
                                     {"SplitPath", str_SplitPath},
                                     {"ToNumber", str_ToNumber},
                                     {"TrimLeft", str_TrimLeft},
                                     {"TrimRight", str_TrimRight},
                                     {"Upper", str_Upper},
                                     {nullptr, nullptr}};

}  // namespace

// "String" with a capital is a table of its own beside Lua's "string", which has to be there as
// well, since the forwarding functions call into it.
void RegisterStringLib(lua_State* L)
{
    luaL_register(L, "String", kStringFunctions);
}
