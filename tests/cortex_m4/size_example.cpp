// A small program using the core, to measure what the library costs in
// code memory: one New, one And, one String.

#include "nlogic/nlogic.hpp"
#include "semihosting.h"

int main() {
    const nlogic::NLogic rain = nlogic::New(0.25).value;
    const nlogic::NLogic wind = nlogic::NLogic(0.75f);
    semihosting_write(rain.And(wind).String().c_str());
    semihosting_write("\n");
    return 0;
}
