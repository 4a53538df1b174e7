/*
 * Copies the settings windows, the main window's edits and check boxes, and the store's record of
 * how the curves were drawn into one PlotControls of plain values. ReadPlotControls fills the
 * snapshot; it reads each settings window only while its global exists and leaves a missing
 * window's fields at their defaults. Labels and fonts are quoted, sizes go through SizeText with
 * the CD or VCD window's layout values, and main-window numbers are trimmed only when they parse.
 * CorrectionOf later turns a stored UV/ECD correction into the form of the unit recorded in the
 * snapshot.
 */
#include "plots/plot_controls.h"

#include "app/Main.h"
#include "platform/numbers.h"
#include "plots/cdplotting.h"
#include "plots/irplotting.h"
#include "plots/plot_script.h"
#include "plots/uvplotting.h"
#include "plots/vcdplotting.h"
#include "settings/settings.h"

namespace {

// The texts of the settings windows enter a script only through these
// reads: labels and fonts made safe between double quotes, sizes numbers.
// The y ranges are checked where they are written.
std::string quotedEdit(const Edit& edit) { return QuotedText(edit.Text()); }

// SizeText gets both the typed text and the window's layout value, and its result is what the
// script holds as the size.
std::string sizeEdit(const Edit& edit, std::string_view layoutValue) {
  return SizeText(edit.Text(), std::string(layoutValue));
}

// The EPS sizes (Edit12 to Edit14) take layout entries 1 to 3 and the PNG sizes (Edit16 to Edit18)
// entries 5 to 7, so these indices must follow the layout table's order.
UvEcdWindowControls windowControls(const UvEcdGnuplotSettingsForm& window) {
  // Both windows have the layout values of the CD window.
  const auto& layout = CdTextSettings;
  UvEcdWindowControls c;
  c.Edit1 = quotedEdit(*window.Edit1);
  c.Edit7 = window.Edit7->Text();
  c.Edit8 = window.Edit8->Text();
  c.Edit9 = quotedEdit(*window.Edit9);
  c.Edit10 = quotedEdit(*window.Edit10);
  c.Edit11 = quotedEdit(*window.Edit11);
  c.Edit12 = sizeEdit(*window.Edit12, layout[1].layout);
  c.Edit13 = sizeEdit(*window.Edit13, layout[2].layout);
  c.Edit14 = sizeEdit(*window.Edit14, layout[3].layout);
  c.Edit15 = quotedEdit(*window.Edit15);
  c.Edit16 = sizeEdit(*window.Edit16, layout[5].layout);
  c.Edit17 = sizeEdit(*window.Edit17, layout[6].layout);
  c.Edit18 = sizeEdit(*window.Edit18, layout[7].layout);
  c.CheckBox1 = window.CheckBox1->Checked();
  c.CheckBox2 = window.CheckBox2->Checked();
  c.CheckBox3 = window.CheckBox3->Checked();
  c.CheckBox4 = window.CheckBox4->Checked();
  c.CheckBox5 = window.CheckBox5->Checked();
  c.CheckBox6 = window.CheckBox6->Checked();
  c.CheckBox7 = window.CheckBox7->Checked();
  c.CheckBox8 = window.CheckBox8->Checked();
  return c;
}

// A number of the main window without white space at its ends; other texts
// as typed, refused by NumberText where the script would hold them.
std::string numberEdit(const Edit& edit) {
  const std::string text = edit.Text();
  // Only text that TryStrToFloat accepts is trimmed; anything else passes unchanged, so a refused
  // entry still reaches NumberText as typed.
  return TryStrToFloat(text) ? Trim(text) : text;
}

// Only the fields both windows share are read here; CheckBox7 stays false, and the caller sets it
// for the VCD window alone.
IrVcdWindowControls windowControls(const IrVcdGnuplotSettingsForm& window) {
  // Both windows have the layout values of the VCD window.
  const auto& layout = VcdTextSettings;
  IrVcdWindowControls c;
  c.Edit1 = quotedEdit(*window.Edit1);
  c.Edit9 = quotedEdit(*window.Edit9);
  c.Edit10 = quotedEdit(*window.Edit10);
  c.Edit12 = sizeEdit(*window.Edit12, layout[1].layout);
  c.Edit14 = sizeEdit(*window.Edit14, layout[2].layout);
  c.CheckBox1 = window.CheckBox1->Checked();
  c.CheckBox4 = window.CheckBox4->Checked();
  c.CheckBox5 = window.CheckBox5->Checked();
  c.CheckBox6 = window.CheckBox6->Checked();
  return c;
}

}  // namespace

