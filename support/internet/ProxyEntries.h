// Addresses and the entries of an automatic proxy answer ("PROXY host:port;
// SOCKS host; DIRECT"): what each attempt of an HTTP operation connects to.
#pragma once

#include "platform/afx/Afx.h"

enum UrlScheme { schemeFtp = 0, schemeHttp = 1, schemeHttps = 2 };

// Puts "ftp://", "http://" or "https://" in front of a URL that does not
// begin with it (any case); an https operation also accepts "http://".
// Another scheme index leaves the URL as it is.
CString CompleteUrlScheme(const CString& strURL, int nScheme);

// The candidates of an answer: its ";"-separated entries, empty ones dropped,
// trimmed of blanks.
void SplitProxyCandidates(const CString& strAnswer, CStringList& candidates);

// One candidate. DIRECT: the saved URL with no proxy. PROXY or SOCKS (any
// case) with a host and optional port: the saved URL through "host:port"
// (port 80, or 443 when secure, when none is written); the connection keeps
// the caller's port. Anything else is a URL of its own, with the caller's
// proxy. An entry naming no usable proxy host is taken as DIRECT.
struct ProxyAttempt
{
    CString strURL;
    CString strProxy;
    int nPort;
};
ProxyAttempt ParseProxyResult(const CString& strEntry, const CString& strSavedURL, const CString& strProxyServer,
                              int nPort, BOOL bSecure);
