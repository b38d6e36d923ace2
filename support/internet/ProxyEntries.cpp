/*
 * Turns a proxy answer into connection attempts. SplitProxyCandidates cuts the answer into
 * entries, and ParseProxyResult makes a URL, proxy and port of one entry, with CompleteUrlScheme
 * preparing its host for parsing. No state is kept between calls.
 */
#include "support/internet/ProxyEntries.h"

#include "platform/afx/AfxParseURL.h"
#include "support/strings/CQZDelimitedString.h"

namespace {

bool BeginsWithNoCase(const CString& text, LPCTSTR prefix)
{
    // A text shorter than the prefix simply compares as different.
    const int length = static_cast<int>(strlen(prefix));
    return text.Left(length).CompareNoCase(prefix) == 0;
}

}  // namespace

CString CompleteUrlScheme(const CString& strURL, int nScheme)
{
    switch (nScheme) {
    case schemeFtp: return BeginsWithNoCase(strURL, "ftp://") ? strURL : "ftp://" + strURL;
    case schemeHttp: return BeginsWithNoCase(strURL, "http://") ? strURL : "http://" + strURL;
    case schemeHttps:
        return BeginsWithNoCase(strURL, "http://") || BeginsWithNoCase(strURL, "https://") ? strURL
                                                                                           : "https://" + strURL;
    default: return strURL;
    }
}

void SplitProxyCandidates(const CString& strAnswer, CStringList& candidates)
{
    CQZDelimitedString entries(strAnswer, ";", FALSE, TRUE, " \t");
    POSITION pos = entries.m_Items.GetHeadPosition();
    while (pos != nullptr) {
        const CString entry = entries.m_Items.GetNext(pos);
        // Entries are added in the answer's order, after whatever the list already holds.
        if (!entry.IsEmpty())
            candidates.AddTail(entry);
    }
}

ProxyAttempt ParseProxyResult(const CString& strEntry, const CString& strSavedURL, const CString& strProxyServer,
                              int nPort, BOOL bSecure)
{
    CString entry = strEntry;
    entry.Trim(" \t");
    if (entry.CompareNoCase("DIRECT") == 0)
        return {strSavedURL, CString(), nPort};
    if (!BeginsWithNoCase(entry, "PROXY") && !BeginsWithNoCase(entry, "SOCKS"))
        return {entry, strProxyServer, nPort};

    // Both words have five letters, so one offset serves them: "PROXY cache:8080" leaves
    // "cache:8080".
    CString host = entry.Mid(5);
    host.Trim(" \t");
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT proxyPort = 0;
    // AfxParseURL needs a scheme, and the scheme also supplies the port when the entry has none.
    if (!AfxParseURL(CompleteUrlScheme(host, bSecure ? schemeHttps : schemeHttp), service, server, object, proxyPort))
        return {strSavedURL, CString(), nPort};
    CString proxy;
    proxy.Format("%s:%u", static_cast<LPCTSTR>(server), static_cast<unsigned>(proxyPort));
    return {strSavedURL, proxy, nPort};
}
