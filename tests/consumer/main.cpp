// A program of another project that uses nlogic; the README's first example.
#include <iostream>

#include <nlogic/nlogic.hpp>

int main() {
    const auto [rain, err] = nlogic::New(0.25);
    const nlogic::NLogic wind = nlogic::New(0.75).value;
    if (err) return 1;
    std::cout << "rain and wind: " << rain.And(wind).String() << '\n'
              << "rain or wind: " << (rain | wind) << '\n'
              << "not rain: " << rain.Not() << '\n'
              << nlogic::New("wet").err->message() << '\n';
}
