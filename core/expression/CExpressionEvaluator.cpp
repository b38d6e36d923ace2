/*
 * Evaluates a text expression over whole numbers, decimals, versions and strings, giving a text
 * result and an integer truth value. Evaluate resets the state, checks escapes, cuts the text into
 * tokens, checks their order and then runs them over an operator stack and a value stack; the
 * first step that fails records the error and the result becomes "0". Tokens hold positions into
 * m_strExpression, so that text must stay unchanged until the evaluation ends. Values travel
 * between operators as text, and Operate picks the kind of arithmetic anew for each operator from
 * how its operands look.
 */
#include "core/expression/CExpressionEvaluator.h"

#include "support/strings/CQZStringSearchReplace.h"
#include "support/strings/NumericText.h"
#include "support/strings/VersionStrings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Bit flags for the attribute table. A prefix operator is applied as soon as the value right after
// it is read, while a two-operand operator waits for precedence to decide. The attribute,
// precedence and name tables are all indexed by token code, so a new code needs an entry at the
// same place in each.
enum Attribute { ATTR_UNARY = 1, ATTR_BINARY = 2, ATTR_PREFIX = 4 };

// clang-format off
const int kAttributes[CExpressionEvaluator::TK_CODE_COUNT] = {
    0,                         // (unused)
    0, 0, 0,                   // value ( )
    ATTR_BINARY, ATTR_BINARY, ATTR_BINARY, ATTR_BINARY, ATTR_BINARY,  // = < <= > >=
    ATTR_BINARY, ATTR_BINARY, ATTR_BINARY, ATTR_BINARY, ATTR_BINARY,  // <> + - * /
    ATTR_BINARY, ATTR_BINARY, ATTR_BINARY,                            // MOD AND OR
    ATTR_UNARY | ATTR_PREFIX, ATTR_UNARY | ATTR_PREFIX, ATTR_UNARY | ATTR_PREFIX,  // ! - +
};
// clang-format on

const int kPrecedences[CExpressionEvaluator::TK_CODE_COUNT] = {
    0, 1, 0, 9, 4, 5, 5, 5, 5, 4, 6, 6, 7, 7, 7, 3, 2, 8, 8, 8,
};

// Used in the message about repeated operators. The two-operand and the prefix form of a sign have
// separate codes but the same name.
const char* const kNames[CExpressionEvaluator::TK_CODE_COUNT] = {
    "UNKNOWN", "VALUE", "(", ")", "=",   "<",   "<=", ">", ">=", "<>",
    "+",       "-",     "*", "/", "MOD", "AND", "OR", "!", "-",  "+",
};

// Positions in these messages count from 1, while the error range that Fail stores counts from 0.
// FailAtToken supplies a single integer, so a format passed to it may hold one %d and nothing
// else.
const char kInvalidEscape[] = "Invalid escape sequence.\n\nThe backslash (\\) at position %d must be followed by "
                              "another backslash (\\) or a quote (\") to form a valid escape sequence.";
const char kMissingOperator[] = "Missing operator before open parenthesis.\n\nThere is an operator missing before "
                                "the open parenthesis at position %d.";
const char kValueExpected[] = "Missing value.\n\nA value was expected at position %d.";
const char kUnmatchedQuote[] = "Matching quotation mark not found.\n\nThe quotation mark at position %d is missing "
                               "a match.";
const char kUnmatchedClose[] = "Closed parenthesis found with no matching open parenthesis.\n\nThe closed "
                               "parenthesis at position %d does not have a matching open parenthesis.";
const char kUnmatchedOpen[] = "Open parenthesis found with no matching closed parenthesis.\n\nThe open "
                              "parenthesis at position %d does not have a matching closed parenthesis.";
const char kNeedsLeftValue[] = "Missing value.\n\nThe operator at position %d needs a value to the left of it.";
const char kEmptyParentheses[] = "Missing value or sub-expression.\n\nThe closed parenthesis at position %d needs "
                                 "something else to the left of it.";
const char kOpenAfterClose[] = "An open parenthesis can't follow a closed parenthesis.\n\nThe open parenthesis at "
                               "position %d needs something else to the left of it.";
const char kCloseAfterOperator[] = "Missing value.\n\nThe closed parenthesis at position %d needs something else to "
                                   "the left of it.";
const char kTwoValues[] = "Values must be separated by operators.\n\nThere can't be two values in a row.";
const char kValueAfterClose[] = "A value can't follow a closed parenthesis.\n\nThe value at position %d needs "
                                "something else to the left of it.";
