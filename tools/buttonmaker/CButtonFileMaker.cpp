/*
 * Runs a Lua description and packs the pictures and XML manifest it asks for into a zip archive.
 * MakeButtonFile runs the script, ReadDescription turns its table into one Description, and
 * WriteArchive starts on the disk only after the whole table was read without a failure. The
 * manifest grows from the inside out: ReadState builds a state's element, three of them fill a
 * group, and the groups go into the body, while entry bytes pass through AddEntry into a shared
 * list. The functions share the Lua stack, so pushes and pops must balance, and ReadState needs
 * the States table on top.
 */
#include "tools/buttonmaker/CButtonFileMaker.h"

#include "platform/afx/AnsiPath.h"
#include "platform/afx/PlainFileName.h"
#include "platform/afx/ReplaceFile.h"
#include "platform/zipkit/ZipKit.h"
#include "ui/button/CQZButton.h"

#include <lua.hpp>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kGroups[] = {"Up", "Down"};
const char* const kLooks[] = {"Normal", "Highlight", "Disabled"};
// Indexed by group * 3 + look, so the order must follow kGroups and kLooks: state 4 is group 1,
// look 1, "down_highlight.png".
const char* const kDefaultEntries[] = {"up_normal.png",   "up_highlight.png",   "up_disabled.png",
                                       "down_normal.png", "down_highlight.png", "down_disabled.png"};

struct Entry
{
    std::string strName;
    std::string strBytes;
};

struct Description
{
    int nWidth = 175;
    int nHeight = 50;
    bool bCircle = false;
    // Backslash paths such as "Up\\Normal\\Image", compared exactly, letter case included.
    std::vector<std::string> leave;
    // Names are unique without regard to letter case; AddEntry keeps it so, and Pack lists the
    // entries in this order.
    std::vector<Entry> entries;
    std::string strManifest;
    std::string strFolder;  // where a File not rooted is found
};

// Reads fields of one table on the Lua stack. The index must be absolute, because a negative one
// would mean another slot as soon as something is pushed. Apart from Push, the methods leave the
// stack as they found it.
class LuaTable
{
public:
    LuaTable(lua_State* L, int nIndex) : m_L(L), m_nIndex(nIndex) {}

    // Tells a missing field from one that is set but empty, zero or false, which Text, Int and
    // Flag cannot do for the caller.
    bool Has(const char* pszKey) const
    {
        lua_getfield(m_L, m_nIndex, pszKey);
        const bool bHas = !lua_isnil(m_L, -1);
        lua_pop(m_L, 1);
        return bHas;
    }
    int Int(const char* pszKey, int nDefault) const
    {
        lua_getfield(m_L, m_nIndex, pszKey);
        // lua_isnumber also takes a string that reads as a number, so "175" works like 175; other
        // values give the default.
        const int nValue = lua_isnumber(m_L, -1) ? static_cast<int>(lua_tointeger(m_L, -1)) : nDefault;
        lua_pop(m_L, 1);
        return nValue;
    }
    std::string Text(const char* pszKey) const
    {
        lua_getfield(m_L, m_nIndex, pszKey);
        size_t nLength = 0;
        const char* pszValue = lua_isstring(m_L, -1) ? lua_tolstring(m_L, -1, &nLength) : nullptr;
        // Copied before the pop, since Lua may free the string once it is off the stack. The
        // length keeps embedded zero bytes, and a number comes out as its text.
        std::string strValue = pszValue ? std::string(pszValue, nLength) : std::string();
        lua_pop(m_L, 1);
        return strValue;
    }
    bool Flag(const char* pszKey) const
    {
        lua_getfield(m_L, m_nIndex, pszKey);
        // Lua's truth rule applies: nil and false are false, while 0 and "" count as true.
        const bool bValue = lua_toboolean(m_L, -1) != 0;
        lua_pop(m_L, 1);
        return bValue;
    }
    // Pushes the subtable (or nil) and gives its absolute index, 0 for none.
    int Push(const char* pszKey) const
    {
        // One value stays on the stack whatever the field holds, so the caller pops once even when
        // the result is 0.
        lua_getfield(m_L, m_nIndex, pszKey);
        return lua_istable(m_L, -1) ? lua_gettop(m_L) : 0;
    }

private:
    lua_State* m_L;
    int m_nIndex;
};

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter for bytes above 127: where char is signed they would be negative, which
        // tolower does not accept.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool ReadFileBytes(const std::string& strPath, std::string& strBytes)
{
    FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile)
        return false;
    char buffer[65536];
    size_t nRead;
    // Appends to strBytes, so the caller must pass an empty string to get the file alone.
    while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0)
        strBytes.append(buffer, nRead);
    std::fclose(pFile);
    return true;
}

