// The project's operations on the objects of its pages and dialogs, built
// with the pages' own (CQuorvelaMenuPageObjects.cpp) above the objects.
#include "core/records/CProjectStream.h"

CQuorvelaSlideShowObject* CProjectStream::FindSlideShow(const void* pObject) const
{
    if (pObject == nullptr)
        return nullptr;
    for (const auto& pPage : m_pages) {
        if (CQuorvelaSlideShowObject* pShow = pPage->FindSlideShow(pObject))
            return pShow;
    }
    for (POSITION pos = m_dialogs.GetHeadPosition(); pos != nullptr;) {
        if (CQuorvelaSlideShowObject* pShow = m_dialogs.GetNext(pos)->FindSlideShow(pObject))
            return pShow;
    }
    return nullptr;
}
