// What must not compile.  Built once with COMPILE_FAIL_CASE 0, which must
// compile, and once for each other case, which must not.

#include <cstdint>

#include "nlogic/nlogic.hpp"

void take(nlogic::NLogic) {}

int main() {
    const nlogic::NLogic a = nlogic::New(0.25).value;
    const nlogic::NLogic b = nlogic::New(0.75).value;
    take(nlogic::NLogic(0.5));
    bool crisp = a.Bool();
    (void)crisp;
    (void)b;
#if COMPILE_FAIL_CASE == 1  // no implicit construction from a number
    take(0.5);
#elif COMPILE_FAIL_CASE == 2  // no copy-initialization from a number
    nlogic::NLogic c = 0.5;
    (void)c;
#elif COMPILE_FAIL_CASE == 3  // the constant-expression constructor takes only the accepted kinds
    const nlogic::NLogic c(std::int64_t{1});
    (void)c;
#elif COMPILE_FAIL_CASE == 4  // no conversion to bool
    if (a) return 1;
#elif COMPILE_FAIL_CASE == 5  // no !, which would hide a conversion to bool
    (void)!a;
#elif COMPILE_FAIL_CASE == 6  // no &&, which would lose short-circuit evaluation
    (void)(a && b);
#elif COMPILE_FAIL_CASE == 7  // no ||
    (void)(a || b);
#elif COMPILE_FAIL_CASE == 8  // no conversion to a number
    const float number = a;
    (void)number;
#elif COMPILE_FAIL_CASE == 9  // And takes truth values, not numbers
    (void)a.And(b, 0.5);
#elif COMPILE_FAIL_CASE == 10  // And needs at least one operand
    (void)a.And();
#elif COMPILE_FAIL_CASE == 11  // no arithmetic
    (void)(a + b);
#endif
    return 0;
}