bool WriteFileBytes(const std::string& strPath, const std::string& strBytes)
{
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile)
        return false;
    bool bOk = std::fwrite(strBytes.data(), 1, strBytes.size(), pFile) == strBytes.size();
    // The file is closed even after a short write, and the close is checked too, because buffered
    // bytes may reach the disk only then.
    return std::fclose(pFile) == 0 && bOk;
}

// A 32-bit PNG of one colour; with bCircle the pixels outside the circle
// inscribed in the image are fully transparent.
bool SolidPng(int nWidth, int nHeight, const int rgba[4], bool bCircle, std::string& strBytes)
{
    // The bounds also cap the pixel buffer: 4096 x 4096 at 4 bytes a pixel is 64 MB.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 4096 || nHeight > 4096)
        return false;
    std::vector<png_byte> pixels(static_cast<size_t>(nWidth) * nHeight * 4);
    const double cx = nWidth / 2.0, cy = nHeight / 2.0;
    const double r = (nWidth < nHeight ? nWidth : nHeight) / 2.0;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            png_byte* p = &pixels[(static_cast<size_t>(y) * nWidth + x) * 4];
            // Distances are taken from pixel centres. In a 4 x 4 image the centre is (2, 2) and r
            // is 2: pixel (0, 0) gives 2.25 + 2.25 = 4.5, above 4 and so outside, while (1, 0)
            // gives 0.25 + 2.25 = 2.5 and stays inside.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const bool bOutside = bCircle && dx * dx + dy * dy > r * r;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<png_byte>(rgba[c]);
            p[3] = static_cast<png_byte>(bOutside ? 0 : rgba[3]);
        }
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(nWidth);
    image.height = static_cast<png_uint_32>(nHeight);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t nSize = 0;
    // With no buffer, libpng only works out the size needed; the second call writes into a string
    // of that size.
    if (!png_image_write_to_memory(&image, nullptr, &nSize, 0, pixels.data(), 0, nullptr))
        return false;
    strBytes.assign(nSize, '\0');
    return png_image_write_to_memory(&image, &strBytes[0], &nSize, 0, pixels.data(), 0, nullptr) != 0;
}

// The entries are written as files of their names into the maker's folder:
// a name that would reach another file is refused.
bool AddEntry(Description& desc, const std::string& strName, const std::string& strBytes, CString& strError)
{
    const std::string why = WhyNoPlainFileName(strName);
    if (!why.empty()) {
        strError.Format("entry \"%s\": %s", strName.c_str(), why.c_str());
        return false;
    }
    for (const Entry& entry : desc.entries) {
        // A name already present is no error: the first entry keeps its bytes and the new ones are
        // dropped. The order in which ReadDescription adds entries therefore decides who wins.
        if (SameName(entry.strName, strName))
            return true;
    }
    desc.entries.push_back({strName, strBytes});
    return true;
}

bool IsRooted(const std::string& strFile)
{
    // A colon in second place counts as a drive, so "Z:a.png" is rooted too.
    return (!strFile.empty() && (strFile[0] == '/' || strFile[0] == '\\')) || (strFile.size() > 1 && strFile[1] == ':');
}

// The state's picture, which the engine would show blank where it cannot
// decode it under the entry's name: refused then.
bool ReadPicture(const Description& desc, const std::string& strFile, const std::string& strEntry,
                 std::string& strBytes, CString& strError)
{
    // Plain joining, so strFolder must end with its separator or be empty.
    const std::string strPath = IsRooted(strFile) ? strFile : desc.strFolder + strFile;
    if (!ReadFileBytes(strPath, strBytes)) {
        strError.Format("%s: cannot read the file", strPath.c_str());
        return false;
    }
    CISImageEx image;
    // The size is tested first, so an oversized file is never handed to the decoder.
    if (strBytes.size() > CQZButton::kMaxImageEntrySize ||
        CQZButton::DecodeStateImage(image, std::vector<BYTE>(strBytes.begin(), strBytes.end()), strEntry.c_str()) !=
            ISR_OK) {
        strError.Format("%s: not a picture the engine can show", strPath.c_str());
        return false;
    }
    return true;
}

bool Left(const Description& desc, const std::string& strPath)
{
    for (const std::string& strLeft : desc.leave) {
        if (strLeft == strPath)
            return true;
    }
    return false;
}

// <name>text</name> unless the path is left out.
void Element(const Description& desc, const std::string& strPath, const char* pszName, const std::string& strText,
             std::string& strOut)
{
    if (!Left(desc, strPath))
        strOut += std::string("<") + pszName + ">" + strText + "</" + pszName + ">";
}

