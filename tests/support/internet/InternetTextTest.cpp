// The text work of the internet engine: form data, URLs and proxy answers,
// progress figures and result codes.
#include "platform/afx/AfxParseURL.h"
#include "support/internet/FormData.h"
#include "support/internet/InternetResultCodes.h"
#include "support/internet/ProxyEntries.h"
#include "support/internet/TransferProgress.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Runs the text helpers of the internet engine on fixed inputs and compares their results with
// values written by hand; no connection is opened. Most tests walk a table and stream the row's
// input into the failure message, so one bad row is named and the rest still run. The progress
// tests differ: TransferProgress carries the bytes done and the tick of the last update from one
// call to the next, so the order of calls decides the outcome. FormOf turns a braced list into the
// CStringList that BuildFormData reads as alternating names and values.
CString FormOf(std::initializer_list<const char*> items)
{
    CStringList list;
    for (const char* item : items)
        list.AddTail(item);
    return BuildFormData(list);
}

// Each byte outside the ASCII letters and digits becomes a percent sign and two lower-case hex
// digits, even the marks -_.~ that URLs may carry as they are. Bytes above 0x7F must be taken as
// unsigned: 0xE9 gives %e9.
TEST(UrlEncode, KeepsLettersAndDigitsOnly)
{
    const struct
    {
        // A CString and not a plain pointer, because the last row holds a zero byte: its length of
        // 3 is given explicitly, where a pointer would end the text at "a".
        CString text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"aZ09", "aZ09"},
        {"a b", "a%20b"},
        {"-_.~", "%2d%5f%2e%7e"},
        {"x;", "x%3b"},
        {"\xe9\xff", "%e9%ff"},
        {CString("a\0b", 3), "a%00b"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.encoded, UrlEncode(c.text)) << c.text.GetString();
}

TEST(BuildFormData, PairsNamesWithValues)
{
    // Items are taken in twos. A name left without a partner gets an empty value, and an empty
    // name still yields its pair: "", "", "b", "" becomes "=" and "b=" joined by an ampersand.
    EXPECT_STREQ("q=a%20b&n=1", FormOf({"q", "a b", "n", "1"}));
    EXPECT_STREQ("v=x%3b%3b", FormOf({"v", "x;;"}));
    EXPECT_STREQ("a=", FormOf({"a"}));
    EXPECT_STREQ("=&b=", FormOf({"", "", "b", ""}));
    EXPECT_STREQ("", FormOf({}));
}

TEST(AppendQuery, JoinsAnExistingQueryWithAmpersand)
{
    // The separator depends on whether the address already has a question mark. An empty query
    // adds nothing, not even the question mark.
    EXPECT_STREQ("http://h/echo?a=1", AppendQuery("http://h/echo", "a=1"));
    EXPECT_STREQ("http://h/echo?x=2&a=1", AppendQuery("http://h/echo?x=2", "a=1"));
    EXPECT_STREQ("http://h/echo", AppendQuery("http://h/echo", ""));
}

