/*
 * Turns the project stream into objects and back, whole or header only. Read and ReadHeader both
 * go through ReadPart, which wraps the chosen member function in a CStreamPart so that the record
 * reader can run it like any other object. A refused page count is kept in m_nRefusedPageCount,
 * from which ReadPart builds a clearer error text.
 */
#include "core/records/CProjectStream.h"

#include "core/records/CQZRecordStream.h"

namespace {
const LPCSTR kStreamName = "_proj.dat";

// Adapts one part of the stream to the record reader.
class CStreamPart : public CObject
{
public:
    // Holds only a reference, so the stream must outlive the part; ReadPart keeps the part as a
    // local.
    CStreamPart(CProjectStream& stream, void (CProjectStream::*pfnPart)(CArchive&))
        : m_stream(stream), m_pfnPart(pfnPart)
    {}
    void Serialize(CArchive& ar) override { (m_stream.*m_pfnPart)(ar); }

private:
    CProjectStream& m_stream;
    void (CProjectStream::*m_pfnPart)(CArchive&);
};
}  // namespace

void CProjectStream::SetRunMode(int nRunMode)
{
    m_nRunMode = (nRunMode >= runPreview && nRunMode <= runDialog) ? nRunMode : runPublished;
}

CQuorvelaMenuPage* CProjectStream::GetPage(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(nIndex)].get();
}

// Compares addresses without touching the page, so a pointer to a deleted page can be passed.
BOOL CProjectStream::IsPage(const CQuorvelaMenuPage* pPage) const
{
    for (const auto& pEntry : m_pages) {
        if (pEntry.get() == pPage)
            return TRUE;
    }
    return FALSE;
}

void CProjectStream::SerializeHeader(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nReserved1 << m_strStartupScript << m_nRunMode << m_strReserved4 << m_timeReserved5 << m_nReserved6
           << m_strReserved7 << m_strProjectFolder << m_nDebug;
    } else {
        // Read into a local first so that SetRunMode can filter it: a stored 7 becomes
        // runPublished.
        int nRunMode = 0;
        ar >> m_nReserved1 >> m_strStartupScript >> nRunMode >> m_strReserved4 >> m_timeReserved5 >> m_nReserved6 >>
            m_strReserved7 >> m_strProjectFolder >> m_nDebug;
        SetRunMode(nRunMode);
    }
    m_settings.Serialize(ar);
}

void CProjectStream::Serialize(CArchive& ar)
{
    SerializeHeader(ar);
    SerializePages(ar);
    m_dialogs.Serialize(ar);
    if (ar.IsStoring())
        ar << m_nReserved13;
    else
        ar >> m_nReserved13;
}

void CProjectStream::SerializePages(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_pages.size());
        for (const auto& pPage : m_pages)
            pPage->Serialize(ar);
        return;
    }
    m_pages.clear();
    int nCount = 0;
    ar >> nCount;
    // Noted before the throw, because the exception does not carry the number. 2500 passes and
    // 2501 is refused; a negative count is refused too, but keeps the reader's own error text.
    if (nCount > kMaxPages)
        m_nRefusedPageCount = static_cast<DWORD_PTR>(nCount);
    if (nCount < 0 || nCount > kMaxPages)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCount; ++i) {
        // The list owns the page before it is read, so nothing leaks if Serialize throws. After a
        // failed read the list may hold a partly read page.
        m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
        m_pages.back()->Serialize(ar);
    }
}

BOOL CProjectStream::Read(const void* pData, size_t nSize, CString& strError)
{
    return ReadPart(&CProjectStream::Serialize, pData, nSize, strError);
}

BOOL CProjectStream::ReadHeader(const void* pData, size_t nSize, CString& strError)
{
    return ReadPart(&CProjectStream::SerializeHeader, pData, nSize, strError);
}

BOOL CProjectStream::ReadPart(void (CProjectStream::*pfnPart)(CArchive&), const void* pData, size_t nSize,
                              CString& strError)
{
    // Cleared so that a count refused by an earlier read cannot shape this read's error text.
    m_nRefusedPageCount = 0;
    CStreamPart part(*this, pfnPart);
    if (CQZRecordStream::Read(part, kStreamName, pData, nSize, strError))
        return TRUE;
    if (m_nRefusedPageCount)
        strError.Format("Failed to read %s: it holds %lu pages, more than the %d a project can have.", kStreamName,
                        static_cast<unsigned long>(m_nRefusedPageCount), kMaxPages);
    return FALSE;
}
