// Addresses, proxy answers and Content-Length values as a server or a
// configuration script could send them: nothing may crash, and what is
// accepted must hold together.
#include "platform/afx/AfxParseURL.h"
#include "support/internet/ProxyEntries.h"
#include "support/internet/TransferProgress.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Feeds the same bytes to the address, proxy and length parsers and aborts when an accepted result
// contradicts itself. Refused input is fine and ends a check early. CheckProxyAnswer chains two
// functions, giving each entry of SplitProxyCandidates to ParseProxyResult.
void CheckParsedURL(const CString& url)
{
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(url, service, server, object, port))
        return;
    if (server.IsEmpty() || object.IsEmpty() || object[0] != '/' || port == 0 || service == AFX_INET_SERVICE_UNK)
        abort();
    if (server.FindOneOf(":/?#@") >= 0)
        abort();
}

void CheckProxyAnswer(const CString& answer)
{
    CStringList candidates;
    SplitProxyCandidates(answer, candidates);
    POSITION pos = candidates.GetHeadPosition();
    while (pos != nullptr) {
        const CString entry = candidates.GetNext(pos);
        if (entry.IsEmpty())
            abort();
        for (BOOL secure : {FALSE, TRUE}) {
            // 81 is neither default port (80 or 443), so a default that strays into nPort is
            // noticed.
            const ProxyAttempt attempt = ParseProxyResult(entry, "http://saved/", "", 81, secure);
            if (attempt.nPort != 81)
                abort();
            // The colon must exist and have a host before it: -1 means no port, 0 an empty host.
            if (!attempt.strProxy.IsEmpty() && attempt.strProxy.ReverseFind(':') <= 0)
                abort();
        }
    }
}

void CheckContentLength(const CString& value)
{
    ULONGLONG length = 0;
    if (!ParseContentLength(value, length))
        return;
    CString trimmed = value;
    trimmed.Trim(" \t");
    // strtoull serves as a second opinion on the digits, and the limit is the signed 64-bit
    // maximum.
    if (std::strtoull(trimmed, nullptr, 10) != length || length > 0x7FFFFFFFFFFFFFFFULL)
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The length is passed because the input may hold zero bytes and has no terminator.
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CheckParsedURL(text);
    CheckProxyAnswer(text);
    CheckContentLength(text);
    return 0;
}
