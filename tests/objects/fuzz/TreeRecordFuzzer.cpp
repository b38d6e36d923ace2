// The input as a Tree object's record with its nested nodes. Reading either
// fails or gives an object that writes and reads back to the same bytes,
// its nodes numbered by position.
#include "core/records/CQZRecordStream.h"
#include "objects/CQuorvelaTreeObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CQuorvelaTreeObject tree;
    CString strError;
    if (!CQZRecordStream::Read(tree, "fuzz", data, size, strError))
        return 0;
    const std::vector<BYTE> written = CQZRecordStream::Write(tree);
    CQuorvelaTreeObject again;
    if (!CQZRecordStream::Read(again, "fuzz", written.data(), written.size(), strError) ||
        CQZRecordStream::Write(again) != written)
        abort();
    return 0;
}