const char kNeedsRightValue[] = "Missing value.\n\nThe operator at position %d needs a value to the right of it.";
const char kTwoOperators[] = "Operators must be separated by values.\n\nThere can't be two %s operators in a row.";
const char kIllegalLastToken[] = "Illegal last token.";
const char kNoOperand[] = "Error in operate(): no value on the operand stack";
const char kTooFewOperands[] = "Error in operate(): not enough values on the operand stack";
const char kResultTooLong[] = "Error in operate(): result too long";
const char kEmptyStack[] = "Malformed expression.\n\nError evaluating stack - operand stack is empty.";

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// A quote does not end an unquoted value, so a"b is one value. A sign does: a-b gives a value, an
// operator and a value.
bool EndsUnquotedValue(char ch)
{
    return IsBlank(ch) || std::strchr("!()*+-/<=>", ch) != nullptr;
}

bool IsBinary(int code)
{
    return (kAttributes[code] & ATTR_BINARY) != 0;
}

bool IsUnary(int code)
{
    return (kAttributes[code] & ATTR_UNARY) != 0;
}

bool IsTrueWord(const CString& strText)
{
    return strText.CompareNoCase("true") == 0;
}

CString BoolText(bool value)
{
    return value ? CString("1") : CString("0");
}

CString IntText(int64_t value)
{
    return CString(std::to_string(static_cast<long long>(value)).c_str());
}

CString FormatDecimal(double value, int decimals)
{
    CString strText;
    strText.Format("%.*f", decimals, value);
    return strText;
}

// Digits after the first ".", 0 when there is none.
int DecimalPlaces(const CString& strText)
{
    const int dot = strText.Find('.');
    return dot < 0 ? 0 : strText.GetLength() - dot - 1;
}

// Whole-number arithmetic wraps like the machine instead of overflowing.
int64_t Wrap(uint64_t value)
{
    return static_cast<int64_t>(value);
}

}  // namespace

CExpressionEvaluator::CExpressionEvaluator()
{
    Reset(nullptr);
}

// The steps run in order and stop at the first failure, and each relies on the ones before it: the
// quote scan on paired backslashes, the evaluation on a checked token order. The truth value is
// taken from the final text, so a failed expression is false.
CString CExpressionEvaluator::Evaluate(CString& strResult, LPCTSTR pszExpression)
{
    Reset(pszExpression);
    if (!CheckEscapes() || !Tokenize() || !CheckSyntax() || !EvaluateTokens(strResult))
        strResult = "0";
    m_nTruthValue = TruthValueOf(strResult);
    return strResult;
}

// Clears what the previous expression left, so one evaluator can be used again. The repeat budget
// is set here once per expression, not per operator, so all repetitions in an expression draw on
// the same amount.
void CExpressionEvaluator::Reset(LPCTSTR pszExpression)
{
    m_nTruthValue = 0;
    m_bError = FALSE;
    m_nErrorCode = EXPR_ERR_NONE;
    m_nErrorStart = 0;
    m_nErrorEnd = 0;
    m_strErrorText.Empty();
    m_strExpression = pszExpression;
    m_Operators.clear();
    m_Values.clear();
    m_Tokens.clear();
    m_Tokens.reserve(64);
    m_nRepeatBudget = kMaxRepeatedText;
}

// Returns false so that a check can fail and return in one statement. nStart and nEnd are both
// inside the marked range. Many faults are stored with EXPR_ERR_NONE, so m_bError tells whether
// the evaluation failed and the code alone does not.
bool CExpressionEvaluator::Fail(int nCode, int nStart, int nEnd, const CString& strText)
{
    m_bError = TRUE;
    m_nErrorCode = nCode;
    m_nErrorStart = nStart;
    m_nErrorEnd = nEnd;
    m_strErrorText = strText;
    return false;
}

// A two-character token that starts at 4 is marked as 4 to 5, and its message says position 5.
bool CExpressionEvaluator::FailAtToken(size_t index, LPCTSTR pszFormat)
{
    const Token& token = m_Tokens[index];
    CString strText;
    strText.Format(pszFormat, token.start + 1);
    return Fail(EXPR_ERR_NONE, token.start, token.start + token.length - 1, strText);
}

// From the token before index to the token at it.
bool CExpressionEvaluator::FailAtPair(size_t index, const CString& strText)
{
    const Token& second = m_Tokens[index];
    return Fail(EXPR_ERR_NONE, m_Tokens[index - 1].start, second.start + second.length - 1, strText);
}

// Covers the whole expression, not only quoted parts, so a lone backslash in an unquoted value is
// refused too. One at the very end has no partner and fails as well.
bool CExpressionEvaluator::CheckEscapes()
{
    const int length = m_strExpression.GetLength();
    for (int pos = 0; pos < length; ++pos) {
        if (m_strExpression[pos] != '\\')
            continue;
        const char next = pos + 1 < length ? m_strExpression[pos + 1] : '\0';
        if (next != '\\' && next != '"') {
            CString strText;
            strText.Format(kInvalidEscape, pos + 1);
            return Fail(EXPR_ERR_INVALID_ESCAPE, pos, pos, strText);
        }
        // Steps over the second character of the pair. Otherwise, in \\x the second backslash
        // would be judged together with the x and refused.
        ++pos;
    }
    return true;
}

