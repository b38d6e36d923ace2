/*
 * Checks the MD5 class against known digests and checks that its ways of taking in data agree: a
 * text in one go, bytes followed by a text, and an open file. A digest object carries its state
 * from call to call, so the tests also fix which calls add to that state and which ones throw it
 * away.
 */
#include "support/crypto/MD5Digest.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Digest(const std::string& text)
{
    CMD5Digest digest;
    digest.Init();
    return std::string(digest.DigestString(text.c_str()));
}

TEST(MD5DigestTest, Rfc1321Suite)
{
    const std::pair<std::string, std::string> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& entry : suite)
        EXPECT_EQ(entry.second, Digest(entry.first)) << entry.first;
}

TEST(MD5DigestTest, PiecesAcrossBlockBoundariesGiveTheSameDigest)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += char('a' + i % 26);
    const std::string whole = Digest(text);
    for (size_t split : {1, 55, 56, 63, 64, 65, 128, 299}) {
        CMD5Digest digest;
        // There is no Init between the two calls: DigestString has to go on from the bytes Update
        // took, or only the tail would be hashed. MD5 works on blocks of 64 bytes, so splits of
        // 63, 64 and 65 leave the first block one byte short, just full, and full with one byte
        // over.
        digest.Update(reinterpret_cast<const BYTE*>(text.data()), UINT(split));
        EXPECT_EQ(whole, std::string(digest.DigestString(text.c_str() + split))) << split;
    }
}

TEST(MD5DigestTest, FinalHexStartsAfresh)
{
    CMD5Digest digest;
    digest.Update(reinterpret_cast<const BYTE*>("abc"), 3);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", std::string(digest.FinalHex()));
    // The first FinalHex has reset the state, so this is the digest of no bytes at all.
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", std::string(digest.FinalHex()));
    // A null pointer adds nothing, even with a length of 10.
    digest.Update(nullptr, 10);
    EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", std::string(digest.FinalHex()));
}

TEST(MD5DigestTest, DigestFileReadsFromTheCurrentPosition)
{
    TempFolder folder;
    std::vector<unsigned char> bytes(10000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 31);
    const std::string path = folder.Write("data.bin", bytes);

    CMD5Digest expected;
    expected.Update(bytes.data() + 3, UINT(bytes.size() - 3));
    const std::string wanted(expected.FinalHex());

    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    // The expected digest leaves out the first 3 bytes, so a DigestFile that rewound the file
    // would give another result.
    file.Seek(3, CFile::begin);
    CMD5Digest digest;
    digest.Update(reinterpret_cast<const BYTE*>("stale"), 5);  // discarded
    EXPECT_EQ(wanted, std::string(digest.DigestFile(file)));
}

TEST(MD5DigestTest, UnreadableFileGivesAnEmptyText)
{
    CFile closed;
    CMD5Digest digest;
    EXPECT_TRUE(digest.DigestFile(closed).IsEmpty());
}

}  // namespace
