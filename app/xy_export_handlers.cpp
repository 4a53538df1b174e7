// The xy export items of the main window: the save dialog, the boxes ticked
// and the settings' step size; the lines come from files/xy_exports.h.
#include <string>

#include "app/Main.h"
#include "app/bil_saving.h"
#include "files/bilfiles.h"
#include "files/save_flow.h"
#include "files/xy_exports.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace {

// The shared walk of the ECD and UV exports; false when the step size is
// refused.
bool collectWavelengthExport(TForm1& form, const Grid2<MINLAMBDA, MAXLAMBDA, 5>& band,
                             bool mirrored) {
  const long long firstBin = 10LL * StrToInt(form.Edit4->Text());
  const double lastBin = 10.0 * StrToFloat(form.Edit5->Text());
  // A step past the whole grid writes one line at most, however large it is
  // (too large for a whole number of bins, too); one below one bin would
  // never leave the first bin.
  const double stepInBins = 10.0 * StrToFloat(Form2->Edit2->Text());
  const long long step = stepInBins >= MAXLAMBDA ? MAXLAMBDA : stepInBins <= 0.0 ? 0 : nint(stepInBins);
  if (step <= 0) {
    ShowMessage(StepTooSmallText);
    return false;
  }
  AddWavelengthLines(*form.Memo2, band, firstBin, lastBin, step, mirrored, form.uvEcdUnit());
  return true;
}

}  // namespace

void TForm1::Savexy1Click() {
  PresetSaveDialog(*SaveDialog3, store.CDTITLE[1]);
  Memo2->Clear();
  if (!CheckBox3->Checked() && !CheckBox2->Checked()) {
    ShowMessage(NoCdSpectrumSelectedText);
    return;
  }
  // "normal ECD" wins; "enantiomeric ECD" alone writes the mirror image.
  const bool mirrored = !CheckBox3->Checked();
  if (!collectWavelengthExport(*this, store.EPS, mirrored)) return;
  SaveThroughDialog(*SaveDialog3, *Memo2, {FileNotSavedPlainText});
}

void TForm1::Savexy2Click() {
  PresetSaveDialog(*SaveDialog4, store.UVTITLE[1]);
  Memo2->Clear();
  if (!collectWavelengthExport(*this, store.ABSG, /*mirrored*/ false)) return;
  SaveThroughDialog(*SaveDialog4, *Memo2, {FileNotSavedPlainText, UvOverwriteQuestion});
}

void TForm1::MenuItem6Click() {
  PresetSaveDialog(*SaveDialog8, Caption());
  Memo2->Clear();
  bool mirrored = false;
  if (!ChosenVcdSpectrum(*this, mirrored)) return;
  AddVcdLines(*Memo2, store, mirrored);
  SaveThroughDialog(*SaveDialog8, *Memo2, {FileNotSavedText});
}

void TForm1::saveIRxyClick() {
  PresetSaveDialog(*SaveDialog10, Caption());
  Memo2->Clear();
  if (!CheckBox19->Checked()) {
    ShowMessage(NoIrSpectrumSelectedText);
    return;
  }
  AddIrLines(*Memo2, store);
  SaveThroughDialog(*SaveDialog10, *Memo2, {FileNotSavedText});
}
