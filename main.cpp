// The demonstration program: builds four truth values, runs every operation
// on them and writes a fixed nine-line report to standard output.

#include <array>
#include <optional>

#include "demo/report.hpp"
#include "demo/standard_output.hpp"
#include <nlogic/nlogic.hpp>

using nlogic::NLogic;

// Writes report lines 1 to 8.
void process(demo::Report& out, const NLogic& a, const NLogic& b, const NLogic& c, const NLogic& d) {
    out.println("Исходные значения:", a, b, c, d);
    out.println("Not: ", a.Not(), b.Not(), c.Not(), d.Not());
    out.println("Not Not: ", a.Not().Not(), b.Not().Not(), c.Not().Not(), d.Not().Not());
    out.print("0.And(.25)→", a.And(b), "• .25.And(.75)→", b.And(c), "• .75.And(1)→", c.And(d),
              " • .25.And(.75,1)→", b.And(c, d), "\n");
    out.print("0.Or(.25)→", a.Or(b), "• .25.Or(.75)→", b.Or(c), "• .75.Or(1)→", c.Or(d),
              " • .25.Or(.75,1)→", b.Or(c, d), "\n");
    out.println("a < c, a == c, a > c:", a.Less(c), a.Equal(c), c.Less(a));
    out.println("Bool: ", a.Bool(), b.Bool(), c.Bool(), d.Bool());
    out.println("Float: ", a.Float(), b.Float(), c.Float(), d.Float());
}

int main() {
    const NLogic a = nlogic::New(0).value;
    const NLogic b = nlogic::New(0.25).value;
    const NLogic c = nlogic::New(0.75).value;
    NLogic d = c.Copy();

    demo::Report out;
    if (const std::optional<nlogic::Error> err = d.Set(1)) out.println(*err);
    process(out, a, b, c, d);
    const std::array<NLogic, 4> s{a, b, c, d};
    out.println(s);

    // A report nobody received is a failure, not a success.
    const std::string failure = demo::write_to_standard_output(out.text());
    if (failure.empty()) return 0;
    demo::write_to_standard_error("nlogic-demo: cannot write to standard output: " + failure + "\n");
    return 1;
}
