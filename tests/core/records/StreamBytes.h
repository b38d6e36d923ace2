// Builds the bytes of an archive stream by hand, item by item, so fixtures
// read like the stream tables they come from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class StreamBytes
{
public:
    StreamBytes& Byte(uint8_t value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    StreamBytes& Word(uint16_t value) { return Byte(value & 0xFF).Byte(value >> 8); }
    StreamBytes& Int(int32_t value)
    {
        uint32_t u = static_cast<uint32_t>(value);
        return Word(u & 0xFFFF).Word(u >> 16);
    }
    StreamBytes& Int64(int64_t value)
    {
        uint64_t u = static_cast<uint64_t>(value);
        return Int(static_cast<int32_t>(u & 0xFFFFFFFFu)).Int(static_cast<int32_t>(u >> 32));
    }
    // An archive string with a one-byte length (texts of fewer than 255 bytes).
    StreamBytes& Text(const std::string& text)
    {
        Byte(static_cast<uint8_t>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A count below 0xFFFF.
    StreamBytes& Count(uint16_t count) { return Word(count); }
    // The first object of a class: the new-class tag, schema, name.
    StreamBytes& NewClass(const std::string& name, uint16_t schema = 1)
    {
        Word(0xFFFF).Word(schema).Word(static_cast<uint16_t>(name.size()));
        m_bytes.insert(m_bytes.end(), name.begin(), name.end());
        return *this;
    }
    // A later object of the class that is entry n of the archive's table.
    StreamBytes& OldClass(uint16_t entry) { return Word(static_cast<uint16_t>(0x8000 | entry)); }
    StreamBytes& Append(const StreamBytes& other)
    {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
