// The input as a detection list _detect.dat. Reading either fails with a
// text or gives records that write and read back to the same bytes.
#include "core/records/CDetectionList.h"
#include "core/records/CQZRecordStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDetectionList list;
    CString strError;
    if (!CQZRecordStream::Read(list, "_detect.dat", data, size, strError)) {
        if (strError.IsEmpty())
            abort();
        return 0;
    }
    const std::vector<BYTE> written = CQZRecordStream::Write(list);
    CDetectionList again;
    if (!CQZRecordStream::Read(again, "_detect.dat", written.data(), written.size(), strError) ||
        CQZRecordStream::Write(again) != written)
        abort();
    return 0;
}
