// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers

// std::format support: std::format("{}", value) writes value.String(), with
// the width, fill and alignment of a string.  Where the standard library has
// no std::format (before C++20, or libstdc++ before 13), this header defines
// nothing, so code built in several language modes may include it in each.
// Kept apart so that the core header costs no <format> to those who do not
// use it.

#ifndef NLOGIC_FORMAT_HPP
#define NLOGIC_FORMAT_HPP

#include "nlogic.hpp"

#if defined(__cpp_lib_format)
#include <format>
#include <string_view>

namespace std {
template <>
struct formatter<nlogic::NLogic, char> : formatter<string_view, char> {
    template <class FormatContext>
    auto format(const nlogic::NLogic& value, FormatContext& context) const {
        return formatter<string_view, char>::format(value.String(), context);
    }
};
}  // namespace std
#endif

#endif  // NLOGIC_FORMAT_HPP
