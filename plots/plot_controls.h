// The snapshot of the controls a picture is written from: the settings
// windows, the main window's page controls and what the curves were drawn
// with, as plain values. Reading them from the windows is the exporters'
// edge (ReadPlotControls); the script writers take the values.
#pragma once

#include <string>

#include "display/ranges.h"
#include "store/Store.h"

class TForm1;

// ---- The controls a script is written from ---------------------------------

// The controls of the CD or UV gnuplot settings window, under their own names.
struct UvEcdWindowControls {
  std::string Edit1;   // EPS font
  std::string Edit7;   // y1 range
  std::string Edit8;   // y2 range
  std::string Edit9;   // x-axis label
  std::string Edit10;  // y1-axis label
  std::string Edit11;  // y2-axis label
  std::string Edit12;  // EPS terminal size
  std::string Edit13;  // EPS axis-label size
  std::string Edit14;  // EPS key size
  std::string Edit15;  // PNG font
  std::string Edit16;  // PNG terminal size
  std::string Edit17;  // PNG axis-label size
  std::string Edit18;  // PNG key size
  bool CheckBox1 = false;  // "squared plot"
  bool CheckBox2 = false;  // "use second y axis"
  bool CheckBox3 = false;  // "user-defined yranges"
  bool CheckBox4 = false;  // "no band width and shift"
  bool CheckBox5 = false;  // "legend inside the plot"
  bool CheckBox6 = false;  // "tics inside"
  bool CheckBox7 = false;  // CD "zeroline dotted", UV "convert to eV"
  bool CheckBox8 = false;  // "transparent png"
};

// The controls of the VCD or IR gnuplot settings window.
struct IrVcdWindowControls {
  std::string Edit1;   // font
  std::string Edit9;   // x-axis label
  std::string Edit10;  // y-axis label
  std::string Edit12;  // terminal and axis-label size
  std::string Edit14;  // key and label size
  bool CheckBox1 = false;  // "overlay plot"
  bool CheckBox4 = false;  // "no gamma and scaling"
  bool CheckBox5 = false;  // "format y 'x10^x'"
  bool CheckBox6 = false;  // "tics inside"
  bool CheckBox7 = false;  // VCD "add zeroline"; the IR window has none
};

// The band widths, the band shape and the x corrections are those the curves
// were broadened and drawn with (the store's record), as they were typed; an
// entry an edit holds that was refused never reaches a script. The other
// texts are the edits' own.
struct PlotControls {
  // Settings window.
  std::string gnuplotFolder;  // TForm2.Edit1
  bool gnuplot5 = false;      // TForm2.CheckBox1 "Gnuplot 5.x"
  bool lorentzian = false;    // the UV/ECD curves are Lorentzians
  bool wavenumberUnit = false;  // TForm2.RadioButton6 alone
  UvEcdWindowControls cd;     // TForm10
  UvEcdWindowControls uv;     // TForm11
  IrVcdWindowControls vcd;    // TForm13
  IrVcdWindowControls ir;     // TForm15
  // What the curves were drawn with: the UV/ECD band width in eV, the x
  // corrections of UV/ECD curves 1 to 5 (shifts in nm, or x scale factors in
  // the wavenumber unit; each as the labels print it and as the curve was
  // drawn with it, see CorrectionOf), the IR/VCD band width in 1/cm and the x
  // scale factors of IR/VCD curves 1 to 5.
  std::string uvEcdBandWidth;
  Bounded1<TakenEntry, 1, 5> uvEcdCorrections;
  std::string irVcdBandWidth;
  SlotTexts irVcdScales;
  // Main window.
  std::string Edit4, Edit5, Edit35, Edit36;
  std::string Edit20, Edit21;
  bool CheckBox1 = false;   // bars of curve 1
  bool CheckBox2 = false;   // "enantiomeric ECD"
  bool CheckBox3 = false;   // "normal ECD"
  bool CheckBox5 = false;   // "UV"
  bool CheckBox8 = false;   // "auto scaling"
  bool CheckBox16 = false;  // "multiplot"
  bool CheckBox11 = false;  // "normal ORD"
  bool CheckBox12 = false;  // "mirrored ORD"
  bool CheckBox13 = false;  // "connect points"
  bool RadioButton3 = false;  // "molar ORD"
  bool RadioButton4 = false;  // "relative ORD"
  // IR/VCD page.
  std::string Edit8, Edit9;
  bool CheckBox6 = false;   // "normal VCD"
  bool CheckBox9 = false;   // "enantiomeric VCD"
  bool CheckBox18 = false;  // "auto scaling (y)"
  bool CheckBox19 = false;  // "IR"
  // HPLC page.
  std::string Edit1, Edit10;
  bool CheckBox4 = false;  // "auto scaling"
};

// The controls as they stand now (the settings windows through their globals).
PlotControls ReadPlotControls(const TForm1& form);

// The x correction UV/ECD curve `slot` was drawn with: a shift in whole nm,
// or in the wavenumber unit an x scale factor, by the painters' rule.
UvEcdCorrection CorrectionOf(const PlotControls& controls, long slot);

