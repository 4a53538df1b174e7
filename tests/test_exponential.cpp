// The bands' exponential against the C library's over every kind of double:
// the bands' own arguments, every decade of the finite doubles, subnormal
// results, the overflow, the infinities and NaN; and the same bits for one
// value at a time and for every lane of the wide loops, also where edge
// values and ordinary ones share a vector.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "display/exponential.h"
#include "platform/vector_units.h"
#include "tests/vector_width_limit.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

struct Region {
  const char* name;
  std::vector<double> x;
};

// `count` values from `from` to `to`, both included.
std::vector<double> evenly(double from, double to, int count) {
  std::vector<double> x;
  for (int k = 0; k < count; ++k) x.push_back(from + (to - from) * k / (count - 1));
  return x;
}

std::vector<double> aroundEach(std::initializer_list<double> values) {
  std::vector<double> x;
  for (double v : values)
    for (double w : {std::nextafter(v, -INF), v, std::nextafter(v, INF)}) x.push_back(w);
  return x;
}

std::vector<Region> regions() {
  std::vector<Region> table;
  // The arguments the Gaussian cut-off lets through, every 2.5e-6 apart, and
  // the ends.
  std::vector<double> band;
  constexpr int steps = 4000000;
  for (int k = 0; k < steps; ++k) band.push_back(-50.0 * k / steps);
  for (double v : {-0.0, std::nextafter(-50.0, 0.0), -1e-300, -5e-324, -0.5 * std::log(2.0), -std::log(2.0)})
    band.push_back(v);
  table.push_back({"the bands' arguments, -50 < x <= 0", band});

  std::vector<double> decades;
  for (int e = -323; e <= 308; ++e)
    for (double mantissa : {1.0, 1.7, 2.9, 5.3, 9.99}) {
      const double v = mantissa * std::pow(10.0, e);
      if (std::isfinite(v)) {
        decades.push_back(v);
        decades.push_back(-v);
      }
    }
  for (double v : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::denorm_min()}) {
    decades.push_back(v);
    decades.push_back(-v);
  }
  table.push_back({"every decade from -1e308 to 1e308", decades});

  // Below log(DBL_MIN) = -708.396... the results are subnormal; below
  // -745.133... they are 0.
  std::vector<double> subnormal = evenly(-746.0, -708.0, 380001);
  for (double v : aroundEach({-708.39641853226408, -745.13321910194110, -745.13321910194122, -744.44007192138122}))
    subnormal.push_back(v);
  table.push_back({"subnormal results and the underflow, -746 <= x <= -708", subnormal});

  // Above log(DBL_MAX) = 709.782... the results are infinite.
  std::vector<double> overflow = evenly(700.0, 710.0, 100001);
  for (double v : aroundEach({709.78271289338397, 709.0895657128241}))  // log(DBL_MAX), log(2^1023)
    overflow.push_back(v);
  table.push_back({"large results and the overflow, 700 <= x <= 710", overflow});

  table.push_back({"where the ordinary range ends", aroundEach({-700.0, 700.0})});
  table.push_back({"the infinities and NaN", {-INF, INF, NAN_VALUE, -NAN_VALUE}});
  return table;
}

// The place of a double among the doubles in order, so that the distance of
// two places counts the doubles between them (ulp, also among subnormals).
std::int64_t place(double v) {
  const auto bits = std::bit_cast<std::int64_t>(v);
  return bits >= 0 ? bits : -(bits & std::numeric_limits<std::int64_t>::max());
}

// Within 2 ulp of std::exp, and exactly 0, infinity or NaN where it is.
bool closeToTheLibrary(double got, double expected, double& ulps) {
  ulps = 0;
  if (std::isnan(expected) || std::isinf(expected) || expected == 0.0)
    return std::isnan(expected) ? std::isnan(got) : std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(expected);
  if (!std::isfinite(got)) return false;
  ulps = static_cast<double>(std::abs(place(got) - place(expected)));
  return ulps <= 2.0;
}

TEST(BandExponential, FollowsTheLibraryExponentialOverEveryDouble) {
  for (const Region& region : regions()) {
    SCOPED_TRACE(region.name);
    double worst = 0, worstAt = 0;
    std::size_t wrong = 0;
    double firstWrong = 0, firstGot = 0;
    for (double x : region.x) {
      const double got = Exponential(x);
      double ulps = 0;
      if (!closeToTheLibrary(got, std::exp(x), ulps) && wrong++ == 0) {
        firstWrong = x;
        firstGot = got;
      }
      if (ulps > worst) {
        worst = ulps;
        worstAt = x;
      }
    }
    EXPECT_EQ(wrong, 0u) << "first at x = " << firstWrong << ": " << firstGot << " against " << std::exp(firstWrong);
    EXPECT_LE(worst, 2.0) << "at x = " << worstAt;
  }
  EXPECT_EQ(Exponential(0.0), 1.0);
  EXPECT_EQ(Exponential(-0.0), 1.0);
}

TEST(BandExponential, WideLoopsGiveTheSameBitsAsOneValueAtATime) {
  if (KernelVectorWidth() == VectorWidth::Baseline) GTEST_SKIP() << "the processor has no AVX2";
  // The edge values one by one between the bands' arguments, so that every
  // vector holds both; shorter than a vector at the end, so that the last
  // lanes repeat.
  const std::vector<Region> table = regions();
  std::vector<double> edges;
  for (std::size_t r = 1; r < table.size(); ++r) edges.insert(edges.end(), table[r].x.begin(), table[r].x.end());
  const std::vector<double>& band = table[0].x;
  std::vector<double> x;
  for (std::size_t k = 0; k < band.size(); ++k) {
    if (k < edges.size()) x.push_back(edges[k]);
    x.push_back(band[k]);
  }
  x.resize(x.size() - 3);
  std::vector<double> single(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) single[k] = Exponential(x[k]);
  {
    VectorWidthLimit limit(VectorWidth::Baseline);
    std::vector<double> plain(x.size());
    Exponentials(x, plain);
    expectSameBits(plain, single);
  }
  for (VectorWidth width : WideVectorWidths()) {
    VectorWidthLimit limit(width);
    SCOPED_TRACE(width == VectorWidth::Avx2 ? "AVX2" : "AVX-512");
    std::vector<double> wide(x.size());
    Exponentials(x, wide);
    expectSameBits(wide, single);
  }
}

}  // namespace
