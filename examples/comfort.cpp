// How comfortable the air is, from two measurements: the degrees to which
// it is warm and humid, combined in two logics and with a hedge.
// Usage: nlogic-comfort [TEMPERATURE_C [RELATIVE_HUMIDITY_PERCENT]]
// (30.5 and 70 when not given).

#include <cstdio>
#include <cstdlib>

#include <nlogic/logics.hpp>
#include <nlogic/membership.hpp>

namespace {

bool parse(const char* text, double& number) {
    char* end = nullptr;
    number = std::strtod(text, &end);
    return end != text && *end == '\0';
}

void row(const char* statement, nlogic::NLogic goedel, nlogic::NLogic product) {
    std::printf("%-22s %7s %8s\n", statement, goedel.String().c_str(), product.String().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    double temperature = 30.5;
    double humidity = 70;
    if (argc > 3 || (argc > 1 && !parse(argv[1], temperature)) || (argc > 2 && !parse(argv[2], humidity))) {
        std::fprintf(stderr, "usage: %s [TEMPERATURE_C [RELATIVE_HUMIDITY_PERCENT]]\n", argv[0]);
        return 2;
    }

    // Warm: from 18 degrees, fully from 23 to 28, no longer at 33.
    // Humid: from 40 %, fully at 90 %.
    const auto [warm, warm_error] = nlogic::Trapezoid(18, 23, 28, 33);
    const auto [humid, humid_error] = nlogic::Rising(40, 90);
    if (warm_error || humid_error) {
        std::fprintf(stderr, "%s\n", (warm_error ? warm_error : humid_error)->message().c_str());
        return 1;
    }
    const nlogic::NLogic w = warm(temperature);
    const nlogic::NLogic h = humid(humidity);

    using nlogic::Goedel;
    using nlogic::Product;
    std::printf("%g C, %g %% humidity\n", temperature, humidity);
    std::printf("%-22s %7s %8s\n", "", "Goedel", "Product");
    row("warm", w, w);
    row("humid", h, h);
    row("very humid", nlogic::Very(h), nlogic::Very(h));
    row("warm and humid", Goedel::And(w, h), Product::And(w, h));
    row("warm or humid", Goedel::Or(w, h), Product::Or(w, h));
    row("warm and very humid", Goedel::And(w, nlogic::Very(h)), Product::And(w, nlogic::Very(h)));
    row("warm and not humid", Goedel::And(w, h.Not()), Product::And(w, h.Not()));
}
