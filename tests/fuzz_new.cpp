// libFuzzer target for New: arbitrary bytes as text must be rejected with the
// text unchanged in the message, NUL bytes and invalid UTF-8 included, and
// the value 0; the same bytes read as each accepted kind must agree with the
// oracle.

#include <any>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "oracle.hpp"
#include "test_support.hpp"

namespace {

template <class T>
void expect_rejected(const T& input, const std::string& text) {
    const nlogic::NewResult made = nlogic::New(input);
    if (!made.err || made.err->message() != test::rejection_message(text) || oracle::bits_of(made.value) != 0)
        std::abort();
}

template <class T>
T read(const std::uint8_t* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    expect_rejected(text, text);
    expect_rejected(std::string_view(text), text);
    expect_rejected(std::any(text), text);
    if (text.find('\0') == std::string::npos) {
        expect_rejected(text.c_str(), text);
        expect_rejected(std::any(text.c_str()), text);
    }

    if (size >= sizeof(float) && !oracle::check_float_input(read<std::uint32_t>(data)).empty()) std::abort();
    if (size >= sizeof(double) && !oracle::check_double_input(read<double>(data)).empty()) std::abort();
    if (size >= sizeof(std::int32_t)) {
        const std::int32_t number = read<std::int32_t>(data);
        if (oracle::bits_of(nlogic::New(number).value) != (number >= 1 ? 0x3f800000u : 0u)) std::abort();
    }
    if (size >= 1) {
        const bool crisp = (data[0] & 1) != 0;
        if (oracle::bits_of(nlogic::New(std::any(crisp)).value) != (crisp ? 0x3f800000u : 0u)) std::abort();
    }
    return 0;
}
