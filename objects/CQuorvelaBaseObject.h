// The base of every page object: its type, name, rectangle, tooltip, cursor,
// Visible and Enabled flags, tab position, resize anchors and events. It
// reads the head of every object record and declares the operations through
// which the page view, the dialog windows and the script libraries drive
// every kind.
#pragma once

#include "objects/CPageObjectHost.h"
#include "objects/CQZEventList.h"

class CDC;
class CMFCToolTipCtrl;
class CWnd;

// Rectangle arithmetic on stream and script values is done in 64 bits and
// clamped to the range of a coordinate, so no value overflows.
LONG ClampCoordinate(long long nValue);

class CQuorvelaBaseObject : public CObject
{
    DECLARE_DYNAMIC(CQuorvelaBaseObject)

public:
    enum Type {
        typeButton = 0,
        typeLabel = 1,
        typeParagraph = 2,
        typeImage = 3,
        typeFlash = 4,
        typeVideo = 5,
        typeWeb = 6,
        typeInput = 7,
        typeHotspot = 8,
        typeListBox = 9,
        typeComboBox = 10,
        typeProgress = 11,
        typeTree = 12,
        typeRadioButton = 13,
        typeRichText = 14,
        typeCheckBox = 15,
        typeSlideShow = 16,
        typeGrid = 17,
        typePDF = 18,
        typeQuickTime = 19,
        typexButton = 20,
        typePlugin = 40
    };
    enum ResizeFlag { resizeLeft = 1, resizeTop = 2, resizeRight = 4, resizeBottom = 8 };

    // The table of page-object types.
    enum TypeTrait {
        traitDrawnFirst = 1,           // drawn in list order by the page's first pass
        traitWindowedPass = 2,         // placed by the second pass, from the last object to the first
        traitReleasedAsWindowed = 4,   // released on a page change in the windowed-only release mode
        traitFocusable = 8,            // its control can take the keyboard focus (tab order)
        traitMovesWindow = 16,         // moving or sizing it moves a window
        traitIdsKeptOnPageChange = 32  // a page change leaves its control-id pool alone
    };
    struct TypeInfo
    {
        int nType;
        LPCSTR pszLibrary;    // script library and writer's type name
        LPCSTR pszClassName;  // stream class
        int nTraits;
        int nFirstId, nLastId;        // control-id pool, 0 and 0 for none
        const CRuntimeClass* pClass;  // null while the kind is not built
    };
    // Every kind, in table order.
    struct TypeTable
    {
        const TypeInfo* pFirst;
        size_t nCount;
        const TypeInfo* begin() const { return pFirst; }
        const TypeInfo* end() const { return pFirst + nCount; }
    };
    static TypeTable GetTypeTable();
    // Null for a code no kind has.
    static const TypeInfo* FindTypeInfo(int nType);
    static const TypeInfo* FindTypeInfo(LPCSTR pszLibrary);
    static BOOL HasTrait(int nType, TypeTrait trait);

    // The engine's services for every object; null outside the run.
    static void SetHost(CPageObjectHost* pHost) { s_pHost = pHost; }
    static CPageObjectHost* GetHost() { return s_pHost; }
    // The object of the kind whose control took the id from the host's pool
    // (a player's events come back by the id alone), wherever it is shown;
    // null for an id no object of the kind holds: a control given up keeps
    // no id.
    static CQuorvelaBaseObject* FindByControlId(int nType, UINT nId);

    ~CQuorvelaBaseObject() override = default;

