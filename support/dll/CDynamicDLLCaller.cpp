// Loading the DLL, calling the function through the thunk and reading its
// result.
#include "support/dll/CDynamicDLLCaller.h"

#include <windows.h>

int CDynamicDLLCaller::Call()
{
    std::vector<CString> items;
    if (!m_strArguments.IsEmpty() && !SplitArguments(m_strArguments, items))
        return callBadArguments;
    if (items.size() > kMaxArguments)
        return callBadArguments;

    HMODULE module = ::LoadLibraryA(m_strDLLPath);
    if (module == nullptr)
        return callLoadFailed;
    const FARPROC function = ::GetProcAddress(module, m_strFunctionName);
    if (function == nullptr) {
        ::FreeLibrary(module);
        return callNoExport;
    }

    // The texts live until the call returns; reserved, so their addresses
    // stay where the arguments point.
    std::vector<CString> texts;
    texts.reserve(items.size());
    std::vector<intptr_t> words;
    for (const CString& item : items) {
        if (!IsTextArgument(item)) {
            words.push_back(ToArgumentNumber(item));
            continue;
        }
        texts.push_back(item.Mid(1, item.GetLength() - 2));
        words.push_back(reinterpret_cast<intptr_t>(texts.back().GetString()));
    }
    SetReturnText(qz_call_thunk(reinterpret_cast<const void*>(function), words.data(), words.size()));
    ::FreeLibrary(module);
    return callDone;
}

void CDynamicDLLCaller::SetReturnText(uint64_t result)
{
    if (m_nReturnKind == returnNumber || m_nReturnKind == returnInteger) {
        m_strReturnText.Format("%d", static_cast<int32_t>(static_cast<uint32_t>(result)));
        return;
    }
    if (m_nReturnKind != returnText)
        return;
    // The whole return register is the address: a text above 4 GiB stays whole.
    const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(result));
    m_strReturnText = text != nullptr ? CString(text) : CString();
}
