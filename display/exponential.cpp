#include "display/exponential.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "platform/vector_units.h"
#include "platform/wide_vectors.h"

namespace exponential_detail {

namespace {

// 2^n for -1022 <= n <= 1023.
double powerOfTwo(int n) { return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52); }

}  // namespace

double ExponentialAtTheEdges(double x) {
  if (x != x) return x + x;  // NaN, quieted
  // e^710 overflows and e^-746 is below half the smallest subnormal; the
  // bounds keep 16 m + j within 16 bits.
  if (x >= 710.0) return std::numeric_limits<double>::infinity();
  if (x <= -746.0) return 0.0;
  double shifted, fraction;
  reduce(x, shifted, fraction);
  const auto whole = std::bit_cast<unsigned long long>(shifted);
  double entry;
  exp2Table(whole, entry);
  // 16 m + j, |16 m + j| < 17300, in the low 16 bits as a signed number.
  const int sixteenths = static_cast<std::int16_t>(whole & 0xffff);
  const int m = sixteenths >> 4;  // rounds down: 0 <= j < 16
  // |m| <= 1077: each of the two factors of 2^m is a normal double, and so
  // is the table entry times the first.
  const int firstHalf = m / 2;
  const double scaled = entry * powerOfTwo(firstHalf);
  return (scaled + scaled * fraction) * powerOfTwo(m - firstHalf);
}

}  // namespace exponential_detail

double Exponential(double x) {
  ExponentialInPlace(x);
  return x;
}

namespace {

using ExponentialLoop = void (*)(const double* x, double* out, std::size_t count);

void exponentialsPlain(const double* x, double* out, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) out[k] = Exponential(x[k]);
}

#ifdef ORVANIX_WIDE_LOOPS

template <class V>
[[gnu::always_inline]] inline void exponentialsWide(const double* x, double* out, std::size_t count) {
  for (std::size_t k = 0; k < count; k += LanesOf<V>) {
    V v;
    LoadLanes(v, x, k, count);
    ExponentialInPlace(v);
    StoreLanes(out, k, count, v);
  }
}

[[gnu::target("avx2")]] void exponentialsAvx2(const double* x, double* out, std::size_t count) {
  exponentialsWide<Doubles4>(x, out, count);
}
[[gnu::target("avx512f,avx512dq")]] void exponentialsAvx512(const double* x, double* out, std::size_t count) {
  exponentialsWide<Doubles8>(x, out, count);
}

#endif

}  // namespace

void Exponentials(std::span<const double> x, std::span<double> out) {
  ClearUpperVectorState();
  ORVANIX_WIDEST_LOOP(exponentials)(x.data(), out.data(), std::min(x.size(), out.size()));
}
