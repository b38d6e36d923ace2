-- Crypto: digests, Base64 and Blowfish over texts and over files in Folder
-- (a fresh folder the test gives), ROT13.
local function path(name)
    return Folder .. "\\" .. name
end

local function write(name, bytes)
    local file = assert(io.open(path(name), "wb"))
    file:write(bytes)
    file:close()
    return path(name)
end

local function read(name)
    local file = io.open(path(name), "rb")
    if not file then
        return nil
    end
    local bytes = file:read("*a")
    file:close()
    return bytes
end

local function hex(bytes)
    return (bytes:gsub(".", function(c) return string.format("%02x", c:byte()) end))
end

local key = "0123456789ABCDEF"

expect({Crypto.OK, Crypto.INVALID_BASE64_STRING, Crypto.ERROR_DECODING_BASE64_STRING, Crypto.INVALID_BLOWFISH_HEADER,
        Crypto.INCOMPATIBLE_BLOWFISH_FILE, Crypto.INVALID_BLOWFISH_KEY}, {0, 34000, 34001, 34002, 34003, 34004},
       "constants")

-- MD5 of every byte of a text or a file.
check{"Crypto.MD5DigestFromString", {""}, {"d41d8cd98f00b204e9800998ecf8427e"}, 0}
check{"Crypto.MD5DigestFromString", {"abc"}, {"900150983cd24fb0d6963f7d28e17f72"}, 0}
check{"Crypto.MD5DigestFromString", {"a\0b"}, {"70350f6027bce3713f6b76473084309b"}, 0}
write("abc.txt", "abc")
check{"Crypto.MD5DigestFromFile", {path("abc.txt")}, {"900150983cd24fb0d6963f7d28e17f72"}, 0}
check{"Crypto.MD5DigestFromFile", {path("missing.txt")}, {""}, 1000}
check{"Crypto.MD5DigestFromFile", {path("no folder\\x.txt")}, {""}, 1019}
check{"Crypto.MD5DigestFromFile", {path("abc.txt\0.bak")}, {""}, 1019}

-- Base64 of files: line breaks between lines, none at the end.
check{"Crypto.Base64EncodeToString", {path("abc.txt")}, {"YWJj"}, 0}
check{"Crypto.Base64EncodeToString", {path("abc.txt"), 2}, {"YW\r\nJj"}, 0}
check{"Crypto.Base64EncodeToString", {path("abc.txt"), "x"}, {"YWJj"}, 0}
write("long.bin", string.rep("\255", 60))
check{"Crypto.Base64EncodeToString", {path("long.bin")}, {string.rep("/", 76) .. "\r\n" .. string.rep("/", 4)}, 0}
check{"Crypto.Base64EncodeToString", {path("long.bin"), 0}, {string.rep("/", 80)}, 0}
check{"Crypto.Base64EncodeToString", {path("missing.txt")}, {""}, 1000}
check{"Crypto.Base64EncodeToFile", {path("abc.txt"), path("abc.b64"), 2}, {}, 0}
expect(read("abc.b64"), "YW\r\nJj", "encoded file")
write("empty.bin", "")
check{"Crypto.Base64EncodeToFile", {path("empty.bin"), path("abc.b64")}, {}, 0}
expect(read("abc.b64"), "", "an empty file encodes to an empty file")

-- Decoding checks the whole text before the destination is touched.
write("old.bin", "old")
check{"Crypto.Base64DecodeFromString", {"YWJj", path("decoded.bin")}, {}, 0}
expect(read("decoded.bin"), "abc", "decoded text")
check{"Crypto.Base64DecodeFromString", {"YW Jj\r\nZGVm", path("decoded.bin")}, {}, 0}
expect(read("decoded.bin"), "abcdef", "blanks and line breaks skipped")
check{"Crypto.Base64DecodeFromString", {"YWJ", path("old.bin")}, {}, 34000}
check{"Crypto.Base64DecodeFromString", {"YWJjZ", path("old.bin")}, {}, 34001}
check{"Crypto.Base64DecodeFromString", {"YQ==YQ==", path("old.bin")}, {}, 34001}
expect(read("old.bin"), "old", "a text that does not decode leaves the destination")
check{"Crypto.Base64DecodeFromString", {"AAAA", path("no folder\\x.bin")}, {}, 1019}
write("abc.b64", "YWJjZGVm")
check{"Crypto.Base64DecodeFromFile", {path("abc.b64"), path("decoded.bin")}, {}, 0}
expect(read("decoded.bin"), "abcdef", "decoded file")
write("bad.b64", "YWJjZ")
check{"Crypto.Base64DecodeFromFile", {path("bad.b64"), path("old.bin")}, {}, 34001}
write("short.b64", "YW")
check{"Crypto.Base64DecodeFromFile", {path("short.b64"), path("old.bin")}, {}, 34001}
expect(read("old.bin"), "old", "a file that does not decode leaves the destination")
check{"Crypto.Base64DecodeFromFile", {path("empty.bin"), path("decoded.bin")}, {}, 0}
expect(read("decoded.bin"), "", "an empty file decodes to an empty file")

