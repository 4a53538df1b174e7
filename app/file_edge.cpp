// The window's side of entering a bil file, measured spectrum or
// chromatogram: each kind's captions, menus, page, gnuplot labels,
// broadening and redraw around the one store write.
#include "app/file_edge.h"

#include <initializer_list>
#include <optional>

#include "app/Main.h"
#include "app/reader_edge.h"
#include "display/range_slots.h"
#include "files/file_kinds.h"
#include "files/measured.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "plots/cdplotting.h"
#include "store/Store.h"

namespace {

// The CDACTIVE text of a slot that holds a computed spectrum, compared against in enterCdXy.
const char* const computedSlot = "calc";

void disable(std::initializer_list<Control*> controls) {
  for (Control* control : controls) control->SetEnabled(false);
}

// The entry into the store, then its boxes.
void write(TForm1& form, const FileEntry& entry) {
  // The store is written before any box appears, so the messages describe data already entered;
  // boxes are shown one after another in their stored order.
  WriteFileEntry(form.store, entry);
  for (const std::string& box : entry.boxes) ShowMessage(box);
}

void enterCdBil(TForm1& form, const FileEntry& entry) {
  const int slot = entry.slot;
  // Kept alive until the function returns, so it spans the write, the broadening and the redraw.
  const CalculatingShown calculating(*form.Label4);
  form.SetCaption(entry.fileName);
  write(form, entry);
  // Runs after the write, so the broadening works on the lines just stored in this slot.
  form.CalculateGaussCD(slot);
  // Only a load into slot 1 switches the page and enables the menus; a comparison slot leaves them
  // as they are.
  if (slot == 1) {
    form.PageControl1->SetActivePage(form.TabSheet1);
    form.N2ndSpectrum1->SetEnabled(true);
    form.CDspectra1->SetEnabled(true);
    form.AddUVSpectrum1->SetEnabled(true);
  }
  form.RedrawUVCD();
}

void enterUvBil(TForm1& form, const FileEntry& entry) {
  const int slot = entry.slot;
  // Unlike the CD entry, UVspectra1 is enabled for every slot, before the write.
  form.UVspectra1->SetEnabled(true);
  const CalculatingShown calculating(*form.Label4);
  form.SetCaption(entry.fileName);
  write(form, entry);
  form.CalculateGaussUV(slot);
  if (slot == 1) {
    form.PageControl1->SetActivePage(form.TabSheet1);
    form.N2ndSpectrum1->SetEnabled(true);
    form.UVspectra1->SetEnabled(true);
    form.AddCDspectrum1->SetEnabled(true);
  }
  form.RedrawUVCD();
}

void enterOrdBil(TForm1& form, const FileEntry& entry) {
  const int slot = entry.slot;
  // The caption is the bare file name and changes only for slot 1, whereas the bil entries above
  // set the full entry.fileName for any slot.
  if (slot == 1) form.SetCaption(ExtractFileName(entry.fileName));
  write(form, entry);
  // The ORD menu stays as it is: only optical rotations read from an output
  // enable it.
  form.PageControl1->SetActivePage(form.TabSheet4);
  form.N2ndSpectrum1->SetEnabled(true);
  // Slot 1 redraws the ORD plot from scratch; any other slot adds its own curve to what is drawn.
  if (slot == 1)
    form.DrawORD();
  else
    form.AddORD(slot);
}

// The IR and VCD bil files differ in their broadening and menus only.
void enterLineListBil(TForm1& form, const FileEntry& entry, void (TForm1::*broaden)(int slot),
                      MenuItem* kindMenu, MenuItem* addItem) {
  const int slot = entry.slot;
  write(form, entry);
  (form.*broaden)(slot);
  if (slot == 1) {
    // Slot 1 only; a comparison slot is just written, broadened and redrawn.
    form.PageControl1->SetActivePage(form.TabSheet5);
    form.N2ndSpectrum1->SetEnabled(true);
    kindMenu->SetEnabled(true);
    addItem->SetEnabled(true);
    form.SetCaption(entry.fileName);
    form.Edit2->SetEnabled(false);
    form.Edit3->SetEnabled(false);
  }
  form.RedrawIRVCD();
}

void enterCdXy(TForm1& form, const FileEntry& entry) {
  const int slot = entry.slot;
  if (slot == 1) form.SetCaption(ExtractFileName(entry.fileName));
  // A measured curve beside a computed one: the computed curve's title moves
  // to the second y axis.
  if (slot > 1 && form.store.CDACTIVE[1] == computedSlot && Form10 != nullptr) {
    Form10->Edit11->SetText(Form10->Edit10->Text());
    Form10->Edit10->SetText(MdegCdAxisTitle);
  }
  write(form, entry);
  // Set only when the entry carries a title; otherwise Edit10 keeps what it had.
  if (entry.cdAxisTitle && Form10 != nullptr) Form10->Edit10->SetText(*entry.cdAxisTitle);
  if (slot == 1) {
    // A measured CD curve in slot 1 turns off the mirror boxes, Edit2 and Edit3, and both CD
    // savers.
    disable({form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox5, form.Edit2, form.Edit3,
             form.SaveCD1, form.Savexy1});
    form.N2ndSpectrum1->SetEnabled(true);
    form.CDspectra1->SetEnabled(true);
    form.AddUVSpectrum1->SetEnabled(true);
    form.PageControl1->SetActivePage(form.TabSheet1);
  }
  form.RedrawUVCD();
}

void enterUvXy(TForm1& form, const FileEntry& entry) {
  if (entry.slot == 1) form.SetCaption(ExtractFileName(entry.fileName));
  write(form, entry);
  if (entry.slot == 1) {
    disable({form.CheckBox3, form.CheckBox5, form.Edit2, form.Edit3, form.SaveUV1, form.Savexy2});
    form.N2ndSpectrum1->SetEnabled(true);
    form.UVspectra1->SetEnabled(true);
    form.AddCDspectrum1->SetEnabled(true);
    form.PageControl1->SetActivePage(form.TabSheet1);
  }
  form.RedrawUVCD();
}

void enterVcdXy(TForm1& form, const FileEntry& entry) {
  if (entry.slot == 1) form.SetCaption(ExtractFileName(entry.fileName));
  write(form, entry);
  if (entry.slot == 1) {
    disable({form.CheckBox6, form.CheckBox9, form.Edit2, form.Edit3, form.Edit26, form.MenuItem6,
             form.MenuItem4});
    // Edit17 is enabled while Edit26 is disabled, the reverse of each other for measured IR and
    // VCD.
    form.Edit17->SetEnabled(true);
    form.N2ndSpectrum1->SetEnabled(true);
    form.VCDspectra->SetEnabled(true);
    form.AddIrSpectrum->SetEnabled(true);
    form.PageControl1->SetActivePage(form.TabSheet5);
  }
  form.RedrawIRVCD();
}

void enterIrXy(TForm1& form, const FileEntry& entry) {
  if (entry.slot == 1) form.SetCaption(ExtractFileName(entry.fileName));
  write(form, entry);
  if (entry.slot == 1) {
    disable({form.CheckBox19, form.CheckBox17, form.Edit2, form.Edit3, form.Edit26, form.saveIRBIL,
             form.saveIRxy});
    form.Edit17->SetEnabled(true);
    form.N2ndSpectrum1->SetEnabled(true);
    form.IRSpectra->SetEnabled(true);
    form.AddVCDSpectrum->SetEnabled(true);
    form.PageControl1->SetActivePage(form.TabSheet5);
  }
  form.RedrawIRVCD();
}

void enterOrdXy(TForm1& form, const FileEntry& entry) {
  const int slot = entry.slot;
  if (slot == 1) form.SetCaption(ExtractFileName(entry.fileName));
  write(form, entry);
  // Only the slot 1 controls depend on the slot; Edit3, the menu and the page change on every ORD
  // load.
  if (slot == 1) disable({form.CheckBox11, form.CheckBox12, form.Edit2});
  form.Edit3->SetEnabled(false);
  form.N2ndSpectrum1->SetEnabled(true);
  form.PageControl1->SetActivePage(form.TabSheet4);
  // As with ORD bil files, slot 1 redraws from scratch and other slots add one curve.
  if (slot == 1)
    form.DrawXYORD();
  else
    form.AddXYORD(slot);
}

// The two chromatograms differ only in the 3D plot button, which only UV
// traces have.
void enterChromatogram(TForm1& form, const FileEntry& entry, bool uv) {
  Store& store = form.store;
  const int slot = entry.slot;
  const CalculatingShown calculating(*form.Label4);
  form.SetCaption(entry.fileName);
  write(form, entry);
  // Every load, into any slot, sets the page's time window to one that
  // holds every trace: a later trace may begin or end beyond the first.
  if (const std::optional<HplcTimeSpan> span = hplcTimeSpan(HplcTracesOf(store))) {
    form.Edit1->SetText(FloatToStr(span->start));
    form.Edit10->SetText(FloatToStr(span->end));
  }
  if (slot == 1) {
    // The UV trace in slot 1 turns off the controls listed here and turns on Button15.
    if (uv) {
      disable({form.Button1, form.Edit4, form.Edit5, form.Label5, form.CheckBox1, form.CheckBox2,
               form.CheckBox3, form.CheckBox5});
      form.Button15->SetEnabled(true);
    }
    for (Control* control : std::initializer_list<Control*>{form.Edit1, form.Edit10, form.Label1,
                                                            form.Button3, form.Button8})
      control->SetEnabled(true);
  }
  form.N2ndSpectrum1->SetEnabled(true);
  form.PageControl1->SetActivePage(form.TabSheet3);
  // The range is determined before drawing. DrawHPLC starts over, then slots 2 up to the loaded
  // one are added: a load into slot 3 draws, then calls AddHPLC(2) and AddHPLC(3); slots above 3
  // are not redrawn.
  form.DetermineHPLCRange();
  form.DrawHPLC();
  for (int k = 2; k <= slot; ++k) form.AddHPLC(k);
}

void enter(TForm1& form, const FileEntry& entry) {
  switch (entry.kind) {
    case FileKind::CdBil: enterCdBil(form, entry); break;
    case FileKind::UvBil: enterUvBil(form, entry); break;
    case FileKind::OrdBil: enterOrdBil(form, entry); break;
    case FileKind::VcdBil:
      enterLineListBil(form, entry, &TForm1::CalculateCurveVCD, form.VCDspectra,
                       form.AddIrSpectrum);
      break;
    case FileKind::IrBil:
      enterLineListBil(form, entry, &TForm1::CalculateCurveIR, form.IRSpectra,
                       form.AddVCDSpectrum);
      break;
    case FileKind::CdXy: enterCdXy(form, entry); break;
    case FileKind::UvXy: enterUvXy(form, entry); break;
    case FileKind::VcdXy: enterVcdXy(form, entry); break;
    case FileKind::IrXy: enterIrXy(form, entry); break;
    case FileKind::OrdXy: enterOrdXy(form, entry); break;
    case FileKind::UvChromatogram: enterChromatogram(form, entry, true); break;
    case FileKind::CdChromatogram: enterChromatogram(form, entry, false); break;
    // Kinds without a case here, the outputs among them, are neither written nor shown by this
    // function.
    default: break;
  }
}

}  // namespace

