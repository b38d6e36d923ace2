// The project stream _proj.dat: its header items, the project settings, the
// pages in project order and the dialog definitions. The document adopts
// what a read produced; the project writer fills one and stores it.
#pragma once

#include "core/records/CQuorvelaMenuDialog.h"
#include "core/records/CQuorvelaProjectInfo.h"

#include <memory>
#include <vector>

class CProjectStream : public CObject
{
public:
    // The document's page table has this many slots.
    static const int kMaxPages = 2500;

    enum RunMode { runPublished = 0, runPreview = 1, runSinglePage = 2, runDialog = 3 };

    CProjectStream() = default;

    // The whole stream: the header and settings, the page count and the
    // pages, the dialog definitions, a closing int. A page count above
    // kMaxPages is refused with the archive's badIndex error.
    void Serialize(CArchive& ar) override;
    // Items 1 to 10 alone: what start-up reads before the document exists.
    void SerializeHeader(CArchive& ar);

    // Reads the whole stream, or only its header and settings; FALSE with
    // a text for the user when the bytes are not a whole project stream.
    BOOL Read(const void* pData, size_t nSize, CString& strError);
    BOOL ReadHeader(const void* pData, size_t nSize, CString& strError);

    // 1, 2 and 3 are kept, anything else is 0.
    void SetRunMode(int nRunMode);
    int GetRunMode() const { return m_nRunMode; }

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Null outside the page list.
    CQuorvelaMenuPage* GetPage(int nIndex) const;
    // Whether the page is one of the list (a posted page may have gone).
    BOOL IsPage(const CQuorvelaMenuPage* pPage) const;
    // The slide show at that address on any page or dialog; null when the
    // project has none there (its object was deleted meanwhile).
    CQuorvelaSlideShowObject* FindSlideShow(const void* pObject) const;

    int m_nReserved1 = 0;        // item 1, not used
    CString m_strStartupScript;  // run once as "Startup"
    CString m_strReserved4;      // item 4, kept, not used
    CTime m_timeReserved5;       // item 5, kept, not used
    int m_nReserved6 = 0;        // item 6, not used
    CString m_strReserved7;      // item 7, not used
    CString m_strProjectFolder;  // beside the executable; holds Scripts and Plugins
    int m_nDebug = 0;
    CQuorvelaProjectInfo m_settings;
    std::vector<std::unique_ptr<CQuorvelaMenuPage>> m_pages;
    CQZTypedPtrList<CQuorvelaMenuDialog> m_dialogs{RUNTIME_CLASS(CQuorvelaMenuDialog)};
    int m_nReserved13 = 0;  // item 13, not used

private:
    void SerializePages(CArchive& ar);
    BOOL ReadPart(void (CProjectStream::*pfnPart)(CArchive&), const void* pData, size_t nSize, CString& strError);

    int m_nRunMode = runPublished;
    DWORD_PTR m_nRefusedPageCount = 0;
};
