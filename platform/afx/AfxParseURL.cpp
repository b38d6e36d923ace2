/*
 * Takes an address apart from the front: the scheme prefix picks the service and default port, the
 * text up to the first /, ? or # holds login, server and port, and the remainder is the object.
 * AfxParseURL fills its outputs as it goes and calls ParsePort last, so an early return keeps what
 * was found before it.
 */
#include "platform/afx/AfxParseURL.h"

#include <cstring>

namespace {

struct Scheme
{
    const char* prefix;
    DWORD service;
    INTERNET_PORT port;
};

const Scheme kSchemes[] = {
    {"http://", AFX_INET_SERVICE_HTTP, 80},
    {"https://", AFX_INET_SERVICE_HTTPS, 443},
    {"ftp://", AFX_INET_SERVICE_FTP, 21},
};

// The port text after the server's colon: digits only, 1 to 65535.
BOOL ParsePort(const CString& text, INTERNET_PORT& nPort)
{
    // At most five digits keeps value at 99999 or below, so it cannot overflow before the range
    // test. A colon with nothing after it fails here too.
    if (text.IsEmpty() || text.GetLength() > 5)
        return FALSE;
    unsigned long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9')
            return FALSE;
        value = value * 10 + static_cast<unsigned long>(ch - '0');
    }
    if (value == 0 || value > 65535)
        return FALSE;
    // Set only on success, so a bad port leaves the scheme's default in the caller's variable.
    nPort = static_cast<INTERNET_PORT>(value);
    return TRUE;
}

}  // namespace

BOOL AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject, INTERNET_PORT& nPort)
{
    dwServiceType = AFX_INET_SERVICE_UNK;
    strServer.Empty();
    strObject.Empty();
    nPort = 0;
    const CString url(pstrURL);
    const Scheme* scheme = nullptr;
    for (const Scheme& candidate : kSchemes) {
        const int length = static_cast<int>(strlen(candidate.prefix));
        if (url.Left(length).CompareNoCase(candidate.prefix) == 0) {
            scheme = &candidate;
            break;
        }
    }
    if (scheme == nullptr)
        return FALSE;
    dwServiceType = scheme->service;
    nPort = scheme->port;

    const CString rest = url.Mid(static_cast<int>(strlen(scheme->prefix)));
    int authorityEnd = rest.FindOneOf("/?#");
    if (authorityEnd < 0)
        authorityEnd = rest.GetLength();
    CString authority = rest.Left(authorityEnd);
    strObject = rest.Mid(authorityEnd);
    if (strObject.IsEmpty() || strObject[0] != '/')
        strObject = "/" + strObject;

    // The last @ ends the login, so a password may hold @ or a colon: "u:p@q@host:81" leaves
    // "host:81".
    const int at = authority.ReverseFind('@');
    if (at >= 0)
        authority = authority.Mid(at + 1);
    const int colon = authority.Find(':');
    strServer = colon < 0 ? authority : authority.Left(colon);
    if (strServer.IsEmpty())
        return FALSE;
    return colon < 0 || ParsePort(authority.Mid(colon + 1), nPort);
}
