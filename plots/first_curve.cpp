#include "plots/first_curve.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "app/Main.h"
#include "display/ranges.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "plots/cdplotting.h"
#include "plots/gnuplot_settings_form.h"
#include "plots/plot_head.h"
#include "plots/plot_text.h"
#include "readers/entering.h"
#include "plots/uvplotting.h"

namespace {

constexpr char TicsPrefix[] = "set xtics border nomirror norotate";
// The y labels of the ORD plot.
constexpr char OrdMolarLabel[] = "ORD [deg (dm (g/cm^3))^{-1}]";
constexpr char OrdRelativeLabel[] = "ORD [mdeg]";
// The left margin of a head that holds five-digit tic labels beside its y label.
constexpr int BaseLeftMargin = 10;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string fontOf(const std::string& font, const std::string& size) {
  return " font " + quoted(font + ", " + size);
}

// The text before and after the first ':' of a range.
std::string lowerBound(const std::string& range) { return range.substr(0, range.find(':')); }
std::string upperBound(const std::string& range) {
  const size_t colon = range.find(':');
  return colon == std::string::npos ? std::string() : range.substr(colon + 1);
}

std::string xTicsLine(PlotKind kind, const std::string& xrange, const PlotControls& c) {
  // The UV window's "convert to eV" draws the UV axis in energy, where
  // gnuplot chooses the tics; the ECD and ORD axes stay in nm.
  if (kind == PlotKind::UV && c.uv.CheckBox7 && !c.wavenumberUnit) return TicsPrefix;
  const long long a = StrToInt(lowerBound(xrange));
  const long long b = StrToInt(upperBound(xrange));
  // The ORD axis is always in nm.
  if (kind == PlotKind::ORD || !c.wavenumberUnit)
    return std::string(TicsPrefix) + (b - a < 390 ? " 100,50" : " 100,100");
  return std::string(TicsPrefix) + (a - b < 20000 ? " 5000,5000" : " 10000,10000");
}

const UvEcdWindowControls& windowOf(PlotKind kind, const PlotControls& c) {
  return kind == PlotKind::UV ? c.uv : c.cd;
}

bool anyCalc(const SlotTexts& states) {
  for (long s = 1; s <= 5; ++s)
    if (states[s] == "calc") return true;
  return false;
}

// Where a label of band width or shift stands: at `height` right of the
// square plot, or else `rows` text rows below the band-width label, right of
// the border (or of the second y axis where there is one). A plot that is
// not square is as wide as the picture lets it be: a tenth of its width
// beyond the border lies outside the picture. A key of more than five
// entries reaches below the middle: the labels then stand in rows below it.
std::string rightLabelPlace(const UvEcdWindowControls& w, const std::string& height, double rows,
                            const HeadLayout& place) {
  const bool belowKey = place.keyEntries > 5;
  if (w.CheckBox1 && !w.CheckBox2 && !belowKey) return " at graph 1.1," + height;
  const int offset = w.CheckBox2 ? place.labelOffset : 2;
  if (belowKey) {
    const std::string x = w.CheckBox1 && !w.CheckBox2 ? "1.1" : "1";
    const double firstRow = KeyRowSpacing * place.keyEntries + 1;
    return " at graph " + x + ",1 offset character " + IntToStr(x == "1.1" ? 0 : offset) + "," +
           FloatToStr(-firstRow - rows);
  }
  return " at graph 1,0.5 offset character " + IntToStr(offset) + "," + FloatToStr(-1.5 - rows);
}

std::string bandWidthText(Picture picture, const UvEcdWindowControls& w, const PlotControls& c) {
  const std::string letter = c.lorentzian ? "g" : "s";
  if (picture == Picture::Eps) return "{/Symbol " + letter + "} = " + NumberText(c.uvEcdBandWidth) + " eV";
  return "{/Symbol=" + w.Edit18 + " " + letter + " }{/" + w.Edit15 + "=" + w.Edit18 + " = " + NumberText(c.uvEcdBandWidth) +
         " eV}";
}

// The texts of "shift:" or "scale:" and of each curve whose correction does
// something, with the heights and rows they stand at.
struct CorrectionLabel {
  std::string text;
  std::string height;
  double rows = 0;
};

std::vector<CorrectionLabel> correctionTexts(Picture picture, const UvEcdWindowControls& w, const SlotTexts& states,
                                             const PlotControls& c) {
  const bool png = picture == Picture::Png;
  const std::string pngFont = png ? "{/" + w.Edit15 + "=" + w.Edit18 + " " : std::string();
  std::vector<CorrectionLabel> labels;
  const char* epsHeights[] = {"0.33", "0.26", "0.19", "0.12", "0.05"};
  const char* pngHeights[] = {"0.35", "0.3", "0.25", "0.2", "0.15"};
  labels.push_back({pngFont + (c.wavenumberUnit ? "scale:" : "shift:"), "0.4", 1.5});
  for (long s = 1; s <= 5; ++s) {
    if (s > 1 && states[s] != "calc") continue;
    const UvEcdCorrection correction = CorrectionOf(c, s);
    if (correction.shift == 0 && correction.xScale == 1) continue;
    labels.push_back({pngFont + "curve " + IntToStr(s) + " = " + c.uvEcdCorrections[s].text +
                          (c.wavenumberUnit ? "" : " nm"),
                      png ? pngHeights[s - 1] : epsHeights[s - 1], 1.5 + static_cast<double>(s)});
  }
  return labels;
}

// The second y axis: the computed curves (or, for ECD, the bars of curve 1)
// on their own scale, over the computed range of half-height `half` or the
// user's range as typed with its step from the upper bound. UV labels it in
// powers of ten, with a step they show exactly.
HeadYAxis secondAxisOf(bool cd, const PlotControls& c, const Store& store) {
  const UvEcdWindowControls& w = cd ? c.cd : c.uv;
  double half = cd ? LargestMaximum(store.CDMAX, store.CDACTIVE, {"calc"}) : LargestMaximum(store.UVMAX, store.UVACTIVE, {"calc"});
  half = half / 10 + half;
  if (cd && !w.CheckBox3 && c.CheckBox1) {
    // In the wavenumber unit Edit2 holds a scale factor: the bars keep the
    // shown window.
    const BarWindow window = barWindow(StrToInt(c.Edit4), StrToInt(c.Edit5), CorrectionOf(c, 1).shift);
    const std::span<const double> sticks(store.ROTS.slotData(1),
                                         static_cast<size_t>(MAXLAMBDA - MINLAMBDA + 1));
    half = largestBarStrength(sticks, window);
    half = half / 10 + half;
  }
  constexpr char ticsPrefix[] = "set y2tics border nomirror norotate";
  HeadYAxis second;
  double lower = 0, upper = 0, step = 0;
  if (w.CheckBox3) {
    const TypedRange typed = ReadTypedRange(w.Edit8);
    second.rangeLine = "set y2range " + typed.text;
    step = 0.5 * typed.typedUpper;
    lower = typed.lower;
    upper = typed.upper;
  } else {
    const YRange range = cd ? SymmetricRange(half) : FromZeroRange(half);
    second.rangeLine = "set y2range [" + range.text + "]";
    step = half * 0.5;
    lower = range.lower;
    upper = range.upper;
  }
  // UV labels the axis in powers of ten, with a step they show exactly.
  const std::string written = TicStepText(cd ? step : PowerLabelStep(step));
  const HeadAxis axis = WrittenAxis(lower, upper, written, cd ? TicForm::Gnuplot : TicForm::Power);
  second.ticsLine = axis.step.empty() ? std::string(ticsPrefix) : std::string(ticsPrefix) + " " + axis.step;
  second.model = axis.model;
  second.minorTicsLine = "set my2tics 2";
  return second;
}

// A single computed UV curve labels its y axis in powers of ten; on the
// second y axis it leaves the y axis its plain range of -1 to 1.
bool powerLabelledY(const FirstCurve& f, const PlotControls& c, const Store& store) {
  return f.PLOT == PlotKind::UV && !f.MULTIPLOT && store.UVACTIVE[1] == "calc" && !c.uv.CheckBox2;
}

// The y axis of the range and step the exporter gives. Powers-of-ten labels
// need a step they can show.
HeadYAxis yAxisOf(const FirstCurve& f, bool powers) {
  const AxisModel given = AxisOfTexts(f.YRANGE, f.YTICS);
  const std::string step =
      !powers || given.step == 0 ? f.YTICS : TicStepText(PowerLabelStep(given.step));
  const HeadAxis written = WrittenAxis(given.lower, given.upper, step, powers ? TicForm::Power : TicForm::Gnuplot);
  HeadYAxis y{"set yrange [" + f.YRANGE + "]",
              "set ytics border nomirror norotate" + (written.step.empty() ? "" : " " + written.step), written.model};
  y.minorTicsLine = "set mytics 2";
  return y;
}

double terminalSize(Picture picture, PlotKind kind, const PlotControls& c) {
  if (picture == Picture::Eps) return FontSize(c.cd.Edit12, 32);
  return FontSize((kind == PlotKind::UV ? c.uv : c.cd).Edit16, 20);
}

// The right margin beside no second y axis: the key and the labels of band
// width and shift stand in it.
int baseRightMargin(Picture picture) { return picture == Picture::Eps ? 19 : PngSquareRightMargin; }

// The key's titles: those the exporter gives, else curve 1's.
std::vector<ColumnText> keyTitlesOf(Picture picture, const FirstCurve& f, const PlotControls& c, const Store& store) {
  if (!f.keyTitles.empty()) return f.keyTitles;
  return {FirstCurveTitle(picture, f, c, store)};
}

// The ORD labels of the shift beside the plot.
std::vector<std::string> ordLabelTexts(Picture picture, const PlotControls& c) {
  const std::string labelFont = picture == Picture::Eps ? std::string() : "{/" + c.cd.Edit15 + "=" + c.cd.Edit18 + " ";
  return {labelFont + "shift:", labelFont + "curve 1 = " + OrdShiftText(c) + " nm"};
}

// The y label of the picture; none for an ORD picture whose unit is not
// chosen. The ORD labels keep the EPS font, at the size of the picture kind.
std::optional<AxisTitle> yTitleOf(Picture picture, const FirstCurve& f, const PlotControls& c) {
  const UvEcdWindowControls& w = windowOf(f.PLOT, c);
  const bool eps = picture == Picture::Eps;
  const std::string& size = eps ? w.Edit13 : w.Edit17;
  if (f.PLOT != PlotKind::ORD) return AxisTitle{w.Edit10, eps ? w.Edit1 : w.Edit15, size};
  if (c.RadioButton3) return AxisTitle{OrdMolarLabel, w.Edit1, size};
  if (c.RadioButton4) return AxisTitle{OrdRelativeLabel, w.Edit1, size};
  return std::nullopt;
}

// The x label of a UV or ECD picture: the label of the unit its axis is
// drawn in (energy, wavelength or wavenumber) where the window holds one
// of the program's unit labels, which a load, the unit switch or "convert
// to eV" may have left for another unit; a label the person typed stays.
std::string xAxisLabelOf(PlotKind kind, const PlotControls& c) {
  const std::string& typed = windowOf(kind, c).Edit9;
  // The unit labels hold nothing that quoting changes.
  if (!IsUnitAxisLabel(typed)) return typed;
  const bool energyAxis = kind == PlotKind::UV && c.uv.CheckBox7 && !c.wavenumberUnit;
  return QuotedText(energyAxis ? EnergyAxisLabel : UnitAxisLabel(c.wavenumberUnit));
}

// The label of a second y axis that carries the computed bands. A loader
// moves the computed curve's label there when a measured curve joins a
// computed slot 1; beside a measured slot 1 the field holds no label, the y1
// one, or the unit of the rotatory strengths a reader left, and the axis is
// named by the quantity of the computed bands, as beside a computed slot 1.
std::string secondAxisTitle(bool cd, const PlotControls& c, const Store& store) {
  const UvEcdWindowControls& w = cd ? c.cd : c.uv;
  const std::string& slot1 = cd ? store.CDACTIVE[1] : store.UVACTIVE[1];
  if (slot1 == "calc") return w.Edit11;
  bool unnamed = Trim(w.Edit11).empty() || w.Edit11 == w.Edit10;
  if (cd)
    for (const char* strength : {readers::gaussianUnitLabel, readers::orcaUnitLabel, readers::esuUnitLabel})
      unnamed = unnamed || w.Edit11 == QuotedText(strength);
  if (!unnamed) return w.Edit11;
  return cd ? QuotedText(readers::deltaEpsilonLabel) : std::string(ComputedAbsorptionLabel);
}

// The label of the second y axis: the computed bands' quantity, marked
// "-calc" beside a measured curve 1 of its own; the rotatory strengths of
// the bars of curve 1.
AxisTitle secondAxisTitleOf(Picture picture, bool cd, const PlotControls& c, const Store& store) {
  const UvEcdWindowControls& w = cd ? c.cd : c.uv;
  const bool eps = picture == Picture::Eps;
  AxisTitle title{secondAxisTitle(cd, c, store), eps ? w.Edit1 : w.Edit15, eps ? w.Edit13 : w.Edit17};
  if (cd && !c.CheckBox1) title.mark = eps ? "-calc " : "-calc";
  if (cd && c.CheckBox1) title.text = R"(CD [erg \327 cm^3 \327 10^{-40}])";
  return title;
}

PlotHead headOf(Picture picture, const FirstCurve& f, const PlotControls& c, const Store& store) {
  const UvEcdWindowControls& w = windowOf(f.PLOT, c);
  const bool ord = f.PLOT == PlotKind::ORD;
  PlotHead head;
  const double size = terminalSize(picture, f.PLOT, c);
  head.terminalSize = size;
  head.powerY = powerLabelledY(f, c, store);
  head.picture = picture;
  head.y = {yAxisOf(f, head.powerY)};
  const std::string& labelSize = picture == Picture::Eps ? w.Edit13 : w.Edit17;
  HeadYAxis x{"set xrange [" + f.XRANGE + "]", xTicsLine(f.PLOT, f.XRANGE, c), AxisOfTexts(f.XRANGE, "")};
  x.minorTicsLine = "set mxtics 5";
  head.x = x;
  // The ORD x label keeps the EPS font, at the size of the picture kind.
  head.xTitle = ord ? AxisTitle{"wavelength {/Symbol l} [nm]", w.Edit1, labelSize}
                    : AxisTitle{xAxisLabelOf(f.PLOT, c), w.Edit1, labelSize};
  if (!ord && w.CheckBox2) {
    head.y2 = secondAxisOf(f.PLOT == PlotKind::CD, c, store);
    head.y2Title = secondAxisTitleOf(picture, f.PLOT == PlotKind::CD, c, store);
  }
  HeadLayout& layout = head.layout;
  // The left margin holds the tic labels and the y label where gnuplot puts it.
  head.yTitle = yTitleOf(picture, f, c);
  LeftColumn left;
  left.picture = picture;
  left.terminalSize = size;
  left.axes = {head.y.front().model};
  if (head.yTitle) {
    left.label = head.yTitle->text;
    left.labelSize = FontSize(head.yTitle->size, 20);
  }
  layout.leftMargin = LeftMarginCharacters(left, BaseLeftMargin);
  layout.leftWritten = ord || w.CheckBox1 || layout.leftMargin > BaseLeftMargin;
  // A square plot sits between the top and bottom margins it always had.
  if (ord || w.CheckBox1) {
    layout.topMarginLine = TopMarginLine;
    layout.bottomMarginLine = "set bmargin 2";
  }
  const int base = ord ? 19 + (picture == Picture::Png ? 3 : 0) : baseRightMargin(picture);
  layout.rightMargin = base;
  RightColumn column;
  column.picture = picture;
  column.terminalSize = size;
  if (head.y2) {
    column.secondAxisLabels = WidestTicLabel(head.y2->model, picture, size);
    column.secondAxisReckoned = LongestReckonedTicLabel(head.y2->model);
    column.secondAxisTitleSize = FontSize(picture == Picture::Eps ? w.Edit13 : w.Edit17, 20);
  }
  column.keyTitles = keyTitlesOf(picture, f, c, store);
  // The labels beside the frame: their texts size the column, which then
  // gives them their places.
  std::vector<std::string> ordLabels;
  std::optional<std::string> bandWidth;
  std::vector<CorrectionLabel> corrections;
  if (ord) {
    ordLabels = ordLabelTexts(picture, c);
  } else if (!w.CheckBox4) {
    const SlotTexts& states = f.PLOT == PlotKind::CD ? store.CDACTIVE : store.UVACTIVE;
    if (f.SIGMA || anyCalc(states)) bandWidth = bandWidthText(picture, w, c);
    corrections = correctionTexts(picture, w, states, c);
  }
  for (const std::string& label : ordLabels) column.labels.push_back({label, size});
  if (bandWidth) column.labels.push_back({*bandWidth, size});
  for (const CorrectionLabel& label : corrections) column.labels.push_back({label.text, size});
  layout.keyEntries = static_cast<int>(column.keyTitles.size());
  const bool keyInside = !ord && w.CheckBox5;
  if (!keyInside) layout.keyWidth = KeyWidthCorrection(column);
  else column.keyTitles.clear();
  // gnuplot reckons the outside key as wide as its titles would be in the
  // terminal font and sets it that far from the picture's right edge: the
  // key is made as wide as its titles are drawn. The ORD head opens with
  // the PNG's outside key, which its own key line replaces.
  const std::string widened = layout.keyWidth != 0 ? " width " + IntToStr(layout.keyWidth) : std::string();
  if (ord) {
    layout.openingKeyLine = KeyLine(Picture::Png, false);
    layout.keyLine = KeyLine(Picture::Eps, false) + widened;
  } else {
    layout.keyLine = KeyLine(picture, keyInside) + widened;
  }
  layout.labelOffset = LabelOffsetCharacters(column);
  // Beside a second axis the column holds its labels, then the key; the
  // key alone stands in the margin it always had, which the PNG widens for
  // long titles.
  if (head.y2 || picture == Picture::Png) layout.rightMargin = std::max(base, ColumnCharacters(column));
  // The frame keeps the size it has beside the margins of one short name,
  // less a tenth at most: margins beyond those widen the picture.
  const double character = CharacterWidth(picture, size);
  const double referenceFrame =
      (picture == Picture::Eps ? 1.4 * 5 * 72 : 1024.0) - (BaseLeftMargin + base) * character;
  const int allowance = static_cast<int>(std::floor(0.1 * referenceFrame / character));
  const int margins = layout.leftMargin + layout.rightMargin, baseMargins = BaseLeftMargin + base + allowance;
  // The EPS is sized in fives of inches (its "set size"), the PNG in pixels.
  if (picture == Picture::Eps) layout.widthScale = WidthKeepingFrame(1.4, character, margins, baseMargins, 5 * 72);
  else layout.pngWidth = static_cast<int>(std::ceil(WidthKeepingFrame(1024, character, margins, baseMargins)));
  if (ord) {
    head.corrections = {{ordLabels[0], " at graph 1.1,0.4"},
                        {ordLabels[1], std::string(" at graph 1.1,") + (picture == Picture::Eps ? "0.33" : "0.35")}};
  }
  if (bandWidth) head.bandWidth = SideLabel{*bandWidth, rightLabelPlace(w, "0.5", 0, layout)};
  for (const CorrectionLabel& label : corrections)
    head.corrections.push_back({label.text, rightLabelPlace(w, label.height, label.rows, layout)});
  return head;
}

std::string sizeLine(bool square, const HeadLayout& layout) {
  const std::string width = layout.widthScale == 1.4 ? std::string("1.4") : FloatToStrF(layout.widthScale, 3);
  return std::string(square ? "set size square " : "set size ") + width + ",1.4";
}

void marginLines(std::vector<std::string>& lines, Picture picture, bool square, const HeadLayout& layout) {
  if (square) {
    lines.push_back(picture == Picture::Eps ? sizeLine(true, layout) : "set size square 1.0,1.0");
  } else if (picture == Picture::Eps) {
    // A plot that is not square takes the whole picture beside the right
    // margin of the square one; the EPS picture is as large as the square
    // one's, so that the margin leaves the plot room for its tic labels.
    lines.push_back(sizeLine(false, layout));
  }
  if (layout.leftWritten) lines.push_back("set lmargin " + IntToStr(layout.leftMargin));
  lines.push_back("set rmargin " + IntToStr(layout.rightMargin));
  for (const std::string* line : {&layout.topMarginLine, &layout.bottomMarginLine})
    if (!line->empty()) lines.push_back(*line);
}

void secondAxisLines(std::vector<std::string>& lines, Picture picture, const HeadYAxis& second,
                     const AxisTitle& title) {
  lines.push_back(second.rangeLine);
  lines.push_back(second.ticsLine);
  for (std::string& line : AxisFormatLines(second.model, "y2")) lines.push_back(std::move(line));
  lines.push_back(second.minorTicsLine);
  lines.push_back("set y2label \"" + TextForPicture(title.text, picture) + title.mark + "\"" +
                  fontOf(title.font, title.size));
}

std::string axisLabel(Picture picture, const char* axis, const std::string& text, const std::string& font,
                      const std::string& size) {
  return std::string("set ") + axis + "label \"" + TextForPicture(text, picture) + "\"" + fontOf(font, size);
}

// The CD and UV sections: options, second axis, labels, key and the
// correction labels of the kind's slots.
void uvEcdSection(std::vector<std::string>& lines, Picture picture, const FirstCurve& f,
                  const PlotControls& c, const PlotHead& head) {
  const HeadLayout& layout = head.layout;
  const bool cd = f.PLOT == PlotKind::CD;
  const UvEcdWindowControls& w = windowOf(f.PLOT, c);
  const bool eps = picture == Picture::Eps;
  if (head.powerY)
    for (std::string& line : AxisFormatLines(head.y.front().model, "y")) lines.push_back(std::move(line));
  marginLines(lines, picture, w.CheckBox1, layout);
  if (cd) {
    lines.push_back(w.CheckBox7 ? "set xzeroaxis linetype 0 lw 2" : "set xzeroaxis linetype 7 lw 2");
    if (!eps) lines.push_back("set tics scale 1,0.6");
  }
  lines.push_back(w.CheckBox6 ? "set tics in" : "set tics out");
  if (head.y2) secondAxisLines(lines, picture, *head.y2, *head.y2Title);
  lines.push_back(axisLabel(picture, "y", head.yTitle->text, head.yTitle->font, head.yTitle->size));
  lines.push_back(axisLabel(picture, "x", head.xTitle->text, head.xTitle->font, head.xTitle->size));
  if (head.bandWidth) lines.push_back("set label \"" + head.bandWidth->text + "\"" + head.bandWidth->place);
  lines.push_back(layout.keyLine);
  for (const SideLabel& label : head.corrections) lines.push_back("set label \"" + label.text + "\"" + label.place);
}

void ordSection(std::vector<std::string>& lines, Picture picture, const PlotHead& head) {
  const HeadLayout& layout = head.layout;
  const bool eps = picture == Picture::Eps;
  lines.push_back(layout.openingKeyLine);
  marginLines(lines, picture, /*square*/ true, layout);
  lines.push_back("set tics out");
  lines.push_back("set xzeroaxis linetype 7 lw 2");
  lines.push_back(axisLabel(picture, "x", head.xTitle->text, head.xTitle->font, head.xTitle->size));
  const auto ordLabel = [&] {
    if (head.yTitle) lines.push_back(axisLabel(picture, "y", head.yTitle->text, head.yTitle->font, head.yTitle->size));
  };
  if (eps) ordLabel();
  for (const SideLabel& label : head.corrections) lines.push_back("set label \"" + label.text + "\"" + label.place);
  if (!eps) ordLabel();
  lines.push_back(layout.keyLine);
}

std::string usingPart(const std::string& x, const std::string& scaling) {
  return "using (" + x + "):($2*" + scaling + ")";
}

std::string curveText(const FirstCurve& f, const std::string& usingText, const std::string& title,
                      const std::string& style) {
  return GnuplotString(f.dataName + ".xy") + " " + usingText + " title " + GnuplotString(title) + " with " + style;
}

// How curve 1 is drawn: a single point as a dot. Computed ORD values are
// points of their own, counted as measured ones are.
std::string firstCurveStyle(const FirstCurve& f, const Store& store) {
  switch (f.PLOT) {
    case PlotKind::CD: return SlotCurveStyle(store.CDACTIVE[1], store.CDDATAPTS[1], f.COLOR);
    case PlotKind::UV: return SlotCurveStyle(store.UVACTIVE[1], store.UVDATAPTS[1], f.COLOR);
    case PlotKind::ORD: return CurveStyle(store.ORDDATAPTS[1], f.COLOR);
  }
  return CurveStyle(0, f.COLOR);
}

}  // namespace

