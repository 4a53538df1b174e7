// The Compare loaders (a further curve beside slot 1, or the removal of
// comparison curves through the load/remove curves window) and the Add
// loaders (slot 1 of the companion kind, without a reset). They choose the
// file, test its name and pick the kind it is read as and the slot; the
// load of that kind reads, decides and enters (files/file_kinds.h).
#include <optional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "files/file_kinds.h"
#include "files/multiloadcd.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "plots/cdplotting.h"

namespace {

using Redraw = void (TForm1::*)();

const char* const noFileSelected = "No file selected!";
const char* const noFileSelectedCapital = "No File selected!";
const char* const wrongFileFormat = "Wrong File Format!";
const char* const wrongFileFormatAddCd = "Wrong File format!";
const char* const wrongFile = "Wrong File!";
const char* const noOrdFile = "NO *.or.bil-file or or.xy-File!";
const char* const cdBilOnOrdPage = "A cd.bil file holds no optical rotations to compare on the ORD page.";
const char* const noChromatogramFile = "No *.cuv or *.ccd file selected!";
const char* const maximumSpectraReached = "Maximum number of spectra reached";

const char* const emptySlot = "false";

bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// One Compare loader of a spectrum kind: its slots, window controls and
// the kinds it reads files as.
struct SpectrumCompare {
  SlotTexts& state;
  SlotTexts& title;
  SlotCounts& count;
  SlotReals& maximum;
  SlotReals& factor;
  CheckBox* multiplot;
  OpenDialog* dialog;
  const char* cancelMessage;
  FileKind output;
  std::vector<std::string> bilEndings;
  FileKind bil;
  FileKind xy;
  std::optional<FileKind> sTda;  // none: .dat files are refused
  Redraw redraw;
};

// Dialog, name test and reader for one slot.
void loadCompareFile(TForm1& form, const SpectrumCompare& kind, int slot) {
  if (!kind.dialog->Execute()) {
    ShowMessage(kind.cancelMessage);
    return;
  }
  const std::string path = kind.dialog->FileName;
  std::string ending = LastCharacters(ExtractFileName(path), 6);
  // Output files also come with upper-case endings.
  if (contains(ending, ".LOG")) ending = ".log";
  if (contains(ending, ".OUT")) ending = ".out";
  const bool output = contains(ending, ".log") || contains(ending, ".out");
  const bool sTda = kind.sTda && contains(ending, ".dat");
  if (!output && !sTda && !contains(ending, ".bil") && !contains(ending, "exp.xy")) {
    ShowMessage(wrongFileFormat);
    return;
  }
  // A name passes one test at most; one that passes none loads nothing. A
  // file that draws nothing leaves the slot as it was.
  std::optional<FileKind> read;
  if (output) read = kind.output;
  for (const std::string& bil : kind.bilEndings)
    if (ending == bil) read = kind.bil;
  if (ending == "exp.xy") read = kind.xy;
  if (sTda) read = kind.sTda;
  if (read) LoadFileKind(form, *read, path, slot);
}

void emptyComparisonSlot(const SpectrumCompare& kind, int slot) {
  kind.count[slot] = 0;
  kind.state[slot] = emptySlot;
  kind.title[slot] = "";
  kind.maximum[slot] = 0.0;
  kind.factor[slot] = 1.0;
}

// Without "multiplot" into slot 2; with it, the load/remove curves window
// chooses the slot or the slots to empty.
void runCompare(TForm1& form, const SpectrumCompare& kind) {
  const std::string& main = kind.state[1];
  if (main != "exp" && main != "calc") return;
  if (!kind.multiplot->Checked() || Form7 == nullptr) {
    loadCompareFile(form, kind, 2);
    return;
  }
  TForm7& window = *Form7;
  Label* labels[] = {window.Label1, window.Label2, window.Label3, window.Label4};
  CheckBox* removeBoxes[] = {window.CheckBox1, window.CheckBox2, window.CheckBox3,
                             window.CheckBox4};
  for (int n = 0; n < 4; ++n) labels[n]->SetCaption(kind.title[n + 2]);
  for (CheckBox* box : removeBoxes) box->SetChecked(false);
  window.CheckBox5->SetChecked(false);
  window.ShowModal();

  // "Cancel": nothing removed, nothing loaded.
  if (window.CheckBox5->Checked()) {
    (form.*kind.redraw)();
    return;
  }
  bool removed = false;
  for (int n = 0; n < 4; ++n) {
    if (!removeBoxes[n]->Checked()) continue;
    emptyComparisonSlot(kind, n + 2);
    removed = true;
  }
  if (removed) {
    (form.*kind.redraw)();
    return;
  }
  // No load button pressed yet: the first comparison slot.
  const int chosen = form.store.CURVENO;
  loadCompareFile(form, kind, chosen >= 2 && chosen <= 5 ? chosen : 2);
}

// One Add item: a bil or exp.xy file of the companion kind into slot 1.
struct AddLoader {
  MenuItem* item;
  MenuItem* kindMenu;
  const char* bilEnding;
  FileKind bil;
  const char* xyEnding;
  FileKind xy;
  const char* wrongNameMessage;
};

void runAdd(TForm1& form, const AddLoader& add) {
  if (!form.OpenDialog1->Execute()) {
    ShowMessage(noFileSelectedCapital);
    return;
  }
  const std::string path = form.OpenDialog1->FileName;
  const std::string name = ExtractFileName(path);
  const std::string ending = LastCharacters(name, 3);
  if (ending != "bil" && ending != ".xy") {
    ShowMessage(add.wrongNameMessage);
    return;
  }
  // Once the file is known to draw, the reader enables its menus again; the
  // Add item waits for a later load.
  if (LastCharacters(name, 6) == add.bilEnding)
    LoadFileKind(form, add.bil, path, 1, [&add] { add.item->SetEnabled(false); });
  if (LastCharacters(name, 9) == add.xyEnding)
    LoadFileKind(form, add.xy, path, 1, [&add] {
      add.item->SetEnabled(false);
      add.kindMenu->SetEnabled(false);
    });
}

}  // namespace

