// Deciphers hostile bytes as a Blowfish file (marked or plain), through the
// header readers on a memory file, and as a Base64 cipher text.
#include "support/crypto/Base64Coder.h"
#include "support/crypto/BlowfishCipher.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char kKey[] = "fuzz key";

// The folder is made at the first call and kept for the whole process; the inputs share the same
// two file names in it.
const std::string& WorkFolder()
{
    static const std::string folder = [] {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qz-blowfish-fuzz-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        return std::string(pattern);
    }();
    return folder;
}

bool IsKnownResult(int result)
{
    switch (result) {
    case CBlowfishCipher::kOK:
    case CBlowfishCipher::kFileError:
    case CBlowfishCipher::kOutOfMemory:
    case CBlowfishCipher::kInvalidHeader:
    case CBlowfishCipher::kInvalidPadding: return true;
    default: return false;
    }
}

void DecryptAsFile(const uint8_t* data, size_t size)
{
    const std::string source = WorkFolder() + "/in", destination = WorkFolder() + "/out";
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before DecryptFile opens it.
    std::ofstream(source, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const int result = CBlowfishCipher().DecryptFile(source.c_str(), destination.c_str(), kKey);
    if (!IsKnownResult(result))
        std::abort();
    std::ifstream out(destination, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg gives the output's size. If the file could not be
    // opened it gives -1, which as size_t exceeds any size and aborts too.
    if (result == CBlowfishCipher::kOK && size_t(out.tellg()) > size)
        std::abort();
}

void ReadHeaders(const uint8_t* data, size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CBlowfishCipher cipher;
    int result = 0;
    if (cipher.HasFileMarker(file, result)) {
        const DWORD plain = cipher.ReadLengthHeader(file, result);
        // The subtraction is unsigned: a length that is too large wraps round and fails as well.
        // With size 30, lengths 8 to 16 pass, while 17 wraps.
        if (result == CBlowfishCipher::kOK && (plain > size || size - 14 - plain > 8))
            std::abort();
    }

    CMemFile output;
    output.Write(bytes.data(), UINT(bytes.size()));
    if (!IsKnownResult(cipher.CheckFilePadding(output)) || output.GetLength() > size)
        std::abort();
}

void DecryptAsText(const uint8_t* data, size_t size)
{
    // The extra byte keeps the vector from being empty when the decoded size is 0.
    std::vector<BYTE> bytes(size_t(CBase64Coder::GetDecodedSize(size)) + 1);
    const UINT count =
        CBase64Coder().Decode(reinterpret_cast<const char*>(data), UINT(size), bytes.data(), UINT(bytes.size()));
    CBlowfishCipher cipher;
    if (!cipher.DecryptString(bytes.data(), count, kKey))
        std::abort();
    // Any verdict will do, since deciphered random bytes seldom end in valid padding.
    CBlowfishCipher::CheckPadding(bytes.data(), count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The limit of 1 MiB also keeps the UINT casts below from cutting a length.
    if (size > 1 << 20)
        return 0;
    DecryptAsFile(data, size);
    ReadHeaders(data, size);
    DecryptAsText(data, size);
    return 0;
}
