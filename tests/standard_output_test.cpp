// The demonstration's output loop: a write may take fewer bytes than asked,
// and the report must still come out whole, in order, exactly once.

#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "demo/report.hpp"
#include "demo/standard_output.hpp"

namespace {

std::string some_report() {
    demo::Report report;
    report.println("Исходные значения:", nlogic::New(0.25).value, nlogic::New(1).value);
    report.print("0.And(.25)→", nlogic::New(0).value, "• end", "\n");
    return report.text();
}

// A writer that takes at most `most` bytes a call, as a pipe or a slow
// device may.
struct ShortWriter {
    std::size_t most;
    std::string* received;
    int* calls;

    std::size_t operator()(const char* data, std::size_t size) const {
        ++*calls;
        const std::size_t taken = size < most ? size : most;
        received->append(data, taken);
        return taken;
    }
};

TEST(WriteAll, DeliversTheWholeTextThroughWritesThatTakeAFewBytes) {
    const std::string text = some_report();
    for (std::size_t most : {1u, 3u, 7u}) {
        std::string received;
        int calls = 0;
        EXPECT_TRUE(demo::write_all(std::string_view(text), ShortWriter{most, &received, &calls}));
        EXPECT_EQ(received, text) << most;
        EXPECT_EQ(static_cast<std::size_t>(calls), (text.size() + most - 1) / most) << most;
    }
}

TEST(WriteAll, StopsAndFailsWhenAWriteTakesNothing) {
    const std::string text = some_report();
    std::string received;
    int calls = 0;
    const bool written = demo::write_all(std::string_view(text), [&](const char* data, std::size_t size) -> std::size_t {
        if (++calls > 2) return 0;
        const std::size_t taken = size < 4 ? size : 4;
        received.append(data, taken);
        return taken;
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(received, text.substr(0, 8));
    EXPECT_EQ(calls, 3);
}

TEST(WriteAll, TakesWideTextTheSameWay) {
    const std::wstring text = L"\u0418\u0441\u0445\u043e\u0434\u043d\u044b\u0435";
    std::wstring received;
    EXPECT_TRUE(demo::write_all(std::wstring_view(text), [&](const wchar_t* data, std::size_t) -> std::size_t {
        received.push_back(*data);
        return 1;
    }));
    EXPECT_EQ(received, text);
}

}  // namespace
