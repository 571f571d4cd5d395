#include "logics_kernels.hpp"

#include <algorithm>
#include <cmath>

#include "nlogic/logics.hpp"

namespace kernels {

// One loop for both versions of a kernel: the element type is NLogic or float.
namespace {
template <class T, class Operation>
void each(const T* a, const T* b, T* out, std::size_t n, Operation operation) {
    for (std::size_t i = 0; i < n; ++i) out[i] = operation(a[i], b[i]);
}

template <class T, class Operation>
void each(const T* x, T* out, std::size_t n, Operation operation) {
    for (std::size_t i = 0; i < n; ++i) out[i] = operation(x[i]);
}
}  // namespace

namespace library {

using namespace nlogic;
// clang-format off
void goedel_implies(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Goedel::Implies(x, y); }); }
void product_and(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Product::And(x, y); }); }
void product_or(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Product::Or(x, y); }); }
void product_implies(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Product::Implies(x, y); }); }
void lukasiewicz_and(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Lukasiewicz::And(x, y); }); }
void lukasiewicz_or(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Lukasiewicz::Or(x, y); }); }
void lukasiewicz_implies(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Lukasiewicz::Implies(x, y); }); }
void drastic_and(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Drastic::And(x, y); }); }
void drastic_or(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Drastic::Or(x, y); }); }
void nilpotent_and(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Nilpotent::And(x, y); }); }
void nilpotent_or(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Nilpotent::Or(x, y); }); }
void hamacher_and(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Hamacher::And(x, y); }); }
void hamacher_or(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Hamacher::Or(x, y); }); }
void einstein_and(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Einstein::And(x, y); }); }
void einstein_or(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return Einstein::Or(x, y); }); }
void kleene_dienes(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return implication::KleeneDienes(x, y); }); }
void reichenbach(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return implication::Reichenbach(x, y); }); }
void zadeh(const NLogic* a, const NLogic* b, NLogic* out, std::size_t n) { each(a, b, out, n, [](NLogic x, NLogic y) { return implication::Zadeh(x, y); }); }
void very(const NLogic* x, NLogic* out, std::size_t n) { each(x, out, n, [](NLogic v) { return Very(v); }); }
void somewhat(const NLogic* x, NLogic* out, std::size_t n) { each(x, out, n, [](NLogic v) { return Somewhat(v); }); }
void extremely(const NLogic* x, NLogic* out, std::size_t n) { each(x, out, n, [](NLogic v) { return Extremely(v); }); }
void intensify(const NLogic* x, NLogic* out, std::size_t n) { each(x, out, n, [](NLogic v) { return Intensify(v); }); }
void seldom(const NLogic* x, NLogic* out, std::size_t n) { each(x, out, n, [](NLogic v) { return Seldom(v); }); }
// clang-format on

}  // namespace library

namespace plain {


// clang-format off
void goedel_implies(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return x <= y ? 1.0f : y; }); }
void product_and(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return x * y; }); }
void product_or(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return x + y - x * y; }); }
void product_implies(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return x <= y ? 1.0f : y / x; }); }
void lukasiewicz_and(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return std::max(0.0f, x + y - 1.0f); }); }
void lukasiewicz_or(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return std::min(1.0f, x + y); }); }
void lukasiewicz_implies(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return std::min(1.0f, 1.0f - x + y); }); }
void drastic_and(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return std::max(x, y) == 1.0f ? std::min(x, y) : 0.0f; }); }
void drastic_or(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return std::min(x, y) == 0.0f ? std::max(x, y) : 1.0f; }); }
void nilpotent_and(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return x + y > 1.0f ? std::min(x, y) : 0.0f; }); }
void nilpotent_or(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return x + y < 1.0f ? std::max(x, y) : 1.0f; }); }
void hamacher_and(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return x == 0.0f && y == 0.0f ? 0.0f : x * y / (x + y - x * y); }); }
void hamacher_or(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return x == 1.0f && y == 1.0f ? 1.0f : (x + y - 2.0f * x * y) / (1.0f - x * y); }); }
void einstein_and(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return x * y / (1.0f + (1.0f - x) * (1.0f - y)); }); }
void einstein_or(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return (x + y) / (1.0f + x * y); }); }
void kleene_dienes(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return std::max(1.0f - x, y); }); }
void reichenbach(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return 1.0f - x + x * y; }); }
void zadeh(const float* a, const float* b, float* out, std::size_t n) { each(a, b, out, n, [](float x, float y) { return std::max(1.0f - x, std::min(x, y)); }); }
void very(const float* x, float* out, std::size_t n) { each(x, out, n, [](float v) { return v * v; }); }
void somewhat(const float* x, float* out, std::size_t n) { each(x, out, n, [](float v) { return std::sqrt(v); }); }
void extremely(const float* x, float* out, std::size_t n) { each(x, out, n, [](float v) { return v * v * v; }); }
void intensify(const float* x, float* out, std::size_t n) { each(x, out, n, [](float v) { return v <= 0.5f ? 2.0f * v * v : 1.0f - 2.0f * (1.0f - v) * (1.0f - v); }); }
void seldom(const float* x, float* out, std::size_t n) { each(x, out, n, [](float v) { return v <= 0.5f ? std::sqrt(v / 2.0f) : 1.0f - std::sqrt((1.0f - v) / 2.0f); }); }
// clang-format on

}  // namespace plain

const BinaryKernel binary_logic_kernels[] = {
    {"goedel_implies", library::goedel_implies, plain::goedel_implies},
    {"product_and", library::product_and, plain::product_and},
    {"product_or", library::product_or, plain::product_or},
    {"product_implies", library::product_implies, plain::product_implies},
    {"lukasiewicz_and", library::lukasiewicz_and, plain::lukasiewicz_and},
    {"lukasiewicz_or", library::lukasiewicz_or, plain::lukasiewicz_or},
    {"lukasiewicz_implies", library::lukasiewicz_implies, plain::lukasiewicz_implies},
    {"drastic_and", library::drastic_and, plain::drastic_and},
    {"drastic_or", library::drastic_or, plain::drastic_or},
    {"nilpotent_and", library::nilpotent_and, plain::nilpotent_and},
    {"nilpotent_or", library::nilpotent_or, plain::nilpotent_or},
    {"hamacher_and", library::hamacher_and, plain::hamacher_and},
    {"hamacher_or", library::hamacher_or, plain::hamacher_or},
    {"einstein_and", library::einstein_and, plain::einstein_and},
    {"einstein_or", library::einstein_or, plain::einstein_or},
    {"kleene_dienes", library::kleene_dienes, plain::kleene_dienes},
    {"reichenbach", library::reichenbach, plain::reichenbach},
    {"zadeh", library::zadeh, plain::zadeh},
};
const std::size_t binary_logic_kernel_count = sizeof binary_logic_kernels / sizeof binary_logic_kernels[0];

const UnaryKernel unary_logic_kernels[] = {
    {"very", library::very, plain::very},
    {"somewhat", library::somewhat, plain::somewhat},
    {"extremely", library::extremely, plain::extremely},
    {"intensify", library::intensify, plain::intensify},
    {"seldom", library::seldom, plain::seldom},
};
const std::size_t unary_logic_kernel_count = sizeof unary_logic_kernels / sizeof unary_logic_kernels[0];

}  // namespace kernels
