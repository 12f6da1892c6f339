#include "toolkit/number_text.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

namespace velmora::toolkit {

namespace {

/// A finite, non-zero value in scientific notation: its sign, its significant digits without
/// the point or trailing zeros, and the power of ten of the first digit.
struct Scientific {
    bool Negative = false;
    std::string Mantissa;
    int Exponent = 0;
};

/// The digits come from std::to_chars, which rounds the exact binary value correctly and never
/// consults the locale.
template <typename T> Scientific ToScientific(T value, int digits) {
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::scientific, digits - 1);
    assert(ec == std::errc());
    std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));

    Scientific s;
    s.Negative = text.front() == '-';
    if (s.Negative) {
        text.remove_prefix(1);
    }
    const std::size_t ePos = text.find('e');
    for (char ch : text.substr(0, ePos)) {
        if (ch != '.') {
            s.Mantissa.push_back(ch);
        }
    }
    while (s.Mantissa.size() > 1 && s.Mantissa.back() == '0') {
        s.Mantissa.pop_back();
    }
    std::string_view expText = text.substr(ePos + 1);
    if (expText.front() == '+') {
        expText.remove_prefix(1);
    }
    std::from_chars(expText.data(), expText.data() + expText.size(), s.Exponent);
    return s;
}

/// d.dddE+xx, the exponent of at least two digits.
void AppendExponentForm(std::string& out, const Scientific& s) {
    out += s.Mantissa.front();
    if (s.Mantissa.size() > 1) {
        out += '.';
        out.append(s.Mantissa, 1);
    }
    out += 'E';
    out += s.Exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(s.Exponent);
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
}

/// The value without an exponent: .000ddd, ddd000 or ddd.ddd.
void AppendPlainForm(std::string& out, const Scientific& s) {
    const int count = static_cast<int>(s.Mantissa.size());
    const int exponent = s.Exponent;
    if (exponent < 0) {
        out += '.';
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += s.Mantissa;
    } else if (count <= exponent + 1) {
        out += s.Mantissa;
        out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        out.append(s.Mantissa, 0, static_cast<std::size_t>(exponent + 1));
        out += '.';
        out.append(s.Mantissa, static_cast<std::size_t>(exponent + 1));
    }
}

/// Writes a value with `digits` significant digits by the rule of NumberText.
template <typename T> std::string FormatReal(T value, int digits) {
    if (std::isnan(value)) {
        return " NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Inf" : " Inf";
    }
    if (value == 0) {
        return " 0";
    }
    const Scientific s = ToScientific(value, digits);
    std::string out(s.Negative ? "-" : " ");
    if (s.Exponent < -4 || s.Exponent >= digits) {
        AppendExponentForm(out, s);
    } else {
        AppendPlainForm(out, s);
    }
    return out;
}

} // namespace

std::string NumberText(float value) {
    return FormatReal(value, 7);
}

std::string NumberText(double value) {
    return FormatReal(value, 15);
}

std::string NumberText(std::int32_t value) {
    std::array<char, 16> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    assert(ec == std::errc());
    std::string out(value < 0 ? "" : " ");
    out.append(buffer.data(), end);
    return out;
}

double RoundHalfEven(double value) {
    double whole = 0;
    const double fraction = std::modf(value, &whole);
    if (std::fabs(fraction) != 0.5) {
        return std::round(value);
    }
    if (std::fmod(whole, 2.0) == 0) {
        return whole;
    }
    return whole + (value < 0 ? -1.0 : 1.0);
}

namespace {

/// Rounds half to even into an integer type; out of its range (an assertion in a debug build)
/// the nearest end, and NaN the lowest value.
template <class Int> Int RoundedTo(double value) {
    const double r = RoundHalfEven(value);
    assert(r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max());
    if (!(r >= std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    if (r > std::numeric_limits<Int>::max()) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(r);
}

} // namespace

std::int16_t ToInt16(double value) {
    return RoundedTo<std::int16_t>(value);
}

std::int32_t ToInt32(double value) {
    return RoundedTo<std::int32_t>(value);
}

double Int(double value) {
    return std::floor(value);
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Whether a number beyond the double range is too large rather than too small, from the
/// decimal place of its leading non-zero digit once the exponent is applied (units = 0).
/// Such numbers lie hundreds of places away from the units, so the rough count cannot err.
bool Overflows(std::string_view number) {
    long long place = 0;
    long long zerosAfterPoint = 0;
    bool found = false;
    bool point = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e'; ++i) {
        const char c = number[i];
        if (c == '.') {
            point = true;
        } else if (!IsDigit(c)) {
            continue; // the sign
        } else if (!point) {
            if (found) {
                ++place;
            } else if (c != '0') {
                found = true;
            }
        } else if (!found) {
            if (c == '0') {
                ++zerosAfterPoint;
            } else {
                found = true;
                place = -(zerosAfterPoint + 1);
            }
        }
    }
    long long exponent = 0;
    if (i < number.size()) {
        std::size_t j = i + 1;
        const bool negative = j < number.size() && number[j] == '-';
        if (j < number.size() && (number[j] == '-' || number[j] == '+')) {
            ++j;
        }
        for (; j < number.size() && exponent < 1000000; ++j) {
            exponent = exponent * 10 + (number[j] - '0');
        }
        exponent = negative ? -exponent : exponent;
    }
    return found && place + exponent > 0;
}

} // namespace

double Val(std::string_view text) {
    std::string packed;
    for (char c : text) {
        if (c != ' ' && c != '\t') {
            packed.push_back(c);
        }
    }
    // The longest leading decimal number, gathered in the form std::from_chars accepts.
    std::string number;
    std::size_t i = 0;
    if (i < packed.size() && (packed[i] == '+' || packed[i] == '-')) {
        if (packed[i] == '-') {
            number.push_back('-');
        }
        ++i;
    }
    std::size_t digits = 0;
    for (; i < packed.size() && IsDigit(packed[i]); ++i, ++digits) {
        number.push_back(packed[i]);
    }
    if (i < packed.size() && packed[i] == '.') {
        std::string fraction = ".";
        for (++i; i < packed.size() && IsDigit(packed[i]); ++i) {
            fraction.push_back(packed[i]);
        }
        if (fraction.size() > 1) {
            number += fraction;
            digits += fraction.size() - 1;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < packed.size() && (packed[i] == 'e' || packed[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < packed.size() && (packed[j] == '+' || packed[j] == '-')) {
            exponent.push_back(packed[j++]);
        }
        if (j < packed.size() && IsDigit(packed[j])) {
            for (; j < packed.size() && IsDigit(packed[j]); ++j) {
                exponent.push_back(packed[j]);
            }
            number += exponent;
        }
    }
    double value = 0;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        const bool negative = number.front() == '-';
        const double magnitude = Overflows(number) ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    assert(error == std::errc() && end == last);
    return value;
}

} // namespace velmora::toolkit
