// The bytes a decoder reads: a file or a block of memory, with a position.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <memory>
#include <string>

class SoundSource
{
public:
    virtual ~SoundSource() = default;
    // Reads up to count bytes at the position; the bytes read.
    virtual size_t Read(void* buffer, size_t count) = 0;
    // origin as for fseek; false when the target lies outside 0..Size().
    virtual bool Seek(int64_t offset, int origin) = 0;
    virtual int64_t Tell() const = 0;
    virtual int64_t Size() const = 0;

    // Reads exactly count bytes or fails.
    bool ReadExact(void* buffer, size_t count) { return Read(buffer, count) == count; }

    // A regular file; null for a missing one, a folder or one that cannot be
    // read.
    static std::unique_ptr<SoundSource> OpenFile(const std::string& path);
    // Bytes the caller keeps alive while the source lives.
    static std::unique_ptr<SoundSource> FromMemory(const void* data, size_t size);
};
