// Extraction to memory against raw zlib: a 20 MB compressible entry is
// unzipped into memory through the directory classes, and the same deflate
// stream is inflated by zlib alone, in the same run. Prints the times and
// their ratios to the raw inflate (the goal for a plain entry is 1.1 or less):
// raw inflate with the CRC-32 check that every extraction makes, the kit on
// the plain entry and on the same entry encrypted with a 65-byte code.
//
// qz_zip_extract_bench [WORK_FOLDER]
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/zipkit/ZipKit.h"
#include "support/zip/CQZUnzipToMemory.h"
#include "support/zip/CQZZipDir.h"

namespace {

constexpr size_t kEntrySize = 20 * 1024 * 1024;
constexpr int kRounds = 15;

using Clock = std::chrono::steady_clock;

// Log-like text: compresses about tenfold, as project streams do.
std::string Payload()
{
    std::string text;
    text.reserve(kEntrySize + 128);
    unsigned seed = 12345;
    for (unsigned line = 0; text.size() < kEntrySize; ++line) {
        seed = seed * 1103515245u + 12345u;
        text += "page " + std::to_string(line % 2500) + " object " + std::to_string(seed >> 20) +
                " event On Click script Page.Jump(\"Page" + std::to_string((seed >> 8) % 97) + "\")\n";
    }
    text.resize(kEntrySize);
    return text;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool MakeArchive(const std::string& archive, const std::string& file, const char* password)
{
    std::remove(archive.c_str());
    const std::string items = "\"" + file + "\"";
    ZIPCMDSTRUCT cmd;
    memset(&cmd, 0, sizeof cmd);
    cmd.structSize = sizeof cmd;
    cmd.Function = ZIP_ADD;
    cmd.lpszZIPFile = archive.c_str();
    cmd.lpszItemList = items.c_str();
    cmd.compFactor = 6;
    cmd.noDirectoryNamesFlag = 1;
    cmd.noDirectoryEntriesFlag = 1;
    cmd.encryptFlag = password != nullptr;
    cmd.lpszEncryptCode = password;
    return ZipExecute(&cmd) == ZIP_OK;
}

// The raw deflate stream of the archive's first entry, found through its
// local header and the directory's compressed size.
std::string DeflateStream(const std::string& archive, DWORD compressedSize)
{
    const std::string bytes = ReadAll(archive);
    if (bytes.size() < 30 || bytes.compare(0, 4, "PK\3\4") != 0)
        return std::string();
    const size_t nameLength = uint8_t(bytes[26]) | (uint8_t(bytes[27]) << 8);
    const size_t extraLength = uint8_t(bytes[28]) | (uint8_t(bytes[29]) << 8);
    const size_t start = 30 + nameLength + extraLength;
    if (start > bytes.size() || compressedSize > bytes.size() - start)
        return std::string();
    return bytes.substr(start, compressedSize);
}

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Times one run of the work; a negative figure when it failed.
template <typename Work>
double Timed(Work work)
{
    const Clock::time_point start = Clock::now();
    return work() ? Seconds(start) : -1;
}

bool RawInflate(const std::string& stream, std::vector<char>& out)
{
    z_stream zs;
    memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    zs.avail_in = uInt(stream.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int result = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    return result == Z_STREAM_END && zs.total_out == out.size();
}

bool KitExtract(const std::string& archive, const char* password, std::vector<char>& out)
{
    CQZUnzipToMemory unzip;
    return unzip.Extract(archive.c_str(), "entry.txt", out.data(), DWORD(out.size()), password) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : ".";
    const std::string file = folder + "/entry.txt";
    const std::string plain = folder + "/bench-plain.zip";
    const std::string secret = folder + "/bench-secret.zip";
    const std::string password(65, '\x9c');

    const std::string payload = Payload();
    std::ofstream(file, std::ios::binary) << payload;
    if (!MakeArchive(plain, file, nullptr) || !MakeArchive(secret, file, password.c_str())) {
        fprintf(stderr, "cannot write the archives in %s\n", folder.c_str());
        return 1;
    }
    CQZZipDir dir;
    if (dir.ReadDirectory(plain.c_str(), "entry.txt", FALSE) != 0 || !dir.FindEntry("entry.txt")) {
        fprintf(stderr, "cannot list %s\n", plain.c_str());
        return 1;
    }
    const DWORD compressed = dir.FindEntry("entry.txt")->m_info.dwCompressedSize;
    const uLong expectedCrc = dir.FindEntry("entry.txt")->m_info.dwCrc;
    const std::string stream = DeflateStream(plain, compressed);

    // The three runs take turns, so that the machine's other load falls on
    // all of them alike; the best time of each counts.
    std::vector<char> out(payload.size());
    double raw = 1e9, rawChecked = 1e9, kit = 1e9, encrypted = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const double rawRun = Timed([&] { return RawInflate(stream, out); });
        const double rawCheckedRun = Timed([&] {
            return RawInflate(stream, out) &&
                   crc32(0, reinterpret_cast<const Bytef*>(out.data()), uInt(out.size())) == expectedCrc;
        });
        const double kitRun = Timed([&] { return KitExtract(plain, nullptr, out); });
        const bool kitSame = memcmp(out.data(), payload.data(), out.size()) == 0;
        const double encryptedRun = Timed([&] { return KitExtract(secret, password.c_str(), out); });
        const bool encryptedSame = memcmp(out.data(), payload.data(), out.size()) == 0;
        if (rawRun < 0 || rawCheckedRun < 0 || kitRun < 0 || encryptedRun < 0 || !kitSame || !encryptedSame) {
            fprintf(stderr, "a run failed\n");
            return 1;
        }
        raw = std::min(raw, rawRun);
        rawChecked = std::min(rawChecked, rawCheckedRun);
        kit = std::min(kit, kitRun);
        encrypted = std::min(encrypted, encryptedRun);
    }
    const double megabytes = payload.size() / 1048576.0;
    printf("entry: %.1f MB, deflated to %.2f MB, best of %d rounds\n", megabytes, compressed / 1048576.0, kRounds);
    printf("raw zlib inflate:            %7.1f ms  %7.1f MB/s\n", raw * 1e3, megabytes / raw);
    printf("raw zlib inflate + CRC-32:   %7.1f ms  %7.1f MB/s  ratio %.3f\n", rawChecked * 1e3, megabytes / rawChecked,
           rawChecked / raw);
    printf("kit, plain entry:            %7.1f ms  %7.1f MB/s  ratio %.3f (goal <= 1.1)\n", kit * 1e3, megabytes / kit,
           kit / raw);
    printf("kit, encrypted entry:        %7.1f ms  %7.1f MB/s  ratio %.3f\n", encrypted * 1e3, megabytes / encrypted,
           encrypted / raw);
    return 0;
}
