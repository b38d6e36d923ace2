// The project-wide settings: the main window's title, style and size limits,
// the page size, the intro, the background music, the global functions, the
// action plug-ins, the menus, the skin, the tooltip style and the project
// events.
#pragma once

#include "core/records/CAudioBGMusic.h"
#include "core/records/CIntroVideoSettings.h"
#include "core/records/CProjectGlobals.h"
#include "core/records/CQZMenuManager.h"
#include "objects/CQZEventList.h"

// What a tooltip shows for an object's tooltip text under the project's
// tooltip style, and what the tooltip control is to be given with it.
struct QZTooltipText
{
    CString strText;
    BOOL bSetTitle = FALSE;  // style 1: the title (no icon), possibly empty
    CString strTitle;
    BOOL bSetDescription = FALSE;  // style 2: the description under the label
    CString strDescription;
};

class CQuorvelaProjectInfo : public CObject
{
    DECLARE_SERIAL(CQuorvelaProjectInfo)

public:
    enum WindowStyle { styleFramed = 0, styleBorder = 1, styleBorderless = 2, styleFullScreen = 3, styleMasked = 4 };
    enum TooltipStyle { tooltipPlain = 0, tooltipTitled = 1, tooltipDescribed = 2 };
    static const int kTooltipParams = 13;

    // Applies a skin theme by the name of its resource; installed by the skin
    // layer. Without one a theme is only stored.
    typedef void (*SkinThemeLoader)(LPCSTR pszResourceName);
    static SkinThemeLoader s_pfnLoadSkinTheme;

    CQuorvelaProjectInfo();

    // Stream: the 52 items (see Serialize). Reading replaces the events with
    // the stream's, standard ones included or not.
    void Serialize(CArchive& ar) override;
    void ResetToDefaults();
    void AddDefaultEvents();

    CQZEvent* FindEvent(LPCTSTR pszName) const { return m_events.FindEvent(pszName); }
    CString GetEventScript(LPCTSTR pszName) const { return m_events.GetEventScript(pszName); }

    int GetPageWidth() const { return m_nPageWidth; }
    int GetPageHeight() const { return m_nPageHeight; }
    void SetPageWidth(int nWidth) { m_nPageWidth = nWidth; }
    void SetPageHeight(int nHeight) { m_nPageHeight = nHeight; }

    // 1 and 2 are kept, anything else is 0.
    void SetTooltipStyle(int nStyle);
    int GetTooltipStyle() const { return m_nTooltipStyle; }
    BOOL HasTitledTooltips() const { return m_nTooltipStyle != tooltipPlain; }
    // Sets the entries of the tooltip parameter block that the style uses.
    void GetTooltipParams(BOOL (&params)[kTooltipParams]) const;
    // Styles 1 and 2 read a tooltip text as "text|title" or
    // "description|label"; style 0 shows it as it is.
    QZTooltipText FormatTooltip(LPCTSTR pszText) const;

    // 0 to 4 are kept, anything else is 5; the theme is applied at once.
    void SetSkinTheme(int nTheme);
    int GetSkinTheme() const { return m_nSkinTheme; }
    LPCSTR GetSkinThemeResource() const;

    CString m_strTitle;
    int m_nWindowStyle;
    COLORREF m_crBackground;
    BOOL m_bMovable;
    BOOL m_bAlwaysOnTop;
    BOOL m_bResizable;
    int m_nMinWidth;
    int m_nMinHeight;
    BOOL m_bCustomIcon;
    int m_nTaskbarMode;  // 0 normal, 1 tray icon and no taskbar button, 2 no taskbar button
    CString m_strIconFile;
    CString m_strMaskFile;
    BOOL m_bStretchMask;
    CString m_strStartPage;
    CString m_strMouseOverSound;
    CString m_strClickSound;
    int m_nReservedInt;
    CString m_strReservedText;
    int m_nObjectReleaseMode;  // 0 is chosen by the page count after loading
    BOOL m_bRightToLeft;
    CQZEventList m_events;
    CIntroVideoSettings m_intro;
    CAudioBGMusic m_music;
    CProjectGlobals m_globals;
    CStringList m_actionPlugins;
    BYTE m_bSkin;
    CString m_strSkinFile;
    CString m_strSkinName;
    BYTE m_reservedFlags[5];
    CQZMenuManager m_menus;
    int m_nPageWidth;
    int m_nPageHeight;

private:
    void SerializeIntro(CArchive& ar);

    int m_nTooltipStyle;
    int m_nSkinTheme;
};