// One state element; its entry added to the archive.
bool ReadState(lua_State* L, int nState, Description& desc, std::string& strGroup, CString& strError)
{
    // nState runs from 0 to 5: state 4 gives "Down\\Highlight" and is read from Lua index 5, as
    // Lua arrays start at 1.
    const std::string strPath = std::string(kGroups[nState / 3]) + "\\" + kLooks[nState % 3];
    lua_rawgeti(L, -1, nState + 1);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        // A state that is no table still gets its element, only empty, unless its path is in
        // Leave.
        Element(desc, strPath, kLooks[nState % 3], "", strGroup);
        return true;
    }
    LuaTable state(L, lua_gettop(L));
    const std::string strFile = state.Text("File");
    std::string strEntry = state.Text("Entry");
    // Without an Entry, File "pics/a.png" gives "a.png"; with no File either, the state's default
    // name is taken.
    if (strEntry.empty())
        strEntry = strFile.empty() ? kDefaultEntries[nState] : AnsiPath::FromPath(AnsiPath::ToPath(strFile).filename());
    std::string strBytes;
    bool bOk = true;
    if (!strFile.empty()) {
        bOk = ReadPicture(desc, strFile, strEntry, strBytes, strError);
    } else if (state.Has("Color")) {
        // Components missing or not numeric keep these values, opaque black, so {255} is opaque
        // red. A Color that is not a table skips the loop and gives black as well.
        int rgba[4] = {0, 0, 0, 255};
        const int nColor = state.Push("Color");
        for (int c = 0; nColor != 0 && c < 4; ++c) {
            lua_rawgeti(L, nColor, c + 1);
            if (lua_isnumber(L, -1))
                rgba[c] = static_cast<int>(lua_tointeger(L, -1)) & 0xFF;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        bOk = SolidPng(desc.nWidth, desc.nHeight, rgba, desc.bCircle, strBytes);
        if (!bOk)
            strError = "cannot make a state image of that size";
    }
    // A state with neither File nor Color has no bytes to add; its Image element may name an entry
    // that another state or Entries supplies.
    if (bOk && (!strFile.empty() || state.Has("Color")))
        bOk = AddEntry(desc, strEntry, strBytes, strError);

    std::string strInner;
    Element(desc, strPath + "\\Image", "Image", strEntry, strInner);
    if (state.Has("FontColor"))
        Element(desc, strPath + "\\FontColor", "FontColor", state.Text("FontColor"), strInner);
    if (state.Has("DeltaX"))
        Element(desc, strPath + "\\DeltaX", "DeltaX", state.Text("DeltaX"), strInner);
    if (state.Has("DeltaY"))
        Element(desc, strPath + "\\DeltaY", "DeltaY", state.Text("DeltaY"), strInner);
    Element(desc, strPath, kLooks[nState % 3], strInner, strGroup);
    // Takes the state's table off, so that the States table is on top again for the next call.
    lua_pop(L, 1);
    return bOk;
}