PlotControls ReadPlotControls(const TForm1& form) {
  PlotControls c;
  const DrawnWith& drawn = form.store.drawnWith;
  // Without the settings window the folder stays empty and gnuplot5 stays false.
  if (Form2 != nullptr) {
    c.gnuplotFolder = Form2->Edit1->Text();
    c.gnuplot5 = Form2->CheckBox1->Checked();
  }
  c.lorentzian = drawn.uvEcdBandShape == BandShape::Lorentzian;
  c.wavenumberUnit = form.uvEcdUnit() == UvEcdUnit::Wavenumber;
  // A window that was never created leaves its controls with empty texts and unchecked boxes.
  if (Form10 != nullptr) c.cd = windowControls(*Form10);
  if (Form11 != nullptr) c.uv = windowControls(*Form11);
  if (Form13 != nullptr) {
    c.vcd = windowControls(*Form13);
    // Only the VCD window has CheckBox7, so it is read here rather than in the shared reader.
    c.vcd.CheckBox7 = Form13->CheckBox7->Checked();
  }
  if (Form15 != nullptr) c.ir = windowControls(*Form15);
  c.uvEcdBandWidth = drawn.uvEcdBandWidth.text;
  c.irVcdBandWidth = drawn.irVcdBandWidth.text;
  // Slots 1 to 5 inclusive, matching the Bounded1 range of 1 to 5 that uvEcdCorrections is
  // declared with.
  for (long s = 1; s <= 5; ++s) {
    c.uvEcdCorrections[s] = drawn.uvEcdCorrection[s];
    c.irVcdScales[s] = drawn.irVcdScale[s].text;
  }
  c.Edit4 = numberEdit(*form.Edit4);
  c.Edit5 = numberEdit(*form.Edit5);
  c.Edit35 = numberEdit(*form.Edit35);
  c.Edit36 = numberEdit(*form.Edit36);
  c.Edit20 = numberEdit(*form.Edit20);
  c.Edit21 = numberEdit(*form.Edit21);
  c.CheckBox1 = form.CheckBox1->Checked();
  c.CheckBox2 = form.CheckBox2->Checked();
  c.CheckBox3 = form.CheckBox3->Checked();
  c.CheckBox5 = form.CheckBox5->Checked();
  c.CheckBox8 = form.CheckBox8->Checked();
  c.CheckBox16 = form.CheckBox16->Checked();
  c.CheckBox11 = form.CheckBox11->Checked();
  c.CheckBox12 = form.CheckBox12->Checked();
  c.CheckBox13 = form.CheckBox13->Checked();
  c.RadioButton3 = form.RadioButton3->Checked();
  c.RadioButton4 = form.RadioButton4->Checked();
  c.Edit8 = numberEdit(*form.Edit8);
  c.Edit9 = numberEdit(*form.Edit9);
  c.CheckBox6 = form.CheckBox6->Checked();
  c.CheckBox9 = form.CheckBox9->Checked();
  c.CheckBox18 = form.CheckBox18->Checked();
  c.CheckBox19 = form.CheckBox19->Checked();
  c.Edit1 = numberEdit(*form.Edit1);
  c.Edit10 = numberEdit(*form.Edit10);
  c.CheckBox4 = form.CheckBox4->Checked();
  return c;
}

UvEcdCorrection CorrectionOf(const PlotControls& c, long slot) {
  // The unit is the one recorded when the snapshot was read, not the window's current one; `slot`
  // must lie within 1 to 5.
  return uvEcdCorrectionOf(c.wavenumberUnit ? UvEcdUnit::Wavenumber : UvEcdUnit::Wavelength,
                           c.uvEcdCorrections[slot].value);
}

