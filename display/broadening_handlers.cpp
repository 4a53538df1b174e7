// The main window's four broadening operations: broaden one slot with the
// band width in use and the band shape of the settings window. They compute
// only; the caller redraws.
#include <span>

#include "app/Main.h"
#include "display/broadening.h"
#include "settings/settings.h"

namespace {
template <class Grid>
std::span<double> wavelengthSlot(Grid& grid, int slot) {
  return {grid.slotData(slot), WAVELENGTH_GRID_SIZE};
}

std::span<double> lineColumn(LineGrid& grid, int column, int slot) {
  return {grid.columnData(column, slot), WAVENUMBER_GRID_SIZE};
}
BroadeningProgress progressOn(ProgressBar* bar) {
  return [bar](int position) { bar->SetPosition(position); };
}
}  // namespace

BandShape TForm1::ChosenBandShape() {
  if (Form2 == nullptr) return BandShape::None;
  if (Form2->RadioButton3->Checked()) return BandShape::Gaussian;
  if (Form2->RadioButton4->Checked()) return BandShape::Lorentzian;
  return BandShape::None;
}

void TForm1::CalculateGaussCD(int slot) {
  DrawnWith& drawn = store.drawnWith;
  drawn.uvEcdBandShape = ChosenBandShape();
  broadenUvEcd(UvEcdKind::Ecd, wavelengthSlot(store.ROTS, slot), drawn.uvEcdBandWidth.value, drawn.uvEcdBandShape,
               wavelengthSlot(store.EPS, slot), progressOn(ProgressBar1));
}

void TForm1::CalculateGaussUV(int slot) {
  DrawnWith& drawn = store.drawnWith;
  drawn.uvEcdBandShape = ChosenBandShape();
  broadenUvEcd(UvEcdKind::Uv, wavelengthSlot(store.OSC, slot), drawn.uvEcdBandWidth.value, drawn.uvEcdBandShape,
               wavelengthSlot(store.ABSG, slot), progressOn(ProgressBar1));
}

// gamma is taken as any real number above 0: the change handler of its edit
// and the similarity search both hand over real numbers.
void TForm1::CalculateCurveVCD(int slot) {
  broadenIrVcd(IrVcdKind::Vcd, lineColumn(store.VCD, 1, slot), lineColumn(store.VCD, 2, slot),
               store.drawnWith.irVcdBandWidth.value, lineColumn(store.VCD, 3, slot), progressOn(ProgressBar1));
}

void TForm1::CalculateCurveIR(int slot) {
  broadenIrVcd(IrVcdKind::Ir, lineColumn(store.IR, 1, slot), lineColumn(store.IR, 2, slot),
               store.drawnWith.irVcdBandWidth.value, lineColumn(store.IR, 3, slot), progressOn(ProgressBar1));
}

void TForm1::BroadenUvEcdSlots() {
  for (int s = 1; s <= 5; ++s) {
    if (store.CDACTIVE[s] == "calc") CalculateGaussCD(s);
    if (store.UVACTIVE[s] == "calc") CalculateGaussUV(s);
  }
  RedrawUVCD();
}

void TForm1::BandShapeChange() {
  for (int s = 1; s <= 5; ++s) {
    if (store.CDACTIVE[s] == "calc" || store.UVACTIVE[s] == "calc") {
      BroadenUvEcdSlots();
      return;
    }
  }
}
