// A program of two translation units built with different floating-point
// flags.  Each must run its own copy of the library's inline functions,
// whichever comes first on the link line: the library's names carry the
// flags, so the linker cannot keep one unit's copy for both.

#include <cstdio>
#include <string>
#include <vector>

#include "units.hpp"

namespace {
std::vector<mixed::Unit>& units() {
    static std::vector<mixed::Unit> all;
    return all;
}
}  // namespace

bool mixed::add_unit(const Unit& unit) {
    units().push_back(unit);
    return true;
}

int main() {
    int failed = 0;
    if (units().size() != 2) {
        std::printf("FAIL: %zu units registered, expected 2\n", units().size());
        return 1;
    }
    for (const mixed::Unit& unit : units()) {
        const std::string failures = unit.check();
        std::printf("%s unit (%s):\n%s", failures.empty() ? "PASS" : "FAIL", unit.flags.c_str(),
                    failures.empty() ? "" : failures.c_str());
        failed |= !failures.empty();
    }
    const mixed::Unit& first = units()[0];
    const mixed::Unit& second = units()[1];
    if (first.rounded == second.rounded || first.new_from_double == second.new_from_double) {
        std::printf("FAIL: the two units share one copy of the library's inline functions\n");
        failed = 1;
    }
    return failed;
}
