// Caps the program's wide loops for one scope, so that a test can compare the
// baseline loops with the wide ones on the same processor, and compares
// their results bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vector_units.h"

// Limits nest: each one puts back the cap that held before it.
class VectorWidthLimit {
 public:
  explicit VectorWidthLimit(VectorWidth widest) : before_(KernelVectorWidthLimit()) {
    LimitKernelVectorWidth(widest);
  }
  ~VectorWidthLimit() { LimitKernelVectorWidth(before_); }
  VectorWidthLimit(const VectorWidthLimit&) = delete;
  VectorWidthLimit& operator=(const VectorWidthLimit&) = delete;

 private:
  VectorWidth before_;
};

// The widths above the baseline that this processor runs, narrowest first.
inline std::vector<VectorWidth> WideVectorWidths() {
  std::vector<VectorWidth> widths;
  if (KernelVectorWidth() != VectorWidth::Baseline) widths.push_back(VectorWidth::Avx2);
  if (KernelVectorWidth() == VectorWidth::Avx512) widths.push_back(VectorWidth::Avx512);
  return widths;
}

// Bit for bit, so that a -0, a NaN's bits or a last-bit difference shows too.
inline void expectSameBits(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  std::size_t differing = 0, first = 0;
  for (std::size_t k = 0; k < actual.size(); ++k)
    if (std::bit_cast<std::uint64_t>(actual[k]) != std::bit_cast<std::uint64_t>(expected[k]) && differing++ == 0)
      first = k;
  EXPECT_EQ(differing, 0u) << "first at element " << first << ": " << actual[first] << " against "
                           << expected[first];
}