bool CExpressionEvaluator::Tokenize()
{
    const int length = m_strExpression.GetLength();
    // Code of the last token, 0 before the first. Blanks leave it alone, so in "5 -3" the sign
    // still sees the value before it and becomes a subtraction.
    int previous = 0;
    for (int pos = 0; pos < length;) {
        const char ch = m_strExpression[pos];
        if (IsBlank(ch)) {
            ++pos;
            continue;
        }
        const char next = pos + 1 < length ? m_strExpression[pos + 1] : '\0';
        // Starts as a one-character token at pos; the cases below set the code and lengthen it
        // where needed. Only values fill in the last two fields, the range of their text without
        // quotes.
        Token token = {0, pos, 1, 0, 0};
        switch (ch) {
        case '(':
            // Blanks make no difference, so "2 (3)" fails like "2(3)". An open parenthesis after a
            // closed one passes here and is refused by CheckSyntax.
            if (previous == TK_VALUE) {
                CString strText;
                strText.Format(kMissingOperator, pos + 1);
                return Fail(EXPR_ERR_MISSING_OPERATOR, pos, pos, strText);
            }
            token.code = TK_OPEN;
            break;
        case ')': token.code = TK_CLOSE; break;
        case '*': token.code = TK_TIMES; break;
        case '/': token.code = TK_DIVIDE; break;
        case '=': token.code = TK_EQUAL; break;
        case '!':
            token.code = next == '=' ? TK_NOT_EQUAL : TK_NOT;
            token.length = next == '=' ? 2 : 1;
            break;
        case '<':
            token.code = next == '=' ? TK_LESS_EQUAL : next == '>' ? TK_NOT_EQUAL : TK_LESS;
            token.length = next == '=' || next == '>' ? 2 : 1;
            break;
        case '>':
            token.code = next == '=' ? TK_GREATER_EQUAL : TK_GREATER;
            token.length = next == '=' ? 2 : 1;
            break;
        case '+':
        case '-': {
            // A sign is a two-operand operator after a value, or when a blank
            // or another sign follows it; otherwise it is a prefix sign, which
            // may not follow the same prefix sign.
            const bool bBinary =
                next == ' ' || next == '+' || next == '-' || previous == TK_VALUE || previous == TK_CLOSE;
            // In "2*-3" the sign follows an operator and touches the 3, so it is a prefix. In
            // "2--3" the first sign is a subtraction because it follows a value, and the second is
            // a prefix, giving 5. In "- 3" the space makes the sign a subtraction, which
            // CheckLeadingOperator then refuses for want of a left value.
            const int unary = ch == '+' ? TK_UNARY_PLUS : TK_NEGATE;
            // Two touching signs do not fail here, since the first of them already counts as a
            // two-operand operator. A tab or line break between them leads here, because only a
            // space is tested for above.
            if (!bBinary && previous == unary) {
                CString strText;
                strText.Format(kValueExpected, pos + 1);
                return Fail(EXPR_ERR_MISSING_VALUE, pos, pos, strText);
            }
            token.code = bBinary ? (ch == '+' ? TK_PLUS : TK_MINUS) : unary;
            break;
        }
        default:
            if (!ReadWordOrValue(pos, token))
                return false;
            break;
        }
        m_Tokens.push_back(token);
        previous = token.code;
        pos += token.length;
    }
    // The error flag is set with no code, range or text, so an empty or blank expression gives "0"
    // and an error without a message.
    if (m_Tokens.empty()) {
        m_bError = TRUE;  // nothing to evaluate, and nothing worth a message
        return false;
    }
    return true;
}

