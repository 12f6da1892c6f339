#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::toolkit {

/// The toolkit's number-to-text rule: one blank before a value of zero or more, "-" before a
/// negative one, "." as decimal separator whatever the locale, no "0" before the point of a
/// value between -1 and 1, no trailing zeros. Single precision shows at most 7 significant
/// digits, double precision at most 15; magnitudes that need more digits before the point, or
/// that are very small, use the exponent form (" 1.5E+08", " 1E-05").
///
/// Exact rule: the value is first rounded to its significant digits (7 or 15), giving the
/// decimal exponent X of its leading digit. Fixed form when -4 <= X < digits (so .0001 and
/// 9999999 stay fixed); otherwise the exponent form: the significant digits with a point after
/// the first one (none when there is only one), "E", the exponent's sign and at least two
/// exponent digits (" 1E-05", " 1.234568E+08", "-2.5E+100"). Zero, also negative zero, is " 0";
/// not-a-number and infinities read " NaN", " Inf" and "-Inf".
std::string NumberText(float value);
std::string NumberText(double value);
std::string NumberText(std::int32_t value);
inline std::string NumberText(std::int16_t value) {
    return NumberText(static_cast<std::int32_t>(value));
}

/// Rounds to the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

/// Converts to a 16-bit whole number by RoundHalfEven. The rounded value must fit (asserted;
/// a build without assertions saturates instead).
std::int16_t ToInt16(double value);

/// Converts to a 32-bit whole number by RoundHalfEven. The rounded value must fit (asserted;
/// a build without assertions saturates instead).
std::int32_t ToInt32(double value);

/// The largest whole number not above the value (floor), as the toolkit's Int does.
double Int(double value);

/// The toolkit's text-to-number rule, with "." as decimal separator whatever the locale:
/// blanks and tabs anywhere in the text are ignored; the longest leading decimal number
/// (optional sign, digits, optional "." and digits, optional exponent "E" or "e" with optional
/// sign and digits) is taken, correctly rounded; text that does not begin with a number gives
/// 0 (".5" is a number, "E5" and "." are not). A magnitude beyond the double range gives an
/// infinity of its sign, one below it a zero.
double Val(std::string_view text);

} // namespace velmora::toolkit
