// Entering a reading into its slot: lines, labels and closing steps.
#include "readers/entering.h"

#include "app/Main.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "plots/cdplotting.h"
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

// ---- Closing steps
// ---------------------------------------------------------------------------------

namespace {

bool anyMeasuredEcdUpTo(const Store& store, int slot) {
  for (int s = 1; s <= slot && s <= 5; ++s)
    if (store.CDACTIVE[s] == "exp") return true;
  return false;
}

void setCdGnuplotLabels(TForm1& form, const char* unitLabel, int slot) {
  if (Form10 == nullptr) return;
  if (slot == 1) {
    Form10->Edit10->SetText(deltaEpsilonLabel);
    Form10->Edit11->SetText(unitLabel);
  } else if (anyMeasuredEcdUpTo(form.store, slot)) {
    Form10->Edit11->SetText(unitLabel);
  }
}

}  // namespace

void finishUvEcd(TForm1& form, const UvEcdClosing& closing, const std::string& fileName, int slot) {
  Store& store = form.store;
  const bool ecd = closing.spectrum == Spectrum::Ecd;
  auto& state = ecd ? store.CDACTIVE[slot] : store.UVACTIVE[slot];
  auto& title = ecd ? store.CDTITLE[slot] : store.UVTITLE[slot];
  const std::string name = ExtractFileName(fileName);

  if (closing.alwaysComputed) state = computed;
  if (closing.titleEveryLoad) title = name;
  if (state != computed) {
    if (closing.redrawAlways) form.RedrawUVCD();
    return;
  }
  if (ecd)
    form.CalculateGaussCD(slot);
  else
    form.CalculateGaussUV(slot);
  title = name;
  if (slot == 1 || closing.pageStepsEverySlot) {
    form.N2ndSpectrum1->SetEnabled(true);
    form.PageControl1->SetActivePage(form.TabSheet1);
    if (closing.disableIrVcdEdits) {
      form.Edit17->SetEnabled(false);
      form.Edit26->SetEnabled(false);
    }
  }
  if (slot == 1 && closing.kindMenuAndAddItem) {
    (ecd ? form.CDspectra1 : form.UVspectra1)->SetEnabled(true);
    (ecd ? form.AddUVSpectrum1 : form.AddCDspectrum1)->SetEnabled(true);
  }
  if (ecd && closing.cdUnitLabel != nullptr) setCdGnuplotLabels(form, closing.cdUnitLabel, slot);
  form.RedrawUVCD();
}

void showStateCount(TForm1& form, int states) { form.Label11->SetCaption(IntToStr(states)); }

void showStateLabels(TForm1& form, const Reading& reading) {
  showStateCount(form, reading.states);
  form.Label13->SetCaption(reading.states == 0 ? "--" : nanometreLabel(reading.first));
  form.Label15->SetCaption(reading.states == 0 ? "--" : nanometreLabel(reading.last));
}

void enterLines(Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid, int slot, const Reading& reading) {
  for (const auto& [wavelength, value] : reading.lines)
    addLine(grid, slot, wavelength, value, reading.test);
}

void raiseFailure(const Reading& reading) {
  if (reading.failure) std::rethrow_exception(reading.failure);
}

void finishLineList(TForm1& form, LineList list, const std::string& fileName, int slot) {
  Store& store = form.store;
  const bool vcd = list == LineList::Vcd;
  if ((vcd ? store.VCDACTIVE[slot] : store.IRACTIVE[slot]) != computed) return;
  if (vcd)
    form.CalculateCurveVCD(slot);
  else
    form.CalculateCurveIR(slot);
  (vcd ? store.VCDTITLE[slot] : store.IRTITLE[slot]) = ExtractFileName(fileName);
  if (slot == 1) {
    form.N2ndSpectrum1->SetEnabled(true);
    form.PageControl1->SetActivePage(form.TabSheet5);
    (vcd ? form.VCDspectra : form.IRSpectra)->SetEnabled(true);
    form.Edit2->SetEnabled(false);
    form.Edit3->SetEnabled(false);
  }
  form.RedrawIRVCD();
}

void showLineBinLabels(TForm1& form) {
  long lowest = 0, highest = 0;
  for (long bin = MINLAMBDA; bin <= MAXLAMBDA; ++bin) {
    if (form.store.ROTS(bin, 1) == 0.0) continue;
    if (lowest == 0) lowest = bin;
    highest = bin;
  }
  form.Label13->SetCaption(lowest == 0 ? "--" : binLabel(lowest));
  form.Label15->SetCaption(highest == 0 ? "--" : binLabel(highest));
}


void beginReading(TForm1& form, const std::string& fileName, int slot, Spectrum spectrum) {
  if (slot == 1) form.SetCaption(ExtractFileName(fileName));
  (spectrum == Spectrum::Ecd ? form.store.ROTS : form.store.OSC).clearSlot(slot);
}

void enterTable(TForm1& form, const Reading& reading, Spectrum spectrum, int slot) {
  raiseFailure(reading);
  reading.boxes.show();
  if (!reading.computed) return;
  const bool ecd = spectrum == Spectrum::Ecd;
  if (slot == 1) (ecd ? form.CDspectra1 : form.UVspectra1)->SetEnabled(true);
  (ecd ? form.store.CDACTIVE : form.store.UVACTIVE)[slot] = computed;
  enterLines(ecd ? form.store.ROTS : form.store.OSC, slot, reading);
}

// The closing steps of the ECD readers whose strengths are in esu² cm²: for
// slot 1 the count and the lowest and highest non-zero bin ("--" when the
// spectrum has no line), then broadening, page, gnuplot labels and redraw.
void finishEsuEcd(TForm1& form, const std::string& fileName, int slot, int states) {
  if (slot == 1 && form.store.CDACTIVE[1] == computed) {
    showStateCount(form, states);
    showLineBinLabels(form);
  }
  UvEcdClosing closing{Spectrum::Ecd};
  closing.cdUnitLabel = esuUnitLabel;
  finishUvEcd(form, closing, fileName, slot);
}

// ---- Entering a reading ---------------------------------------------------------

void enterRead(TForm1& form, const Reader& reader, const Reading& reading,
               const std::string& fileName, int slot) {
  if (!reader.detected) {
    reader.enter(form, reading, fileName, slot);
    return;
  }
  try {
    reader.enter(form, reading, fileName, slot);
  } catch (const EInOutError& error) {
    showFileHandlingError(error);
  }
}

void readWith(TForm1& form, const Reader& reader, const std::string& fileName, int slot,
              const Formalism& formalism) {
  reader.enter(form, parseWith(reader, fileName, formalism), fileName, slot);
}

void enterLoad(TForm1& form, const OutputLoad& load, const std::string& fileName, int slot) {
  for (const OutputLoad::Read& read : load.reads)
    enterRead(form, *read.reader, read.reading, fileName, slot);
}

}  // namespace readers