// Operator words match in any letter case, whatever follows them, so an
// unquoted value cannot begin with them.
bool CExpressionEvaluator::ReadWordOrValue(int pos, Token& token)
{
    static const struct
    {
        const char* word;
        int code;
    } kWords[] = {
        {"AND", TK_AND},
        {"MOD", TK_MOD},
        {"OR", TK_OR},
    };
    // Unquoted, order is read as OR followed by the value der; in quotes it stays one value,
    // because its first character is then the quote. Mid returns fewer characters near the end of
    // the text, so a cut-off word does not match.
    for (const auto& entry : kWords) {
        const int length = static_cast<int>(std::strlen(entry.word));
        if (m_strExpression.Mid(pos, length).CompareNoCase(entry.word) == 0) {
            token.code = entry.code;
            token.length = length;
            return true;
        }
    }
    const int length = m_strExpression.GetLength();
    token.code = TK_VALUE;
    if (m_strExpression[pos] != '"') {
        // The character at pos is neither blank nor operator, as Tokenize has handled those, so
        // the value has at least one character. Tokenize needs that to move forward.
        int end = pos;
        while (end < length && !EndsUnquotedValue(m_strExpression[end]))
            ++end;
        token.length = end - pos;
        token.valueStart = pos;
        token.valueLength = token.length;
        return true;
    }
    // True while the character before was an unpaired backslash. In "a\\" the second backslash
    // clears it and the quote closes the value; in "a\"b" the middle quote is skipped. It needs no
    // clearing at other characters, because CheckEscapes lets only a backslash or a quote follow
    // an unpaired one.
    bool bEscaped = false;
    for (int end = pos + 1; end < length; ++end) {
        const char ch = m_strExpression[end];
        if (ch == '\\') {
            bEscaped = !bEscaped;
        } else if (ch == '"' && bEscaped) {
            bEscaped = false;
        } else if (ch == '"') {
            // The token covers both quotes and its value does not: "ab" at position 0 has length
            // 4, value start 1 and value length 2. An empty pair of quotes is a valid empty value.
            token.length = end - pos + 1;
            token.valueStart = pos + 1;
            token.valueLength = end - pos - 1;
            return true;
        }
    }
    CString strText;
    strText.Format(kUnmatchedQuote, pos + 1);
    return Fail(EXPR_ERR_NONE, pos, pos, strText);
}

// The order of the checks decides which message an expression with several
// faults gets.
bool CExpressionEvaluator::CheckSyntax()
{
    // Operator codes all lie above TK_CLOSE, which is why a plain comparison finds an operator.
    // The check for a missing left value leaves out equal neighbours, since CheckRepeatedOperators
    // has already refused them with its own message.
    return CheckParentheses() && CheckLeadingOperator() &&
           CheckToken([](int prev, int cur) { return prev == TK_OPEN && cur == TK_CLOSE; }, kEmptyParentheses) &&
           CheckToken([](int prev, int cur) { return prev == TK_CLOSE && cur == TK_OPEN; }, kOpenAfterClose) &&
           CheckToken([](int prev, int cur) { return cur == TK_CLOSE && prev > TK_CLOSE; }, kCloseAfterOperator) &&
           CheckTwoValues() &&
           CheckToken([](int prev, int cur) { return prev == TK_CLOSE && cur == TK_VALUE; }, kValueAfterClose) &&
           CheckUnaryOperands() && CheckRepeatedOperators() &&
           CheckToken(
               [](int prev, int cur) { return IsBinary(cur) && (prev == TK_OPEN || (IsBinary(prev) && prev != cur)); },
               kNeedsLeftValue) &&
           CheckLastToken();
}

bool CExpressionEvaluator::CheckParentheses()
{
    int depth = 0;
    // The parenthesis that last raised the depth from 0. For "((1)" the depth ends at 1 and the
    // first parenthesis is reported, though the second is the one that was closed.
    size_t outermost = 0;
    for (size_t i = 0; i < m_Tokens.size(); ++i) {
        if (m_Tokens[i].code == TK_OPEN && depth++ == 0)
            outermost = i;
        if (m_Tokens[i].code == TK_CLOSE && --depth < 0)
            return FailAtToken(i, kUnmatchedClose);
    }
    return depth == 0 || FailAtToken(outermost, kUnmatchedOpen);
}

// Past any leading "(" and prefix operators the expression starts with a value.
bool CExpressionEvaluator::CheckLeadingOperator()
{
    for (size_t i = 0; i < m_Tokens.size(); ++i) {
        const int code = m_Tokens[i].code;
        if (code == TK_OPEN || IsUnary(code))
            continue;
        return code == TK_VALUE || FailAtToken(i, kNeedsLeftValue);
    }
    // Only prefix operators are left in this case, since unclosed parentheses have been refused;
    // CheckUnaryOperands reports them.
    return true;
}

// The index of the first token that is a fault after the token before it
// (0 for none at the start), or the token count when there is none.
template <typename Predicate>
size_t CExpressionEvaluator::FindFault(Predicate isFault) const
{
    // No token has the code 0, and its table entry has no attributes, so a predicate that looks
    // for a certain token before the current one does not match at the start.
    int previous = 0;
    for (size_t i = 0; i < m_Tokens.size(); ++i) {
        if (isFault(previous, m_Tokens[i].code))
            return i;
        previous = m_Tokens[i].code;
    }
    return m_Tokens.size();
}

template <typename Predicate>
bool CExpressionEvaluator::CheckToken(Predicate isFault, LPCTSTR pszFormat)
{
    const size_t i = FindFault(isFault);
    return i == m_Tokens.size() || FailAtToken(i, pszFormat);
}

