// The input as a whole project stream _proj.dat. Reading either fails with a
// text or gives records that write and read back to the same bytes.
#include "core/records/CProjectStream.h"
#include "core/records/CQZRecordStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CProjectStream stream;
    CString strError;
    if (!stream.Read(data, size, strError)) {
        if (strError.IsEmpty())
            abort();
        return 0;
    }
    const std::vector<BYTE> written = CQZRecordStream::Write(stream);
    CProjectStream again;
    if (!again.Read(written.data(), written.size(), strError) || CQZRecordStream::Write(again) != written)
        abort();
    return 0;
}
