// A consumer's translation unit that instantiates every template of the
// header, compiled with warnings far stricter than the project's own.

#include <any>
#include <cstdint>
#include <string>

#include "nlogic/nlogic.hpp"

enum class Level : unsigned char { high = 200 };
struct Opaque {};

int main() {
    nlogic::NLogic x;
    const auto made = nlogic::New(0.5);
    (void)x.Set(std::any(1L));
    (void)x.Set(std::int32_t{1});
    (void)nlogic::New(0.5f);
    (void)nlogic::New(true);
    (void)nlogic::New("text");
    (void)nlogic::New(std::string("text"));
    (void)nlogic::New(u'a');
    (void)nlogic::New(0.5L);
    (void)nlogic::New(static_cast<short>(1));
    (void)nlogic::New(Level::high);
    (void)nlogic::New(Opaque{});
    (void)nlogic::New(nullptr);
    const nlogic::NLogic y = ~made.value & (x | made.value);
    const bool ordered = (x < y) || (x <= y) || (x > y) || (x >= y) || (x == y) || (x != y);
    return ordered && made.value.And(x, y).Or(x).String().size() > 0 ? 0 : 1;
}