TypedRange ReadTypedRange(const std::string& edit) {
  TypedRange range;
  range.text = UserRangeText(edit);
  std::string bounds = range.text;
  for (char bracket : {'[', ']'})
    if (const size_t at = bounds.find(bracket); at != std::string::npos) bounds.erase(at, 1);
  const std::string typedLower = Trim(lowerBound(bounds)), typedUpper = Trim(upperBound(bounds));
  range.typedUpper = StrToFloat(typedUpper);
  if (const std::optional<double> low = TryStrToFloat(typedLower)) {
    range.lower = std::min(*low, range.typedUpper);
    range.upper = std::max(*low, range.typedUpper);
  }
  return range;
}

PlotKind PlotKindOf(const std::string& PLOT) {
  if (PLOT == "CD") return PlotKind::CD;
  if (PLOT == "UV") return PlotKind::UV;
  if (PLOT == "ORD") return PlotKind::ORD;
  throw EConvertError("\"" + PLOT + "\" is no plot kind");
}

std::string OrdShiftText(const PlotControls& controls) {
  return controls.wavenumberUnit ? std::string("0") : controls.uvEcdCorrections[1].text;
}

std::vector<std::string> FirstCurveHead(Picture picture, const FirstCurve& f,
                                        const PlotControls& c, const Store& store) {
  std::vector<std::string> lines;
  const bool eps = picture == Picture::Eps;
  const PlotHead head = headOf(picture, f, c, store);
  const HeadLayout& layout = head.layout;
  lines.push_back(f.COMMENT);
  lines.push_back(EncodingLine(picture));
  if (eps) {
    lines.push_back("set terminal postscript eps enhanced color solid " + quoted(c.cd.Edit1) + " " +
                    c.cd.Edit12);
  } else {
    const UvEcdWindowControls& w = windowOf(f.PLOT, c);
    const bool transparent = f.PLOT != PlotKind::ORD && w.CheckBox8;
    lines.push_back(std::string("set terminal pngcairo ") + (transparent ? "transparent " : "") +
                    "enhanced font " + quoted(w.Edit15 + ", " + w.Edit16) + " size " + IntToStr(layout.pngWidth) +
                    ",768 ");
  }
  lines.push_back("set border 31 lw 2");
  // gnuplot 5 draws "lt N" in its own colours; the classic sequence keeps
  // curve 1 red in either dialect.
  lines.push_back("set colorsequence classic");
  if (eps) {
    EpsLineStyles(lines, c.gnuplot5);
  } else {
    const char* colours[] = {"red", "black", "green", "cyan", "magenta", "blue"};
    for (int i = 0; i < 6; ++i)
      lines.push_back("set style line " + IntToStr(i + 1) + " lt rgb \"" + colours[i] + "\" lw 2");
  }
  const HeadYAxis& x = *head.x;
  lines.push_back(x.ticsLine);
  lines.push_back(x.minorTicsLine);
  const HeadYAxis& y = head.y.front();
  lines.push_back(y.ticsLine);
  if (!head.powerY)
    for (std::string& line : AxisFormatLines(y.model, "y")) lines.push_back(std::move(line));
  lines.push_back(y.minorTicsLine);
  if (!eps) lines.push_back("set tics scale 1,0.6");
  lines.push_back(x.rangeLine);
  lines.push_back(y.rangeLine);
  if (eps) lines.push_back("set tics scale 1,0.6");
  lines.push_back("show label");
  lines.push_back("set out " + GnuplotString(f.PSNAME + (eps ? ".eps" : ".png")));
  switch (f.PLOT) {
    case PlotKind::CD:
    case PlotKind::UV: uvEcdSection(lines, picture, f, c, head); break;
    case PlotKind::ORD: ordSection(lines, picture, head); break;
  }
  return lines;
}

