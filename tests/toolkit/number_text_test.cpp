/*
 * Checks the conversions between numbers and text, and the rounding of doubles to whole numbers,
 * mostly by running tables of values against exact results. The text of zero or a positive number
 * starts with a blank where a negative one has its minus sign, so the leading blanks in the tables
 * matter. Each table loop puts its row into the failure trace, and no row depends on another. One
 * test repeats a few conversions under a comma locale.
 */
#include "toolkit/number_text.h"

#include "tests/support/scoped_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace velmora::toolkit {
namespace {

/// A number and the text it shows.
template <class T> struct TextCase {
    const char* name;
    T value;
    const char* expected;
};

// Taking the array by reference lets the compiler deduce both the row count and the number type;
// the type then picks the NumberText overload, and with it seven digits for float or fifteen for
// double.
template <class T, std::size_t N> void ExpectTexts(const TextCase<T> (&cases)[N]) {
    for (const TextCase<T>& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberText(c.value), c.expected);
    }
}

TEST(NumberTextTest, SingleShowsSevenSignificantDigits) {
    // Floats near ten million are a whole unit apart, so 9999999.6f already arrives as 10000000,
    // and its eight digits before the point call for exponent form.
    const TextCase<float> cases[] = {
        {"below one has no leading zero", 0.07f, " .07"},
        {"negative below one", -0.5f, "-.5"},
        {"two decimals", 4.65f, " 4.65"},
        {"negative", -1.5f, "-1.5"},
        {"binary noise rounded away", 1.81f, " 1.81"},
        {"temperature", 293.2f, " 293.2"},
        {"exact binary fraction", 109.375f, " 109.375"},
        {"zero", 0.0f, " 0"},
        {"negative zero", -0.0f, " 0"},
        {"whole number has no point", 20.0f, " 20"},
        {"repeating fraction", 2.0f / 3.0f, " .6666667"},
        {"smallest fixed magnitude", 0.0001f, " .0001"},
        {"small magnitude", 1e-5f, " 1E-05"},
        {"small with digits", -0.000012345f, "-1.2345E-05"},
        {"largest fixed", 9999999.0f, " 9999999"},
        {"seven digits before the point", 1234567.25f, " 1234567"},
        {"rounds up into exponent form", 9999999.6f, " 1E+07"},
        {"large", 123456789.0f, " 1.234568E+08"},
        {"large with short mantissa", 1.5e8f, " 1.5E+08"},
        {"near the largest single", 3e38f, " 3E+38"},
    };
    ExpectTexts(cases);
}

TEST(NumberTextTest, DoubleShowsFifteenSignificantDigits) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double; the stray 4 is the seventeenth decimal, so
    // fifteen digits leave just .3.
    const TextCase<double> cases[] = {
        {"two decimals", 2.16, " 2.16"},
        {"whole", 347.0, " 347"},
        {"sum with binary noise", 0.1 + 0.2, " .3"},
        {"repeating fraction", 1.0 / 3.0, " .333333333333333"},
        {"fifteen digits before the point", 999999999999999.0, " 999999999999999"},
        {"sixteen digits", 1234567890123456.0, " 1.23456789012346E+15"},
        {"three-digit exponent", -2.5e100, "-2.5E+100"},
        {"small magnitude", 1e-5, " 1E-05"},
        {"more digits than single keeps", 0.123456789, " .123456789"},
    };
    ExpectTexts(cases);
}

