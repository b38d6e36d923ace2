// The bytes an image is read from: a file read whole into memory, or a
// caller's memory block viewed in place. Readers see only the ByteSpan.
#pragma once

#include "platform/imgkit/KitTypes.h"

#include <memory>

namespace imgkit {

class KitSource
{
public:
    // A kit result; kErrOpen when the file cannot be opened or read.
    int OpenFile(const char* path);
    // A view of the caller's bytes, which must outlive the source.
    int OpenMemory(const void* data, size_t size);
    void Close();

    ByteSpan Bytes() const { return m_span; }

private:
    // Files are read whole each time a picture is loaded: their bytes come
    // and go like pixels, through the kit's buffers.
    struct BufferFreer
    {
        void operator()(uint8_t* buffer) const;
    };
    std::unique_ptr<uint8_t, BufferFreer> m_owned;  // not cleared: it is read over at once
    ByteSpan m_span;
};

}  // namespace imgkit
