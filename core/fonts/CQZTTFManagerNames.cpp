// Reading the font list and the names its fonts are installed under.
#include "core/fonts/CQZTTFManager.h"

#include "core/records/CQZRecordStream.h"
#include "platform/afx/DeviceName.h"

#include <map>
#include <set>
#include <string>

namespace {

const int kMaxFaceNameLength = 31;  // a face name's room without its end

std::string Folded(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();
    return std::string(static_cast<LPCTSTR>(upper));
}

}  // namespace

BOOL CQZTTFManager::LoadFontData(const void* pData, size_t nSize, CString& strError)
{
    m_fonts.DeleteAll();
    return CQZRecordStream::Read(m_fonts, "_fonts.dat", pData, nSize, strError);
}

BOOL CQZTTFManager::IsInstallableName(const CString& strFaceName)
{
    return !strFaceName.IsEmpty() && strFaceName.GetLength() <= kMaxFaceNameLength;
}

void CQZTTFManager::MakeUniqueNames(CQZTypedPtrList<CQZTTFInfo>& fonts)
{
    std::set<std::string> seen;
    // The next suffix to try per name, so that many fonts of one name take
    // linear time.
    std::map<std::string, int> nextSuffix;
    for (POSITION pos = fonts.GetHeadPosition(); pos != nullptr;) {
        CQZTTFInfo* font = fonts.GetNext(pos);
        // The files of one family share its name: each of them is installed,
        // so the suffix must fit in the face name's room, not the name.
        const CString name = font->m_strFaceName.Left(kMaxFaceNameLength);
        const std::string folded = Folded(name);
        font->m_strFaceName = name;
        if (seen.count(folded) != 0) {
            int& suffix = nextSuffix[folded];
            CString candidate;
            do {
                CString strSuffix;
                strSuffix.Format("_%d", ++suffix);
                candidate = name.Left(kMaxFaceNameLength - strSuffix.GetLength()) + strSuffix;
            } while (seen.count(Folded(candidate)) != 0);
            font->m_strFaceName = candidate;
        }
        seen.insert(Folded(font->m_strFaceName));
    }
}

CString CQZTTFManager::FileNameOf(const CString& strFaceName)
{
    CString name = strFaceName;
    for (const char reserved : {'/', '\\', ':', '*', '?', '"', '<', '>', '|'})
        name.Replace(reserved, '_');
    if (!IsDeviceName(static_cast<LPCTSTR>(name)))
        return name;
    // The system names the device by what stands before the first dot, so
    // a mark after it ("NUL.x_") would still open NUL.
    const int nDot = name.Find('.');
    return nDot < 0 ? name + "_" : name.Left(nDot) + "_" + name.Mid(nDot);
}