bool DecideAndEnterFile(TForm1& form, const FileEntry& entry, const std::function<void()>& before) {
  // A file that draws nothing only shows why, with whyNothing's text; before is not called, so
  // nothing the person had is reset.
  if (!Draws(entry)) {
    ShowMessage(NothingLoadedMessage(entry.fileName, *entry.whyNothing));
    return false;
  }
  // before, such as the reset in Choose, runs only once the file is known to draw and ahead of the
  // write.
  if (before) before();
  enter(form, entry);
  return true;
}

// ---- The window's readers of each kind ------------------------------------------
// Loads into a slot with nothing to do before.

void TForm1::CdBilFile(const std::string& fileName, int slot) {
  // Each reader passes no before, so loading into a slot does not reset the window.
  LoadFileKind(*this, FileKind::CdBil, fileName, slot);
}
void TForm1::UvBilFile(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::UvBil, fileName, slot);
}
void TForm1::BilOrdFile(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::OrdBil, fileName, slot);
}
void TForm1::VcdBilFile(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::VcdBil, fileName, slot);
}
void TForm1::IrBilFile(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::IrBil, fileName, slot);
}
void TForm1::CDXY(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::CdXy, fileName, slot);
}
void TForm1::UVXY(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::UvXy, fileName, slot);
}
void TForm1::ORDXY(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::OrdXy, fileName, slot);
}
void TForm1::VCDXY(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::VcdXy, fileName, slot);
}
void TForm1::IRXY(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::IrXy, fileName, slot);
}
void TForm1::HPLCUV(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::UvChromatogram, fileName, slot);
}
void TForm1::HPLCCD(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::CdChromatogram, fileName, slot);
}

bool LoadFileKind(TForm1& form, FileKind kind, const std::string& fileName, int slot,
                  const BeforeEntering& before) {
  // The program's own kinds are read and decided here; every other kind goes through the output
  // readers below.
  if (IsOwnKind(kind)) return DecideAndEnterFile(form, ReadFileEntry(kind, fileName, slot), before);
  // The settings the parses depend on are read once, here.
  const readers::Formalism formalism = readers::chosenFormalism();
  const readers::OutputLoad load = ReadOutputFile(kind, fileName, formalism, slot);
  // The reason is handed over as a function; it captures load, kind and formalism by reference and
  // is valid only during this call.
  return readers::decideAndEnter(form, load, fileName, slot, before, [&] {
    return WhyOutputDrawsNothing(kind, load, fileName, slot, formalism);
  });
}
