/*
 * The UV page's GnuPlot settings form, built on the shared UV/ECD settings form with UV captions,
 * absorption labels on both y axes, the store's UV maxima and states, and a UV range text.
 * Creating the form reads the stored settings section into the same edits and six boxes that the
 * constructor shows. Button1 passes UVTITLE and TForm1::RedrawUVCD to TakeCurveTitlesAndClose.
 */
#include "plots/uvplotting.h"

#include "app/Main.h"

TForm11* Form11 = nullptr;

namespace {
// The layout label of both y axes.
constexpr char AbsorptionAxisLabel[] = "absorption [a.u.]";
}  // namespace

// The range always starts at zero and is never written in exponent form.
std::string UvRangeText(double maximum) {
  return YRangeText(maximum, /*fromZero=*/true, /*exponentForm=*/false);
}

TForm11::TForm11()
    : UvEcdGnuplotSettingsForm({.name = "Form11",
                                .caption = "Settings for GnuPlot (UV)",
                                .y1Range = "[-1:y1]",
                                .y2Range = "[-1:y2]",
                                .y1AxisLabel = AbsorptionAxisLabel,
                                .y2AxisLabel = AbsorptionAxisLabel,
                                .checkBox7Caption = "convert to eV",
                                .maxima = &Store::UVMAX,
                                .states = &Store::UVACTIVE,
                                .rangeText = UvRangeText}) {
  // The stored values are shown before any OnChange handler below is attached, so showing them
  // runs none of the handlers.
  ShowLayoutValues(UvTextSettings, StoredEdits(), UvFlagSettings, StoredBoxes());
  OnCreate = [this] { FormCreate(); };
  CheckBox2->OnChange = [this] { CheckBox2Change(); };
  CheckBox7->OnChange = [this] { CheckBox7Change(); };
  Button1->OnClick = [this] { Button1Click(); };
}

// CheckBox3 and CheckBox7 are not in this array, so the stored settings neither show nor read
// their ticks.
std::array<CheckBox*, 6> TForm11::StoredBoxes() const {
  return {CheckBox1, CheckBox2, CheckBox4, CheckBox5, CheckBox6, CheckBox8};
}

void TForm11::FormCreate() {
  ReadSection(UvSettingsSection, UvTextSettings, StoredEdits(), UvFlagSettings, StoredBoxes());
}

void TForm11::Button1Click() { TakeCurveTitlesAndClose(&Store::UVTITLE, &TForm1::RedrawUVCD); }

void TForm11::CheckBox2Change() {
  // Only ticking acts. Unticking, or having no main form, changes nothing.
  if (!CheckBox2->Checked() || Form1 == nullptr) return;
  SecondAxisRangesFromMaxima();
  // Two y axes leave no room for bars, and each axis keeps its own scale.
  Form1->CheckBox1->SetChecked(false);
  Form1->CheckBox8->SetChecked(false);
}

void TForm11::CheckBox7Change() {
  // A label the person typed stays, as the unit switch leaves it.
  if (!IsUnitAxisLabel(Edit9->Text())) return;
  // With no Form2, the wavenumber unit counts as unselected.
  const bool wavenumberUnit = Form2 != nullptr && Form2->RadioButton6->Checked();
  Edit9->SetText(CheckBox7->Checked() ? EnergyAxisLabel : UnitAxisLabel(wavenumberUnit));
}
