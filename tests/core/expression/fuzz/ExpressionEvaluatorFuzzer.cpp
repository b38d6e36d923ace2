// The input, up to its first zero byte, as an expression. Whatever it holds,
// a failed evaluation must read "0" with a truth value of 0.
#include "core/expression/CExpressionEvaluator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string expression(reinterpret_cast<const char*>(data), size);
    CExpressionEvaluator evaluator;
    CString strResult;
    const CString strReturned = evaluator.Evaluate(strResult, expression.c_str());
    if (strReturned != strResult)
        abort();
    if (evaluator.HasError() && (strResult != "0" || evaluator.GetTruthValue() != 0))
        abort();
    return 0;
}