// ---- Compare ---------------------------------------------------------------------

void TForm1::BilFile1Click() {
  runCompare(*this, {store.CDACTIVE, store.CDTITLE, store.CDDATAPTS, store.CDMAX, store.CDFACTOR,
                     CheckBox16, OpenDialog2, noFileSelected, FileKind::EcdOutput,
                     {"cd.bil", "uv.bil"}, FileKind::CdBil, FileKind::CdXy, FileKind::StdaCd,
                     &TForm1::RedrawUVCD});
}

void TForm1::xyFile1Click() {
  runCompare(*this, {store.UVACTIVE, store.UVTITLE, store.UVDATAPTS, store.UVMAX, store.UVFACTOR,
                     CheckBox16, OpenDialog3, noFileSelectedCapital, FileKind::UvOutput,
                     {"uv.bil"}, FileKind::UvBil, FileKind::UvXy, FileKind::StdaUv,
                     &TForm1::RedrawUVCD});
  // Whatever happened above: with auto scaling the CD plot has one y axis.
  if (CheckBox8->Checked() && Form10 != nullptr) Form10->CheckBox2->SetChecked(false);
}

void TForm1::MenuItem5Click() {
  runCompare(*this, {store.VCDACTIVE, store.VCDTITLE, store.VCDDATAPTS, store.VCDMAX,
                     store.VCDFACTOR, CheckBox17, OpenDialog7, noFileSelected,
                     FileKind::VcdOutput, {"vc.bil", "ir.bil"}, FileKind::VcdBil, FileKind::VcdXy,
                     std::nullopt, &TForm1::RedrawIRVCD});
}

void TForm1::cpwithIRClick() {
  runCompare(*this, {store.IRACTIVE, store.IRTITLE, store.IRDATAPTS, store.IRMAX, store.IRFACTOR,
                     CheckBox17, OpenDialog8, noFileSelected, FileKind::IrOutput, {"ir.bil"},
                     FileKind::IrBil, FileKind::IrXy, std::nullopt, &TForm1::RedrawIRVCD});
}

void TForm1::ORDwithORDCDSpectrum1Click() {
  if (store.ORDACTIVE[1] == emptySlot) return;
  if (!OpenDialog5->Execute()) {
    ShowMessage(noFileSelected);
    return;
  }
  const std::string path = OpenDialog5->FileName;
  const std::string name = ExtractFileName(path);
  const std::string ending = LastCharacters(name, 6);
  if (ending == "or.bil") {
    LoadFileKind(*this, FileKind::OrdBil, path, 2);
  } else if (ending == "exp.xy") {
    if (LastCharacters(name, 9) == "or.exp.xy") LoadFileKind(*this, FileKind::OrdXy, path, 2);
  } else if (ending == "cd.bil") {
    // The dialog offers cd.bil files, but their line spectrum has no place
    // among optical rotations.
    ShowMessage(cdBilOnOrdPage);
  } else {
    ShowMessage(noOrdFile);
  }
}

void TForm1::withchromatogram1Click() {
  if (!store.HPLC_CD[1] && !store.HPLC_UV[1]) return;
  if (!OpenDialog6->Execute()) {
    ShowMessage(noFileSelected);
    return;
  }
  const std::string path = OpenDialog6->FileName;
  const std::string ending = LastCharacters(ExtractFileName(path), 3);
  if (ending != "cuv" && ending != "ccd") {
    ShowMessage(noChromatogramFile);
    return;
  }
  int slot = 2;
  if (CheckBox15->Checked()) {
    // The first slot that holds no trace of either detector, so that no
    // trace is overwritten.
    slot = 0;
    for (int s = 1; s <= 5 && slot == 0; ++s)
      if (!store.HPLC_UV[s] && !store.HPLC_CD[s]) slot = s;
    if (slot == 0) {
      ShowMessage(maximumSpectraReached);
      return;
    }
  }
  LoadFileKind(*this, ending == "cuv" ? FileKind::UvChromatogram : FileKind::CdChromatogram, path,
               slot);
}

// ---- Add -------------------------------------------------------------------------

void TForm1::AddCDspectrum1Click() {
  runAdd(*this, {AddCDspectrum1, CDspectra1, "cd.bil", FileKind::CdBil, "cd.exp.xy", FileKind::CdXy,
                 wrongFileFormatAddCd});
}

void TForm1::AddUVSpectrum1Click() {
  runAdd(*this, {AddUVSpectrum1, UVspectra1, "uv.bil", FileKind::UvBil, "uv.exp.xy", FileKind::UvXy,
                 wrongFile});
}

void TForm1::AddIrSpectrumClick() {
  runAdd(*this, {AddIrSpectrum, IRSpectra, "ir.bil", FileKind::IrBil, "ir.exp.xy", FileKind::IrXy,
                 wrongFile});
}

void TForm1::AddVCDSpectrumClick() {
  runAdd(*this, {AddVCDSpectrum, VCDspectra, "vc.bil", FileKind::VcdBil, "vc.exp.xy",
                 FileKind::VcdXy, wrongFile});
}
