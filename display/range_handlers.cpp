// The main window's range methods: read the window from its edits and the x
// corrections the curves are drawn with, measure every slot of one kind and
// write maxima and scale factors back into the store.
#include <array>
#include <span>

#include "app/Main.h"
#include "display/broadening.h"
#include "display/range_slots.h"
#include "display/ranges.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace {
// Refers to one kind's four store arrays, so each method picks UV or ECD, IR or VCD with one
// conditional, and the writes of storeScales land in the store itself.
struct KindSlots {
  SlotTexts& state;
  SlotCounts& count;
  SlotReals& maximum;
  SlotReals& factor;
};

// Store arrays are indexed from 1 and SlotScales from 0, so slot 1 goes to position 0 and slot
// CURVE_SLOTS to position CURVE_SLOTS - 1.
SlotScales scalesOf(const KindSlots& kind) {
  SlotScales scales;
  for (int s = 1; s <= CURVE_SLOTS; ++s) {
    scales.maximum[s - 1] = kind.maximum[s];
    scales.factor[s - 1] = kind.factor[s];
  }
  return scales;
}

void storeScales(const SlotScales& scales, KindSlots& kind) {
  for (int s = 1; s <= CURVE_SLOTS; ++s) {
    kind.maximum[s] = scales.maximum[s - 1];
    kind.factor[s] = scales.factor[s - 1];
  }
}

// The span covers the grid's whole slot, not only its points; the rules read no more than the
// slot's count, capped by this length.
template <class Grid>
std::span<const double> measured(const Grid& grid, int slot) {
  return {grid.slotData(slot), static_cast<size_t>(Grid::size)};
}
}  // namespace

// Wavenumber only when Form2 exists with RadioButton6 checked and RadioButton5 not; a null Form2
// means wavelength.
UvEcdUnit TForm1::uvEcdUnit() const {
  return Form2 != nullptr && Form2->RadioButton6->Checked() && !Form2->RadioButton5->Checked()
             ? UvEcdUnit::Wavenumber
             : UvEcdUnit::Wavelength;
}

void TForm1::determineUvEcdRange(bool ecd) {
  const UvEcdUnit unit = uvEcdUnit();
  RangeWindow window;
  if (unit == UvEcdUnit::Wavelength)
    window = {StrToInt(Edit4->Text()), StrToInt(Edit5->Text())};
  else
    window = {StrToInt(Edit35->Text()), StrToInt(Edit36->Text())};
  KindSlots kind = ecd ? KindSlots{store.CDACTIVE, store.CDDATAPTS, store.CDMAX, store.CDFACTOR}
                       : KindSlots{store.UVACTIVE, store.UVDATAPTS, store.UVMAX, store.UVFACTOR};
  std::array<RangeSlot, CURVE_SLOTS> slots;
  for (int s = 1; s <= CURVE_SLOTS; ++s) {
    RangeSlot& slot = slots[s - 1];
    slot.state = slotStateOf(kind.state[s]);
    // ECD curves take their band from EPS and UV curves from ABSG; the rules index it from
    // MINLAMBDA.
    slot.band = {ecd ? store.EPS.slotData(s) : store.ABSG.slotData(s), WAVELENGTH_GRID_SIZE};
    slot.measuredX = measured(ecd ? store.EXPCDX : store.EXPUVX, s);
    slot.measuredY = measured(ecd ? store.EXPCDY : store.EXPUVY, s);
    slot.measuredCount = kind.count[s];
    // Only computed slots are shifted, with the correction they are drawn with.
    if (slot.state == SlotState::Calc && slotStateOf(kind.state[1]) != SlotState::Other) {
      // In wavelength the entry becomes a whole shift, truncated, so 12.7 shifts by 12; in
      // wavenumber it becomes the x scale factor.
      const UvEcdCorrection correction = uvEcdCorrectionOf(unit, store.drawnWith.uvEcdCorrection[s].value);
      slot.shift = correction.shift;
      slot.xScale = correction.xScale;
    }
  }
  // Stored values are loaded first, because slots neither computed nor measured, and any slot
  // whose maximum fails the factor guard, keep what they had.
  SlotScales scales = scalesOf(kind);
  determineRange(ecd ? RangeKind::Ecd : RangeKind::Uv, unit, window, slots, scales);
  storeScales(scales, kind);
}

void TForm1::determineIrVcdRange(bool vcd) {
  // IR and VCD always read Edit8 and Edit9 and pass wavelength; the unit only steers UV and ECD
  // measurement.
  const RangeWindow window = {StrToInt(Edit8->Text()), StrToInt(Edit9->Text())};
  KindSlots kind = vcd ? KindSlots{store.VCDACTIVE, store.VCDDATAPTS, store.VCDMAX, store.VCDFACTOR}
                       : KindSlots{store.IRACTIVE, store.IRDATAPTS, store.IRMAX, store.IRFACTOR};
  // The pictures measure these same slots.
  const std::array<RangeSlot, CURVE_SLOTS> slots = IrVcdRangeSlotsOf(store, vcd);
  SlotScales scales = scalesOf(kind);
  determineRange(vcd ? RangeKind::Vcd : RangeKind::Ir, UvEcdUnit::Wavelength, window, slots, scales);
  storeScales(scales, kind);
}

void TForm1::DetermineCDRange() { determineUvEcdRange(/*ecd*/ true); }

void TForm1::DetermineUVRange() { determineUvEcdRange(/*ecd*/ false); }

void TForm1::DetermineVCDRange() { determineIrVcdRange(/*vcd*/ true); }

void TForm1::DetermineIRRange() { determineIrVcdRange(/*vcd*/ false); }

// Times are read as reals. The stored maxima, minima and factors are loaded because slots without
// a detector, or every slot when slot 1 has none, keep them.
void TForm1::DetermineHPLCRange() {
  const double x1 = StrToFloat(Edit1->Text());
  const double x2 = StrToFloat(Edit10->Text());
  HplcScales scales = HplcScalesOf(store);
  determineHplcRange(x1, x2, HplcTracesOf(store), scales);
  for (int s = 1; s <= CURVE_SLOTS; ++s) {
    store.HPLCMAX[s] = scales.maximum[s - 1];
    store.HPLCMIN[s] = scales.minimum[s - 1];
    store.HPLCFACTOR[s] = scales.factor[s - 1];
  }
}
