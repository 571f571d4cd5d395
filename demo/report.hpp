// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers

// The report's two writing operations, print-line and print, and the text
// form of each kind of operand they take.  The text is collected in memory
// and written out in one piece by the caller.

#ifndef NLOGIC_DEMO_REPORT_HPP
#define NLOGIC_DEMO_REPORT_HPP

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlogic/nlogic.hpp>

namespace demo {

// Shortest decimal digits that read back as x; plain notation (0.0001,
// 123456) when the decimal exponent is from -4 to 5, else exponent notation
// (1e-05, 1.5e+06).
inline std::string double_text(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "+Inf" : "-Inf";
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific).ptr;
    const char* exponent_text = std::find(text, end, 'e') + 1;
    if (*exponent_text == '+') ++exponent_text;  // std::from_chars reads no plus sign
    int exponent = 0;
    std::from_chars(exponent_text, end, exponent);
    if (exponent < -4 || exponent > 5) return std::string(text, end);
    end = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

// One operand in its text form.  Text operands are told apart because print
// puts no space next to them.
struct Operand {
    std::string text;
    bool is_text;

    explicit Operand(const char* label) : text(label), is_text(true) {}
    explicit Operand(const nlogic::NLogic& value) : text(value.String()), is_text(false) {}
    explicit Operand(const nlogic::Error& error) : text(error.message()), is_text(false) {}
    explicit Operand(bool crisp) : text(crisp ? "true" : "false"), is_text(false) {}
    explicit Operand(double number) : text(double_text(number)), is_text(false) {}

    template <std::size_t N>
    explicit Operand(const std::array<nlogic::NLogic, N>& values) : text("["), is_text(false) {
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) text += ' ';
            text += values[i].String();
        }
        text += ']';
    }
};

class Report {
public:
    // Every operand, one space between every two, then a line feed.
    template <class... Operands>
    void println(const Operands&... operands) {
        join({Operand(operands)...}, true);
        text_ += '\n';
    }

    // Every operand, with a space between two only when neither is text.
    template <class... Operands>
    void print(const Operands&... operands) {
        join({Operand(operands)...}, false);
    }

    const std::string& text() const noexcept { return text_; }

private:
    void join(std::initializer_list<Operand> operands, bool spaced) {
        const Operand* previous = nullptr;
        for (const Operand& operand : operands) {
            if (previous != nullptr && (spaced || (!previous->is_text && !operand.is_text))) text_ += ' ';
            text_ += operand.text;
            previous = &operand;
        }
    }

    std::string text_;
};

}  // namespace demo

#endif  // NLOGIC_DEMO_REPORT_HPP
