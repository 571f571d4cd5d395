// A consumer's translation unit that instantiates every template of the
// header, compiled with warnings far stricter than the project's own.

#include <any>
#include <cstdint>
#include <string>

#include "nlogic/logics.hpp"
#include "nlogic/membership.hpp"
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
    using namespace nlogic;
    const NLogic logics[] = {
        Goedel::And(x, y, x), Goedel::Or(x, y), Goedel::Implies(x, y), Product::And(x, y, x), Product::Or(x, y),
        Product::Implies(x, y), Lukasiewicz::And(x, y), Lukasiewicz::Or(x, y), Lukasiewicz::Implies(x, y),
        Drastic::And(x, y), Drastic::Or(x, y), Nilpotent::And(x, y), Nilpotent::Or(x, y), Hamacher::And(x, y),
        Hamacher::Or(x, y), Einstein::And(x, y), Einstein::Or(x, y), implication::KleeneDienes(x, y),
        implication::Reichenbach(x, y), implication::Zadeh(x, y), Very(x), Somewhat(x), Extremely(x), Intensify(x),
        Seldom(x)};
    const MembershipResult shapes[] = {Rising(0, 1), Falling(0, 1), Triangle(0, 1, 2), Trapezoid(0, 1, 2, 3)};
    const bool shaped = shapes[0].value(0.5).Bool() || shapes[3].err.has_value();
    return ordered && shaped && logics[0].Bool() && made.value.And(x, y).Or(x).String().size() > 0 ? 0 : 1;
}
