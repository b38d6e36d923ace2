// The input as the font list _fonts.dat. Reading either fails with a text
// or gives fonts that write and read back to the same bytes; the names the
// fonts are then installed under differ without regard to case, and their
// file names hold no character that paths reserve and name no device.
#include "core/records/CQZRecordStream.h"
#include "core/fonts/CQZTTFManager.h"
#include "platform/afx/DeviceName.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

void CheckInstallNames(CQZTTFManager& manager)
{
    CQZTTFManager::MakeUniqueNames(manager.m_fonts);
    std::set<std::string> seen;
    for (POSITION pos = manager.m_fonts.GetHeadPosition(); pos != nullptr;) {
        CString name = manager.m_fonts.GetNext(pos)->m_strFaceName;
        const CString file = CQZTTFManager::FileNameOf(name);
        if (file.FindOneOf("/\\:*?\"<>|") >= 0 || IsDeviceName(static_cast<LPCTSTR>(file + ".TFT")))
            abort();
        name.MakeUpper();
        if (!seen.insert(std::string(static_cast<LPCTSTR>(name))).second)
            abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CQZTTFManager manager;
    CString strError;
    if (!manager.LoadFontData(data, size, strError)) {
        if (strError.IsEmpty())
            abort();
        return 0;
    }
    const std::vector<BYTE> written = CQZRecordStream::Write(manager.m_fonts);
    CQZTTFManager again;
    if (!again.LoadFontData(written.data(), written.size(), strError) ||
        CQZRecordStream::Write(again.m_fonts) != written)
        abort();
    CheckInstallNames(manager);
    return 0;
}
