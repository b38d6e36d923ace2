// Evaluates one infix expression over untyped texts (whole numbers, decimals,
// dotted versions, truth words and strings) into a result text and a truth
// value. A malformed expression yields "0" and an error record, never an
// exception. Evaluation runs on explicit operator and value stacks, so the
// depth of nesting never reaches the native stack.
#pragma once

#include "platform/afx/Afx.h"

#include <cstdint>
#include <vector>

class CExpressionEvaluator
{
public:
    enum TokenCode {
        TK_VALUE = 1,
        TK_OPEN = 2,
        TK_CLOSE = 3,
        TK_EQUAL = 4,
        TK_LESS = 5,
        TK_LESS_EQUAL = 6,
        TK_GREATER = 7,
        TK_GREATER_EQUAL = 8,
        TK_NOT_EQUAL = 9,
        TK_PLUS = 10,
        TK_MINUS = 11,
        TK_TIMES = 12,
        TK_DIVIDE = 13,
        TK_MOD = 14,
        TK_AND = 15,
        TK_OR = 16,
        TK_NOT = 17,
        TK_NEGATE = 18,
        TK_UNARY_PLUS = 19,
        TK_CODE_COUNT
    };

    enum ErrorCode {
        EXPR_ERR_NONE = 0,
        EXPR_ERR_MISSING_VALUE = 1,
        EXPR_ERR_MISSING_OPERATOR = 2,
        EXPR_ERR_INVALID_ESCAPE = 3
    };

    // Text that string repetition may produce in one evaluation; beyond it
    // the evaluation fails instead of exhausting memory.
    static constexpr int kMaxRepeatedText = 64 * 1024;

    CExpressionEvaluator();

    // Fills strResult with the expression's value, "0" when any check or step
    // fails, and returns it.
    CString Evaluate(CString& strResult, LPCTSTR pszExpression);

    int GetTruthValue() const { return m_nTruthValue; }
    BOOL HasError() const { return m_bError; }
    int GetErrorCode() const { return m_nErrorCode; }
    // 0-based positions of the first and last character concerned.
    int GetErrorStart() const { return m_nErrorStart; }
    int GetErrorEnd() const { return m_nErrorEnd; }
    const CString& GetErrorText() const { return m_strErrorText; }

private:
    struct Token
    {
        int code;
        int start;
        int length;
        int valueStart;  // a value's own text, without its quotes
        int valueLength;
    };

    void Reset(LPCTSTR pszExpression);
    bool Fail(int nCode, int nStart, int nEnd, const CString& strText);
    bool FailAtToken(size_t index, LPCTSTR pszFormat);
    bool FailAtPair(size_t index, const CString& strText);

    bool CheckEscapes();
    bool Tokenize();
    bool ReadWordOrValue(int pos, Token& token);

    bool CheckSyntax();
    bool CheckParentheses();
    bool CheckLeadingOperator();
    template <typename Predicate>
    size_t FindFault(Predicate isFault) const;
    template <typename Predicate>
    bool CheckToken(Predicate isFault, LPCTSTR pszFormat);
    bool CheckTwoValues();
    bool CheckUnaryOperands();
    bool CheckRepeatedOperators();
    bool CheckLastToken();

    bool EvaluateTokens(CString& strResult);
    bool ApplyOperator(int code);
    CString Unescape(const Token& token) const;

    static bool IsNumber(const CString& strText);
    static bool IsDecimal(const CString& strText);
    static bool IsVersion(const CString& strText);
    static int TruthValueOf(const CString& strText);

    CString Operate(const CString& strLeft, int code, const CString& strRight);
    static CString IntOperate(const CString& strLeft, int code, const CString& strRight);
    static CString DecimalOperate(const CString& strLeft, int code, const CString& strRight);
    static CString VersionOperate(const CString& strLeft, int code, const CString& strRight);
    CString StringOperate(const CString& strLeft, int code, const CString& strRight);
    CString Repeat(const CString& strText, int64_t count);

    int m_nTruthValue;
    BOOL m_bError;
    int m_nErrorCode;
    int m_nErrorStart;
    int m_nErrorEnd;
    CString m_strErrorText;
    CString m_strExpression;
    std::vector<int> m_Operators;   // back is the top
    std::vector<CString> m_Values;  // back is the top
    std::vector<Token> m_Tokens;
    int m_nRepeatBudget;
};
