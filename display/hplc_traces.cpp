/*
 * Reads each curve slot's chromatogram points, detector flags and point count, and its drawn
 * maxima, minima and factors, from the store into fixed arrays. The store's slots 1 to CURVE_SLOTS
 * become elements 0 to CURVE_SLOTS - 1.
 */
#include "display/hplc_traces.h"

#include <cstddef>
#include <span>

#include "store/Store.h"

namespace {

using ChromatogramGrid = Grid2<1, 15000, 5>;

// The span covers the slot's full grid length, not just the points in use; those are counted
// separately.
std::span<const double> pointsOf(const ChromatogramGrid& grid, long slot) {
  return {grid.slotData(slot), static_cast<size_t>(ChromatogramGrid::size)};
}

}  // namespace

std::array<HplcTrace, CURVE_SLOTS> HplcTracesOf(const Store& store) {
  std::array<HplcTrace, CURVE_SLOTS> traces;
  for (long s = 1; s <= CURVE_SLOTS; ++s) {
    // Slot s fills element s - 1, so slot 1 goes to element 0.
    HplcTrace& trace = traces[static_cast<size_t>(s - 1)];
    trace.uvDetected = store.HPLC_UV[s];
    trace.cdDetected = store.HPLC_CD[s];
    trace.times = pointsOf(store.HPLCX, s);
    trace.signals = pointsOf(store.HPLCY, s);
    trace.count = store.HPLCDATAPTS[s];
  }
  return traces;
}

HplcScales HplcScalesOf(const Store& store) {
  HplcScales scales;
  for (long s = 1; s <= CURVE_SLOTS; ++s) {
    const auto i = static_cast<size_t>(s - 1);
    scales.maximum[i] = store.HPLCMAX[s];
    scales.minimum[i] = store.HPLCMIN[s];
    scales.factor[i] = store.HPLCFACTOR[s];
  }
  return scales;
}
