// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers

// {fmt} support: fmt::format("{}", value) writes value.String(), with the
// width, fill and alignment of a string.  Include after <fmt/format.h> is
// available; the core header does not depend on {fmt}.

#ifndef NLOGIC_FMT_HPP
#define NLOGIC_FMT_HPP

#include <string_view>

#include <fmt/format.h>

#include "nlogic.hpp"

template <>
struct fmt::formatter<nlogic::NLogic> : fmt::formatter<std::string_view> {
    template <class FormatContext>
    auto format(const nlogic::NLogic& value, FormatContext& context) const {
        return fmt::formatter<std::string_view>::format(value.String(), context);
    }
};

#endif  // NLOGIC_FMT_HPP
