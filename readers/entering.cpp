// The store side of an entry: its lines, modes and rotations into their
// slot, and the texts of its labels. Nothing here touches a window.
#include "readers/entering.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/numbers.h"
#include "readers/parse.h"
#include "store/constants.h"

namespace readers {

bool addLine(Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid, int slot, double wavelength, double value,
             RangeTest test) {
  // binOf yields nothing when the wavelength fails `test`; the grid is then left as it was.
  const std::optional<long> bin = binOf(wavelength, test);
  if (!bin) return false;
  // The value is added rather than assigned, so two lines in one bin sum: 0.3 and 0.2 in bin 2916
  // leave 0.5 there.
  grid(*bin, slot) += value;
  return true;
}

// ---- Labels ---------------------------------------------------------------------------------

std::string nanometreLabel(double wavelength) { return FloatToStrF(wavelength, 2) + " nm"; }

// A bin counts tenths of a nanometre, so bin 2916 gives "291.6 nm" and bin 3000 gives "300 nm".
std::string binLabel(long bin) { return FloatToStr(static_cast<double>(bin) / 10.0) + " nm"; }

// ---- The store side of an entry --------------------------------------------------

void writeLines(Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid, const Entry& entry) {
  // The slot is cleared first, so bins from an earlier load that this entry lacks end up 0 rather
  // than stale.
  grid.clearSlot(entry.slot);
  for (const auto& [bin, value] : entry.bins) grid(bin, entry.slot) = value;
}

void writeRotations(Store& store, const Entry& entry, const std::string& fileName) {
  // With no rotations the ORD curve keeps its points, count, state and title.
  if (!entry.rotations) return;
  // The row is incremented before each write, so the first pair goes to row 1 and, after the loop,
  // `row` equals the number of pairs written.
  int row = 0;
  for (const auto& [wavelength, rotation] : *entry.rotations) {
    ++row;
    store.ORDCALCX(row, entry.slot) = wavelength;
    store.ORDCALCY(row, entry.slot) = rotation;
  }
  store.ORDDATAPTS[entry.slot] = row;
  store.ORDACTIVE[entry.slot] = computed;
  store.ORDTITLE[entry.slot] = ExtractFileName(fileName);
}

void writeRotationCurve(Store& store, const Entry& entry, const std::string& fileName) {
  // writeRotations overwrites only rows 1 to n, so both columns are cleared first to drop longer
  // earlier curves.
  store.ORDCALCX.clearSlot(entry.slot);
  store.ORDCALCY.clearSlot(entry.slot);
  writeRotations(store, entry, fileName);
}

namespace {

// The points into a slot of a grid whose first index is point 1; the
// points after them are cleared. Points beyond the slot are not kept.
template <class Grid>
int writeSlotPoints(Grid& xs, Grid& ys, const PointsEntry& entry) {
  xs.clearSlot(entry.slot);
  ys.clearSlot(entry.slot);
  // The smallest of the three counts wins: 5 xs, 4 ys and a grid of 100 give 4 points, and the
  // fifth x is dropped.
  const size_t count =
      std::min({entry.xs.size(), entry.ys.size(), static_cast<size_t>(Grid::size)});
  for (size_t k = 0; k < count; ++k) {
    // Point k goes to index Grid::low + k, so the first point lands on the grid's lowest index.
    xs(Grid::low + static_cast<long>(k), entry.slot) = entry.xs[k];
    ys(Grid::low + static_cast<long>(k), entry.slot) = entry.ys[k];
  }
  return static_cast<int>(count);
}

// The measured state of a slot.
constexpr const char* measured = "exp";

}  // namespace

void writePoints(Store& store, const PointsEntry& entry, const std::string& fileName) {
  const std::string title = ExtractFileName(fileName);
  const int slot = entry.slot;
  // The four spectrum kinds differ only in which store members they fill, so one lambda writes
  // points, count, state and title for each of them.
  auto spectrum = [&](auto& xs, auto& ys, SlotCounts& count, SlotTexts& state, SlotTexts& titles) {
    count[slot] = writeSlotPoints(xs, ys, entry);
    state[slot] = measured;
    titles[slot] = title;
  };
  switch (entry.kind) {
    case PointsKind::Ecd:
      spectrum(store.EXPCDX, store.EXPCDY, store.CDDATAPTS, store.CDACTIVE, store.CDTITLE);
      break;
    case PointsKind::Uv:
      spectrum(store.EXPUVX, store.EXPUVY, store.UVDATAPTS, store.UVACTIVE, store.UVTITLE);
      break;
    case PointsKind::Vcd:
      spectrum(store.EXPVCDX, store.EXPVCDY, store.VCDDATAPTS, store.VCDACTIVE, store.VCDTITLE);
      break;
    case PointsKind::Ir:
      spectrum(store.EXPIRX, store.EXPIRY, store.IRDATAPTS, store.IRACTIVE, store.IRTITLE);
      break;
    case PointsKind::Ord:
      store.ORDDATAPTS[slot] = writeSlotPoints(store.EXPORDX, store.EXPORDY, entry);
      store.ORDACTIVE[slot] = measured;
      store.ORDTITLE[slot] = title;
      break;
    case PointsKind::UvTrace:
    case PointsKind::CdTrace:
      store.HPLCDATAPTS[slot] = writeSlotPoints(store.HPLCX, store.HPLCY, entry);
      store.HPLCTITLE[slot] = title;
      // A slot holds one trace: the other detector's flag goes.
      store.HPLC_UV[slot] = entry.kind == PointsKind::UvTrace;
      store.HPLC_CD[slot] = entry.kind == PointsKind::CdTrace;
      break;
  }
}

std::string& titleOf(Store& store, Kind kind, int slot) {
  switch (kind) {
    case Kind::Uv: return store.UVTITLE[slot];
    case Kind::Ecd: return store.CDTITLE[slot];
    case Kind::Ir: return store.IRTITLE[slot];
    case Kind::Vcd: return store.VCDTITLE[slot];
  }
  // Reached only for a kind value outside the four cases; it falls back to the UV title.
  return store.UVTITLE[slot];
}

void writeModes(LineGrid& grid, const Entry& entry) {
  // Every row is zeroed first, so a shorter list does not leave rows from a longer earlier one.
  for (long row = LineGrid::low; row <= LineGrid::high; ++row) {
    grid(row, 1, entry.slot) = 0.0;
    grid(row, 2, entry.slot) = 0.0;
  }
  long row = LineGrid::low;
  for (const Mode& mode : entry.modes) {
    // Modes beyond LineGrid::high are dropped without a note.
    if (row > LineGrid::high) break;
    grid(row, 1, entry.slot) = mode.wavenumber;
    grid(row, 2, entry.slot) = mode.strength;
    ++row;
  }
}

void writeEntry(Store& store, const Entry& entry, const std::string& fileName) {
  switch (entry.kind) {
    case Kind::Uv:
      writeLines(store.OSC, entry);
      // A load that is not computed leaves the slot's earlier state unchanged.
      if (entry.computed) store.UVACTIVE[entry.slot] = computed;
      break;
    case Kind::Ecd:
      writeLines(store.ROTS, entry);
      if (entry.computed) store.CDACTIVE[entry.slot] = computed;
      break;
    case Kind::Ir:
      writeModes(store.IR, entry);
      if (entry.computed) store.IRACTIVE[entry.slot] = computed;
      break;
    case Kind::Vcd:
      writeModes(store.VCD, entry);
      if (entry.computed) store.VCDACTIVE[entry.slot] = computed;
      break;
  }
  // Called for every kind; it does nothing unless the entry carries rotations.
  writeRotations(store, entry, fileName);
}

}  // namespace readers
