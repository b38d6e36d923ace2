// The script library Crypto: MD5 digests, Base64 coding and Blowfish
// encryption of files and texts, and ROT13. Keys always come from the
// script; paths are used as the script gives them.
#include "script/system/CryptoLibrary.h"

#include "core/script/ScriptFunctionHelpers.h"
#include "support/crypto/Base64Coder.h"
#include "support/crypto/BlowfishCipher.h"
#include "support/crypto/CryptoFiles.h"
#include "support/crypto/MD5Digest.h"

#include <lua.hpp>

#include <climits>
#include <cstring>
#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const int kInvalidBase64String = 34000;
const int kErrorDecodingBase64String = 34001;

const int kDefaultBase64LineLength = 76;
// A multiple of 3, so that only the last block can end in padding.
const UINT kEncodeBlockSize = 32769;

// A Lua string argument: its bytes and their count.
struct Bytes
{
    const char* data;
    size_t length;
};

Bytes GetBytes(lua_State* L, int position)
{
    Bytes bytes = {nullptr, 0};
    bytes.data = lua_tolstring(L, position, &bytes.length);
    return bytes;
}

// A zero byte would end the path early and name another file.
bool IsWholePath(const Bytes& path)
{
    return std::strlen(path.data) == path.length;
}

int OptLineLength(lua_State* L, int position, int defaultValue)
{
    return lua_isnumber(L, position) ? ScriptToInt(L, position) : defaultValue;
}

// Reads the open file to its end in blocks of the size, handing each block
// to the sink; 0 or the result code of the failure.
template <class Sink>
int ReadBlocks(CFile& file, UINT blockSize, Sink sink)
{
    try {
        std::vector<BYTE> block(blockSize);
        for (UINT got = file.Read(block.data(), blockSize); got != 0; got = file.Read(block.data(), blockSize))
            sink(block.data(), got);
        return 0;
    } catch (CException* e) {
        return MapExceptionError(e);
    } catch (const std::bad_alloc&) {
        return kCryptoOutOfMemory;
    } catch (const std::length_error&) {
        return kCryptoOutOfMemory;
    }
}

int OpenForReading(CFile& file, const Bytes& path)
{
    if (!IsWholePath(path))
        return kCryptoBadPath;
    CFileException error;
    if (!file.Open(path.data, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite, &error))
        return MapFileExceptionError(error.m_cause);
    return 0;
}

int OpenPair(CFile& source, const Bytes& sourcePath, CFile& destination, const Bytes& destinationPath)
{
    if (!IsWholePath(sourcePath) || !IsWholePath(destinationPath))
        return kCryptoBadPath;
    return OpenFilePair(source, sourcePath.data, destination, destinationPath.data, CFile::modeWrite);
}

int Empty(CFile& file)
{
    try {
        file.SetLength(0);
        return 0;
    } catch (CException* e) {
        return MapExceptionError(e);
    }
}

// Empties the destination and writes the bytes into it.
int WriteAll(CFile& destination, const std::vector<BYTE>& bytes)
{
    if (const int code = Empty(destination))
        return code;
    try {
        for (size_t done = 0; done < bytes.size();) {
            const UINT part = static_cast<UINT>(std::min<size_t>(bytes.size() - done, UINT_MAX));
            destination.Write(bytes.data() + done, part);
            done += part;
        }
        destination.Close();
        return 0;
    } catch (CException* e) {
        return MapExceptionError(e);
    }
}

// The whole Base64 text decoded; 34000 when it is too short to hold a
// group, 34001 when it does not decode.
int DecodeBase64(const char* text, size_t length, std::vector<BYTE>& bytes)
{
    const ULONGLONG reserved = CBase64Coder::GetDecodedSize(length);
    if (reserved == 0)
        return kInvalidBase64String;
    if (length > UINT_MAX || reserved > UINT_MAX)
        return kCryptoOutOfMemory;
    try {
        bytes.resize(static_cast<size_t>(reserved));
    } catch (const std::bad_alloc&) {
        return kCryptoOutOfMemory;
    }
    const UINT written = CBase64Coder().Decode(text, static_cast<UINT>(length), bytes.data(), UINT(reserved));
    if (written == 0)
        return kErrorDecodingBase64String;
    bytes.resize(written);
    return 0;
}

// Encodes the open source in blocks with one coder, whose line position runs
// on across them, appending the text to the sink.
template <class Sink>
int EncodeBase64File(CFile& source, int lineLength, Sink sink)
{
    CBase64Coder coder(lineLength);
    std::string text;
    return ReadBlocks(source, kEncodeBlockSize, [&](const BYTE* block, UINT count) {
        text.resize(static_cast<size_t>(coder.GetEncodedSize(count)));
        text.resize(coder.Encode(block, count, &text[0], lineLength));
        sink(text);
    });
}

