// A dialog definition: a page shown in its own modal window, with the
// window's size, title, style, mask and icon.
#pragma once

#include "core/records/CQuorvelaMenuPage.h"

struct lua_State;

class CQuorvelaMenuDialog : public CQuorvelaMenuPage
{
    DECLARE_SERIAL(CQuorvelaMenuDialog)

public:
    enum Style { styleFramed = 0, styleThinBorder = 1, styleBorderless = 2, styleMasked = 3 };

    // The window that shows the definition, as changed properties reach it.
    class Shell
    {
    public:
        virtual void SetResizable(BOOL bResizable) = 0;
        virtual void SetMinSize(int nWidth, int nHeight) = 0;
        virtual void SetTitle(const CString& strTitle) = 0;
        // The icon file's first icon; an empty name gives the built-in one.
        virtual void SetDialogIcon(const CString& strFile) = 0;
        virtual void SetClientSize(int nWidth, int nHeight) = 0;
        virtual void ApplyStyle(int nStyle, const CString& strMask, BOOL bFitMask) = 0;
        // Invalidates, erases and updates the window at once.
        virtual void Repaint() = 0;

    protected:
        ~Shell() = default;
    };

    // Codes of SetProperties.
    static constexpr int kNotATable = 5003;

    CQuorvelaMenuDialog();

    // Stream: the page record, then width, height, title, style, movable,
    // use custom icon, custom icon, always on top, resizable, minimum width
    // and height, custom mask, fit custom mask to window.
    void Serialize(CArchive& ar) override;
    void ResetToDefaults() override;
    int GetKind() const override { return 2; }
    // The dialog's own size.
    void GetPageSize(int& nWidth, int& nHeight) const override;
    // Stores a changed size and frees the background, so that a stretched
    // one is loaded again at the new size.
    void SetSize(int nWidth, int nHeight) override;
    void AddDefaultEvents() override;

    // 1, 2 and 3 are kept, anything else is 0.
    void SetStyle(int nStyle);
    int GetStyle() const { return m_nStyle; }
    int IsShowing() const { return m_bShowing; }
    void SetShowing(int bShowing) { m_bShowing = bShowing; }
    // Every object anchors to the dialog's size.
    void PropagateSize();

    // The properties table of the scripts: pushes a new table (nothing
    // without a state).
    void GetProperties(lua_State* L) const;
    // Takes the properties the table at the index holds; keys missing or of
    // the wrong kind leave their member. The shell, when the definition is
    // shown in one, follows the changes. 0, or kNotATable without a state or
    // a table (nothing changes then).
    int SetProperties(lua_State* L, int nIndex, Shell* pShell);

    int m_nWidth;
    int m_nHeight;
    CString m_strTitle;
    BOOL m_bMovable;
    BOOL m_bUseCustomIcon;
    CString m_strCustomIcon;
    BOOL m_bAlwaysOnTop;
    BOOL m_bResizable;
    int m_nMinWidth;
    int m_nMinHeight;
    CString m_strCustomMask;
    BOOL m_bFitCustomMask;

private:
    int m_nStyle;
    BOOL m_bShowing;
};
