// The store side of an entry: its lines, modes and rotations into their
// slot, and the texts of its labels. Nothing here touches a window.
#include "readers/entering.h"

#include "platform/files.h"
#include "platform/numbers.h"
#include "readers/parse.h"
#include "store/constants.h"

namespace readers {

bool addLine(Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid, int slot, double wavelength, double value,
             RangeTest test) {
  const std::optional<long> bin = binOf(wavelength, test);
  if (!bin) return false;
  grid(*bin, slot) += value;
  return true;
}

// ---- Labels ---------------------------------------------------------------------------------

std::string nanometreLabel(double wavelength) { return FloatToStrF(wavelength, 2) + " nm"; }

std::string binLabel(long bin) { return FloatToStr(static_cast<double>(bin) / 10.0) + " nm"; }

// ---- The store side of an entry --------------------------------------------------

void writeLines(Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid, const Entry& entry) {
  grid.clearSlot(entry.slot);
  for (const auto& [bin, value] : entry.bins) grid(bin, entry.slot) = value;
}

void writeRotations(Store& store, const Entry& entry, const std::string& fileName) {
  if (!entry.rotations) return;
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

void raiseFailure(const Reading& reading) {
  if (reading.failure) std::rethrow_exception(reading.failure);
}

void writeModes(LineGrid& grid, const Entry& entry) {
  for (long row = LineGrid::low; row <= LineGrid::high; ++row) {
    grid(row, 1, entry.slot) = 0.0;
    grid(row, 2, entry.slot) = 0.0;
  }
  long row = LineGrid::low;
  for (const Mode& mode : entry.modes) {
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
  writeRotations(store, entry, fileName);
}

}  // namespace readers