    // Operations every kind may override, in the order of their slots.
    // Stream: the head (version, Type, ObjectName, Rect, TooltipText,
    // Cursor, Reserved1, Visible, Reserved2, Enabled, Reserved3-5, TabIndex,
    // ResizeFlags, Events). Reading replaces the default events, refuses a
    // Type other than the class's own as damaged and takes the rectangle as
    // the design and the anchor reference. Storing writes the same fields.
    void Serialize(CArchive& ar) override;
    // Paints a drawn kind into the DC, or creates, places and shows a
    // windowed kind's control. The tooltip control is the page's or null.
    virtual void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags);
    // Destroys the control window and gives its id back.
    virtual void DestroyControl() {}
    // The current rectangle and the view's size become the anchors' reference.
    virtual void SaveAnchorReference();
    virtual void OnMouseOver(CWnd* pWnd, int x, int y);
    virtual void OnMouseNotOver(CWnd* pWnd, int x, int y);
    virtual void OnLButtonDown(CWnd* pWnd, int x, int y);
    virtual void OnLButtonUp(CWnd* pWnd, int x, int y);
    virtual void OnRButtonDown(CWnd* pWnd, int x, int y);
    virtual void OnRButtonUp(CWnd* pWnd, int x, int y);
    // Visible, Enabled and the point inside Rect (right and bottom edges
    // outside). An empty or inverted rectangle is never hit.
    virtual BOOL HitTest(const POINT& point, CWnd* pWnd) const;
    // The control window, or null for drawn kinds; with bExisting only when
    // its window exists.
    virtual CWnd* GetControlWnd(BOOL bExisting) const = 0;
    // Moves the anchored edges after the page area took this size.
    virtual void OnParentResize(int nWidth, int nHeight);
    // The document's generic resize after it stored a new size while
    // redrawing is on: kinds whose content depends on the size follow it.
    virtual void OnSizeSet() {}
    // Puts the control window on the rectangle after a script moved or
    // sized the object; nothing for drawn kinds.
    virtual void MoveControlWindow();
    // A script changed Visible or Enabled: the existing control window is
    // shown or hidden, enabled or disabled.
    virtual void ShowObjectWindow(BOOL bShow);
    virtual void EnableObjectWindow(BOOL bEnable);
    // Before a player's window is disabled, the window it lies on (the page
    // view, or a dialog's page) takes the focus: a disabled window keeps it
    // otherwise, and page keys and Tab are lost until a click.
    static void FocusParentBeforeDisabling(CWnd* pControl, BOOL bEnable);
    // Hands the existing control window to the skin manager, which skins it
    // and its children; the engine itself never calls it.
    virtual void ApplySkin();

    // What the page view and the page ask of particular kinds; the base
    // behaviour suits every kind that does not override it.
    // The page view's hit test; kinds whose shape or window decides override it.
    virtual BOOL HitTestInView(const POINT& point, CWnd* pWnd) const { return HitTest(point, pWnd); }
    // The look when its page or dialog is shown again.
    virtual void ResetVisualState() { m_nVisualState = 0; }
    // Scroll bars drawn in the page: which shown bars hold the point (1
    // vertical, 2 horizontal), a button down on one (once per bar), the
    // button up, and while the view holds the mouse for a bar, the drag, the
    // repeat tick and the end of the tracking; one line per wheel notch
    // (FALSE when the kind does not scroll).
    virtual int ScrollBarsAt(const POINT&) const { return 0; }
    virtual void OnBarButtonDown(CWnd*, int, int) {}
    virtual void OnBarButtonUp(CWnd*, int, int) {}
    virtual void OnBarDrag(CWnd*, int, int) {}
    virtual void OnBarRepeat(CWnd*) {}
    virtual void ClearBarTracking() {}
    virtual BOOL ScrollByLine(int) { return FALSE; }
    // RadioButton groups: the group, value and text compared; the state.
    virtual BOOL GetRadioFields(CString&, CString&, CString&) const { return FALSE; }
    virtual void SetRadioChecked(BOOL) {}
    virtual BOOL IsRadioChecked() const { return FALSE; }
    // The text a script reads by the object's name; empty for kinds without.
    virtual CString GetObjectText() const { return CString(); }
    // The plug-in instance a Plugin object holds; null for every other kind.
    virtual const void* GetPluginInstance() const { return nullptr; }

    // Events. Names compare without regard to case; the first match counts.
    CQZEvent* FindEvent(LPCTSTR pszName) const { return m_events.FindEvent(pszName); }
    CString GetEventScript(LPCTSTR pszName) const { return m_events.GetEventScript(pszName); }
    // Runs the event's script under "<container> -> <object> -> <event>"
    // with the prefix of locals; nothing for an empty script or no host.
    // A label, when given, stands for the event in the location.
    void FireEvent(LPCTSTR pszEvent, const CString& strLocals, LPCTSTR pszLabel = nullptr);
    // The same with this object's `this` appended to the locals.
    void FireEventAppendThis(LPCTSTR pszEvent, const CString& strLocals);
    // `local this="<name>";`, the name escaped.
    CString ThisPrefix() const;

    // Anchors. Setting the first anchor takes the reference first.
    void SetResizeLeft(BOOL bOn) { SetResizeFlag(resizeLeft, bOn); }
    void SetResizeTop(BOOL bOn) { SetResizeFlag(resizeTop, bOn); }
    void SetResizeRight(BOOL bOn) { SetResizeFlag(resizeRight, bOn); }
    void SetResizeBottom(BOOL bOn) { SetResizeFlag(resizeBottom, bOn); }
    void SetPageSize(int nWidth, int nHeight);

    // The rectangle moved by an offset, from the design rectangle.
    virtual void PlaceAtDesignOffset(int nOffsetX, int nOffsetY);
    // The visual state after a change of Enabled: enabling turns 0-2 into 0
    // and 3-5 into 3, disabling 0-2 into 2 and 3-5 into 5.
    static int MapVisualState(int nState, BOOL bEnabled);

    int m_nType = 0;
    CString m_strObjectName = "Object1";
    RECT m_rcRect = {0, 0, 200, 150};
    CString m_strTooltipText;
    int m_nCursor = 0;
    int m_nReserved1 = 1;
    int m_bVisible = 1;
    int m_nReserved2 = 0;
    CQZEventList m_events;
    int m_nReserved3 = 0;
    int m_bEnabled = 1;
    int m_nReserved4 = 0;
    int m_nReserved5 = 0;
    int m_nTabIndex = -1;
    int m_nResizeFlags = 0;
    int m_nPageWidth = 0;  // the anchors' reference page size
    int m_nPageHeight = 0;
    int m_nTooltipId = -1;
    int m_nVisualState = 0;
    RECT m_rcReference = {0, 0, 200, 150};  // what anchored resizing moves from
    RECT m_rcDesign = {0, 0, 200, 150};     // as read, before any offset or anchoring