ColumnText FirstCurveTitle(Picture picture, const FirstCurve& f, const PlotControls& c, const Store& store) {
  const bool eps = picture == Picture::Eps;
  const auto sized = [](const std::string& font, const std::string& size, const std::string& text,
                        const std::string& close) {
    return ColumnText{"{/" + font + "=" + size + " " + text + close, FontSize(size, 18)};
  };
  switch (f.PLOT) {
    case PlotKind::CD: return sized(c.cd.Edit1, c.cd.Edit14, f.PLOTNAME, "");
    case PlotKind::UV: return sized(c.uv.Edit1, eps ? c.uv.Edit14 : c.uv.Edit18, f.PLOTNAME, "");
    case PlotKind::ORD:
      if (store.ORDACTIVE[1] == "exp") {
        // The measured curve's EPS title is drawn in the terminal font.
        if (eps) return {" " + f.PLOTNAME, FontSize(c.cd.Edit12, 32)};
        return sized(c.cd.Edit15, c.cd.Edit18, f.PLOTNAME, "}");
      }
      return eps ? sized(c.cd.Edit1, c.cd.Edit14, f.PLOTNAME, "") : sized(c.cd.Edit1, c.cd.Edit18, f.PLOTNAME, "}");
  }
  return {};
}

PlotEntry FirstCurveEntry(Picture picture, const FirstCurve& f, const PlotControls& c,
                          const Store& store) {
  const std::string title = FirstCurveTitle(picture, f, c, store).markup;
  const bool eps = picture == Picture::Eps;
  const std::string op = c.wavenumberUnit ? "*" : "+";
  // The ORD curve takes its shift from OrdShiftText.
  const std::string S = f.PLOT == PlotKind::ORD ? std::string() : c.uvEcdCorrections[1].text;
  const std::string shifted = "$1" + op + "(" + S + ")";
  const std::string lines = firstCurveStyle(f, store);
  switch (f.PLOT) {
    case PlotKind::CD: {
      const UvEcdWindowControls& w = c.cd;
      const std::string base = curveText(f, usingPart(shifted, f.SCALING), title, lines);
      if (!w.CheckBox2) return {base, {}};
      const std::string& state = store.CDACTIVE[1];
      if (!c.CheckBox1 && state == "calc") return {base + " axis x1y2", {}};
      // A computed curve 1 stands at its shift beside its bars on the second
      // axis too, where its label puts it.
      if (eps || state == "calc") return {base + " axis x1y1", {}};
      return {curveText(f, usingPart("$1", f.SCALING), title, lines) + " axis x1y1", {}};
    }
    case PlotKind::UV: {
      const UvEcdWindowControls& w = c.uv;
      const bool energy = w.CheckBox7 && !c.wavenumberUnit;
      const std::string base = curveText(f, usingPart(shifted, f.SCALING), title, lines);
      const std::string energyLine =
          curveText(f, usingPart("1239.482/(" + (eps ? shifted : "$1+(" + S + ")") + ")", f.SCALING), title, lines);
      const std::string& state = store.UVACTIVE[1];
      if (!w.CheckBox2) return {energy ? energyLine : base, {}};
      if (state == "calc") return {(energy ? energyLine : base) + " axis x1y2", {}};
      if (state != "exp") return {};
      if (!eps) return {(energy ? energyLine : curveText(f, usingPart("$1+(" + S + ")", f.SCALING), title, lines)) + " axis x1y1", {}};
      return {curveText(f, usingPart(energy ? "1239.482/($1)" : "$1", f.SCALING), title, lines) + " axis x1y1", {}};
    }
    case PlotKind::ORD: {
      const std::string ordUsing = usingPart("$1+(" + OrdShiftText(c) + ")", f.SCALING);
      if (store.ORDACTIVE[1] == "exp") return {curveText(f, ordUsing, title, lines), {}};
      // gnuplot 5 wants the point type named; computed rotations are points,
      // in the line style of curve 1 or of the mirror image drawn alone.
      std::string style;
      if (eps) style = c.CheckBox13 ? "linespoints ls " + f.COLOR + " " : "points ls " + f.COLOR + " pt 13";
      else style = (c.CheckBox13 ? "linespoints ls " : "points ls ") + f.COLOR + " pt 13";
      return {curveText(f, ordUsing, title, style), {}};
    }
  }
  return {};
}