-- A file onto itself, in another spelling, is refused and stays as it was.
check{"Crypto.Base64EncodeToFile", {path("abc.txt"), Folder .. "\\.\\ABC.TXT"}, {}, 1014}
check{"Crypto.Base64DecodeFromFile", {path("abc.b64"), Folder .. "\\.\\ABC.b64"}, {}, 1014}
check{"Crypto.BlowfishEncrypt", {path("abc.txt"), Folder .. "\\.\\Abc.txt", key}, {}, 1014}
expect({read("abc.txt"), read("abc.b64")}, {"abc", "YWJjZGVm"}, "files onto themselves")

-- Blowfish files: whole pad blocks, the header form, wrong keys.
write("plain.txt", "abcdefgh")
check{"Crypto.BlowfishEncrypt", {path("plain.txt"), path("cipher.bin"), key}, {}, 0}
expect(hex(read("cipher.bin")), "d0ac07fd2f1252aadd94fde8058fd66d", "cipher blocks")
check{"Crypto.BlowfishDecrypt", {path("cipher.bin"), path("back.txt"), key}, {}, 0}
expect(read("back.txt"), "abcdefgh", "deciphered file")
check{"Crypto.BlowfishDecrypt", {path("cipher.bin"), path("back.txt"), "wrong key"}, {}, 34003}
write("marked.bin", "QZBlowfish\8\0\0\0" .. read("cipher.bin"))
check{"Crypto.BlowfishDecrypt", {path("marked.bin"), path("back.txt"), key}, {}, 0}
expect(read("back.txt"), "abcdefgh", "deciphered file with a header")
write("marked.bin", "QZBlowfish\100\0\0\0" .. read("cipher.bin"))
check{"Crypto.BlowfishDecrypt", {path("marked.bin"), path("back.txt"), key}, {}, 34002}
check{"Crypto.BlowfishEncrypt", {path("plain.txt"), path("nokey.bin"), ""}, {}, 34004}
check{"Crypto.BlowfishDecrypt", {path("cipher.bin"), path("nokey.bin"), ""}, {}, 34004}
expect(read("nokey.bin"), nil, "nothing written without a key")
check{"Crypto.BlowfishEncrypt", {path("missing.txt"), path("x.bin"), key}, {}, 1000}
check{"Crypto.BlowfishEncrypt", {path("plain.txt"), path("x.bin"), "a\0b"}, {}, 0}
check{"Crypto.BlowfishDecrypt", {path("x.bin"), path("back.txt"), "a"}, {}, 34003}

-- Blowfish texts.
check{"Crypto.BlowfishEncryptString", {"abcdefgh", key}, {"0KwH/S8SUqrdlP3oBY/WbQ=="}, 0}
check{"Crypto.BlowfishEncryptString", {"abcdefgh", key, 8}, {"0KwH/S8S\r\nUqrdlP3o\r\nBY/WbQ=="}, 0}
check{"Crypto.BlowfishDecryptString", {"0KwH/S8SUqrdlP3oBY/WbQ==", key}, {"abcdefgh"}, 0}
check{"Crypto.BlowfishDecryptString", {"0KwH/S8S\r\nUqrdlP3o\r\nBY/WbQ==", key}, {"abcdefgh"}, 0}
check{"Crypto.BlowfishDecryptString", {"0KwH/S8SUqrdlP3oBY/WbQ==", "wrong key"}, {""}, 34003}
check{"Crypto.BlowfishDecryptString", {"YWJ", key}, {""}, 34000}
check{"Crypto.BlowfishDecryptString", {"YWJjZ", key}, {""}, 34000}
check{"Crypto.BlowfishDecryptString", {"YWJj", key}, {""}, 34003}
check{"Crypto.BlowfishEncryptString", {"abc", ""}, {""}, 34004}
check{"Crypto.BlowfishDecryptString", {"0KwH/S8SUqrdlP3oBY/WbQ==", ""}, {""}, 34004}
check{"Crypto.BlowfishEncryptString", {"", key}, {""}, 0}
check{"Crypto.BlowfishDecryptString", {"", key}, {""}, 0}
local zeros = "a\0b\0\0"
expect(Crypto.BlowfishDecryptString(Crypto.BlowfishEncryptString(zeros, key), key), zeros, "zero bytes kept")
expect(Crypto.BlowfishDecryptString(Crypto.BlowfishEncryptString(string.rep("x", 1000), "k"), "k"),
       string.rep("x", 1000), "a long text and a one-byte key")

-- ROT13 moves only the letters A-Z and a-z.
check{"Crypto.Rot13", {"Hello, World! 123 \233"}, {"Uryyb, Jbeyq! 123 \233"}, 0}
check{"Crypto.Rot13", {"Uryyb\0Nz"}, {"Hello\0Am"}, 0}

check{"Crypto.BlowfishEncrypt", {path("plain.txt"), path("x.bin")}, error = "3 arguments required."}
check{"Crypto.Base64EncodeToString", {{}}, error = "Argument 1 must be of type string."}
