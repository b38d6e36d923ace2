// The dialog definition's properties table, as scripts read and change it.
#include "core/records/CQuorvelaMenuDialog.h"

#include "support/strings/Rounding.h"

#include <lua.hpp>

namespace {

// Reads one key of the table at the (absolute) index; each getter leaves
// its member as it was when the key is missing or of another kind.
class PropertyReader
{
public:
    PropertyReader(lua_State* L, int nIndex) : m_L(L), m_nIndex(nIndex) {}

    void Int(const char* pszKey, int& nValue) const
    {
        Push(pszKey);
        // lua_isnumber also accepts text that reads as a number, so "480" sets 480 just as the
        // number does.
        if (lua_isnumber(m_L, -1))
            nValue = TruncateToInt(lua_tonumber(m_L, -1));
        lua_pop(m_L, 1);
    }
    void Colour(const char* pszKey, COLORREF& crValue) const
    {
        Push(pszKey);
        if (lua_isnumber(m_L, -1))
            crValue = TruncateToColour(lua_tonumber(m_L, -1));
        lua_pop(m_L, 1);
    }
    void Text(const char* pszKey, CString& strValue) const
    {
        Push(pszKey);
        // Numbers pass this test too and arrive as their text. The conversion changes the copy on
        // the stack, not the value in the table.
        if (lua_isstring(m_L, -1)) {
            size_t nLength = 0;
            const char* pszText = lua_tolstring(m_L, -1, &nLength);
            // Copied before the pop, since Lua may free the string once it is off the stack. The
            // explicit length keeps zero bytes inside the text.
            strValue = CString(pszText, static_cast<int>(nLength));
        }
        lua_pop(m_L, 1);
    }
    // A template because the flags differ in type: most are BOOL, m_bCustomBackground is a BYTE.
    template <typename Flag>
    void Boolean(const char* pszKey, Flag& bValue) const
    {
        Push(pszKey);
        // Real booleans alone count here; a 1 or a "true" in the table leaves the member as it
        // was.
        if (lua_isboolean(m_L, -1))
            bValue = static_cast<Flag>(lua_toboolean(m_L, -1) ? 1 : 0);
        lua_pop(m_L, 1);
    }

private:
    // Not a raw access: an __index metamethod of the table can supply the value. Each getter pops
    // what this pushes, so the stack stays level between keys.
    void Push(const char* pszKey) const { lua_getfield(m_L, m_nIndex, pszKey); }

    lua_State* m_L;
    int m_nIndex;
};

// The value is pushed above the table, which then stands at -2; lua_setfield pops the value,
// leaving the table on top for the next key.
void SetNumber(lua_State* L, const char* pszKey, lua_Number value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, pszKey);
}

void SetText(lua_State* L, const char* pszKey, const CString& strValue)
{
    lua_pushlstring(L, strValue.GetString(), static_cast<size_t>(strValue.GetLength()));
    lua_setfield(L, -2, pszKey);
}

void SetBoolean(lua_State* L, const char* pszKey, int bValue)
{
    lua_pushboolean(L, bValue != 0);
    lua_setfield(L, -2, pszKey);
}

// What SetProperties compares against once the table is read.
struct Remembered
{
    // Has to be built before the first key is read, as it copies the members that reading
    // overwrites. Properties whose change triggers nothing further, such as Movable, are not kept.
    explicit Remembered(const CQuorvelaMenuDialog& dialog)
        : nWidth(dialog.m_nWidth), nHeight(dialog.m_nHeight), strTitle(dialog.m_strTitle), nStyle(dialog.GetStyle()),
          bUseCustomIcon(dialog.m_bUseCustomIcon), strCustomIcon(dialog.m_strCustomIcon),
          bResizable(dialog.m_bResizable), nImageMode(dialog.m_nImageMode), strImageFile(dialog.m_strImageFile),
          strCustomMask(dialog.m_strCustomMask), bFitCustomMask(dialog.m_bFitCustomMask),
          bCustomBackground(dialog.m_bCustomBackground)
    {}

    int nWidth;
    int nHeight;
    CString strTitle;
    int nStyle;
    BOOL bUseCustomIcon;
    CString strCustomIcon;
    BOOL bResizable;
    int nImageMode;
    CString strImageFile;
    CString strCustomMask;
    BOOL bFitCustomMask;
    BYTE bCustomBackground;
};

}  // namespace