// Marks both values and the gap between them: for "a b" the range is 0 to 2. Unquoted text with a
// blank in it ends up here, so such text needs quotes.
bool CExpressionEvaluator::CheckTwoValues()
{
    const size_t i = FindFault([](int prev, int cur) { return prev == TK_VALUE && cur == TK_VALUE; });
    return i == m_Tokens.size() || FailAtPair(i, kTwoValues);
}

bool CExpressionEvaluator::CheckUnaryOperands()
{
    for (size_t i = 0; i < m_Tokens.size(); ++i) {
        const int code = m_Tokens[i].code;
        if (!IsUnary(code))
            continue;
        // The 0 stands for the end of the expression and counts as no operand. "!" may stand
        // before another prefix operator, as in "!-3"; a sign may not, so "-!x" is refused.
        const int next = i + 1 < m_Tokens.size() ? m_Tokens[i + 1].code : 0;
        const bool bOperand = next == TK_VALUE || next == TK_OPEN || (code == TK_NOT && IsUnary(next));
        if (!bOperand)
            return FailAtToken(i, kNeedsRightValue);
    }
    return true;
}

// "!" may repeat ("!!x"); no other operator may.
bool CExpressionEvaluator::CheckRepeatedOperators()
{
    const size_t i = FindFault([](int prev, int cur) { return cur == prev && cur > TK_CLOSE && cur != TK_NOT; });
    if (i == m_Tokens.size())
        return true;
    CString strText;
    strText.Format(kTwoOperators, kNames[m_Tokens[i].code]);
    return FailAtPair(i, strText);
}

bool CExpressionEvaluator::CheckLastToken()
{
    // There is at least one token, because Tokenize fails on none. Only a two-operand operator can
    // be refused here, as in "1+": trailing prefix operators and open parentheses fail in earlier
    // checks.
    const Token& last = m_Tokens.back();
    if (last.code == TK_VALUE || last.code == TK_CLOSE)
        return true;
    return Fail(EXPR_ERR_NONE, last.start, last.start + last.length - 1, kIllegalLastToken);
}

// Shunting-yard over the token table: operators wait on their stack until an
// operator of no higher precedence, a ")" or the end applies them.
bool CExpressionEvaluator::EvaluateTokens(CString& strResult)
{
    for (const Token& token : m_Tokens) {
        const int code = token.code;
        if (code == TK_VALUE) {
            m_Values.push_back(Unescape(token));
            // Only the nearest prefix operator is applied here. In "!-3" the 3 becomes -3 at once,
            // while "!" waits; its precedence is above that of every two-operand operator, so the
            // next one, a closing parenthesis or the end applies it before anything else. A prefix
            // before a parenthesis waits in the same way until the group has its value.
            if (!m_Operators.empty() && (kAttributes[m_Operators.back()] & ATTR_PREFIX)) {
                const int prefix = m_Operators.back();
                m_Operators.pop_back();
                if (!ApplyOperator(prefix))
                    return false;
            }
        } else if (code == TK_CLOSE) {
            // Applies everything since the matching open parenthesis and drops that parenthesis,
            // leaving the value of the group on the value stack.
            while (!m_Operators.empty()) {
                const int top = m_Operators.back();
                m_Operators.pop_back();
                if (top == TK_OPEN)
                    break;
                if (!ApplyOperator(top))
                    return false;
            }
        } else if (IsBinary(code)) {
            // Equal precedence also applies, which makes operators group from the left: 8-3-2
            // becomes 5-2, then 3. In 2+3*4 the sum waits, as 6 is below 7, and the result is 14.
            // An open parenthesis has precedence 0, so the loop stops there. The order comparisons
            // bind tighter than = and <>, so 1<2=1 compares the result of 1<2 with 1.
            while (!m_Operators.empty() && kPrecedences[m_Operators.back()] >= kPrecedences[code]) {
                const int top = m_Operators.back();
                m_Operators.pop_back();
                if (!ApplyOperator(top))
                    return false;
            }
            m_Operators.push_back(code);
        } else {
            m_Operators.push_back(code);  // "(" or a prefix operator
        }
    }
    // The operators left over have rising precedence towards the top of the stack, so taking them
    // from the top gives the right order.
    while (!m_Operators.empty()) {
        const int top = m_Operators.back();
        m_Operators.pop_back();
        if (!ApplyOperator(top))
            return false;
    }
    if (m_Values.empty())
        return Fail(EXPR_ERR_NONE, 0, 0, kEmptyStack);
    strResult = m_Values.back();
    return true;
}

