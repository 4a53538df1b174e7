// The window's edge of a load of an output: the entries a load decided on
// go into the store, and the window shows them (labels, menus, tab page,
// captions, gnuplot labels, broadening and redraw) as each reader family
// closes; the boxes are shown here.
#include "app/reader_edge.h"

#include "app/Main.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "plots/cdplotting.h"
#include "readers/entering.h"
#include "readers/parse.h"
#include "readers/readers.h"
#include "settings/settings.h"
#include "store/constants.h"

namespace readers {

// ---- Settings ----------------------------------------------------------------------

Formalism chosenFormalism() {
  // With no settings window the default Formalism is used; otherwise the two radio buttons are
  // passed in order, read at the moment of the call.
  if (Form2 == nullptr) return Formalism{};
  return Formalism{Form2->RadioButton1->Checked(), Form2->RadioButton2->Checked()};
}

// ---- Closing steps
// ---------------------------------------------------------------------------------

namespace {

// True when any slot from 1 up to `slot`, never past 5, holds a measured ECD curve ("exp"). For
// example, slot 3 with CDACTIVE[2] == "exp" gives true. A slot below 1 runs no round and gives
// false.
bool anyMeasuredEcdUpTo(const Store& store, int slot) {
  for (int s = 1; s <= slot && s <= 5; ++s)
    if (store.CDACTIVE[s] == "exp") return true;
  return false;
}

// Slot 1 sets both gnuplot edits, the delta-epsilon label and the unit label. A later slot changes
// only the unit label, and only when a measured ECD sits in slots 1 to `slot`; otherwise both
// labels keep what they had. Without the gnuplot window nothing changes.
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

void finishUvEcd(TForm1& form, const UvEcdClosing& closing, const Entry& entry,
                 const std::string& fileName, int slot) {
  // `state` and `title` are references into the CD or UV arrays of the store, so every write below
  // lands in the slot itself.
  Store& store = form.store;
  const bool ecd = closing.spectrum == Spectrum::Ecd;
  auto& state = ecd ? store.CDACTIVE[slot] : store.UVACTIVE[slot];
  auto& title = ecd ? store.CDTITLE[slot] : store.UVTITLE[slot];
  const std::string name = ExtractFileName(fileName);

  // What the slot held before counts for nothing: the entry says whether
  // it is computed now.
  const bool isComputed = closing.alwaysComputed || entry.computed;
  // A slot that is not computed keeps whatever state it had; only a computed entry marks it.
  if (isComputed) state = computed;
  // With titleEveryLoad the slot takes the file name even when nothing is computed; otherwise the
  // title is set only after broadening.
  if (closing.titleEveryLoad) title = name;
  // No broadening, page change, menu or label step for a slot that is not computed; it is redrawn
  // only when the closing asks for it.
  if (!isComputed) {
    if (closing.redrawAlways) form.RedrawUVCD();
    return;
  }
  // The slot's lines are broadened into its curve before the title, page and redraw, so the redraw
  // below shows the new curve.
  if (ecd)
    form.CalculateGaussCD(slot);
  else
    form.CalculateGaussUV(slot);
  title = name;
  // The page steps run for slot 1, or for every slot when pageStepsEverySlot is set (ADF UV,
  // Dalton UV, Gaussian UV 09).
  if (slot == 1 || closing.pageStepsEverySlot) {
    form.N2ndSpectrum1->SetEnabled(true);
    form.PageControl1->SetActivePage(form.TabSheet1);
    if (closing.disableIrVcdEdits) {
      form.Edit17->SetEnabled(false);
      form.Edit26->SetEnabled(false);
    }
  }
  // For an ECD file this enables the CD menu and the Add UV item; for a UV file, the UV menu and
  // the Add CD item.
  if (slot == 1 && closing.kindMenuAndAddItem) {
    (ecd ? form.CDspectra1 : form.UVspectra1)->SetEnabled(true);
    (ecd ? form.AddUVSpectrum1 : form.AddCDspectrum1)->SetEnabled(true);
  }
  // Only an ECD closing that names a unit label touches the gnuplot labels.
  if (ecd && closing.cdUnitLabel != nullptr) setCdGnuplotLabels(form, closing.cdUnitLabel, slot);
  form.RedrawUVCD();
}

// Label11 shows the count as a plain integer, with no "--" for zero.
void showStateCount(TForm1& form, int states) { form.Label11->SetCaption(IntToStr(states)); }

// Labels 13 and 15 show the first and last state in nanometres, or "--" when the reading has no
// state.
void showStateLabels(TForm1& form, const Reading& reading) {
  showStateCount(form, reading.states);
  form.Label13->SetCaption(reading.states == 0 ? "--" : nanometreLabel(reading.first));
  form.Label15->SetCaption(reading.states == 0 ? "--" : nanometreLabel(reading.last));
}

void finishLineList(TForm1& form, LineList list, const Entry& entry, const std::string& fileName,
                    int slot) {
  Store& store = form.store;
  const bool vcd = list == LineList::Vcd;
  // An entry that is not computed leaves the IR/VCD slot as it is: no broadening, title, page or
  // redraw.
  if (!entry.computed) return;
  if (vcd)
    form.CalculateCurveVCD(slot);
  else
    form.CalculateCurveIR(slot);
  (vcd ? store.VCDTITLE[slot] : store.IRTITLE[slot]) = ExtractFileName(fileName);
  // Only slot 1 brings the IR/VCD page forward, enables the 2nd Spectrum item and the kind menu,
  // and disables Edit2 and Edit3.
  if (slot == 1) {
    form.N2ndSpectrum1->SetEnabled(true);
    form.PageControl1->SetActivePage(form.TabSheet5);
    (vcd ? form.VCDspectra : form.IRSpectra)->SetEnabled(true);
    form.Edit2->SetEnabled(false);
    form.Edit3->SetEnabled(false);
  }
  form.RedrawIRVCD();
}

// Scans column 1 of ROTS from MINLAMBDA to MAXLAMBDA: `lowest` keeps the first non-zero bin and
// `highest` the last. With lines at bins 210 and 340 only, the labels read 210 and 340; with no
// non-zero bin both stay 0 and show "--".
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
  // The window caption follows slot 1 only; then the ECD lines (ROTS) or the UV strengths (OSC) of
  // the slot are emptied, so the new entry does not mix with the old lines.
  if (slot == 1) form.SetCaption(ExtractFileName(fileName));
  (spectrum == Spectrum::Ecd ? form.store.ROTS : form.store.OSC).clearSlot(slot);
}

void enterTable(TForm1& form, const Entry& entry, Spectrum spectrum, const std::string& fileName,
                int slot) {
  // Nothing is written for an entry that is not computed; the slot stays as beginReading emptied
  // it.
  if (!entry.computed) return;
  const bool ecd = spectrum == Spectrum::Ecd;
  // The slot-1 kind menu is enabled before the entry is written.
  if (slot == 1) (ecd ? form.CDspectra1 : form.UVspectra1)->SetEnabled(true);
  writeEntry(form.store, entry, fileName);
}

// The closing steps of the ECD readers whose strengths are in esu² cm²: for
// slot 1 the count and the lowest and highest non-zero bin ("--" when the
// spectrum has no line), then broadening, page, gnuplot labels and redraw.
void finishEsuEcd(TForm1& form, const Entry& entry, const std::string& fileName, int slot,
                  int states) {
  // The labels describe slot 1 only, and only when the entry is computed.
  if (slot == 1 && entry.computed) {
    showStateCount(form, states);
    showLineBinLabels(form);
  }
  // All other closing choices keep their defaults; only the esu unit label is set.
  UvEcdClosing closing{Spectrum::Ecd};
  closing.cdUnitLabel = esuUnitLabel;
  finishUvEcd(form, closing, entry, fileName, slot);
}

// ---- Entering a reading ---------------------------------------------------------

void enterLoad(TForm1& form, const OutputLoad& load, const std::string& fileName, int slot) {
  // Slot 1, or a read whose lines draw, is entered whole. For a comparison slot whose lines draw
  // nothing, the read enters only its rotations, with entersLines false so enterEcd takes its
  // rotations-only path. A read that draws neither is skipped.
  for (const OutputLoad::Read& read : load.reads) {
    if (slot == 1 || linesDraw(read.entry)) {
      enterWith(form, *read.reader, read.reading, read.entry, fileName, slot);
      continue;
    }
    if (!rotationsDraw(read.entry)) continue;
    Entry rotationsOnly = read.entry;
    rotationsOnly.entersLines = false;
    enterWith(form, *read.reader, read.reading, rotationsOnly, fileName, slot);
  }
}

bool decideAndEnter(TForm1& form, const OutputLoad& load, const std::string& fileName, int slot,
                    const std::function<void()>& before,
                    const std::function<std::string()>& whyNothing) {
  // A load enters only when something draws and the reading did not end in an error; one condition
  // failing is enough to leave the window unchanged.
  const bool enters = load.drawing.drewSomething() && !load.failure;
  TellEachTextOnce once;
  // Every box of the reading, file errors included, is shown once, here,
  // before the window changes.
  const bool told = showBoxes(load, fileName, enters);
  if (!enters) {
    // Nothing is entered: the window stays as it was; the error the
    // reading ended in is raised, or one box says why nothing is drawn.
    if (load.failure) std::rethrow_exception(load.failure);
    // The reason text is built only when needed, and only when no box of the reading has spoken
    // yet.
    if (!told) tell(whyNothing());
    return false;
  }
  // `before` runs only once the load is known to enter, right before the first entry.
  if (before) before();
  enterLoad(form, load, fileName, slot);
  return true;
}

void readWith(TForm1& form, const Reader& reader, const std::string& fileName, int slot,
              const Formalism& formalism) {
  // The lambda captures `load` by reference; decideAndEnter calls it, if at all, while `load` is
  // still alive. The result of the decision is dropped.
  OutputLoad load;
  readOne(load, reader, fileName, formalism, slot);
  decideAndEnter(form, load, fileName, slot, {}, [&] {
    return nothingDrawnMessage(fileName, {reader.kind}, load.drawing);
  });
}

// ---- How each family of readers closes -----------------------------------------

namespace {

// A reading that ended in an error is never entered: the load raised it,
// or told of a file error, before anything changed. The boxes of every
// reading are shown by the load before it enters, never here.
void enterDftMrci(TForm1& form, const readers::Reading& reading, const readers::Entry& entry, const std::string& fileName,
                  int slot, Spectrum spectrum) {
  // `calculating` is held on Label4 for the whole entry, broadening and redraw included.
  const bool ecd = spectrum == Spectrum::Ecd;
  const CalculatingShown calculating(*form.Label4);
  // The caption takes the full path, for every slot, and no slot is emptied before writeEntry.
  form.SetCaption(fileName);
  readers::writeEntry(form.store, entry, fileName);
  if (slot == 1 && reading.found) readers::showStateLabels(form, reading);
  if (slot == 1) (ecd ? form.CDspectra1 : form.UVspectra1)->SetEnabled(true);
  readers::UvEcdClosing closing{spectrum};
  // alwaysComputed makes the slot computed and broadened even when the entry says it is not.
  closing.alwaysComputed = true;
  readers::finishUvEcd(form, closing, entry, fileName, slot);
}

void enterStda(TForm1& form, const readers::Entry& entry, const std::string& fileName, int slot,
               Spectrum spectrum) {
  // Like DFT/MRCI, the caption is the full path and the slot is not emptied first; no state labels
  // are shown.
  const CalculatingShown calculating(*form.Label4);
  form.SetCaption(fileName);
  readers::writeEntry(form.store, entry, fileName);
  readers::UvEcdClosing closing{spectrum};
  closing.alwaysComputed = true;
  // The title follows every load, the kind menu and Add item are enabled for slot 1, and Edit17
  // and Edit26 keep their state.
  closing.titleEveryLoad = true;
  closing.disableIrVcdEdits = false;
  closing.kindMenuAndAddItem = true;
  closing.redrawAlways = true;
  readers::finishUvEcd(form, closing, entry, fileName, slot);
}

void enableKindMenu(TForm1& form, Spectrum spectrum) {
  (spectrum == Spectrum::Ecd ? form.CDspectra1 : form.UVspectra1)->SetEnabled(true);
}

// After an input/output error what was read is entered.
void enterOrca(TForm1& form, const readers::Reading& reading, const readers::Entry& entry, const std::string& fileName, int slot,
               Spectrum spectrum) {
  // The slot is emptied first; the kind menu is then enabled for any slot whose entry is computed.
  readers::beginReading(form, fileName, slot, spectrum);
  if (entry.computed) enableKindMenu(form, spectrum);
  readers::writeEntry(form.store, entry, fileName);
  const bool ecd = spectrum == Spectrum::Ecd;
  // The count and bin labels are shown for an ECD slot 1 only; a UV load leaves Labels 11, 13 and
  // 15 untouched.
  if (ecd && slot == 1 && entry.computed) {
    readers::showStateCount(form, reading.states);
    readers::showLineBinLabels(form);
  }
  readers::UvEcdClosing closing{spectrum};
  // Only an ECD reading sets a unit label, so a UV closing never touches the gnuplot edits.
  if (ecd) closing.cdUnitLabel = readers::orcaUnitLabel;
  readers::finishUvEcd(form, closing, entry, fileName, slot);
}

// Labels, lines and state, the kind menu for any slot; then the closing
// steps. A slot that is not computed ends after clearing.
void enterTurbomole(TForm1& form, const readers::Reading& reading, const readers::Entry& entry, const std::string& fileName,
                    int slot, Spectrum spectrum) {
  const bool ecd = spectrum == Spectrum::Ecd;
  readers::beginReading(form, fileName, slot, spectrum);
  // Without a state the ricc2 ECD slot keeps its former state and is not redrawn.
  if (!entry.computed) return;
  // The state labels are shown for slot 1 before the entry is written; the kind menu follows for
  // any slot.
  if (slot == 1) readers::showStateLabels(form, reading);
  readers::writeEntry(form.store, entry, fileName);
  (ecd ? form.CDspectra1 : form.UVspectra1)->SetEnabled(true);
  readers::UvEcdClosing closing{spectrum};
  closing.alwaysComputed = true;
  // The ECD closing uses the Gaussian unit label; alwaysComputed sets the computed state even
  // where the entry does not.
  if (ecd) closing.cdUnitLabel = readers::gaussianUnitLabel;
  readers::finishUvEcd(form, closing, entry, fileName, slot);
}

// The table is written only when computed; the closing then runs the page steps for every slot,
// not just slot 1.
void enterAdfUv(TForm1& form, const readers::Entry& entry, const std::string& fileName, int slot) {
  readers::beginReading(form, fileName, slot, readers::Spectrum::Uv);
  readers::enterTable(form, entry, readers::Spectrum::Uv, fileName, slot);
  // The menu is enabled for any slot.
  if (entry.computed) form.UVspectra1->SetEnabled(true);
  readers::UvEcdClosing closing{readers::Spectrum::Uv};
  closing.pageStepsEverySlot = true;
  readers::finishUvEcd(form, closing, entry, fileName, slot);
}

void enterAdfEcd(TForm1& form, const readers::Reading& reading, const readers::Entry& entry, const std::string& fileName,
                 int slot) {
  // The ADF ECD path empties ROTS, writes the table, then closes with the esu steps, which read
  // the count from the reading.
  readers::beginReading(form, fileName, slot, readers::Spectrum::Ecd);
  readers::enterTable(form, entry, readers::Spectrum::Ecd, fileName, slot);
  readers::finishEsuEcd(form, entry, fileName, slot, reading.states);
}

void enterNwchemUv(TForm1& form, const readers::Reading& reading, const readers::Entry& entry, const std::string& fileName,
                   int slot) {
  // The count label is set for a computed slot 1; Labels 13 and 15 are left as they were.
  readers::beginReading(form, fileName, slot, Spectrum::Uv);
  readers::enterTable(form, entry, Spectrum::Uv, fileName, slot);
  if (slot == 1 && entry.computed)
    readers::showStateCount(form, reading.states);
  readers::finishUvEcd(form, readers::UvEcdClosing{Spectrum::Uv}, entry, fileName, slot);
}

void enterNwchemEcd(TForm1& form, const readers::Reading& reading, const readers::Entry& entry, const std::string& fileName,
                    int slot) {
  // Same order as ADF ECD: empty, write the table, then the esu closing.
  readers::beginReading(form, fileName, slot, Spectrum::Ecd);
  readers::enterTable(form, entry, Spectrum::Ecd, fileName, slot);
  readers::finishEsuEcd(form, entry, fileName, slot, reading.states);
}

// The menu of slot 1 comes before the table.
void enterDalton(TForm1& form, const readers::Reading& reading, const readers::Entry& entry, const std::string& fileName,
                 int slot, Spectrum spectrum) {
  const bool ecd = spectrum == Spectrum::Ecd;
  readers::beginReading(form, fileName, slot, spectrum);
  // The kind menu of slot 1 is enabled before the table even when the entry turns out not to be
  // computed.
  if (slot == 1) (ecd ? form.CDspectra1 : form.UVspectra1)->SetEnabled(true);
  readers::enterTable(form, entry, spectrum, fileName, slot);
  // ECD closes with the esu steps and their bin labels; UV runs the page steps for every slot.
  if (ecd) {
    readers::finishEsuEcd(form, entry, fileName, slot, reading.states);
  } else {
    readers::UvEcdClosing closing{Spectrum::Uv};
    closing.pageStepsEverySlot = true;
    readers::finishUvEcd(form, closing, entry, fileName, slot);
  }
}

void enterModes(TForm1& form, const readers::Entry& entry, const std::string& fileName, int slot,
                LineList list) {
  // Only slot 1 sets the caption; the slot is not emptied here, and finishLineList broadens it
  // only when computed.
  if (slot == 1) form.SetCaption(ExtractFileName(fileName));
  readers::writeEntry(form.store, entry, fileName);
  readers::finishLineList(form, list, entry, fileName, slot);
}

// The last step of the ECD readers: when the ORD menu is on (by this file or
// an earlier one), the ORD page draws and comes to the front. The ORD store
// holds curves 1 and 2 only.
void showOpticalRotations(TForm1& form, int slot) {
  // Nothing happens unless the ORD menu is enabled and the slot is one the ORD store holds (slot >
  // ordSlots returns).
  if (!form.ORD1->Enabled() || slot > readers::ordSlots) return;
  // Slot 1 draws the ORD curve afresh; a later slot is added to it.
  if (slot == 1)
    form.DrawORD();
  else
    form.AddORD(slot);
  form.N2ndSpectrum1->SetEnabled(true);
  // The ORD page comes to the front after finishUvEcd has shown the UV/ECD page, so ORD ends up
  // visible.
  form.PageControl1->SetActivePage(form.TabSheet4);
  form.Edit2->SetEnabled(false);
  form.Edit3->SetEnabled(false);
  form.Edit17->SetEnabled(false);
  form.Edit26->SetEnabled(false);
}

// The entry, with the labels and the menu of the block that counts.
void enterStates(TForm1& form, const readers::Reading& reading, const readers::Entry& entry,
                 const std::string& fileName, Spectrum spectrum, int slot) {
  // The entry is written even when the reading found nothing; found then gates the labels and
  // computed gates the menu.
  readers::writeEntry(form.store, entry, fileName);
  if (!reading.found) return;
  if (slot == 1) readers::showStateLabels(form, reading);
  if (!entry.computed) return;
  // The UV menu is enabled for any slot; the ECD menu only for slot 1.
  if (spectrum == Spectrum::Uv || slot == 1) enableKindMenu(form, spectrum);
}

// The optical rotations into the ORD curve of the same number; the ORD
// page holds curves 1 and 2 only.
void enterRotations(TForm1& form, const readers::Entry& entry) {
  // The menu is only ever turned on here, never off, so an earlier file's rotations keep it
  // enabled.
  if (entry.rotations) form.ORD1->SetEnabled(true);
}

void enterEcd(TForm1& form, const readers::Reading& reading, const readers::Entry& entry,
              const std::string& fileName, int slot, readers::GaussianLayout layout) {
  // This path skips beginReading, so the slot's ECD lines stay; only rotations are written.
  if (!entry.entersLines) {
    // A comparison curve the file has no line for keeps its curve: only the
    // rotations go in.
    readers::writeRotations(form.store, entry, fileName);
    enterRotations(form, entry);
    showOpticalRotations(form, slot);
    return;
  }
  // Order matters: empty the lines, write the entry, enable the ORD menu, close the ECD slot, and
  // only then draw ORD so its page ends in front.
  readers::beginReading(form, fileName, slot, Spectrum::Ecd);
  enterStates(form, reading, entry, fileName, Spectrum::Ecd, slot);
  enterRotations(form, entry);
  readers::UvEcdClosing closing{Spectrum::Ecd};
  closing.cdUnitLabel = readers::gaussianUnitLabel;
  // Only the Gaussian 09 layout disables Edit17 and Edit26.
  closing.disableIrVcdEdits = layout == readers::GaussianLayout::G09;
  readers::finishUvEcd(form, closing, entry, fileName, slot);
  showOpticalRotations(form, slot);
}

void enterUv09(TForm1& form, const readers::Reading& reading, const readers::Entry& entry,
               const std::string& fileName, int slot) {
  readers::beginReading(form, fileName, slot, Spectrum::Uv);
  enterStates(form, reading, entry, fileName, Spectrum::Uv, slot);
  readers::UvEcdClosing closing{Spectrum::Uv};
  // The UV title follows every load, and the page steps run for every slot.
  closing.titleEveryLoad = true;
  closing.pageStepsEverySlot = true;
  readers::finishUvEcd(form, closing, entry, fileName, slot);
}

void enterUv03(TForm1& form, const readers::Reading& reading, const readers::Entry& entry,
               const std::string& fileName, int slot) {
  // Unlike beginReading, the caption is the full path and is set for every slot; OSC of the slot
  // is emptied directly.
  form.SetCaption(fileName);
  form.store.OSC.clearSlot(slot);
  enterStates(form, reading, entry, fileName, Spectrum::Uv, slot);
  readers::UvEcdClosing closing{Spectrum::Uv};
  // With redrawAlways, a slot that is not computed is still redrawn.
  closing.redrawAlways = true;
  readers::finishUvEcd(form, closing, entry, fileName, slot);
}

// The detector of `kind` and the reader it picks, decided as any load.
void detectAndRead(TForm1& form, const std::string& fileName, int slot, Kind kind) {
  // One detector for `kind` picks the reader; the load is read whole before anything in the window
  // changes.
  const OutputLoad load = readForLoad(fileName, {detector(kind)}, chosenFormalism(), slot);
  decideAndEnter(form, load, fileName, slot, {}, [&] {
    return nothingDrawnMessage(fileName, {kind}, load.drawing);
  });
}

}  // namespace

void enterWith(TForm1& form, const Reader& reader, const Reading& reading, const Entry& entry,
               const std::string& fileName, int slot) {
  // Only an ECD reader maps to the ECD spectrum; every other kind maps to UV, and IR/VCD readers
  // take the modes closing, which looks at reader.kind itself.
  const Spectrum spectrum = reader.kind == Kind::Ecd ? Spectrum::Ecd : Spectrum::Uv;
  // A closing value not listed here enters nothing.
  switch (reader.closing) {
    case Closing::GaussianEcd09:
      enterEcd(form, reading, entry, fileName, slot, GaussianLayout::G09);
      break;
    case Closing::GaussianEcd03:
      enterEcd(form, reading, entry, fileName, slot, GaussianLayout::G03);
      break;
    case Closing::GaussianUv09: enterUv09(form, reading, entry, fileName, slot); break;
    case Closing::GaussianUv03: enterUv03(form, reading, entry, fileName, slot); break;
    case Closing::GaussianModes:
      enterModes(form, entry, fileName, slot,
                 reader.kind == Kind::Vcd ? LineList::Vcd : LineList::Ir);
      break;
    case Closing::Orca: enterOrca(form, reading, entry, fileName, slot, spectrum); break;
    case Closing::Turbomole: enterTurbomole(form, reading, entry, fileName, slot, spectrum); break;
    case Closing::AdfUv: enterAdfUv(form, entry, fileName, slot); break;
    case Closing::AdfEcd: enterAdfEcd(form, reading, entry, fileName, slot); break;
    case Closing::NwchemUv: enterNwchemUv(form, reading, entry, fileName, slot); break;
    case Closing::NwchemEcd: enterNwchemEcd(form, reading, entry, fileName, slot); break;
    case Closing::Dalton: enterDalton(form, reading, entry, fileName, slot, spectrum); break;
    case Closing::DftMrci: enterDftMrci(form, reading, entry, fileName, slot, spectrum); break;
    case Closing::Stda: enterStda(form, entry, fileName, slot, spectrum); break;
  }
}

}  // namespace readers