TEST(AfxParseURL, SplitsServiceServerObjectAndPort)
{
    // Refused addresses still fill the results. A bad port (0, 65536, 8x) leaves the scheme's
    // default of 80 beside the parsed server and object, while an unknown scheme gives
    // AFX_INET_SERVICE_UNK, empty texts and port 0. In accepted ones the user and password are
    // left out of the server, and a query that follows the host directly gets a slash in front:
    // "?q" becomes "/?q".
    const struct
    {
        const char* url;
        BOOL ok;
        DWORD service;
        const char* server;
        const char* object;
        unsigned port;
    } cases[] = {
        {"http://host/a/b.txt?x=1", TRUE, AFX_INET_SERVICE_HTTP, "host", "/a/b.txt?x=1", 80},
        {"HTTPS://host", TRUE, AFX_INET_SERVICE_HTTPS, "host", "/", 443},
        {"ftp://u:p@host:2121/pub/x.bin", TRUE, AFX_INET_SERVICE_FTP, "host", "/pub/x.bin", 2121},
        {"http://host:8080?q", TRUE, AFX_INET_SERVICE_HTTP, "host", "/?q", 8080},
        {"http://127.0.0.1:65535/", TRUE, AFX_INET_SERVICE_HTTP, "127.0.0.1", "/", 65535},
        {"http://host:0/", FALSE, AFX_INET_SERVICE_HTTP, "host", "/", 80},
        {"http://host:65536/", FALSE, AFX_INET_SERVICE_HTTP, "host", "/", 80},
        {"http://host:8x/", FALSE, AFX_INET_SERVICE_HTTP, "host", "/", 80},
        {"http:///path", FALSE, AFX_INET_SERVICE_HTTP, "", "/path", 80},
        {"http://", FALSE, AFX_INET_SERVICE_HTTP, "", "/", 80},
        {"gopher://host/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
        {"", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    };
    for (const auto& c : cases) {
        // No row expects service 99 or port 1, so a result that the parser leaves unwritten shows
        // up as a mismatch.
        DWORD service = 99;
        CString server, object;
        INTERNET_PORT port = 1;
        EXPECT_EQ(c.ok, AfxParseURL(c.url, service, server, object, port)) << c.url;
        EXPECT_EQ(c.service, service) << c.url;
        EXPECT_STREQ(c.server, server) << c.url;
        EXPECT_STREQ(c.object, object) << c.url;
        EXPECT_EQ(c.port, port) << c.url;
    }
}

TEST(CompleteUrlScheme, AddsTheSchemeOnlyWhereItIsMissing)
{
    const struct
    {
        const char* url;
        int scheme;
        const char* completed;
    } cases[] = {
        {"host/x", schemeHttp, "http://host/x"},
        {"HTTP://host/x", schemeHttp, "HTTP://host/x"},
        {"https://host/x", schemeHttp, "http://https://host/x"},
        {"host/x", schemeHttps, "https://host/x"},
        {"http://host/x", schemeHttps, "http://host/x"},
        {"HTTPS://host/x", schemeHttps, "HTTPS://host/x"},
        {"FTP://host/x", schemeFtp, "FTP://host/x"},
        {"host/x", schemeFtp, "ftp://host/x"},
        {"host/x", 7, "host/x"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.completed, CompleteUrlScheme(c.url, c.scheme)) << c.url << " " << c.scheme;
}

TEST(ParseProxyResult, ReadsEachKindOfEntry)
{
    // Keywords count in any case and with blanks around them. DIRECT, a keyword without a host and
    // a port out of range (99999) all give an empty proxy with the saved URL. A host without a
    // port gets 80, or 443 when secure is set. Text without a keyword is taken as the URL itself
    // and goes with the caller's proxy.
    const struct
    {
        const char* entry;
        BOOL secure;
        const char* url;
        const char* proxy;
    } cases[] = {
        {"DIRECT", FALSE, "http://saved/", ""},
        {" direct ", FALSE, "http://saved/", ""},
        {"PROXY 10.0.0.1:8080", FALSE, "http://saved/", "10.0.0.1:8080"},
        {"proxy gate", FALSE, "http://saved/", "gate:80"},
        {"proxy gate", TRUE, "http://saved/", "gate:443"},
        {"SOCKS  gate:1080 ", FALSE, "http://saved/", "gate:1080"},
        {"PROXY", FALSE, "http://saved/", ""},
        {"PROXY gate:99999", FALSE, "http://saved/", ""},
        {"http://other/x", FALSE, "http://other/x", "given:3128"},
    };
    for (const auto& c : cases) {
        // The caller's values differ from what the entries hold, so a result tells where it came
        // from: "gate:80" owes nothing to 3128 or 8000.
        const ProxyAttempt attempt = ParseProxyResult(c.entry, "http://saved/", "given:3128", 8000, c.secure);
        EXPECT_STREQ(c.url, attempt.strURL) << c.entry;
        EXPECT_STREQ(c.proxy, attempt.strProxy) << c.entry;
        EXPECT_EQ(8000, attempt.nPort) << "the connection keeps the caller's port: " << c.entry;
    }
}

TEST(SplitProxyCandidates, DropsEmptyEntriesAndBlanks)
{
    CStringList candidates;
    // Cut at the semicolons this gives five pieces, of which three are empty or blank; the two
    // left are trimmed and keep their order.
    SplitProxyCandidates(" PROXY a:1 ;; ;DIRECT;", candidates);
    // A fatal check, since GetHead and GetTail need a list that is not empty.
    ASSERT_EQ(2, candidates.GetCount());
    EXPECT_STREQ("PROXY a:1", candidates.GetHead());
    EXPECT_STREQ("DIRECT", candidates.GetTail());
}

// Ticks are given, so the arithmetic is seen at exact times.
TEST(FormatRemainingTime, UpdatesAtMostOnceASecond)
{
    TransferProgress progress;
    progress.total = 10240;
    progress.startTick = 5000;
    EXPECT_TRUE(FormatRemainingTime(progress, 1024, 5010)) << "the first piece updates at once";
    EXPECT_EQ(0.0, progress.rate);
    EXPECT_EQ(1024u, progress.done);
    // The bytes of a call that answers FALSE are still added to the total; the 3072 used below
    // include them.
    EXPECT_FALSE(FormatRemainingTime(progress, 1024, 6010)) << "exactly a second is not above one";
    EXPECT_TRUE(FormatRemainingTime(progress, 1024, 6011));
    // The rate is in bytes per millisecond since the last update, not since the start: 6011 - 5010
    // = 1001 ms, in which two pieces of 1024 arrived.
    EXPECT_DOUBLE_EQ(2048.0 / 1001, progress.rate);
    // 3072 done after 1011 ms: (1011 / 3072) * 7168 / 1000 = 2.359 seconds.
    EXPECT_EQ(2u, progress.secondsLeft);
    EXPECT_STREQ("00:02", progress.timeText);
}

TEST(FormatRemainingTime, TimeLeftTextsAtTheEdges)
{
    // 0xFFFFFFFF with an empty text stands for a time that cannot be told. For the long row, 2000
    // ms for 1 byte with 999999 to go makes 1999998 seconds, which is 33333 minutes and 18
    // seconds; the minutes are not cut to two digits.
    const struct
    {
        ULONGLONG total;
        DWORD bytes;
        DWORD now;
        DWORD secondsLeft;
        const char* text;
    } cases[] = {
        {0, 1024, 2000, 0xFFFFFFFF, ""},                                           // no total known
        {100, 0, 2000, 0xFFFFFFFF, ""},                                            // nothing read yet
        {100, 150, 2000, 0, "00:00"},                                              // more than announced
        {100, 100, 2000, 0, "00:00"},    {1000000, 1, 2000, 1999998, "33333:18"},  // minutes past 99
        {2, 1, 2000, 2, "00:02"},
    };
    for (const auto& c : cases) {
        // A fresh object for each row: its first call updates at once, and the elapsed time is the
        // given tick itself because the start stays at 0.
        TransferProgress progress;
        progress.total = c.total;
        EXPECT_TRUE(FormatRemainingTime(progress, c.bytes, c.now));
        EXPECT_EQ(c.secondsLeft, progress.secondsLeft) << c.total << " " << c.bytes;
        EXPECT_STREQ(c.text, progress.timeText) << c.total << " " << c.bytes;
    }
}

TEST(FormatRemainingTime, SurvivesTheTickCounterWrapping)
{
    // Unsigned subtraction gives the right span across the wrap: 0x100 - 0xFFFFFF00 is 0x200, or
    // 512 ms, too soon for an update, and 0x400 gives 0x500, or 1280 ms. The last update has to be
    // set as well, or the first call would not be held back.
    TransferProgress progress;
    progress.total = 4096;
    progress.startTick = 0xFFFFFF00;
    progress.lastUpdateTick = 0xFFFFFF00;
    EXPECT_FALSE(FormatRemainingTime(progress, 1024, 0x00000100));
    EXPECT_TRUE(FormatRemainingTime(progress, 1024, 0x00000400));
    EXPECT_STREQ("00:01", progress.timeText);  // 1280 ms for 2048, 2048 to go
}

TEST(FormatTransferSize, UnitFollowsTheTotal)
{
    // Both figures use the unit picked from the total. The limits belong to the smaller unit: a
    // total of exactly 1024 is still shown in bytes and 1048576 still in KB.
    const struct
    {
        ULONGLONG done, total;
        const char* text;
    } cases[] = {
        {500, 1000, "500 B/1000 B"},         {1024, 1024, "1024 B/1024 B"},
        {1024, 2048, "1.0 KB/2.0 KB"},       {0, 1048576, "0.0 KB/1024.0 KB"},
        {1048576, 3145728, "1.0 MB/3.0 MB"}, {3000000000ULL, 3000000000ULL, "2861.0 MB/2861.0 MB"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, FormatTransferSize(c.done, c.total, "B", "KB", "MB")) << c.total;
}

TEST(ParseContentLength, KeepsSixtyFourBits)
{
    // The largest accepted value is that of a signed 64-bit number, although the result is
    // unsigned. Blanks around the digits are passed over; a blank between them, a sign or a letter
    // refuses the whole value.
    const struct
    {
        const char* value;
        BOOL ok;
        ULONGLONG length;
    } cases[] = {
        {"0", TRUE, 0},
        {" 20000 ", TRUE, 20000},
        {"3000000000", TRUE, 3000000000ULL},
        {"9223372036854775807", TRUE, 9223372036854775807ULL},
        {"9223372036854775808", FALSE, 7},
        {"99999999999999999999", FALSE, 7},
        {"", FALSE, 7},
        {"-1", FALSE, 7},
        {"12ab", FALSE, 7},
        {"1 2", FALSE, 7},
    };
    for (const auto& c : cases) {
        // A start value that tells whether a refused text left the result alone: the failing rows
        // expect the 7 back.
        ULONGLONG length = 7;
        EXPECT_EQ(c.ok, ParseContentLength(c.value, length)) << c.value;
        EXPECT_EQ(c.length, length) << c.value;
    }
}

TEST(InternetResultCodes, MapStatusesAndResults)
{
    // Success is 200 alone. Other statuses without a code of their own, 201 among them, share 6.
    const struct
    {
        unsigned long status;
        int result;
    } statuses[] = {{200, 0}, {400, 15}, {403, 16}, {404, 17}, {500, 18}, {503, 19}, {401, 6}, {405, 6}, {201, 6}};
    for (const auto& c : statuses)
        EXPECT_EQ(c.result, MapHttpStatus(c.status)) << c.status;

    // The two protocols do not shift the same codes: 3 becomes 2502 for HTTP but stays 3 for FTP,
    // and 11 does the reverse. No single offset fits either, since HTTP turns 9 into 2508 but 12
    // into 2510.
    const struct
    {
        int engine, http, ftp;
    } results[] = {{0, 0, 0},       {1, 2500, 2500}, {2, 2501, 2501}, {3, 2502, 3},    {4, 2503, 4},
                   {5, 2504, 2504}, {6, 2505, 6},    {7, 2506, 2506}, {8, 2507, 2507}, {9, 2508, 2508},
                   {11, 11, 2509},  {12, 2510, 12},  {13, 2511, 13},  {17, 2515, 17},  {19, 2517, 19}};
    for (const auto& c : results) {
        EXPECT_EQ(c.http, MapHttpResultCode(c.engine)) << c.engine;
        EXPECT_EQ(c.ftp, MapFtpResultCode(c.engine)) << c.engine;
    }
}

}  // namespace
