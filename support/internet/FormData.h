// Form values as a request carries them: URL-encoded "name=value" pairs
// joined by "&".
#pragma once

#include "platform/afx/Afx.h"

// Letters and digits stay; every other byte becomes "%" and two lower-case
// hexadecimal digits.
CString UrlEncode(const CString& strText);

// Names and values alternately; a name without its value gets an empty one.
CString BuildFormData(const CStringList& pairs);

// The URL with the form data as its query: after "?", or after "&" when the
// URL has a query already. Empty form data leaves the URL as it is.
CString AppendQuery(const CString& strURL, const CString& strFormData);