// ---- The window's readers ------------------------------------------------------
// Each is a load of its own: read, decided, then entered.

void TForm1::CD_DFTMRCI(const std::string& fileName, int slot) {
  // The formalism is read from the settings window at each call, so a change there applies to the
  // next load.
  readers::readWith(*this, readers::dftMrciCd, fileName, slot, readers::chosenFormalism());
}

void TForm1::UV_DFTMRCI(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::dftMrciUv, fileName, slot, readers::chosenFormalism());
}

void TForm1::STDA_CD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::stdaCd, fileName, slot, readers::chosenFormalism());
}

void TForm1::STDA_UV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::stdaUv, fileName, slot, readers::chosenFormalism());
}

void TForm1::ORCACD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::orcaCd, fileName, slot, readers::chosenFormalism());
}

void TForm1::ORCA4CD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::orca4Cd, fileName, slot, readers::chosenFormalism());
}

void TForm1::ORCAUV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::orcaUv, fileName, slot, readers::chosenFormalism());
}

void TForm1::ORCA4UV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::orca4Uv, fileName, slot, readers::chosenFormalism());
}

void TForm1::ESCFCD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::escfCd, fileName, slot, readers::chosenFormalism());
}

void TForm1::ESCFUV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::escfUv, fileName, slot, readers::chosenFormalism());
}