// Takes the operands off the value stack and puts the result back. A unary operator has its
// operand on the left side and an empty right side.
bool CExpressionEvaluator::ApplyOperator(int code)
{
    CString strLeft;
    CString strRight;
    if (IsUnary(code)) {
        if (m_Values.empty())
            return Fail(EXPR_ERR_NONE, 0, 0, kNoOperand);
        strLeft = m_Values.back();
        m_Values.pop_back();
    } else {
        if (m_Values.size() < 2)
            return Fail(EXPR_ERR_NONE, 0, 0, kTooFewOperands);
        // The right operand was pushed last, so it comes off first; swapping the two would turn
        // 5-2 into 2-5.
        strRight = m_Values.back();
        m_Values.pop_back();
        strLeft = m_Values.back();
        m_Values.pop_back();
    }
    const CString strResult = Operate(strLeft, code, strRight);
    // Operate returns only text, so a failure inside it, such as a repetition that is too long,
    // shows in the error flag alone. The flag was clear when the evaluation began, as the earlier
    // steps stop on any error.
    if (m_bError)
        return false;
    m_Values.push_back(strResult);
    return true;
}

// "\\" becomes "\" and "\"" becomes a quote; the escape check has made sure
// no other backslash is left.
CString CExpressionEvaluator::Unescape(const Token& token) const
{
    const CString strRaw = m_strExpression.Mid(token.valueStart, token.valueLength);
    CString strText;
    const int length = strRaw.GetLength();
    for (int i = 0; i < length; ++i) {
        // Skips the backslash and lets the next character be copied as it is, so a\"b becomes a"b.
        // Unquoted values go through the same step.
        if (strRaw[i] == '\\' && i + 1 < length)
            ++i;
        strText += strRaw[i];
    }
    return strText;
}

bool CExpressionEvaluator::IsNumber(const CString& strText)
{
    return IsNumericText(strText);
}

bool CExpressionEvaluator::IsDecimal(const CString& strText)
{
    return IsNumber(strText) && strText.Find('.') >= 0;
}

// "v" or "V" and digits and dots ("v2", "V2.1"), or digits with at least two
// dots ("1.2.3"); never ending in a dot, fewer than 199 dots.
bool CExpressionEvaluator::IsVersion(const CString& strText)
{
    const int length = strText.GetLength();
    if (length == 0)
        return false;
    const char first = strText[0];
    const bool bLetter = first == 'v' || first == 'V';
    // After a letter there must be at least one more character, and not a dot, so "v" and "v.1"
    // are refused.
    if (bLetter ? (length < 2 || strText[1] == '.') : !IsDigit(first))
        return false;
    int nDots = 0;
    for (int i = 1; i < length; ++i) {
        if (strText[i] == '.')
            ++nDots;
        else if (!IsDigit(strText[i]))
            return false;
    }
    // A text with n dots has n + 1 parts, so an accepted version has fewer parts than the arrays
    // in VersionOperate have places.
    if (strText[length - 1] == '.' || nDots >= kMaxVersionParts - 1)
        return false;
    // Without the letter, one dot is not enough: "1.2" is no version, "v1.2" and "1.2.0" are.
    return bLetter || nDots >= 2;
}

// Versions, empty text and words other than "true" count as 0.
int CExpressionEvaluator::TruthValueOf(const CString& strText)
{
    if (IsNumber(strText))
        return ReadLeadingInt(strText);
    return IsTrueWord(strText) ? 1 : 0;
}

// Chooses the arithmetic by the form of the operands. Decimals are tested before whole numbers
// because a decimal is a number too, and one decimal operand makes the whole operation decimal. A
// version goes with another version or a number; next to any other text, both sides are treated as
// strings.
CString CExpressionEvaluator::Operate(const CString& strLeft, int code, const CString& strRight)
{
    if (IsUnary(code)) {
        if (IsDecimal(strLeft))
            return DecimalOperate(strLeft, code, strRight);
        if (IsNumber(strLeft))
            return IntOperate(strLeft, code, strRight);
        if (IsVersion(strLeft))
            return VersionOperate(strLeft, code, strRight);
        return StringOperate(strLeft, code, strRight);
    }
    const bool bLeftNumber = IsNumber(strLeft);
    const bool bRightNumber = IsNumber(strRight);
    if (bLeftNumber && bRightNumber) {
        if (IsDecimal(strLeft) || IsDecimal(strRight))
            return DecimalOperate(strLeft, code, strRight);
        return IntOperate(strLeft, code, strRight);
    }
    if ((IsVersion(strLeft) && (bRightNumber || IsVersion(strRight))) || (bLeftNumber && IsVersion(strRight)))
        return VersionOperate(strLeft, code, strRight);
    return StringOperate(strLeft, code, strRight);
}