// The cipher bytes of the text: padded, enciphered with the key.
int EncryptText(const Bytes& text, const Bytes& key, std::vector<BYTE>& bytes)
{
    const UINT padded = text.length <= UINT_MAX ? CBlowfishCipher::GetPaddedSize(UINT(text.length), true) : 0;
    if (padded == 0)
        return kCryptoOutOfMemory;
    try {
        bytes.resize(padded);
    } catch (const std::bad_alloc&) {
        return kCryptoOutOfMemory;
    }
    CBlowfishCipher cipher;
    cipher.SetKey(reinterpret_cast<const BYTE*>(key.data), UINT(key.length));
    std::memcpy(bytes.data(), text.data, text.length);
    cipher.EncryptBuffer(bytes.data(), bytes.data(), UINT(text.length), true);
    return 0;
}

// Deciphers the bytes in place and drops their padding; 34003 when the
// padding is not valid (a wrong key, say).
int DecryptBytes(std::vector<BYTE>& bytes, const Bytes& key)
{
    if (bytes.size() % 8 != 0)
        return CBlowfishCipher::kInvalidPadding;
    CBlowfishCipher cipher;
    cipher.SetKey(reinterpret_cast<const BYTE*>(key.data), UINT(key.length));
    cipher.DecryptBuffer(bytes.data(), bytes.data(), UINT(bytes.size()));
    const BYTE padding = bytes.empty() ? 0 : bytes.back();
    if (!CBlowfishCipher::CheckPadding(bytes.data(), UINT(bytes.size())))
        return CBlowfishCipher::kInvalidPadding;
    bytes.resize(bytes.size() - padding);
    return 0;
}

int crypto_MD5DigestFromString(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    const Bytes text = GetBytes(L, 1);
    CMD5Digest digest;
    digest.Init();
    for (size_t done = 0; done < text.length;) {
        const UINT part = static_cast<UINT>(std::min<size_t>(text.length - done, UINT_MAX));
        digest.Update(reinterpret_cast<const BYTE*>(text.data) + done, part);
        done += part;
    }
    const CString hex = digest.FinalHex();
    ScriptSetLastError(L, 0);
    ScriptPushText(L, hex);
    return 1;
}

int crypto_MD5DigestFromFile(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    CFile file;
    int code = OpenForReading(file, GetBytes(L, 1));
    CString hex;
    if (code == 0) {
        hex = CMD5Digest().DigestFile(file);
        code = hex.IsEmpty() ? kCryptoFileError : 0;
    }
    ScriptSetLastError(L, code);
    ScriptPushText(L, hex);
    return 1;
}

int crypto_Base64EncodeToFile(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    const int lineLength = OptLineLength(L, 3, kDefaultBase64LineLength);
    CFile source, destination;
    int code = OpenPair(source, GetBytes(L, 1), destination, GetBytes(L, 2));
    if (code == 0)
        code = Empty(destination);
    if (code == 0)
        code = EncodeBase64File(source, lineLength,
                                [&](const std::string& text) { destination.Write(text.data(), UINT(text.size())); });
    ScriptSetLastError(L, code);
    return 0;
}

