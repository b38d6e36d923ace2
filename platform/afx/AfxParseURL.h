// Splitting an internet address into its service, server, object and port,
// as the internet classes take them. Portable: the address is only text.
#pragma once

#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

typedef unsigned short INTERNET_PORT;

enum {
    AFX_INET_SERVICE_UNK = 0,
    AFX_INET_SERVICE_FTP = 1,
    AFX_INET_SERVICE_HTTP = 3,
    AFX_INET_SERVICE_HTTPS = 4,
};

// "scheme://[user[:password]@]server[:port][/object]" for the schemes
// http, https and ftp (any case). The object is "/" when none is written,
// the port the scheme's own when none is written. FALSE for another scheme,
// no server, or a port that is not a number from 1 to 65535; the outputs
// are then the parts read so far.
BOOL AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject, INTERNET_PORT& nPort);
