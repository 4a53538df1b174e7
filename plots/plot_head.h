// The head of one picture: what the lines before "plot" say, worked out once
// from the text, axis and column models before any line is written. Every
// picture kind (UV/ECD, ORD, IR/VCD stacked and overlaid, HPLC) computes its
// head and writes every head line from it, so that the margins, the key and
// the canvas are sized from the very texts and tics the lines hold.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plots/plot_axis.h"
#include "plots/plot_column.h"
#include "plots/plot_text.h"

// One y axis as the head writes it: its range and tics lines, and the model
// of the tics and labels gnuplot draws from them. `curve` is the slot whose
// panel it is, in a picture of one panel per curve. The three-dimensional
// plot's x and z axes take the same form.
struct HeadYAxis {
  std::string rangeLine;
  std::string ticsLine;
  AxisModel model;
  long curve = 1;
  // Further tics lines (scale, offset, side) after the tics line, and the
  // minor tics line: written in this form by the three-dimensional plot.
  std::vector<std::string> ticsStyle = {};
  std::string minorTicsLine = {};
};

// An axis label as its line writes it: text, font and size, and the offset
// that moves it ("" for none). `mark` follows the text inside its quotes as
// written, untouched by the picture's text conversion: the "-calc" of a
// second axis of computed bands.
struct AxisTitle {
  std::string text;
  std::string font;
  std::string size;
  std::string offset = {};
  std::string mark = {};
};

// A label beside the frame: its enhanced text and where it stands (the end
// of its "set label" line, " at graph ...").
struct SideLabel {
  std::string text;
  std::string place;
};

// The margins, key and canvas of a head.
struct HeadLayout {
  int leftMargin = 10;
  int rightMargin = 19;
  bool leftWritten = false;  // a picture that is not square writes its left margin only when it grows
  double widthScale = 1.4;   // EPS of the UV/ECD and ORD pages: the x size of the square or wide plot
  int pngWidth = 1024;
  double widthInches = 5;    // EPS of the IR/VCD and HPLC pages: the picture's size
  double heightInches = 3.5;
  int labelOffset = 2;  // characters from the frame's right edge to the labels beside a second axis
  // The top and bottom margin lines, where the head writes them.
  std::string topMarginLine;
  std::string bottomMarginLine;
  // The top margin of the panels below the first in a stack of panels.
  std::string lowerPanelTopMarginLine;
  double heightScale = 1.4;  // the y size of the "set size" line
  // The terminal line, where the head writes it whole: font, size and canvas.
  std::string terminalLine;
  double lastTerminalSize = 0;  // the size on the HPLC pictures' last terminal line, which their texts take
  std::string view;             // the three-dimensional plot's view angles
  int keyEntries = 0;
  int keyWidth = 0;     // the key line's width correction
  // The key line, placed and widened; and a key line written early in the
  // head, which the key line then replaces ("" for none).
  std::string keyLine;
  std::string openingKeyLine;
  double keyRowCharacters = 0;  // a key row, in text rows of the terminal font
};

struct PlotHead {
  Picture picture = Picture::Eps;
  double terminalSize = 32;
  bool powerY = false;  // y labels as powers of ten
  // The y axis of each panel, from the top; one but in a stack of panels.
  std::vector<HeadYAxis> y;
  std::optional<HeadYAxis> y2;
  std::optional<AxisTitle> yTitle;
  std::optional<AxisTitle> y2Title;
  // The minor tics line of the y axes of a stack of panels, written once
  // for all of them.
  std::string yMinorTicsLine;
  // The x axis: the time of the HPLC pictures, the trace positions of the
  // three-dimensional one.
  std::optional<HeadYAxis> x;
  std::optional<AxisTitle> xTitle;
  // The three-dimensional plot's signal on z, and its label.
  std::optional<HeadYAxis> z;
  std::optional<AxisTitle> zTitle;
  HeadLayout layout;
  // The labels beside the frame: of band width, and of the corrections or
  // the shift. A stack of panels has one band-width label a panel, by the
  // curve each labels.
  std::optional<SideLabel> bandWidth;
  std::vector<SideLabel> corrections;
  std::vector<std::pair<long, SideLabel>> curveBandWidths;

  // The y axis of the panel of `curve`; none when it has no panel.
  const HeadYAxis& panelOf(long curve) const {
    static const HeadYAxis none;
    for (const HeadYAxis& axis : y)
      if (axis.curve == curve) return axis;
    return none;
  }
  // The band-width label of `curve`'s panel, if it has one.
  const SideLabel* bandWidthOf(long curve) const {
    for (const auto& [labelled, label] : curveBandWidths)
      if (labelled == curve) return &label;
    return nullptr;
  }
};
