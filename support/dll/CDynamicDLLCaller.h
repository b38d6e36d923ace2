// Calls an exported function of any DLL by name for a script: the DLL is
// loaded for the one call, the arguments come as one text of numbers and
// quoted texts, and the function's result comes back as text.
#pragma once

#include "platform/afx/Afx.h"

#include <cstdint>
#include <vector>

class CDynamicDLLCaller
{
public:
    enum CallResult {
        callDone = 0,
        callLoadFailed = 1,
        callNoExport = 2,
        // Unbalanced quotes or more than kMaxArguments items: a call with
        // arguments other than the script meant could take down the engine,
        // so nothing is loaded.
        callBadArguments = 3
    };
    enum ReturnKind { returnNumber = 0, returnInteger = 1, returnText = 2 };
    static const size_t kMaxArguments = 20;

    virtual ~CDynamicDLLCaller() = default;

    // Loads the DLL, calls the function and frees the DLL again.
    int Call();
    const CString& GetReturnText() const { return m_strReturnText; }

    // The items of the argument text: separated by commas outside double
    // quotes (the quotes stay), not trimmed, an empty item between two
    // commas; trailing commas end nothing. False when a quote is left open.
    static bool SplitArguments(const CString& text, std::vector<CString>& items);
    // An item in double quotes passes the text between them.
    static bool IsTextArgument(const CString& item);
    // Any other item passes a decimal number: leading blanks and a sign are
    // taken, reading stops at the first non-digit, no digits give 0, and
    // values beyond 32 bits give the nearest end of the signed range.
    static int32_t ToArgumentNumber(const CString& item);

    CString m_strDLLPath;
    CString m_strFunctionName;
    CString m_strArguments;
    int m_nReturnKind = returnNumber;
    // 1 for functions that remove their own arguments; the thunk restores
    // the stack either way, so the value only says what the script meant.
    int m_nConvention = 0;

private:
    void SetReturnText(uint64_t result);

    CString m_strReturnText;
};

// Calls the function with the machine words as its arguments, in order, by
// the platform's C convention (x86_64: registers, shadow space, stack; i686:
// all on the stack), restoring the stack pointer afterwards whatever the
// function removed. The integer return registers are the result.
extern "C" uint64_t qz_call_thunk(const void* function, const intptr_t* arguments, size_t count);
