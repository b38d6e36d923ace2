// The input as a Grid object's record. Reading either fails or gives an
// object that writes and reads back to the same bytes.
#include "core/records/CQZRecordStream.h"
#include "objects/CQuorvelaDataGridObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CQuorvelaDataGridObject grid;
    CString strError;
    if (!CQZRecordStream::Read(grid, "fuzz", data, size, strError))
        return 0;
    const std::vector<BYTE> written = CQZRecordStream::Write(grid);
    CQuorvelaDataGridObject again;
    if (!CQZRecordStream::Read(again, "fuzz", written.data(), written.size(), strError) ||
        CQZRecordStream::Write(again) != written)
        abort();
    return 0;
}