// ---- The main window's writers ---------------------------------------------------

namespace {
void writeFirstCurve(TForm1& form, Picture picture, const std::string& PLOT,
                     const std::string& COMMENT, const std::string& XRANGE,
                     const std::string& YRANGE, const std::string& YTICS,
                     const std::string& PLOTNAME, const std::string& PSNAME,
                     const std::string& COLOR, const std::string& SCALING, bool MULTIPLOT,
                     bool SIGMA) {
  const FirstCurve curve{PlotKindOf(PLOT), COMMENT,   XRANGE,    YRANGE, YTICS, PLOTNAME, PLOTNAME,
                         PSNAME,           COLOR,     SCALING,   MULTIPLOT, SIGMA, {}};
  const PlotControls controls = ReadPlotControls(form);
  for (const std::string& line : FirstCurveHead(picture, curve, controls, form.store)) form.Memo2->Add(line);
  const PlotEntry entry = FirstCurveEntry(picture, curve, controls, form.store);
  if (entry.text.empty()) return;
  form.Memo2->Add("plot " + entry.text);
  if (MULTIPLOT) form.Memo2->AppendToLastLine(ContinuationMark);
}
}  // namespace

void TForm1::FirstCurveEPS(const std::string& PLOT, const std::string& COMMENT,
                           const std::string& XRANGE, const std::string& YRANGE,
                           const std::string& YTICS, const std::string& PLOTNAME,
                           const std::string& PSNAME, const std::string& COLOR,
                           const std::string& SCALING, bool MULTIPLOT, bool SIGMA) {
  Memo2->Clear();
  writeFirstCurve(*this, Picture::Eps, PLOT, COMMENT, XRANGE, YRANGE, YTICS, PLOTNAME, PSNAME,
                  COLOR, SCALING, MULTIPLOT, SIGMA);
}

void TForm1::FirstCurvePNG(const std::string& PLOT, const std::string& COMMENT,
                           const std::string& XRANGE, const std::string& YRANGE,
                           const std::string& YTICS, const std::string& PLOTNAME,
                           const std::string& PSNAME, const std::string& COLOR,
                           const std::string& SCALING, bool MULTIPLOT, bool SIGMA) {
  writeFirstCurve(*this, Picture::Png, PLOT, COMMENT, XRANGE, YRANGE, YTICS, PLOTNAME, PSNAME,
                  COLOR, SCALING, MULTIPLOT, SIGMA);
}
