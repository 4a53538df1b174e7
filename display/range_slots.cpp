/*
 * Gathers what the range rules read from the store: HPLC traces with their detector flags, point
 * spans and counts, the stored HPLC maxima, minima and factors, and the IR or VCD slots. Each loop
 * maps the store's 1-based slot numbers onto 0-based array positions. The spans do not own their
 * points, so the results hold only while the store's grids stay in place.
 */
#include "display/range_slots.h"

#include <cstddef>
#include <span>

#include "display/broadening.h"
#include "store/Store.h"

namespace {

template <class Grid>
std::span<const double> pointsOf(const Grid& grid, long slot) {
  return {grid.slotData(slot), static_cast<size_t>(Grid::size)};
}

}  // namespace

std::array<HplcTrace, CURVE_SLOTS> HplcTracesOf(const Store& store) {
  std::array<HplcTrace, CURVE_SLOTS> traces;
  for (long s = 1; s <= CURVE_SLOTS; ++s) {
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

std::array<RangeSlot, CURVE_SLOTS> IrVcdRangeSlotsOf(const Store& store, bool vcd) {
  const SlotTexts& state = vcd ? store.VCDACTIVE : store.IRACTIVE;
  const LineGrid& lines = vcd ? store.VCD : store.IR;
  std::array<RangeSlot, CURVE_SLOTS> slots;
  for (long s = 1; s <= CURVE_SLOTS; ++s) {
    RangeSlot& slot = slots[static_cast<size_t>(s - 1)];
    slot.state = slotStateOf(state[s]);
    slot.band = {lines.columnData(3, s), WAVENUMBER_GRID_SIZE};
    slot.measuredX = pointsOf(vcd ? store.EXPVCDX : store.EXPIRX, s);
    slot.measuredY = pointsOf(vcd ? store.EXPVCDY : store.EXPIRY, s);
    slot.measuredCount = vcd ? store.VCDDATAPTS[s] : store.IRDATAPTS[s];
    // Only computed slots get a scale; with 0.98, for example, a window low of 1000 starts the run
    // at grid index 1020, which is 1000 / 0.98 rounded.
    if (slot.state == SlotState::Calc) slot.xScale = store.drawnWith.irVcdScale[s].value;
  }
  return slots;
}
