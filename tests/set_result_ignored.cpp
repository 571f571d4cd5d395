// Set's result is the error of a rejected input: dropping it must draw the
// compiler's unused-result warning, which the test looks for.

#include <cstdint>

#include "nlogic/nlogic.hpp"

int main() {
    nlogic::NLogic value;
    value.Set(std::int64_t{1});
    return value.Bool() ? 1 : 0;
}
