// The main window's bil writers: slot 1 of a kind through the save flow, in
// the format files/bilfiles.h states.
#include "app/bil_saving.h"

#include "app/Main.h"
#include "files/bilfiles.h"
#include "files/save_flow.h"
#include "platform/dialogs.h"
#include "settings/settings.h"
#include "store/constants.h"

namespace {

const char* const noCdSpectrumSelected = "No CD spectrum selected";
const char* const noOrdSpectrumSelected = "No spectrum selected";

// A read-only view of one slot's values, Grid::size of them from slotData(slot); the writers below
// always pass slot 1.
template <class Grid>
std::span<const double> slotSpan(const Grid& grid, int slot) {
  return {grid.slotData(slot), static_cast<size_t>(Grid::size)};
}

// One column of a line-list slot, LineGrid::size values long; column 1 and column 2 of the same
// slot are paired line by line in LineListBilLines.
std::span<const double> lineListColumn(const LineGrid& grid, int column, int slot) {
  return {grid.columnData(column, slot), static_cast<size_t>(LineGrid::size)};
}

// Appends in the given order, so the file keeps the order the line builders produce.
void addLines(Memo& buffer, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) buffer.Add(line);
}

}  // namespace

// ---- Writers of slot 1 ----------------------------------------------------------

void TForm1::SaveCD1Click() {
  PresetSaveDialog(*SaveDialog1, Caption());
  // Memo2 is the one buffer every writer fills and saves; clearing it first keeps an earlier
  // save's lines out of this file.
  Memo2->Clear();
  const bool normal = CheckBox3->Checked();
  const bool mirrored = CheckBox2->Checked();
  // With both boxes ticked the file holds the spectrum as computed.
  if (normal || mirrored) {
    // The header follows the unit chosen in Form2; with neither radio button checked the file
    // starts with the data lines.
    if (Form2->RadioButton2->Checked()) Memo2->Add(CdBilHeaderLength);
    if (Form2->RadioButton1->Checked()) Memo2->Add(CdBilHeaderVelocity);
    // Mirroring only when "normal" is unticked: normal false and mirrored true gives true, both
    // ticked gives false.
    addLines(*Memo2, WavelengthBilLines(slotSpan(store.ROTS, 1), /*mirrored*/ !normal));
  } else {
    // Returning here opens no save dialog and leaves Memo2 empty.
    ShowMessage(noCdSpectrumSelected);
    return;
  }
  SaveThroughDialog(*SaveDialog1, *Memo2, {FileNotSavedText});
}

void TForm1::SaveUV1Click() {
  PresetSaveDialog(*SaveDialog2, Caption());
  Memo2->Clear();
  if (Form2->RadioButton2->Checked()) Memo2->Add(UvBilHeaderLength);
  if (Form2->RadioButton1->Checked()) Memo2->Add(UvBilHeaderVelocity);
  // A UV spectrum has no mirror image, so no check boxes are consulted.
  addLines(*Memo2, WavelengthBilLines(slotSpan(store.OSC, 1), /*mirrored*/ false));
  SaveThroughDialog(*SaveDialog2, *Memo2, {FileNotSavedPlainText});
}

void TForm1::Saveorbil1Click() {
  PresetSaveDialog(*SaveDialog6, Caption());
  Memo2->Clear();
  const bool normal = CheckBox11->Checked();
  const bool mirrored = CheckBox12->Checked();
  // Tested before any line is added, unlike the CD writer, so a refused save leaves Memo2 empty.
  if (!normal && !mirrored) {
    ShowMessage(noOrdSpectrumSelected);
    return;
  }
  Memo2->Add(BilMarker);
  addLines(*Memo2, PointBilLines(slotSpan(store.ORDCALCX, 1), slotSpan(store.ORDCALCY, 1),
                                 store.ORDDATAPTS[1], /*mirrored*/ !normal));
  SaveThroughDialog(*SaveDialog6, *Memo2, {FileNotSavedText});
}

void TForm1::MenuItem4Click() {
  PresetSaveDialog(*SaveDialog7, Caption());
  Memo2->Clear();
  bool mirrored = false;
  // ChosenVcdSpectrum shows its own message; this writer only stops.
  if (!ChosenVcdSpectrum(*this, mirrored)) return;
  Memo2->Add(VcdBilHeader);
  addLines(*Memo2, LineListBilLines(lineListColumn(store.VCD, 1, 1),
                                    lineListColumn(store.VCD, 2, 1), mirrored));
  SaveThroughDialog(*SaveDialog7, *Memo2, {FileNotSavedText});
}

void TForm1::saveIRBILClick() {
  PresetSaveDialog(*SaveDialog9, Caption());
  Memo2->Clear();
  // The IR page has a single box, so there is no mirrored choice.
  if (!CheckBox19->Checked()) {
    ShowMessage(NoIrSpectrumSelectedText);
    return;
  }
  Memo2->Add(IrBilHeader);
  addLines(*Memo2, LineListBilLines(lineListColumn(store.IR, 1, 1),
                                    lineListColumn(store.IR, 2, 1), /*mirrored*/ false));
  SaveThroughDialog(*SaveDialog9, *Memo2, {FileNotSavedText});
}

bool ChosenVcdSpectrum(const TForm1& form, bool& mirrored) {
  const bool normal = form.CheckBox6->Checked();
  mirrored = form.CheckBox9->Checked();
  // The view controls keep exactly one of the two ticked; anything else
  // names no spectrum.
  if (normal == mirrored) {
    ShowMessage(NoVcdSpectrumSelectedText);
    return false;
  }
  return true;
}
