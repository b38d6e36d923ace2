// The input as a whole project stream _proj.dat, page objects included.
// Reading either fails with a text or gives records that write and read back
// to the same bytes.
#include "core/records/CProjectStream.h"
#include "core/records/CQZRecordStream.h"
#include "objects/CQuorvelaBaseObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Naming the type table links every page-object class, so pages read their
// objects as the engine does.
static const CQuorvelaBaseObject::TypeInfo* const s_pLinkObjects = CQuorvelaBaseObject::FindTypeInfo(0);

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
