// A small reader of shell link (.lnk) files, so that tests see what a
// shortcut holds without going through the shell link object.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Read loads the whole file into memory, and Parse walks it front to back: the fixed header first,
// then the ID list, the link information and the counted strings, each present only when its bit
// in flags is set. A part that cannot be read ends the walk with valid still false, though fields
// read before it stay filled, so check valid first.
struct ShellLinkFile
{
    bool valid = false;
    uint32_t flags = 0;
    int32_t iconIndex = 0;
    uint32_t showCommand = 0;
    uint16_t hotKey = 0;
    std::string target;  // the local base path of the link information
    std::string description;
    std::string relativePath;
    std::string workingFolder;
    std::string arguments;
    std::string iconLocation;

    static ShellLinkFile Read(const std::string& path)
    {
        // A file that cannot be opened gives an empty vector; the first header read then fails and
        // the link comes back with valid false.
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        ShellLinkFile link;
        link.Parse(bytes);
        return link;
    }

private:
    enum {
        hasIdList = 0x01,
        hasLinkInfo = 0x02,
        hasName = 0x04,
        hasRelativePath = 0x08,
        hasWorkingDir = 0x10,
        hasArguments = 0x20,
        hasIconLocation = 0x40,
        isUnicode = 0x80,
    };
    static const size_t kHeaderSize = 76;

    static bool Get32(const std::vector<unsigned char>& b, size_t at, uint32_t& value)
    {
        if (at + 4 > b.size())
            return false;
        // Bytes are stored lowest first: 4C 00 00 00 gives 76. The top byte is cast before the
        // shift because a promoted int could overflow into its sign bit.
        value = b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
        return true;
    }
    static bool Get16(const std::vector<unsigned char>& b, size_t at, uint16_t& value)
    {
        if (at + 2 > b.size())
            return false;
        value = static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
        return true;
    }

    // A counted string of the string data section; wide characters are
    // kept to their low bytes, as the tests use plain ASCII.
    bool ReadString(const std::vector<unsigned char>& b, size_t& at, std::string& text) const
    {
        uint16_t count = 0;
        if (!Get16(b, at, count))
            return false;
        at += 2;
        // The count is in characters, not bytes: a count of 3 takes 6 bytes when isUnicode is set,
        // otherwise 3.
        size_t width = (flags & isUnicode) ? 2 : 1;
        if (at + count * width > b.size())
            return false;
        for (size_t i = 0; i < count; ++i)
            text += static_cast<char>(b[at + i * width]);
        at += count * width;
        // Some writers count the terminating NUL too.
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        return true;
    }

    void Parse(const std::vector<unsigned char>& b)
    {
        uint32_t headerSize = 0, icon = 0;
        if (!Get32(b, 0, headerSize) || headerSize != kHeaderSize || !Get32(b, 20, flags) || !Get32(b, 56, icon) ||
            !Get32(b, 60, showCommand) || !Get16(b, 64, hotKey))
            return;
        iconIndex = static_cast<int32_t>(icon);
        size_t at = kHeaderSize;
        if (flags & hasIdList) {
            uint16_t size = 0;
            if (!Get16(b, at, size))
                return;
            // The stored size leaves out its own two bytes, so a list of 20 bytes moves the offset
            // from 76 to 98.
            at += 2 + size;
        }
        if (flags & hasLinkInfo) {
            uint32_t size = 0, baseOffset = 0;
            if (!Get32(b, at, size) || !Get32(b, at + 16, baseOffset))
                return;
            // The base path offset counts from the start of the link information, and zero means
            // that there is no path. The loop also ends at the end of the data, so a missing NUL
            // does no harm.
            for (size_t i = at + baseOffset; baseOffset != 0 && i < b.size() && b[i] != 0; ++i)
                target += static_cast<char>(b[i]);
            // Unlike the ID list size, this one includes its own four bytes.
            at += size;
        }
        // The strings carry no tag in the file and are told apart by order alone, so the rows must
        // keep this order. Each flagged string has to be read, as only that moves the offset to
        // the next one.
        const struct
        {
            uint32_t flag;
            std::string ShellLinkFile::*field;
        } strings[] = {{hasName, &ShellLinkFile::description},
                       {hasRelativePath, &ShellLinkFile::relativePath},
                       {hasWorkingDir, &ShellLinkFile::workingFolder},
                       {hasArguments, &ShellLinkFile::arguments},
                       {hasIconLocation, &ShellLinkFile::iconLocation}};
        for (const auto& s : strings) {
            if ((flags & s.flag) && !ReadString(b, at, this->*s.field))
                return;
        }
        valid = true;
    }
};
