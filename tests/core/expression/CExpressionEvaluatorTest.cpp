/*
 * Checks the expression evaluator through its public calls: result text, truth value, and the
 * error's text, code and position. Tables of expressions cover versions, whole numbers, decimals,
 * strings and malformed input; separate tests cover blank input, reuse of one evaluator and the
 * limits on size and depth. Most checks go through a helper that evaluates with a fresh evaluator
 * and returns a copy of what it reports. A failed evaluation reads "0" with a truth value of 0, so
 * the result alone does not tell it from an expression that comes to 0.
 */
#include "core/expression/CExpressionEvaluator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds copies of what the evaluator reports, since the evaluator itself is gone once EvaluateText
// returns.
struct Outcome
{
    CString result;
    int truth;
    BOOL error;
    CString errorText;
};

// Uses a new evaluator for each call, so no row depends on the one before, and checks that the
// returned text and the output argument agree.
Outcome EvaluateText(const char* pszExpression)
{
    CExpressionEvaluator evaluator;
    CString strResult;
    const CString strReturned = evaluator.Evaluate(strResult, pszExpression);
    EXPECT_EQ(strReturned, strResult);
    return {strResult, evaluator.GetTruthValue(), evaluator.HasError(), evaluator.GetErrorText()};
}

}  // namespace