CString CExpressionEvaluator::IntOperate(const CString& strLeft, int code, const CString& strRight)
{
    const int64_t a = ReadLeadingInteger(strLeft);
    // A unary operator passes an empty right side; its cases below do not use b.
    const int64_t b = ReadLeadingInteger(strRight);
    switch (code) {
    case TK_EQUAL: return BoolText(a == b);
    case TK_LESS: return BoolText(a < b);
    case TK_LESS_EQUAL: return BoolText(a <= b);
    case TK_GREATER: return BoolText(a > b);
    case TK_GREATER_EQUAL: return BoolText(a >= b);
    case TK_NOT_EQUAL: return BoolText(a != b);
    case TK_PLUS: return IntText(Wrap(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)));
    case TK_MINUS: return IntText(Wrap(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)));
    case TK_TIMES: return IntText(Wrap(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)));
    // The most negative number divided by -1 overflows (and traps on x86):
    // it wraps to itself, with remainder 0.
    case TK_DIVIDE:
        // Dividing by zero gives "0" and sets no error, so the rest of the expression is still
        // evaluated.
        if (b == 0)
            return "0";
        return IntText(b == -1 ? Wrap(0 - static_cast<uint64_t>(a)) : a / b);
    case TK_MOD:
        if (b == 0 || b == -1)
            return "0";
        // Division cuts towards zero and the remainder has the sign of the left operand: -7 / 2 is
        // -3 and -7 MOD 2 is -1.
        return IntText(a % b);
    case TK_AND: return BoolText(a != 0 && b != 0);
    case TK_OR: return BoolText(a != 0 || b != 0);
    case TK_NOT: return BoolText(a == 0);
    case TK_NEGATE: return IntText(Wrap(0 - static_cast<uint64_t>(a)));
    default: return IntText(a);  // unary plus
    }
}

CString CExpressionEvaluator::DecimalOperate(const CString& strLeft, int code, const CString& strRight)
{
    const double a = std::strtod(strLeft, nullptr);
    const double b = std::strtod(strRight, nullptr);
    // The result keeps as many decimals as the longer operand, rounded after each operator:
    // 1.0/3*3 goes through "0.3" and ends as "0.9". Rounding also helps the exact comparisons
    // below: 0.1+0.2 becomes the text "0.3", which reads back equal to 0.3.
    const int decimals = std::max(DecimalPlaces(strLeft), DecimalPlaces(strRight));
    switch (code) {
    case TK_EQUAL: return BoolText(a == b);
    case TK_LESS: return BoolText(a < b);
    case TK_LESS_EQUAL: return BoolText(a <= b);
    case TK_GREATER: return BoolText(a > b);
    case TK_GREATER_EQUAL: return BoolText(a >= b);
    case TK_NOT_EQUAL: return BoolText(a != b);
    case TK_PLUS: return FormatDecimal(a + b, decimals);
    case TK_MINUS: return FormatDecimal(a - b, decimals);
    case TK_TIMES: return FormatDecimal(a * b, decimals);
    case TK_DIVIDE: return b == 0.0 ? CString("0") : FormatDecimal(a / b, decimals);
    case TK_MOD: return b == 0.0 ? CString("0") : FormatDecimal(std::fmod(a, b), decimals);
    case TK_AND: return BoolText(a != 0.0 && b != 0.0);
    case TK_OR: return BoolText(a != 0.0 || b != 0.0);
    case TK_NOT: return BoolText(a == 0.0);
    case TK_NEGATE: return FormatDecimal(-a, decimals);
    default: return FormatDecimal(a, decimals);  // unary plus
    }
}

CString CExpressionEvaluator::VersionOperate(const CString& strLeft, int code, const CString& strRight)
{
    switch (code) {
    case TK_EQUAL: return BoolText(CompareVersionStrings(strLeft, strRight) == 0);
    case TK_LESS: return BoolText(CompareVersionStrings(strLeft, strRight) < 0);
    case TK_LESS_EQUAL: return BoolText(CompareVersionStrings(strLeft, strRight) <= 0);
    case TK_GREATER: return BoolText(CompareVersionStrings(strLeft, strRight) > 0);
    case TK_GREATER_EQUAL: return BoolText(CompareVersionStrings(strLeft, strRight) >= 0);
    case TK_NOT_EQUAL: return BoolText(CompareVersionStrings(strLeft, strRight) != 0);
    case TK_AND: return "0";
    case TK_OR: {
        // A version counts as false, so "v2 OR 1" is 1 and "v2 OR v3" is 0.
        const CString strA = IsVersion(strLeft) ? CString("0") : strLeft;
        const CString strB = IsVersion(strRight) ? CString("0") : strRight;
        return BoolText(ReadLeadingInteger(strA) != 0 || ReadLeadingInteger(strB) != 0);
    }
    case TK_PLUS:
    case TK_MINUS: break;
    default: return strLeft;  // "*", "/", MOD and the prefix operators
    }
    // Starting from zeros lets the shorter version count as filled up with 0 parts.
    int partsA[kMaxVersionParts] = {};
    int partsB[kMaxVersionParts] = {};
    const int count = std::max(SplitVersionString(strLeft, partsA), SplitVersionString(strRight, partsB));
    CString strResult;
    for (int i = 0; i < count; ++i) {
        // Parts are ints: add in 64 bits and saturate; a difference is at least 0.
        int64_t part =
            static_cast<int64_t>(partsA[i]) + (code == TK_PLUS ? partsB[i] : -static_cast<int64_t>(partsB[i]));
        // Each part is held at 0 on its own, with no borrowing from the part before: 1.2.3 - 0.5.1
        // gives 1.0.2.
        if (code == TK_MINUS)
            part = std::max<int64_t>(part, 0);
        part = std::min<int64_t>(std::max<int64_t>(part, INT32_MIN), INT32_MAX);
        if (i > 0)
            strResult += '.';
        strResult += IntText(part);
    }
    // The letter is not put back, so a result with fewer than two dots is no longer a version to
    // the next operator.
    return strResult;
}

