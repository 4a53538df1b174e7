#include "plots/plot_column.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "plots/plot_text.h"

namespace {

// gnuplot's key with "reverse": a character before the sample, the sample,
// a character between sample and title, and one after the title.
constexpr double KeyGapCharacters = 3;

double character(const RightColumn& column) { return CharacterWidth(column.picture, column.terminalSize); }

size_t shownCount(const std::string& markup) {
  size_t count = 0;
  for (char c : ShownCharacters(markup))
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

namespace {

// A turned label's base line stands this share of its size right of the
// place gnuplot gives it; its glyphs reach their top to the left of the base
// line, and this share of the size below it to the right.
constexpr double TurnedBaseShift = 0.33;
constexpr double Descent = 0.22;
// What stays clear between the picture's edge and its outermost ink: the
// EPS reckoning of a turned label is a little generous already.
double edgeRoom(Picture picture) { return picture == Picture::Eps ? 0 : 2; }

}  // namespace

int LeftMarginCharacters(const LeftColumn& column, int least) {
  const Picture picture = column.picture;
  const double character = CharacterWidth(picture, column.terminalSize);
  double drawn = 0;
  int reckoned = 0;
  for (const AxisModel& axis : column.axes) {
    drawn = std::max(drawn, WidestTicLabel(axis, picture, column.terminalSize));
    reckoned = std::max(reckoned, LongestReckonedTicLabel(axis));
  }
  // The tic labels end a tic and a character left of the frame.
  const double tics = TicLength(picture) + character + drawn;
  double needed = tics;
  if (!column.label.empty()) {
    const double size = DrawnFontSize(picture, column.labelSize);
    const double top = TextTop(picture, column.label, column.labelSize);
    if (column.labelAtEdge) {
      // The label's ink ends right of its place; the tic labels start half a character beyond.
      needed = std::max(needed, 1.5 * character + (TurnedBaseShift + Descent) * size + 0.5 * character + tics);
    } else {
      // gnuplot's place for the label: left of the tic labels as it reckons
      // them, by two characters and half a text row.
      const double place = TicLength(picture) + character * (reckoned + 2) +
                           CharacterHeight(picture, column.terminalSize) / 2 - column.labelOffset * character;
      needed = std::max(needed, place + top - TurnedBaseShift * size);
    }
  }
  return std::max(least, CharactersFor(picture, needed + edgeRoom(picture), column.terminalSize));
}

double KeyTitleWidth(const RightColumn& column) {
  double widest = 0;
  for (const ColumnText& title : column.keyTitles)
    widest = std::max(widest, TextWidth(column.picture, title.markup, title.size));
  return widest;
}

int KeyWidthCorrection(const RightColumn& column) {
  size_t reckoned = 0;
  for (const ColumnText& title : column.keyTitles) reckoned = std::max(reckoned, shownCount(title.markup));
  if (reckoned == 0) return 0;
  // A character of room: the face that stands for the font where the
  // picture is printed or drawn may run wider than the table.
  const int room = 1;
  return CharactersFor(column.picture, KeyTitleWidth(column), column.terminalSize) + room -
         static_cast<int>(reckoned);
}

double SecondAxisWidth(const RightColumn& column) {
  if (column.secondAxisTitleSize <= 0 && column.secondAxisLabels <= 0) return 0;
  // The tics' gap, the labels, a gap, the label's own height and a gap.
  const double drawn = character(column) + column.secondAxisLabels + character(column) +
                       CharacterHeight(column.picture, column.secondAxisTitleSize) + character(column);
  // gnuplot places the label beside the tic labels as wide as it reckons
  // them; its ink ends a little right of that place, then a gap.
  const double placed = TicLength(column.picture) + character(column) * (column.secondAxisReckoned + 2) +
                        CharacterHeight(column.picture, column.terminalSize) / 2 +
                        (TurnedBaseShift + Descent) * DrawnFontSize(column.picture, column.secondAxisTitleSize) +
                        character(column);
  return std::max(drawn, placed);
}

double KeyWidth(const RightColumn& column) {
  if (column.keyTitles.empty()) return 0;
  size_t reckoned = 0;
  for (const ColumnText& title : column.keyTitles) reckoned = std::max(reckoned, shownCount(title.markup));
  const double titles = static_cast<double>(static_cast<int>(reckoned) + KeyWidthCorrection(column));
  return (KeyGapCharacters + column.sampleLength + titles) * character(column);
}

int ColumnCharacters(const RightColumn& column) {
  double widest = SecondAxisWidth(column) + KeyWidth(column);
  for (const ColumnText& label : column.labels)
    widest = std::max(widest, LabelOffsetCharacters(column) * character(column) +
                                  TextWidth(column.picture, label.markup, label.size));
  // Half a character of room at the picture's edge.
  return CharactersFor(column.picture, widest + 0.5 * character(column), column.terminalSize);
}

int LabelOffsetCharacters(const RightColumn& column) {
  return CharactersFor(column.picture, SecondAxisWidth(column), column.terminalSize) +
         static_cast<int>(KeyGapCharacters - 1 + column.sampleLength);
}

double KeyRowHeight(const RightColumn& column) {
  return KeyRowSpacing * CharacterHeight(column.picture, column.terminalSize);
}

std::string KeyLineAt(const std::string& placement) {
  return "set key " + placement + " reverse samplen 1 spacing " + FloatToStr(KeyRowSpacing) + " title \"\" nobox";
}

std::string KeyLine(Picture picture, bool inside) {
  if (picture == Picture::Eps) return KeyLineAt(inside ? "right top Left" : "right top Left outside");
  return KeyLineAt(inside ? "right Left top" : "right Left top outside");
}

double WidthKeepingFrame(double baseWidth, double character, int margins, int baseMargins, double unitsPerWidth) {
  return baseWidth + std::max(0, margins - baseMargins) * character / unitsPerWidth;
}
