// The Compare loaders (a further curve beside slot 1, or the removal of
// comparison curves through the load/remove curves window) and the Add
// loaders (slot 1 of the companion kind, without a reset). They choose the
// file, test its name and pick the kind it is read as and the slot; the
// load of that kind reads, decides and enters (app/file_edge.h).
#include <optional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/multiloadcd.h"
#include "files/compare_names.h"
#include "app/file_edge.h"
#include "files/file_kinds.h"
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
const char* const cdBilOnOrdPage = "a cd.bil file holds no optical rotations to compare on the ORD page";
const char* const noChromatogramFile = "No *.cuv or *.ccd file selected!";
const char* const maximumSpectraReached = "Maximum number of spectra reached";

const char* const emptySlot = "false";

// The box of a file that `item` does not open; the item is named by its
// menu path, as in Compare > "UV with UV Spectrum".
void refuse(const char* refusal, const MenuItem* item, const std::vector<std::string>& masks,
            const std::string& path) {
  const std::string menu = item->Parent() != nullptr ? item->Parent()->Caption() + " > " : "";
  ShowMessage(NotOpenedByMessage(refusal, menu + "\"" + item->Caption() + "\"", masks, path));
}

// One Compare loader of a spectrum kind: its slots, window controls and
// the kinds it reads files as.
struct SpectrumCompare {
  SlotTexts& state;
  SlotTexts& title;
  SlotCounts& count;
  SlotReals& maximum;
  SlotReals& factor;
  MenuItem* item;
  CheckBox* multiplot;
  OpenDialog* dialog;
  const char* cancelMessage;
  ComparedKinds kinds;
  Redraw redraw;
};

// Dialog, name test and reader for one slot.
void loadCompareFile(TForm1& form, const SpectrumCompare& kind, int slot) {
  if (!kind.dialog->Execute()) {
    ShowMessage(kind.cancelMessage);
    return;
  }
  const std::string path = kind.dialog->FileName;
  // A file that draws nothing leaves the slot as it was.
  if (const std::optional<FileKind> read = comparedKind(kind.kinds, ExtractFileName(path)))
    LoadFileKind(form, *read, path, slot);
  else
    refuse(wrongFileFormat, kind.item, comparedMasks(kind.kinds), path);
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
  FileKind bil;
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
  const bool bil = HasEndingOf(name, add.bil);
  const bool xy = HasEndingOf(name, add.xy);
  if (!bil && !xy) {
    refuse(add.wrongNameMessage, add.item, {MaskOf(add.bil), MaskOf(add.xy)}, path);
    return;
  }
  // Once the file is known to draw, the reader enables its menus again; the
  // Add item waits for a later load.
  if (bil) LoadFileKind(form, add.bil, path, 1, [&add] { add.item->SetEnabled(false); });
  if (xy)
    LoadFileKind(form, add.xy, path, 1, [&add] {
      add.item->SetEnabled(false);
      add.kindMenu->SetEnabled(false);
    });
}

}  // namespace

// ---- Compare ---------------------------------------------------------------------

void TForm1::BilFile1Click() {
  runCompare(*this, {store.CDACTIVE, store.CDTITLE, store.CDDATAPTS, store.CDMAX, store.CDFACTOR,
                     BilFile1, CheckBox16, OpenDialog2, noFileSelected,
                     {FileKind::EcdOutput, {FileKind::CdBil, FileKind::UvBil}, FileKind::CdBil,
                      FileKind::CdXy, FileKind::StdaCd},
                     &TForm1::RedrawUVCD});
}

void TForm1::xyFile1Click() {
  runCompare(*this, {store.UVACTIVE, store.UVTITLE, store.UVDATAPTS, store.UVMAX, store.UVFACTOR,
                     xyFile1, CheckBox16, OpenDialog3, noFileSelectedCapital,
                     {FileKind::UvOutput, {FileKind::UvBil}, FileKind::UvBil, FileKind::UvXy,
                      FileKind::StdaUv},
                     &TForm1::RedrawUVCD});
  // Whatever happened above: with auto scaling the CD plot has one y axis.
  if (CheckBox8->Checked() && Form10 != nullptr) Form10->CheckBox2->SetChecked(false);
}