bool ReadDescription(lua_State* L, Description& desc, CString& strError)
{
    LuaTable top(L, lua_gettop(L));
    desc.nWidth = top.Int("Width", desc.nWidth);
    desc.nHeight = top.Int("Height", desc.nHeight);
    desc.bCircle = top.Flag("Circle");
    if (top.Push("Leave") != 0) {
        // Reads from index 1 up to the first value that is neither string nor number, so a gap
        // ends the list.
        for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            if (!lua_isstring(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            desc.leave.push_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);

    std::string strCaption;
    if (top.Has("CenterY"))
        Element(desc, "Caption\\CenterY", "CenterY", top.Text("CenterY"), strCaption);
    // Version is not written through Element, so Leave cannot drop it.
    std::string strBody = "<Version>1</Version>";
    if (top.Has("HitThreshold"))
        Element(desc, "HitThreshold", "HitThreshold", top.Text("HitThreshold"), strBody);
    // If Leave drops "Caption\\CenterY", the caption is empty and its element goes too.
    if (!strCaption.empty())
        Element(desc, "Caption", "Caption", strCaption, strBody);

    const bool bStates = top.Push("States") != 0;
    bool bOk = true;
    for (int nGroup = 0; nGroup < 2; ++nGroup) {
        std::string strGroup;
        for (int nLook = 0; nLook < 3; ++nLook) {
            // The call stands before "&& bOk" so that the remaining states are still read after a
            // failure; strError then holds the last failure's reason.
            if (bStates)
                bOk = ReadState(L, nGroup * 3 + nLook, desc, strGroup, strError) && bOk;
            else
                Element(desc, std::string(kGroups[nGroup]) + "\\" + kLooks[nLook], kLooks[nLook], "", strGroup);
        }
        Element(desc, kGroups[nGroup], kGroups[nGroup], strGroup, strBody);
    }
    lua_pop(L, 1);

    if (top.Push("Entries") != 0) {
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1)) {
            size_t nLength = 0;
            const char* pszBytes = lua_tolstring(L, -1, &nLength);
            // The key is converted on a copy: lua_tostring would turn a numeric key into a string
            // in place, and lua_next would then lose its position.
            lua_pushvalue(L, -2);
            const char* pszName = lua_tostring(L, -1);
            if (pszName && pszBytes)
                bOk = AddEntry(desc, pszName, std::string(pszBytes, nLength), strError) && bOk;
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);

    // A given Manifest is used even when it is empty, and the body built above is then dropped.
    if (top.Has("Manifest"))
        desc.strManifest = top.Text("Manifest");
    else
        desc.strManifest = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<QZ_Button>" + strBody + "</QZ_Button>";
    if (!top.Flag("NoManifest"))
        bOk = AddEntry(desc, "_manifest.xml", desc.strManifest, strError) && bOk;
    return bOk;
}

// Packs the entries written into the folder parts into the new button file
// and puts it in the button file's place, which stays as it was where any
// step fails. A description without entries makes no button file.
bool Pack(const Description& desc, const std::filesystem::path& parts, const std::filesystem::path& packed,
          const std::string& strPath, CString& strError)
{
    std::string strItems;
    for (const Entry& entry : desc.entries) {
        const std::string strPart = AnsiPath::FromPath(parts / AnsiPath::ToPath(entry.strName));
        if (!WriteFileBytes(strPart, entry.strBytes)) {
            strError.Format("%s: cannot write the file", strPart.c_str());
            return false;
        }
        // Each path is quoted so that spaces in it do not split it, and a space parts the items.
        strItems += (strItems.empty() ? "\"" : " \"") + strPart + "\"";
    }
    std::error_code error;
    if (strItems.empty()) {
        // With nothing to pack, an older button file is removed, so success here does not mean
        // that a file exists.
        std::filesystem::remove(AnsiPath::ToPath(strPath), error);
        return true;
    }
    const std::string strPacked = AnsiPath::FromPath(packed);
    ZIPCMDSTRUCT cmd = {};
    cmd.structSize = sizeof cmd;
    cmd.Function = ZIP_ADD;
    cmd.lpszZIPFile = strPacked.c_str();
    cmd.lpszItemList = strItems.c_str();
    cmd.compFactor = 6;
    cmd.noDirectoryNamesFlag = 1;
    cmd.noDirectoryEntriesFlag = 1;
    const int nResult = ZipExecute(&cmd);
    if (nResult != ZIP_OK) {
        strError.Format("%s: the zip kit failed with code %d", strPath.c_str(), nResult);
        return false;
    }
    // A null result means the new file is in place; otherwise it is the text of the reason.
    if (const char* pszWhy = ReplaceFileWithNew(strPath.c_str(), strPacked.c_str())) {
        strError.Format("%s: %s", strPath.c_str(), pszWhy);
        return false;
    }
    return true;
}

// The kit packs files: the entries are written into the maker's own folder
// beside the button file first, for "Next.btn" "~buttonmaker.Next.btn.work",
// with the entries in "parts" and the new button file "new". The maker
// makes and removes that folder alone, never a file or folder of the
// author's beside the button file ("Next.btn.parts" ...); what a killed
// maker left there goes with the next making.
bool WriteArchive(const Description& desc, const std::string& strPath, CString& strError)
{
    const std::filesystem::path path = AnsiPath::ToPath(strPath);
    std::filesystem::path work = path.parent_path() / "~buttonmaker.";
    // Appending with += extends the last path component, where / would start a new one.
    work += path.filename();
    work += ".work";
    std::error_code error;
    std::filesystem::remove_all(work, error);
    // create_directory gives false for a folder that already exists, so remains that could not be
    // removed above end the making here.
    if (!std::filesystem::create_directory(work, error) || !std::filesystem::create_directory(work / "parts", error)) {
        strError.Format("%s: cannot create the maker's folder", AnsiPath::FromPath(work).c_str());
        return false;
    }
    const bool bOk = Pack(desc, work / "parts", work / "new", strPath, strError);
    std::filesystem::remove_all(work, error);
    return bOk;
}

}  // namespace

BOOL MakeButtonFile(const char* pszDescription, const char* pszPath, CString& strError, const char* pszFolder)
{
    // The state is closed on every return below. No Lua libraries are opened, so a description has
    // the bare language: a call to print or require fails as a script error.
    std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    if (L == nullptr) {
        strError = "memory ran out while reading the description; nothing was written";
        return FALSE;
    }
    // A syntax error and a run-time error both leave their message on top of the stack; success
    // leaves the script's one result there, nil if it returned nothing.
    if (luaL_loadstring(L, pszDescription) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
        strError = lua_tostring(L, -1);
        return FALSE;
    }
    if (!lua_istable(L, -1)) {
        strError = "the description is not a table";
        return FALSE;
    }
    Description desc;
    desc.strFolder = pszFolder;
    if (!ReadDescription(L, desc, strError))
        return FALSE;
    return WriteArchive(desc, pszPath, strError) ? TRUE : FALSE;
}