TEST(NumberTextTest, IntegersHaveNoPoint) {
    EXPECT_EQ(NumberText(std::int32_t{20}), " 20");
    EXPECT_EQ(NumberText(std::int32_t{0}), " 0");
    EXPECT_EQ(NumberText(std::int32_t{-7}), "-7");
    // The minimum has no positive counterpart in 32 bits, so its digits cannot come from negating
    // it in that type.
    EXPECT_EQ(NumberText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(NumberText(std::int16_t{390}), " 390");
}

TEST(NumberTextTest, PointStaysAPointUnderTheUsersCommaLocale) {
    const support::ScopedLocale catalan(support::CatalanLocale);
    // Both assertions end the test at once: without a comma locale in force, the expectations
    // below would pass and prove nothing.
    ASSERT_TRUE(catalan.Applied())
        << support::CatalanLocale << " is missing: scripts/install-deps.sh generates it";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale's own separator";
    EXPECT_EQ(NumberText(4.65f), " 4.65");
    EXPECT_EQ(NumberText(-0.5), "-.5");
    EXPECT_EQ(NumberText(1.5e8f), " 1.5E+08");
    EXPECT_EQ(Val("0.07"), 0.07);
    // A locale-aware parser such as strtod would read 4.65 here; Val has to stop at the comma.
    EXPECT_EQ(Val("4,65"), 4);
}

TEST(NumberTextTest, ValTakesTheLongestLeadingDecimalNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::string text;
        double expected;
    };
    // The expected values are compared exactly, so the parsed double must be the same one the
    // compiler makes from the literal. An exponent counts only with digits behind it, which is why
    // "150e+x" gives 150. The last two exponents fit no integer type, yet must still end in
    // infinity or zero.
    const Case cases[] = {
        {"tick allowance", "0.07", 0.07},
        {"no leading zero", ".07", 0.07},
        {"blanks and tabs anywhere", " 3 9\t0 ", 390},
        {"blank inside the fraction", "1. 5", 1.5},
        {"signs", "-20", -20},
        {"plus sign", "+150", 150},
        {"stops at letters", "150abc", 150},
        {"a comma is no separator", "4,65", 4},
        {"point without digits after", "150.", 150},
        {"exponent", "1.5E2", 150},
        {"small exponent letter, signed", "25e-1", 2.5},
        {"exponent without digits is not taken", "150e", 150},
        {"exponent sign without digits is not taken", "150e+x", 150},
        {"letters only", "abc", 0},
        {"empty", "", 0},
        {"point alone", ".", 0},
        {"sign alone", "-", 0},
        {"exponent alone", "E5", 0},
        {"beyond the double range", "1e400", inf},
        {"beyond the range, negative", "-123456e305", -inf},
        {"many digits beyond the range", std::string(400, '9'), inf},
        {"below the double range", "1e-400", 0},
        {"below the range after many zeros", "0." + std::string(400, '0') + "1", 0},
        {"huge exponent", "1e99999999999999999999", inf},
        {"huge negative exponent", "5e-99999999999999999999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Val(c.text), c.expected);
    }
}

TEST(NumberTextTest, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        double value;
        double expected;
    };
    // The last two rows rule out adding 0.5 and taking the floor: 0.49999999999999994 + 0.5 rounds
    // to 1, and 4503599627370497 + 0.5 rounds to the next even number, 4503599627370498.
    const Case cases[] = {
        {390.5, 390},
        {391.5, 392},
        {-2.5, -2},
        {0.5, 0},
        {1.5, 2},
        {-3.5, -4},
        {2.4999, 2},
        {2.6, 3},
        {-2.6, -3},
        {-0.4, 0},
        {0.49999999999999994, 0},
        {4503599627370497.0, 4503599627370497.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.expected);
    }
}

TEST(NumberTextTest, ConversionsToWholeNumbersRoundHalfToEven) {
    EXPECT_EQ(ToInt16(2.5), 2);
    // The range applies to the rounded value: -32768.5 lies below the 16-bit minimum but ties to
    // the even -32768, which fits.
    EXPECT_EQ(ToInt16(-7.5), -8);
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768.5), -32768);
    EXPECT_EQ(ToInt32(2147483647.4), 2147483647);
    EXPECT_EQ(ToInt32(-1e9 - 0.5), -1000000000);
}

TEST(NumberTextDeathTest, ConversionOutOfRangeIsABrokenPrecondition) {
    // 32767.5 ties to the even 32768, one past the maximum. With NDEBUG defined, the macro merely
    // runs the statement and expects no death.
    EXPECT_DEBUG_DEATH(ToInt16(32767.5), "");
    EXPECT_DEBUG_DEATH(ToInt32(3e9), "");
}

TEST(NumberTextTest, IntRoundsDown) {
    struct Case {
        double value;
        double expected;
    };
    // Negative fractions tell rounding down from cutting off: -0.3 gives -1, not 0.
    const Case cases[] = {{-1.5, -2}, {1.5, 1}, {-2, -2}, {0.3, 0}, {-0.3, -1}, {7.999, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Int(c.value), c.expected);
    }
}

} // namespace
} // namespace velmora::toolkit