void TForm1::MenuItem5Click() {
  runCompare(*this, {store.VCDACTIVE, store.VCDTITLE, store.VCDDATAPTS, store.VCDMAX,
                     store.VCDFACTOR, MenuItem5, CheckBox17, OpenDialog7, noFileSelected,
                     {FileKind::VcdOutput, {FileKind::VcdBil, FileKind::IrBil}, FileKind::VcdBil,
                      FileKind::VcdXy, std::nullopt},
                     &TForm1::RedrawIRVCD});
}

void TForm1::cpwithIRClick() {
  runCompare(*this, {store.IRACTIVE, store.IRTITLE, store.IRDATAPTS, store.IRMAX, store.IRFACTOR,
                     cpwithIR, CheckBox17, OpenDialog8, noFileSelected,
                     {FileKind::IrOutput, {FileKind::IrBil}, FileKind::IrBil, FileKind::IrXy,
                      std::nullopt},
                     &TForm1::RedrawIRVCD});
}

void TForm1::ORDwithORDCDSpectrum1Click() {
  if (store.ORDACTIVE[1] == emptySlot) return;
  if (!OpenDialog5->Execute()) {
    ShowMessage(noFileSelected);
    return;
  }
  const std::string path = OpenDialog5->FileName;
  const std::string name = ExtractFileName(path);
  const std::string tail = LastCharacters(name, 6);
  if (tail == EndingsOf(FileKind::OrdBil).front()) {
    LoadFileKind(*this, FileKind::OrdBil, path, 2);
  } else if (tail == SharedEndingOf(FileFamily::Measured) && HasEndingOf(name, FileKind::OrdXy)) {
    LoadFileKind(*this, FileKind::OrdXy, path, 2);
  } else if (tail == EndingsOf(FileKind::CdBil).front()) {
    // The dialog offers cd.bil files, but their line spectrum has no place
    // among optical rotations.
    ShowMessage(NothingLoadedMessage(path, cdBilOnOrdPage));
  } else {
    refuse(noOrdFile, ORDwithORDCDSpectrum1, {MaskOf(FileKind::OrdBil), MaskOf(FileKind::OrdXy)},
           path);
  }
}

void TForm1::withchromatogram1Click() {
  if (!store.HPLC_CD[1] && !store.HPLC_UV[1]) return;
  if (!OpenDialog6->Execute()) {
    ShowMessage(noFileSelected);
    return;
  }
  const std::string path = OpenDialog6->FileName;
  const std::string name = ExtractFileName(path);
  const bool uv = HasEndingOf(name, FileKind::UvChromatogram);
  if (!uv && !HasEndingOf(name, FileKind::CdChromatogram)) {
    refuse(noChromatogramFile, withchromatogram1,
           {MaskOf(FileKind::UvChromatogram), MaskOf(FileKind::CdChromatogram)}, path);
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
  LoadFileKind(*this, uv ? FileKind::UvChromatogram : FileKind::CdChromatogram, path, slot);
}

// ---- Add -------------------------------------------------------------------------

void TForm1::AddCDspectrum1Click() {
  runAdd(*this,
         {AddCDspectrum1, CDspectra1, FileKind::CdBil, FileKind::CdXy, wrongFileFormatAddCd});
}

void TForm1::AddUVSpectrum1Click() {
  runAdd(*this, {AddUVSpectrum1, UVspectra1, FileKind::UvBil, FileKind::UvXy, wrongFile});
}

void TForm1::AddIrSpectrumClick() {
  runAdd(*this, {AddIrSpectrum, IRSpectra, FileKind::IrBil, FileKind::IrXy, wrongFile});
}

void TForm1::AddVCDSpectrumClick() {
  runAdd(*this, {AddVCDSpectrum, VCDspectra, FileKind::VcdBil, FileKind::VcdXy, wrongFile});
}
