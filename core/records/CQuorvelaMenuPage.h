// One page of the project: its name, background, transition, description,
// keywords, events and page objects. Dialog definitions derive from it.
#pragma once

#include "core/records/CSortedStringList.h"
#include "objects/CQZEventList.h"
#include "platform/afx/CMap.h"
#include "support/collections/CQZTypedPtrList.h"
#include "support/strings/CQZStringList.h"
#include "ui/image/CISImageEx.h"

class CQuorvelaBaseObject;
class CQuorvelaSlideShowObject;
#ifdef _WIN32
class CDC;
class CRect;
class CWnd;
#endif

typedef CMap<CString, LPCTSTR, CSortedStringList*, CSortedStringList*> CSortedKeywordIndex;
typedef CMap<CString, LPCTSTR, CQZStringList*, CQZStringList*> CKeywordIndex;

class CQuorvelaMenuPage : public CObject
{
    DECLARE_SERIAL(CQuorvelaMenuPage)

public:
    enum BackgroundType { backgroundColour = 0, backgroundGradient = 1, backgroundImage = 2 };
    enum ImageMode { imageStretched = 0, imageTiled = 1, imageOwnSize = 2 };

    // The class page objects derive from; it registers itself by this name
    // when the page-object library is linked.
    static const LPCSTR kObjectBaseClass;

    CQuorvelaMenuPage();
    // The background image is the member's own and goes with it.
    ~CQuorvelaMenuPage() override = default;

    // Overridables
    // Stream: version, name, background type, image mode, image file,
    // second colour, colour, custom-background byte, transition name and
    // settings, description, keywords, events, objects. Reading replaces the
    // events with the stream's, standard ones included or not.
    void Serialize(CArchive& ar) override;
    virtual void ResetToDefaults();
    virtual int GetKind() const { return 1; }
    // The area a stretched background fills: the view's page size, the
    // same for every page.
    virtual void GetPageSize(int& nWidth, int& nHeight) const;
    virtual void SetSize(int /*nWidth*/, int /*nHeight*/) {}
    virtual void AddDefaultEvents();

    // Events
    CQZEvent* FindEvent(LPCTSTR pszName) const { return m_events.FindEvent(pszName); }
    CString GetEventScript(LPCTSTR pszName) const { return m_events.GetEventScript(pszName); }

    // The gradient's two ends: the second colour at the top (scripts call it
    // "GradientColorTop"), the page colour at the bottom.
    COLORREF GetGradientTopColour() const { return m_crSecondColour; }
    COLORREF GetGradientBottomColour() const { return m_crColour; }