TEST(ExpressionEvaluator, Results)
{
    // Strings compare without regard to case, and subtraction removes every occurrence: "banana -
    // an" leaves "ba". A word counts as true only if it is "true", so "true AND yes" is 0 while
    // "true AND 2" is 1.
    struct Case
    {
        const char* expression;
        // Compared as exact text, so the number of decimals matters: 1.5 * 2 must read "3.0" and 1
        // / 3.0 must read "0.3".
        const char* result;
    } cases[] = {
        // versions
        {"10.0.22.87 >= 9.0.0.0", "1"},
        {"2.10.0 > 2.9.0", "1"},
        {"V2.1 = 2.1.0", "1"},
        {"v2.1 < v2.1.1", "1"},
        {"9 >= 9.0.0.0", "1"},
        {"1.2.3 <> 1.2.3.0", "0"},
        {"1.2.3 + 1.1", "2.3.3"},
        {"1.2.3 - 2.1.1.1", "0.1.2.0"},
        {"1.2.3 * 5", "1.2.3"},
        {"1.2.3 AND 1", "0"},
        {"1.2.3 OR 1", "1"},
        {"1.2.3 OR 0", "0"},
        {"!1.2.3", "1.2.3"},
        // whole numbers
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 - 4 - 3", "3"},
        {"7 / 0", "0"},
        {"7 MOD 0", "0"},
        {"-7 / 2", "-3"},
        {"-7 mod 3", "-1"},
        {"2 - -3", "5"},
        {"2 --3", "5"},
        {"2 - +3", "-1"},
        {"!0", "1"},
        {"!!5", "1"},
        {"!5 = 0", "1"},
        {"-(2 + 3) * 2", "-10"},
        {"3 > 2 AND 2 > 1", "1"},
        {"1 = 2 OR 2 = 2", "1"},
        {"0 and 1", "0"},
        {"5 <= 5", "1"},
        {"5 != 4", "1"},
        {"9223372036854775807 + 1", "-9223372036854775808"},
        {"(-9223372036854775807 - 1) / -1", "-9223372036854775808"},
        {"(-9223372036854775807 - 1) MOD -1", "0"},
        {"1 - -(-1)", "0"},
        // decimals
        {"10.0 >= 9.0", "1"},
        {"1.5 + 2.25", "3.75"},
        {"1.5 * 2", "3.0"},
        {"1 / 3.0", "0.3"},
        {"7.5 MOD 2", "1.5"},
        {"-7.5 MOD 2", "-1.5"},
        {"1.0 / 0", "0"},
        {"-.5", "-0.5"},
        {"!0.0", "1"},
        // strings
        {"abc = ABC", "1"},
        {"abc <> ABD", "1"},
        {"abc < abd", "1"},
        {"true = 5", "1"},
        {"false = 0", "1"},
        {"TRUE <> 0", "1"},
        {"ab * 3", "ababab"},
        {"3 * ab", "ababab"},
        {"ab * 0", ""},
        {"ab * cd", ""},
        {"banana - an", "ba"},
        {"banana - x", "banana"},
        {"foo + bar", "foobar"},
        {"\"a b\" + \"+c\"", "a b+c"},
        {"\"Hello World\" = \"HELLO WORLD\"", "1"},
        {"\"say \\\"hi\\\"\" + \"\\\\\"", "say \"hi\"\\"},
        {"true AND yes", "0"},
        {"true AND 2", "1"},
        {"abc OR true", "1"},
        {"!true", "0"},
        {"!yes", "1"},
        {"abc / 2", "abc"},
        {"-abc", "abc"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = EvaluateText(c.expression);
        EXPECT_STREQ(outcome.result, c.result) << c.expression;
        EXPECT_FALSE(outcome.error) << c.expression << ": " << outcome.errorText.GetString();
    }
}

// The truth value is an int taken from the result. 99999999999 is held at 2147483647 instead of
// wrapping, -3 keeps its sign, and 0.5, a version, the word yes and empty input each give 0.
TEST(ExpressionEvaluator, TruthValues)
{
    struct Case
    {
        const char* expression;
        int truth;
    } cases[] = {
        {"true", 1},  {"TRUE", 1}, {"yes", 0},   {"2", 2},
        {"0.5", 0},   {"-3", -3},  {"1.2.3", 0}, {"99999999999", 2147483647},
        {"1 < 2", 1}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvaluateText(c.expression).truth, c.truth) << c.expression;
}

// Spacing decides what a sign is: "2 --3" is valid, but "- 5" fails because a minus before a space
// takes two operands. An operator word is also recognised at the start of a longer one, so
// "android = 1" fails on its first three characters.
TEST(ExpressionEvaluator, Errors)
{
    struct Case
    {
        const char* expression;
        // Null where only the failure matters; the code and positions of such a row are not
        // compared.
        const char* message;
        int code;
        // Counted from 0, while the messages count from 1: a quotation mark reported at position 5
        // has start 4.
        int start;
        // The last character of the faulty stretch, itself included. In "1 and and 2" the two
        // operators span 2 to 8.
        int end;
    } cases[] = {
        {"a\\b",
         "Invalid escape sequence.\n\nThe backslash (\\) at position 2 must be followed by "
         "another backslash (\\) or a quote (\") to form a valid escape sequence.",
         3, 1, 1},
        {"1\\", nullptr, 3, 1, 1},
        {"1 (2)",
         "Missing operator before open parenthesis.\n\nThere is an operator missing "
         "before the open parenthesis at position 3.",
         2, 2, 2},
        {"+ +1", nullptr, 0, 0, 0},  // "+ " is two-operand: leading operator
        {"1 + ++1", nullptr, 0, 0, 0},
        {"-+-1", nullptr, 0, 0, 0},
        // A sign before a tab is a prefix sign, and so is the next one.
        {"+\t+a", "Missing value.\n\nA value was expected at position 3.", 1, 2, 2},
        {"-\t-a", "Missing value.\n\nA value was expected at position 3.", 1, 2, 2},
        {"1 + \"abc",
         "Matching quotation mark not found.\n\nThe quotation mark at position 5 is "
         "missing a match.",
         0, 4, 4},
        {"\"ab\\\"", nullptr, 0, 0, 0},
        {"(1))",
         "Closed parenthesis found with no matching open parenthesis.\n\nThe closed "
         "parenthesis at position 4 does not have a matching open parenthesis.",
         0, 3, 3},
        {"(1",
         "Open parenthesis found with no matching closed parenthesis.\n\nThe open "
         "parenthesis at position 1 does not have a matching closed parenthesis.",
         0, 0, 0},
        {"(1)+((2)",
         "Open parenthesis found with no matching closed parenthesis.\n\nThe open "
         "parenthesis at position 5 does not have a matching closed parenthesis.",
         0, 4, 4},
        {"--3", "Missing value.\n\nThe operator at position 1 needs a value to the left of it.", 0, 0, 0},
        {"- 5", "Missing value.\n\nThe operator at position 1 needs a value to the left of it.", 0, 0, 0},
        {"android = 1", "Missing value.\n\nThe operator at position 1 needs a value to the left of it.", 0, 0, 2},
        {"1 + ()",
         "Missing value or sub-expression.\n\nThe closed parenthesis at position 6 needs "
         "something else to the left of it.",
         0, 5, 5},
        {"(1)(2)",
         "An open parenthesis can't follow a closed parenthesis.\n\nThe open parenthesis "
         "at position 4 needs something else to the left of it.",
         0, 3, 3},
        {"(1 +)",
         "Missing value.\n\nThe closed parenthesis at position 5 needs something else to "
         "the left of it.",
         0, 4, 4},
        {"1 2", "Values must be separated by operators.\n\nThere can't be two values in a row.", 0, 0, 2},
        {"\"a\" \"bc\"", nullptr, 0, 0, 7},
        {"(1) 2",
         "A value can't follow a closed parenthesis.\n\nThe value at position 5 needs "
         "something else to the left of it.",
         0, 4, 4},
        {"1 + -!2", "Missing value.\n\nThe operator at position 5 needs a value to the right of it.", 0, 4, 4},
        {"1 = !", "Missing value.\n\nThe operator at position 5 needs a value to the right of it.", 0, 4, 4},
        {"1 * * 2", "Operators must be separated by values.\n\nThere can't be two * operators in a row.", 0, 2, 4},
        {"1 and and 2", nullptr, 0, 2, 8},
        {"1 <> != 2",
         "Operators must be separated by values.\n\nThere can't be two <> operators in a "
         "row.",
         0, 2, 6},
        {"1 * / 2", "Missing value.\n\nThe operator at position 5 needs a value to the left of it.", 0, 4, 4},
        {"1 + (* 2)", "Missing value.\n\nThe operator at position 6 needs a value to the left of it.", 0, 5, 5},
        {"1 AND", "Illegal last token.", 0, 2, 4},
        {"1 +", "Illegal last token.", 0, 2, 2},
    };
    for (const Case& c : cases) {
        CExpressionEvaluator evaluator;
        // Filled beforehand, so that the "0" below proves a failure overwrites the caller's
        // string.
        CString strResult("untouched");
        evaluator.Evaluate(strResult, c.expression);
        EXPECT_STREQ(strResult, "0") << c.expression;
        EXPECT_EQ(evaluator.GetTruthValue(), 0) << c.expression;
        EXPECT_TRUE(evaluator.HasError()) << c.expression;
        EXPECT_FALSE(evaluator.GetErrorText().IsEmpty()) << c.expression;
        if (c.message == nullptr)
            continue;
        EXPECT_STREQ(evaluator.GetErrorText(), c.message) << c.expression;
        EXPECT_EQ(evaluator.GetErrorCode(), c.code) << c.expression;
        EXPECT_EQ(evaluator.GetErrorStart(), c.start) << c.expression;
        EXPECT_EQ(evaluator.GetErrorEnd(), c.end) << c.expression;
    }
}

// Blank and null input give "0" with an empty error text, so that text alone does not tell them
// from an expression that came to 0.
TEST(ExpressionEvaluator, EmptyExpressionFailsWithoutMessage)
{
    for (const char* expression : {"", "  \t\r\n ", static_cast<const char*>(nullptr)}) {
        CExpressionEvaluator evaluator;
        CString strResult;
        EXPECT_STREQ(evaluator.Evaluate(strResult, expression), "0");
        EXPECT_TRUE(evaluator.GetErrorText().IsEmpty());
        EXPECT_EQ(evaluator.GetTruthValue(), 0);
    }
}

TEST(ExpressionEvaluator, ReusedEvaluatorStartsClean)
{
    CExpressionEvaluator evaluator;
    CString strResult;
    // Fails on purpose, to leave an error and its text behind for the next evaluation to clear.
    evaluator.Evaluate(strResult, "1 2");
    ASSERT_TRUE(evaluator.HasError());
    EXPECT_STREQ(evaluator.Evaluate(strResult, "4 / 2"), "2");
    EXPECT_FALSE(evaluator.HasError());
    EXPECT_TRUE(evaluator.GetErrorText().IsEmpty());
    EXPECT_EQ(evaluator.GetTruthValue(), 2);
}

TEST(ExpressionEvaluator, RepetitionIsBounded)
{
    // The count is beyond a signed 32-bit int and the text would be eight billion characters long,
    // so it has to be refused before it is built.
    const Outcome huge = EvaluateText("ab * 4000000000");
    EXPECT_STREQ(huge.result, "0");
    EXPECT_STREQ(huge.errorText, "Error in operate(): result too long");

    // The limit holds for the whole evaluation, not for each operation.
    const int half = CExpressionEvaluator::kMaxRepeatedText / 2;
    const std::string each = "a * " + std::to_string(half);
    EXPECT_EQ(EvaluateText(each.c_str()).result.GetLength(), half);
    // Each repetition alone is within the limit, as the line above shows, but three halves make
    // one and a half times the limit, so the sum fails.
    EXPECT_STREQ(EvaluateText((each + " + " + each + " + " + each).c_str()).result, "0");
}

// A parser that called itself for each level would risk running out of stack at this depth, so
// pending operators and parentheses have to be kept elsewhere. The four shapes are nested
// parentheses, prefix operators, a long chain and nesting on the right.
TEST(ExpressionEvaluator, DeepNestingUsesNoNativeStack)
{
    const int depth = 200000;
    std::string nested = std::string(depth, '(') + "1" + std::string(depth, ')');
    EXPECT_STREQ(EvaluateText((nested + " + 1").c_str()).result, "2");

    // The depth is even, so the negations cancel out and 0 comes back as 0; an odd depth would
    // give 1.
    std::string prefixes = std::string(depth, '!') + "0";
    EXPECT_STREQ(EvaluateText(prefixes.c_str()).result, "0");

    std::string longSum = "0";
    for (int i = 0; i < depth; ++i)
        longSum += "+1";
    EXPECT_STREQ(EvaluateText(longSum.c_str()).result, "200000");

    // Each of the 200000 levels adds 1 to the innermost 1, hence 200001. No addition can be done
    // until the closing parentheses are reached.
    std::string rightNested;
    for (int i = 0; i < depth; ++i)
        rightNested += "1+(";
    rightNested += "1" + std::string(depth, ')');
    EXPECT_STREQ(EvaluateText(rightNested.c_str()).result, "200001");
}

// The longest version has 198 dots and so 199 parts. As versions, an added ".0" would still
// compare equal because missing parts count as 0; the "0" for that row shows that the longer one
// is treated as text.
TEST(ExpressionEvaluator, VersionsHoldFewerThan199Dots)
{
    std::string version = "1";
    for (int i = 0; i < 198; ++i)
        version += ".1";
    const Outcome sum = EvaluateText((version + " + " + version).c_str());
    // Each part is 1 + 1 = 2, so there are 199 digits and 198 dots, 397 characters.
    EXPECT_EQ(sum.result.GetLength(), 199 * 2 - 1);
    EXPECT_STREQ(sum.result.Left(4), "2.2.");
    // One more dot makes a plain string, compared as text.
    EXPECT_STREQ(EvaluateText((version + ".0 = " + version).c_str()).result, "0");
    // Still a version at 198 dots: the first three parts are equal, and the fourth is 1 against a
    // missing part, which counts as 0.
    EXPECT_STREQ(EvaluateText((version + " > 1.1.1").c_str()).result, "1");
}
