// One page of the project: its name, background, transition, description,
// keywords, events and page objects. Dialog definitions derive from it.
#pragma once

#include "core/records/CQZEventList.h"
#include "core/records/CQZTypedPtrList.h"
#include "core/records/CSortedStringList.h"
#include "platform/afx/CMap.h"
#include "support/strings/CQZStringList.h"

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
    ~CQuorvelaMenuPage() override = default;

    // Overridables
    // Stream: version, name, background type, image mode, image file,
    // second colour, colour, custom-background byte, transition name and
    // settings, description, keywords, events, objects. Reading replaces the
    // events with the stream's, standard ones included or not.
    void Serialize(CArchive& ar) override;
    virtual void ResetToDefaults();
    virtual int GetKind() const { return 1; }
    virtual void SetSize(int /*nWidth*/, int /*nHeight*/) {}
    virtual void AddDefaultEvents();

    // Events
    CQZEvent* FindEvent(LPCTSTR pszName) const { return m_events.FindEvent(pszName); }
    CString GetEventScript(LPCTSTR pszName) const { return m_events.GetEventScript(pszName); }

    // The gradient's two ends: the second colour at the top (scripts call it
    // "GradientColorTop"), the page colour at the bottom.
    COLORREF GetGradientTopColour() const { return m_crSecondColour; }
    COLORREF GetGradientBottomColour() const { return m_crColour; }

    void SetRedraw(int nRedraw) { m_nRedraw = nRedraw; }
    int GetRedraw() const { return m_nRedraw; }

    // Keywords: the keywords text split at "," with the items trimmed and
    // empty items dropped.
    int GetKeywords(CStringList& list, BOOL bEmptyFirst) const;
    int MatchKeywords(CStringList& list, LPCTSTR pszText, BOOL bPartial, BOOL bCaseSensitive,
                      BOOL bEmptyFirst) const;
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
    COLORREF m_crSecondColour;     // the gradient's top
    COLORREF m_crColour;           // the fill, and the gradient's bottom
    BYTE m_bCustomBackground;      // 0: button-face colour, no gradient or image
    CQZOwnedObList m_objects;  // drawing order; elements of kObjectBaseClass
    CQZEventList m_events;
    CString m_strDescription;
    CString m_strKeywords;
    BOOL m_bBackgroundLoaded;
    int m_nRedraw;

protected:
    // For derived records, which reset themselves once fully built.
    struct NoDefaults
    {
    };
    explicit CQuorvelaMenuPage(NoDefaults);
};