    // Background. The view keeps the page size here, since records cannot
    // see it, and clears m_bBackgroundLoaded of every page when it changes.
    static void SetViewPageSize(int nWidth, int nHeight);
    void FreeBackground();
#ifdef _WIN32
    // Loads the image of an image background (stretched to the page size
    // in image mode 0); an image that does not load leaves the page to its
    // colour.
    void LoadBackground();
    // Fills the rectangle with the page's colour or gradient and draws the
    // image over it: stretched and own-size images with their top-left
    // corner at the offset, tiles from the rectangle's top-left corner.
    // Nothing is drawn outside the rectangle. The mode is not used.
    void PaintBackground(CWnd* pWnd, CDC* pDC, const CRect& rect, int nMode, int nOffsetX, int nOffsetY);
    void TileBackground(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
#endif

    // Objects (a library above the records and the objects holds these).
    // Stacking looks names up without regard to case and, after a change,
    // raises the media windows and redraws the active window; FALSE for an
    // empty or unknown name.
    BOOL BringToFront(LPCTSTR pszName);
    BOOL SendToBack(LPCTSTR pszName);
    BOOL BringForward(LPCTSTR pszName);
    BOOL SendBackward(LPCTSTR pszName);
    BOOL MoveBefore(LPCTSTR pszName, LPCTSTR pszOther);
    BOOL MoveAfter(LPCTSTR pszName, LPCTSTR pszOther);
    // The first object of that exact name; null for an empty name.
    POSITION FindObjectNode(LPCTSTR pszName) const;
    // Tab order: the first object of an index, the largest index (-1 for
    // none) and the smallest other than -1 (-1 for none).
    CQuorvelaBaseObject* FindObjectByTabIndex(int nIndex) const;
    int GetMaxTabIndex() const;
    int GetMinTabIndex() const;
    // Every object at its design rectangle moved by the page origin, when
    // the origin is not 0, 0.
    void ApplyPageOffset(int nLeft, int nTop);
    // RadioButton groups (group ids compare with case): checks the buttons
    // whose value (mode 0), object name (mode 1) or text (mode 2) equals the
    // value and unchecks the rest; the first checked one.
    void SetRadioGroupValue(const CString& strGroup, const CString& strValue, int nMode);
    CQuorvelaBaseObject* GetCheckedRadioInGroup(const CString& strGroup) const;
    // Ends the worker of every slide show of the page (page left, dialog or
    // program closed).
    void StopSlideShows();
    // The page's slide show at that address; null when none of its objects
    // is (a notification may outlive its object).
    CQuorvelaSlideShowObject* FindSlideShow(const void* pObject) const;
#ifdef _WIN32
    // Arrow keys in a radio group: the next button of the group in list
    // order (backwards for left and up), round the ends, checked and focused.
    void SelectNextRadioInGroup(UINT nKey, const CString& strGroup, const CString& strName);
    // Puts the Flash and Video windows on top in list order.
    void RaiseMediaWindows() const;
    // Redraws the top dialog window, else the main window.
    static void Redraw();
#endif

    void SetRedraw(int nRedraw)
    {
        m_nRedraw = nRedraw;
    }
    int GetRedraw() const
    {
        return m_nRedraw;
    }

    // Keywords: the keywords text split at "," with the items trimmed and
    // empty items dropped.
    int GetKeywords(CStringList& list, BOOL bEmptyFirst) const;
    int MatchKeywords(CStringList& list, LPCTSTR pszText, BOOL bPartial, BOOL bCaseSensitive, BOOL bEmptyFirst) const;
    BOOL HasKeyword(LPCTSTR pszText, BOOL bPartial, BOOL bCaseSensitive) const;
    // Adds this page's name under each of its keywords: sorted lists
    // (ascending, case-sensitive), or lists in page order. Either way a page
    // is listed once under a keyword however often its text repeats it.
    // The caller owns the lists the index gets.
    void AddToSortedKeywordIndex(CSortedKeywordIndex& index) const;
    void AddToKeywordIndex(CKeywordIndex& index) const;

    CString m_strName;
    int m_nBackgroundType;
    int m_nImageMode;
    CString m_strTransitionName;
    CString m_strTransitionSettings;
    CString m_strImageFile;
    COLORREF m_crSecondColour;  // the gradient's top
    COLORREF m_crColour;        // the fill, and the gradient's bottom
    BYTE m_bCustomBackground;   // 0: button-face colour, no gradient or image
    CQZOwnedObList m_objects;   // drawing order; elements of kObjectBaseClass
    CQZEventList m_events;
    CString m_strDescription;
    CString m_strKeywords;
    CISImageEx m_imageBackground;
    BOOL m_bBackgroundLoaded;
    int m_nRedraw;

protected:
    // For derived records, which reset themselves once fully built.
    struct NoDefaults
    {};
    explicit CQuorvelaMenuPage(NoDefaults);

private:
    BOOL Restack(POSITION pos, POSITION target, BOOL bBefore);
    BOOL MoveNextTo(LPCTSTR pszName, LPCTSTR pszOther, BOOL bBefore);
    void AfterRestack() const;
#ifdef _WIN32
    BOOL FitBackgroundImage();
    void FillBackground(CDC* pDC, const CRect& rect);
    void DrawBackgroundImage(CDC* pDC, const CRect& rect, int nOffsetX, int nOffsetY);
#endif

    static int s_nViewPageWidth;
    static int s_nViewPageHeight;
};
