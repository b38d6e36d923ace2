/*
 * Builds form text in two steps: BuildFormData encodes names and values through UrlEncode, and
 * AppendQuery attaches the result to a URL. AppendQuery encodes nothing, so its input must be
 * encoded already.
 */
#include "support/internet/FormData.h"

namespace {

bool IsKeptAsIs(unsigned char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

}  // namespace

CString UrlEncode(const CString& strText)
{
    static const char kHex[] = "0123456789abcdef";
    CString encoded;
    for (unsigned char ch : strText.Bytes()) {
        if (IsKeptAsIs(ch)) {
            encoded += static_cast<TCHAR>(ch);
            continue;
        }
        // The high four bits come first: a space, 0x20, becomes "%20".
        const char escape[] = {'%', kHex[ch >> 4], kHex[ch & 0x0F]};
        encoded.Append(escape, 3);
    }
    return encoded;
}

CString BuildFormData(const CStringList& pairs)
{
    CString formData;
    POSITION pos = pairs.GetHeadPosition();
    while (pos != nullptr) {
        const CString name = pairs.GetNext(pos);
        const CString value = pos != nullptr ? pairs.GetNext(pos) : CString();
        if (!formData.IsEmpty())
            formData += "&";
        // Joining after encoding keeps these separators distinct from a "=" or "&" inside a value.
        formData += UrlEncode(name) + "=" + UrlEncode(value);
    }
    return formData;
}

CString AppendQuery(const CString& strURL, const CString& strFormData)
{
    if (strFormData.IsEmpty())
        return strURL;
    return strURL + (strURL.Find('?') >= 0 ? "&" : "?") + strFormData;
}