int crypto_Base64EncodeToString(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    const int lineLength = OptLineLength(L, 2, kDefaultBase64LineLength);
    CFile source;
    int code = OpenForReading(source, GetBytes(L, 1));
    std::string text;
    if (code == 0)
        code = EncodeBase64File(source, lineLength, [&](const std::string& piece) { text += piece; });
    if (code != 0)
        text.clear();
    ScriptSetLastError(L, code);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int crypto_Base64DecodeFromFile(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    CFile source, destination;
    int code = OpenPair(source, GetBytes(L, 1), destination, GetBytes(L, 2));
    std::string text;
    if (code == 0)
        code = ReadBlocks(source, kEncodeBlockSize, [&](const BYTE* block, UINT count) {
            text.append(reinterpret_cast<const char*>(block), count);
        });
    // The whole text decodes before the destination is touched, so a text
    // that does not decode leaves it as it was.
    std::vector<BYTE> bytes;
    if (code == 0 && !text.empty()) {
        code = DecodeBase64(text.data(), text.size(), bytes);
        if (code == kInvalidBase64String)
            code = kErrorDecodingBase64String;
    }
    if (code == 0)
        code = WriteAll(destination, bytes);
    ScriptSetLastError(L, code);
    return 0;
}

int crypto_Base64DecodeFromString(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    const Bytes text = GetBytes(L, 1);
    const Bytes path = GetBytes(L, 2);
    std::vector<BYTE> bytes;
    int code = DecodeBase64(text.data, text.length, bytes);
    CFile destination;
    CFileException error;
    if (code == 0 && !IsWholePath(path))
        code = kCryptoBadPath;
    else if (code == 0 &&
             !destination.Open(
                 path.data, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | CFile::shareExclusive, &error))
        code = MapFileExceptionError(error.m_cause);
    if (code == 0)
        code = WriteAll(destination, bytes);
    ScriptSetLastError(L, code);
    return 0;
}

// BlowfishEncrypt and BlowfishDecrypt: source, destination, key.
template <int (CBlowfishCipher::*Operation)(LPCSTR, LPCSTR, const BYTE*, UINT)>
int CipherFile(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    ScriptCheckString(L, 3);
    const Bytes source = GetBytes(L, 1);
    const Bytes destination = GetBytes(L, 2);
    const Bytes key = GetBytes(L, 3);
    int code = CBlowfishCipher::kBadPath;
    if (IsWholePath(source) && IsWholePath(destination))
        code = (CBlowfishCipher().*Operation)(source.data, destination.data, reinterpret_cast<const BYTE*>(key.data),
                                              UINT(key.length));
    ScriptSetLastError(L, code);
    return 0;
}

int crypto_BlowfishEncrypt(lua_State* L)
{
    return CipherFile<&CBlowfishCipher::EncryptFile>(L);
}

int crypto_BlowfishDecrypt(lua_State* L)
{
    return CipherFile<&CBlowfishCipher::DecryptFile>(L);
}

int crypto_BlowfishEncryptString(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    const int lineLength = OptLineLength(L, 3, 0);
    const Bytes text = GetBytes(L, 1);
    const Bytes key = GetBytes(L, 2);
    int code = key.length == 0 ? int(CBlowfishCipher::kEmptyKey) : 0;
    CString encoded;
    std::vector<BYTE> bytes;
    if (code == 0 && text.length != 0)
        code = EncryptText(text, key, bytes);
    if (code == 0 && !bytes.empty()) {
        encoded = CBase64Coder().EncodeToString(bytes.data(), UINT(bytes.size()), lineLength);
        if (encoded.IsEmpty())
            code = kCryptoOutOfMemory;
    }
    ScriptSetLastError(L, code);
    ScriptPushText(L, encoded);
    return 1;
}

int crypto_BlowfishDecryptString(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckString(L, 1);
    ScriptCheckString(L, 2);
    const Bytes text = GetBytes(L, 1);
    const Bytes key = GetBytes(L, 2);
    int code = key.length == 0 ? int(CBlowfishCipher::kEmptyKey) : 0;
    std::vector<BYTE> bytes;
    if (code == 0 && text.length != 0) {
        code = DecodeBase64(text.data, text.length, bytes);
        if (code == kErrorDecodingBase64String)
            code = kInvalidBase64String;
    }
    if (code == 0 && text.length != 0)
        code = DecryptBytes(bytes, key);
    if (code != 0)
        bytes.clear();
    ScriptSetLastError(L, code);
    lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return 1;
}

int crypto_Rot13(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckString(L, 1);
    CString text = ScriptCheckText(L, 1);
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch >= 'a' && ch <= 'z')
            text.SetAt(i, static_cast<char>('a' + (ch - 'a' + 13) % 26));
        else if (ch >= 'A' && ch <= 'Z')
            text.SetAt(i, static_cast<char>('A' + (ch - 'A' + 13) % 26));
    }
    ScriptSetLastError(L, 0);
    ScriptPushText(L, text);
    return 1;
}

const luaL_Reg kCryptoFunctions[] = {{"MD5DigestFromString", crypto_MD5DigestFromString},
                                     {"MD5DigestFromFile", crypto_MD5DigestFromFile},
                                     {"Base64EncodeToFile", crypto_Base64EncodeToFile},
                                     {"Base64EncodeToString", crypto_Base64EncodeToString},
                                     {"Base64DecodeFromFile", crypto_Base64DecodeFromFile},
                                     {"Base64DecodeFromString", crypto_Base64DecodeFromString},
                                     {"BlowfishEncrypt", crypto_BlowfishEncrypt},
                                     {"BlowfishDecrypt", crypto_BlowfishDecrypt},
                                     {"BlowfishEncryptString", crypto_BlowfishEncryptString},
                                     {"BlowfishDecryptString", crypto_BlowfishDecryptString},
                                     {"Rot13", crypto_Rot13},
                                     {nullptr, nullptr}};

const ScriptConstant kCryptoConstants[] = {
    {"OK", 0},
    {"INVALID_BASE64_STRING", kInvalidBase64String},
    {"ERROR_DECODING_BASE64_STRING", kErrorDecodingBase64String},
    {"INVALID_BLOWFISH_HEADER", CBlowfishCipher::kInvalidHeader},
    {"INCOMPATIBLE_BLOWFISH_FILE", CBlowfishCipher::kInvalidPadding},
    {"INVALID_BLOWFISH_KEY", CBlowfishCipher::kEmptyKey},
};

}  // namespace

void RegisterCryptoLib(lua_State* L)
{
    luaL_register(L, "Crypto", kCryptoFunctions);
    ScriptSetConstants(L, kCryptoConstants);
}