// The keys are the ones SetProperties reads, so a script can take this table, change a few values
// and hand it back.
void CQuorvelaMenuDialog::GetProperties(lua_State* L) const
{
    if (L == nullptr)
        return;
    lua_newtable(L);
    SetNumber(L, "Width", m_nWidth);
    SetNumber(L, "Height", m_nHeight);
    SetText(L, "DialogTitle", m_strTitle);
    SetNumber(L, "DialogStyle", m_nStyle);
    SetBoolean(L, "FitCustomMaskToWindow", m_bFitCustomMask);
    SetText(L, "CustomMask", m_strCustomMask);
    SetBoolean(L, "Movable", m_bMovable);
    SetBoolean(L, "UseCustomIcon", m_bUseCustomIcon);
    SetText(L, "CustomIcon", m_strCustomIcon);
    SetBoolean(L, "AlwaysOnTop", m_bAlwaysOnTop);
    SetBoolean(L, "Resizable", m_bResizable);
    SetNumber(L, "MinWidth", m_nMinWidth);
    SetNumber(L, "MinHeight", m_nMinHeight);
    SetBoolean(L, "UseCustomSettings", m_bCustomBackground);
    SetNumber(L, "BackgroundType", m_nBackgroundType);
    SetNumber(L, "BackgroundColor", static_cast<lua_Number>(m_crColour));
    SetNumber(L, "GradientColorTop", static_cast<lua_Number>(m_crSecondColour));
    SetText(L, "ImageFilename", m_strImageFile);
    SetNumber(L, "ImageStretchMode", m_nImageMode);
}

int CQuorvelaMenuDialog::SetProperties(lua_State* L, int nIndex, Shell* pShell)
{
    if (L == nullptr || !lua_istable(L, nIndex))
        return kNotATable;
    // Turns a relative index into an absolute one: with three values on the stack, -1 becomes 3.
    // Pseudo-indices, at or below LUA_REGISTRYINDEX, stay as they are.
    if (nIndex < 0 && nIndex > LUA_REGISTRYINDEX)
        nIndex = lua_gettop(L) + nIndex + 1;
    const Remembered before(*this);

    const PropertyReader read(L, nIndex);
    read.Int("Width", m_nWidth);
    read.Int("Height", m_nHeight);
    read.Text("DialogTitle", m_strTitle);
    // Starts from the current style, so a missing key puts the same style back; a number out of
    // range becomes styleFramed in SetStyle.
    int nStyle = m_nStyle;
    read.Int("DialogStyle", nStyle);
    SetStyle(nStyle);
    read.Boolean("FitCustomMaskToWindow", m_bFitCustomMask);
    read.Text("CustomMask", m_strCustomMask);
    read.Boolean("Movable", m_bMovable);
    read.Boolean("UseCustomIcon", m_bUseCustomIcon);
    read.Text("CustomIcon", m_strCustomIcon);
    read.Boolean("AlwaysOnTop", m_bAlwaysOnTop);
    read.Boolean("Resizable", m_bResizable);
    read.Int("MinWidth", m_nMinWidth);
    read.Int("MinHeight", m_nMinHeight);
    read.Boolean("UseCustomSettings", m_bCustomBackground);
    read.Int("BackgroundType", m_nBackgroundType);
    read.Colour("BackgroundColor", m_crColour);
    read.Colour("GradientColorTop", m_crSecondColour);
    read.Text("ImageFilename", m_strImageFile);
    read.Int("ImageStretchMode", m_nImageMode);

    BOOL bRepaint = m_bCustomBackground != before.bCustomBackground || m_strImageFile != before.strImageFile ||
                    m_nImageMode != before.nImageMode;
#ifdef _WIN32
    // Comes before the shell check, so a definition that is not shown loads its new image as well.
    if (m_strImageFile != before.strImageFile)
        LoadBackground();
#endif
    // Without a shell the values stay as read: a width of 200 with a minimum of 480 remains 200,
    // and the minimum is applied below for a shown dialog.
    if (pShell == nullptr)
        return 0;

    pShell->SetResizable(m_bResizable);
    pShell->SetMinSize(m_nMinWidth, m_nMinHeight);
    // A shown dialog is never smaller than its minimum.
    if (m_nWidth < m_nMinWidth)
        m_nWidth = m_nMinWidth;
    if (m_nHeight < m_nMinHeight)
        m_nHeight = m_nMinHeight;
    if (m_strTitle != before.strTitle)
        pShell->SetTitle(m_strTitle);
    if (m_bUseCustomIcon != before.bUseCustomIcon || m_strCustomIcon != before.strCustomIcon) {
        // Switching the custom icon off sends an empty name, while m_strCustomIcon keeps its file
        // for when it is switched on again.
        pShell->SetDialogIcon(m_bUseCustomIcon ? m_strCustomIcon : CString());
        bRepaint = TRUE;
    }
    // Compared after the minimum is applied: a dialog 480 wide with minimum 480 that is asked for
    // 200 ends at 480 again, and its window is not resized.
    if (m_nWidth != before.nWidth || m_nHeight != before.nHeight) {
        pShell->SetClientSize(m_nWidth, m_nHeight);
        bRepaint = TRUE;
    }
    // Resizable counts here although ApplyStyle is not passed it; the shell was told through
    // SetResizable above, which therefore has to come first.
    const BOOL bRestyle = m_nStyle != before.nStyle || m_bResizable != before.bResizable ||
                          m_bFitCustomMask != before.bFitCustomMask || m_strCustomMask != before.strCustomMask;
    if (bRestyle)
        pShell->ApplyStyle(m_nStyle, m_strCustomMask, m_bFitCustomMask);
    // One repaint at the end covers all the changes, after the window has its final size and
    // style.
    if (bRestyle || bRepaint)
        pShell->Repaint();
    return 0;
}
