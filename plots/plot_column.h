// The columns beside a picture's frame. Left of it: the y axis's tic labels
// and label. Right of it: the second y axis's tic labels and label, the key
// with its sample lines, and the labels of band width, shift and scaling
// below it. The UV/ECD, ORD, VCD/IR and HPLC pictures size their margins and
// key from these models.
#pragma once

#include <string>
#include <vector>

#include "plots/plot_axis.h"

// The column left of the frame. gnuplot draws the tic labels right-aligned
// a tic and a character from the frame, and places the y label beside the
// tic labels as wide as it reckons them (ReckonedLength), which may be wider
// or narrower than they are drawn.
struct LeftColumn {
  Picture picture = Picture::Eps;
  double terminalSize = 32;  // the terminal font: gnuplot's margin character
  std::vector<AxisModel> axes;  // the y axis of each panel, whose tic labels stand here
  std::string label;            // the y label's markup, drawn turned upward; "" for none
  double labelSize = 0;
  double labelOffset = 0;       // characters the label is moved toward the frame ("set ylabel offset")
  bool labelAtEdge = false;     // the label stands at character 1.5 of the picture, whatever the tics
};

// The characters of the left margin that hold the tic labels as drawn and
// the y label where gnuplot places it, inside the picture; at least `least`.
int LeftMarginCharacters(const LeftColumn& column, int least);

// A text of the column: its enhanced markup and the size it is drawn at.
struct ColumnText {
  std::string markup;
  double size = 0;
};

struct RightColumn {
  Picture picture = Picture::Eps;
  double terminalSize = 32;  // the terminal font: gnuplot's margin character
  // The second y axis: the width of its widest tic label, and the size of
  // its label (0: none).
  double secondAxisLabels = 0;
  int secondAxisReckoned = 0;  // the longest of its tic labels as gnuplot reckons them
  double secondAxisTitleSize = 0;
  std::vector<ColumnText> keyTitles;  // one a key entry, from the top
  std::vector<ColumnText> labels;     // band width, shift and scaling
  double sampleLength = 1;            // the key's samplen, in characters
};

// The widest key title as drawn.
double KeyTitleWidth(const RightColumn& column);

// The characters gnuplot's own reckoning of the key's width is short of the
// titles as drawn (negative where it reckons too much): the key line's
// "width N". gnuplot counts each title's characters at the terminal font.
int KeyWidthCorrection(const RightColumn& column);

// The width from the frame's right edge to the key's sample lines: the
// second axis's tic labels and label with their gaps.
double SecondAxisWidth(const RightColumn& column);

// The key's width as gnuplot lays it out (sample, gaps and titles), with
// the correction applied.
double KeyWidth(const RightColumn& column);

// The whole column in margin characters: the second axis, then the key or
// the widest label, whichever is wider.
int ColumnCharacters(const RightColumn& column);

// The characters from the frame's right edge to where the key's titles and
// the labels below it start.
int LabelOffsetCharacters(const RightColumn& column);

// The height of the key's rows: gnuplot spaces them by the terminal font.
double KeyRowHeight(const RightColumn& column);

// The key's rows stand this many text rows of the terminal font apart.
inline constexpr double KeyRowSpacing = 1.25;

// The key line of a key at `placement` ("right top Left outside"): its
// samples before its titles, its rows KeyRowSpacing apart.
std::string KeyLineAt(const std::string& placement);
// The key of a picture, inside the plot or outside on its right.
std::string KeyLine(Picture picture, bool inside);

// The width of a picture, `baseWidth` beside `baseMargins` characters of
// margin, that keeps its frame as wide when its margins take `margins`:
// what they take beyond the base widens the picture. A character is
// `character` wide, `unitsPerWidth` of the character's units make one of
// the width's (72 points an inch).
double WidthKeepingFrame(double baseWidth, double character, int margins, int baseMargins, double unitsPerWidth = 1);
