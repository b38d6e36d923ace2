// A cursor over outside bytes. Every read checks what remains; a failed read
// makes the reader sticky-bad and yields zeros, so a decoder can read a whole
// header and test once.
#pragma once

#include "platform/imgkit/KitTypes.h"

#include <cstring>

namespace imgkit {

// Walks a borrowed span of bytes with bounds checks and hands out integers in either byte order.
// The position never passes the size, which lets Remaining subtract without wrapping. U8 goes
// through Read and the wider integers are built from U8, so they share its check. The span's
// memory must outlive the reader.
class ByteReader
{
public:
    explicit ByteReader(ByteSpan span) : m_data(span.data), m_size(span.size) {}

    bool Ok() const { return m_ok; }
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_size - m_pos; }
    size_t Size() const { return m_size; }
    const uint8_t* Current() const { return m_data + m_pos; }

    bool Seek(uint64_t position)
    {
        // The test is on the 64-bit value, before the narrowing cast; a position equal to the size
        // is allowed and leaves nothing to read.
        if (position > m_size)
            return Fail();
        m_pos = static_cast<size_t>(position);
        return true;
    }
    bool Skip(uint64_t count)
    {
        if (count > Remaining())
            return Fail();
        m_pos += static_cast<size_t>(count);
        return true;
    }
    bool Read(void* out, size_t count)
    {
        if (count > Remaining()) {
            std::memset(out, 0, count);
            return Fail();
        }
        std::memcpy(out, m_data + m_pos, count);
        m_pos += count;
        return true;
    }
    uint8_t U8()
    {
        uint8_t v = 0;
        Read(&v, 1);
        return v;
    }
    uint16_t U16LE() { return static_cast<uint16_t>(U8() | U8() << 8); }
    uint16_t U16BE()
    {
        uint16_t hi = U8();
        return static_cast<uint16_t>(hi << 8 | U8());
    }
    uint32_t U32LE()
    {
        uint32_t lo = U16LE();
        return lo | static_cast<uint32_t>(U16LE()) << 16;
    }
    uint32_t U32BE()
    {
        uint32_t hi = U16BE();
        return hi << 16 | U16BE();
    }

private:
    // Jumping to the end leaves Remaining at 0, so reads that follow directly fail too. Seek can
    // still move back, but m_ok stays false.
    bool Fail()
    {
        m_ok = false;
        m_pos = m_size;
        return false;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

}  // namespace imgkit