CString CExpressionEvaluator::StringOperate(const CString& strLeft, int code, const CString& strRight)
{
    switch (code) {
    case TK_EQUAL:
    case TK_NOT_EQUAL: {
        auto truthDigit = [](const CString& strText) {
            if (IsTrueWord(strText))
                return CString("1");
            return strText.CompareNoCase("false") == 0 ? CString("0") : strText;
        };
        const CString strA = truthDigit(strLeft);
        const CString strB = truthDigit(strRight);
        // Two numbers do not come here from Operate, so when both sides are numeric now, at least
        // one was the word true or false. Then only zero or not zero matters, and "true = 5"
        // holds. Other text is compared without regard to case.
        const bool bEqual = IsNumber(strA) && IsNumber(strB)
                                ? (ReadLeadingInteger(strA) != 0) == (ReadLeadingInteger(strB) != 0)
                                : strA.CompareNoCase(strB) == 0;
        return BoolText(code == TK_EQUAL ? bEqual : !bEqual);
    }
    case TK_LESS: return BoolText(strLeft.CompareNoCase(strRight) < 0);
    case TK_LESS_EQUAL: return BoolText(strLeft.CompareNoCase(strRight) <= 0);
    case TK_GREATER: return BoolText(strLeft.CompareNoCase(strRight) > 0);
    case TK_GREATER_EQUAL: return BoolText(strLeft.CompareNoCase(strRight) >= 0);
    case TK_PLUS: return strLeft + strRight;
    case TK_MINUS: return CQZStringSearchReplace().Replace(strLeft, strRight, "", TRUE);
    case TK_TIMES:
        // The number may stand on either side: 3 * ab and ab * 3 both give ababab. Without a
        // number the result is empty.
        if (IsNumber(strLeft))
            return Repeat(strRight, ReadLeadingInteger(strLeft));
        if (IsNumber(strRight))
            return Repeat(strLeft, ReadLeadingInteger(strRight));
        return CString();
    case TK_AND:
    case TK_OR: {
        // A version is false here; "true" is 1.
        auto truth = [](const CString& strText) {
            // Tested first, since otherwise a version such as 1.2.3 would be judged by what
            // ReadLeadingInteger makes of it.
            if (IsVersion(strText))
                return false;
            return IsTrueWord(strText) || ReadLeadingInteger(strText) != 0;
        };
        if (code == TK_OR)
            return BoolText(truth(strLeft) || truth(strRight));
        return BoolText(truth(strLeft) && truth(strRight));
    }
    // Only the word true gives "0"; other text, the empty one included, gives "1".
    case TK_NOT: return BoolText(!IsTrueWord(strLeft));
    default: return strLeft;  // "/", MOD, negate and unary plus
    }
}

// An empty text or a count below 1 gives an empty result and costs nothing from the budget.
CString CExpressionEvaluator::Repeat(const CString& strText, int64_t count)
{
    if (count < 1 || strText.IsEmpty())
        return CString();
    // Dividing the budget avoids a product that could overflow with a huge count. With 100
    // characters left and a text of 3, up to 33 copies pass; they take 99 and leave 1 for later
    // repetitions. Past this test the count is small enough for the cast below.
    if (count > m_nRepeatBudget / strText.GetLength()) {
        Fail(EXPR_ERR_NONE, 0, 0, kResultTooLong);
        return CString();
    }
    m_nRepeatBudget -= static_cast<int>(count) * strText.GetLength();
    CString strResult;
    for (int64_t i = 0; i < count; ++i)
        strResult += strText;
    return strResult;
}