protected:
    // Sets the kind's code and default rectangle, and the reference page
    // size: the project's, the view's when it exists, or the open dialog's.
    CQuorvelaBaseObject(int nType, const RECT& rcDefault);
    // Adds, in the table's order, each default event the object lacks.
    template <size_t N>
    void AddDefaultEvents(const CQZEventList::StandardEvent (&events)[N])
    {
        m_events.AddStandardEvents(events);
    }
    // "On Click", "On Right-Click", "On Enter" and "On Leave", the default
    // events of every kind that reacts to the pointer like a button.
    void AddPointerEvents();
#ifdef _WIN32
    // The object's tool of the page's tooltip control, when it has one,
    // covers its rectangle while shown and nothing otherwise.
    void PlaceTool(CWnd* pWnd, CMFCToolTipCtrl* pToolTip, BOOL bShown) const;
#endif
    // Asks the host to send the view a mouse move, when there is a host.
    static void ResendMouseMove();
    // The rectangle's anchored edges for the page area's new size, moved
    // from the reference rectangle; the other edges stay.
    void ComputeAnchoredRect(RECT& rect, int nWidth, int nHeight) const;
    // The anchored move of a windowed kind: the existing control window
    // follows a changed rectangle.
    void ResizeWithControl(int nWidth, int nHeight);
#ifdef _WIN32
    // Puts the existing control window on the rectangle when it stands
    // elsewhere in its parent's client area.
    void PlaceControlWindow(CWnd* pParent);
#endif
    // Plays an object sound by its number: 1 the project's standard sound,
    // 2 the object's own file; nothing for 0 or without a host.
    static void PlayObjectSound(int nSound, const CString& strOwnFile, BOOL bClick);
    // A child-control id from the pool of the object's kind, which names
    // this object until it is released (the players' events find their
    // object by it); -1 when there is no host or the kind has no pool.
    // Released ids outside the pool's range are ignored.
    int AllocateControlId();
    void ReleaseControlId(int nId) const;

private:
    void SetResizeFlag(int nFlag, BOOL bOn);
    void TakeReferencePageSize();

    static CPageObjectHost* s_pHost;
};