void TForm1::RICC2CD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::ricc2Cd, fileName, slot, readers::chosenFormalism());
}

void TForm1::RICC2UV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::ricc2Uv, fileName, slot, readers::chosenFormalism());
}

void TForm1::ADFUV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::adfUv, fileName, slot, readers::chosenFormalism());
}

void TForm1::ADFCD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::adfCd, fileName, slot, readers::chosenFormalism());
}

void TForm1::NWCHEMUV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::nwchemUv, fileName, slot, readers::chosenFormalism());
}

void TForm1::NWCHEMCD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::nwchemCd, fileName, slot, readers::chosenFormalism());
}

void TForm1::DALTONUV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::daltonUv, fileName, slot, readers::chosenFormalism());
}

void TForm1::DALTONCD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::daltonCd, fileName, slot, readers::chosenFormalism());
}

void TForm1::GAUSSIAN09VCD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::gaussian09Vcd, fileName, slot, readers::chosenFormalism());
}

void TForm1::GAUSSIAN09IR(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::gaussian09Ir, fileName, slot, readers::chosenFormalism());
}

void TForm1::GAUSSIAN09CD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::gaussian09Cd, fileName, slot, readers::chosenFormalism());
}

void TForm1::GAUSSIAN03CD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::gaussian03Cd, fileName, slot, readers::chosenFormalism());
}

void TForm1::GAUSSIAN09UV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::gaussian09Uv, fileName, slot, readers::chosenFormalism());
}

void TForm1::GAUSSIAN03UV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::gaussian03Uv, fileName, slot, readers::chosenFormalism());
}

// A detected load runs the same decision as a named reader; only the reader is chosen from the
// file.
void TForm1::DetectQMSUV(const std::string& fileName, int slot) {
  readers::detectAndRead(*this, fileName, slot, readers::Kind::Uv);
}

void TForm1::DetectQMSCD(const std::string& fileName, int slot) {
  readers::detectAndRead(*this, fileName, slot, readers::Kind::Ecd);
}

void TForm1::DetectQMSIR(const std::string& fileName, int slot) {
  readers::detectAndRead(*this, fileName, slot, readers::Kind::Ir);
}

void TForm1::DetectQMSVCD(const std::string& fileName, int slot) {
  readers::detectAndRead(*this, fileName, slot, readers::Kind::Vcd);
}
