#include "support/plugins/PluginText.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool IsSizeInRange(int nSize)
{
    return nSize > 0 && nSize <= kMaxPluginTextSize;
}

// The buffer's text up to its first zero; the buffer has one more byte than
// the plug-in was told, always zero.
CString TextOf(const std::vector<char>& buffer)
{
    return CString(buffer.data(), static_cast<int>(::strnlen(buffer.data(), buffer.size())));
}

}  // namespace

CString AskPluginText(const std::function<int(char*, int*)>& ask, int nFirstSize)
{
    int nSize = nFirstSize;
    for (int nTry = 0; nTry < 2; ++nTry) {
        if (!IsSizeInRange(nSize))
            return CString();
        std::vector<char> buffer(static_cast<size_t>(nSize) + 1, '\0');
        int nAnswer = nSize;
        if (ask(buffer.data(), &nAnswer) != -1)
            return TextOf(buffer);
        // The second buffer has room for the size asked and its zero.
        if (nAnswer < 0 || nAnswer >= kMaxPluginTextSize)
            return CString();
        nSize = nAnswer + 1;
    }
    return CString();
}

CString PassWritablePluginText(const CString& strText, const std::function<void(char*)>& pass)
{
    const size_t nLength = static_cast<size_t>(strText.GetLength());
    std::vector<char> buffer(std::max(nLength + 1, static_cast<size_t>(kMinPluginWriteBuffer)) + 1, '\0');
    std::memcpy(buffer.data(), static_cast<LPCTSTR>(strText), nLength);
    pass(buffer.data());
    buffer.back() = '\0';
    return TextOf(buffer);
}
