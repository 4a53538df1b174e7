#include "plots/irvcd_export.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/Main.h"
#include "display/range_slots.h"
#include "display/ranges.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "plots/plot_column.h"
#include "plots/plot_head.h"
#include "plots/plot_text.h"
#include "plots/uvecd_export.h"

namespace {

// The left margin of a panel that holds tic labels of five characters and
// the y label beside them; wider labels widen it.
constexpr int PanelLeftMargin = 12;
// The characters the y label of a single panel is moved toward the frame.
constexpr double YLabelOffset = 1.5;
// The top panel of a stack leaves room for its border line's width; the
// panels below it touch.
constexpr char PanelTopMargin[] = "set tmargin 0.05";

struct IrVcdSlots {
  const SlotTexts& ACTIVE;
  const SlotTexts& TITLE;
  const SlotReals& MAX;
  const SlotReals& FACTOR;
  const SlotCounts& DATAPTS;
  const LineGrid& lines;
  const Grid2<1, 10000, 5>& EXPX;
  const Grid2<1, 10000, 5>& EXPY;
  // The slots as the page's range method measures them.
  std::array<RangeSlot, CURVE_SLOTS> measured;
};

IrVcdSlots slotsOf(IrVcdPlot plot, const Store& store) {
  const bool vcd = plot == IrVcdPlot::Vcd;
  if (vcd)
    return {store.VCDACTIVE, store.VCDTITLE, store.VCDMAX,  store.VCDFACTOR,   store.VCDDATAPTS,
            store.VCD,       store.EXPVCDX,  store.EXPVCDY, IrVcdRangeSlotsOf(store, vcd)};
  return {store.IRACTIVE, store.IRTITLE, store.IRMAX,  store.IRFACTOR,   store.IRDATAPTS,
          store.IR,       store.EXPIRX,  store.EXPIRY, IrVcdRangeSlotsOf(store, vcd)};
}

// Whether curve 1 is drawn as computed or measured: "normal VCD", or "IR".
bool drawsCurveOne(IrVcdPlot plot, const PlotControls& c) {
  return plot == IrVcdPlot::Vcd ? c.CheckBox6 : c.CheckBox19;
}
bool drawsMirror(IrVcdPlot plot, const PlotControls& c) {
  return plot == IrVcdPlot::Vcd && c.CheckBox9;
}

std::vector<std::string> bandLines(const LineGrid& grid, long slot, double sign) {
  std::vector<std::string> lines;
  lines.reserve(LineGrid::size);
  for (long w = 0; w <= LineGrid::high; ++w)
    lines.push_back(DataLine(IntToStr(w), DataValueText(sign * grid(w, 3, slot))));
  return lines;
}

std::vector<std::string> measuredLines(const IrVcdSlots& k, long slot, double sign) {
  std::vector<std::string> lines;
  const long count = std::min<long>(std::max(0, k.DATAPTS[slot]), Grid2<1, 10000, 5>::size);
  for (long i = 1; i <= count; ++i)
    lines.push_back(DataLine(FloatToStr(k.EXPX(i, slot)), DataValueText(sign * k.EXPY(i, slot))));
  return lines;
}

// The x scale of slot s: the one typed for a computed curve, else 1.
std::string xScaleText(const IrVcdSlots& k, const PlotControls& c, long s) {
  return k.ACTIVE[s] == "calc" ? NumberText(c.irVcdScales[s]) : std::string("1.0");
}

// The band-width label of slot s without its font, or "" when the slot
// shows none: measured, or "no gamma and scaling" ticked.
std::string bandWidthText(IrVcdPlot plot, const IrVcdSlots& k, const PlotControls& c, long s) {
  const IrVcdWindowControls& w = plot == IrVcdPlot::Vcd ? c.vcd : c.ir;
  if (w.CheckBox4 || k.ACTIVE[s] != "calc") return std::string();
  const std::string xs = xScaleText(k, c, s);
  const std::string gamma = "{/Symbol g} =" + NumberText(c.irVcdBandWidth) + " cm^{-1}";
  return xs == "1.0" ? gamma : gamma + "; scaling = " + xs;
}

// What one picture draws: its curves, their legend names and data files.
struct IrVcdCurves {
  int N = 0;  // slots in use
  bool overlay = false;
  bool stacked = false;  // one panel per curve
  bool curveOne = false;
  bool mirror = false;
  long lastCurve = 1;
  std::string shortNames[6];
  std::string data[6];
  std::string mirrorName;
  std::string mirrorData;  // "" when no mirror file is written
};

IrVcdCurves curvesOf(IrVcdPlot plot, const IrVcdSlots& k, const PlotControls& c, const std::string& scriptFileName) {
  const IrVcdWindowControls& w = plot == IrVcdPlot::Vcd ? c.vcd : c.ir;
  IrVcdCurves curves;
  curves.N = SlotsInUse(k.ACTIVE);
  curves.overlay = w.CheckBox1;
  curves.stacked = curves.N > 1 && !curves.overlay;
  curves.curveOne = drawsCurveOne(plot, c);
  curves.mirror = drawsMirror(plot, c);
  for (long s = 1; s <= 5; ++s)
    if (SlotInUse(k.ACTIVE[s])) curves.lastCurve = s;
  // Names: curve 1, its mirror image, then curves 2 to 5.
  DataFileNames names(scriptFileName);
  for (long s = 1; s <= 5; ++s) curves.shortNames[s] = LegendName(k.TITLE[s]);
  curves.data[1] = names.take();
  curves.mirrorName = LegendName("(-)" + k.TITLE[1]);
  if (plot == IrVcdPlot::Vcd && c.CheckBox9 && SlotInUse(k.ACTIVE[1])) curves.mirrorData = names.take();
  for (long s = 2; s <= 5; ++s)
    if (SlotInUse(k.ACTIVE[s])) curves.data[s] = names.take();
  return curves;
}

// A value as the head writes it, in the exponent form with two digits, and
// the number that text holds.
struct TwoDigits {
  std::string text;
  double value = 0;
};
TwoDigits twoDigits(double value) {
  TwoDigits written{FloatToStrE(value, 2), 0};
  written.value = StrToFloat(written.text);
  return written;
}

// gnuplot draws a tic of a series up to this share of a step past its end.
constexpr double TicTolerance = 0.01;

// What a panel's y range holds: its lowest and highest value, each with a
// tenth of room beyond it (M/10 + M, as the page's full scale). A VCD panel
// is symmetric about its zero line, an IR panel runs from 0 to its highest
// value unless a curve dips below 0.
struct PanelSpan {
  double lower = 0;
  double upper = 0;
};
double withRoom(double extreme) { return extreme / 10 + extreme; }

// A panel's y axis as written: its range and tic step, the range's bounds,
// the tics a stacked panel labels ("first,step,last") and their span, and
// the span over which power labels judge their mantissa decimals.
struct PanelTics {
  std::string range;
  TwoDigits step;  // text "" when gnuplot chooses the step
  std::string series;  // "" when gnuplot chooses the tics
  double seriesStep = 0;
  double lower = 0, upper = 0;
  double firstTic = 0, lastTic = 0;
  double judgedLower = 0, judgedUpper = 0;
};

// A multiple of the step as a bound of a tic series.
std::string multipleText(long long k, const TwoDigits& step) {
  if (k == 0) return "0";
  if (k == 1) return step.text;
  if (k == -1) return "-" + step.text;
  return FloatToStr(static_cast<double>(k) * step.value);
}

// The y axis of a panel that spans `span`.
PanelTics panelTics(IrVcdPlot plot, PanelSpan span) {
  PanelTics tics;
  const bool vcd = plot == IrVcdPlot::Vcd;
  if (span.lower == 0 && span.upper == 0) {
    // A curve of zeros: a range around it, gnuplot's own step; a stack's
    // tics stop short of its edges, as every stacked panel's do.
    tics.range = IrVcdRangeText(plot, 0);
    tics.lower = -1;
    tics.upper = 1;
    tics.firstTic = -0.5;
    tics.lastTic = 0.5;
    tics.series = "-5.0E-1,5.0E-1,5.0E-1";
    tics.seriesStep = 0.5;
    return tics;
  }
  if (vcd || span.lower == 0) {
    // Symmetric, or from 0: the tics of a stack stop one step short of
    // the top edge (and of the bottom one around a zero line).
    const double half = span.upper;
    tics.range = IrVcdRangeText(plot, half);
    tics.step = twoDigits(half * 0.5);
    tics.series = (vcd ? "-" + tics.step.text : "0") + "," + tics.step.text + "," + tics.step.text;
    tics.seriesStep = tics.step.value;
    tics.lower = vcd ? twoDigits(-half).value : 0;
    tics.upper = twoDigits(half).value;
    tics.firstTic = vcd ? -tics.step.value : 0;
    tics.lastTic = tics.step.value;
    tics.judgedLower = vcd ? -half : 0;
    tics.judgedUpper = half;
    return tics;
  }
  // An IR curve below 0: the range runs from its lowest value to its
  // highest, or to 0. The step, half the deeper side rounded down to two
  // digits, keeps two steps inside that side.
  const TwoDigits lower = twoDigits(span.lower);
  const TwoDigits upper = span.upper > 0 ? twoDigits(span.upper) : TwoDigits{"0", 0};
  tics.step = twoDigits(PowerLabelStep(std::max(-lower.value, upper.value) / 2));
  tics.range = lower.text + ":" + upper.text;
  tics.lower = lower.value;
  tics.upper = upper.value;
  // A stack labels the tics from the bottom edge up to one short of the top.
  const double step = tics.step.value;
  tics.judgedLower = tics.firstTic = lower.value;
  tics.judgedUpper = tics.lastTic = upper.value;
  if (!(step > 0) || !std::isfinite(lower.value / step) || !std::isfinite(upper.value / step)) {
    // Bounds beyond what a step can divide: gnuplot's own tics.
    tics.step = {};
    return tics;
  }
  const auto first = static_cast<long long>(std::ceil(lower.value / step - TicTolerance));
  const auto last = static_cast<long long>(std::ceil(upper.value / step - TicTolerance)) - 1;
  tics.series = multipleText(first, tics.step) + "," + tics.step.text + "," + multipleText(last, tics.step);
  tics.seriesStep = step;
  tics.firstTic = static_cast<double>(first) * step;
  tics.lastTic = static_cast<double>(last) * step;
  return tics;
}

// The lowest value IR or VCD slot s shows inside the page's window; none
// when the window's edits are no numbers, or nothing of the curve lies
// inside.
std::optional<double> shownMinimum(const IrVcdSlots& k, const PlotControls& c, long s) {
  const std::optional<int> low = TryStrToInt(c.Edit8);
  const std::optional<int> high = TryStrToInt(c.Edit9);
  if (!low || !high) return std::nullopt;
  return irVcdSlotMinimum({*low, *high}, k.measured[static_cast<size_t>(s - 1)]);
}

// The span of each panel, slot s at [s - 1]. A VCD panel reaches the
// slot's largest magnitude either way; an IR panel its highest value, and
// its lowest where that lies below 0. A single panel drawn with "overlay
// plot" reaches the page's largest maximum; the one panel of an overlay of
// several curves (at [0]) holds every curve as drawn, each times its y factor.
std::vector<PanelSpan> panelSpans(IrVcdPlot plot, const IrVcdSlots& k, const PlotControls& c,
                                  const IrVcdCurves& curves) {
  std::vector<PanelSpan> spans(5);
  const auto spanOf = [](double lowest, double highest) {
    return PanelSpan{lowest < 0 ? withRoom(lowest) : 0, highest > 0 ? withRoom(highest) : 0};
  };
  const auto lowestOf = [&](long s) { return std::min(k.MAX[s], shownMinimum(k, c, s).value_or(k.MAX[s])); };
  for (long s = 1; s <= 5; ++s) {
    if (!SlotInUse(k.ACTIVE[s])) continue;
    const double highest = s == 1 && curves.overlay ? k.MAX[1] * k.FACTOR[1] : k.MAX[s];
    const double half = withRoom(highest);
    spans[static_cast<size_t>(s - 1)] =
        plot == IrVcdPlot::Vcd ? PanelSpan{-half, half} : spanOf(std::min(lowestOf(s), 0.0), highest);
  }
  if (plot == IrVcdPlot::Vcd || !curves.overlay || curves.N == 1) return spans;
  // Every IR curve drawn, times the y factor it is drawn with.
  double lowest = 0, highest = 0;
  for (long s = 1; s <= 5; ++s) {
    if (!SlotInUse(k.ACTIVE[s]) || (s == 1 && !curves.curveOne)) continue;
    const double factor = c.CheckBox18 ? k.FACTOR[s] : 1.0;
    for (const double value : {lowestOf(s) * factor, k.MAX[s] * factor}) {
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
  }
  // Curves of one sign reach the page's largest maximum, unless one drawn
  // rises above it (curve 1 flat in the window, a factor of the wrong sign).
  const double page = k.MAX[1] * k.FACTOR[1];
  if (lowest >= 0 && !(highest > page * (1 + 1e-9))) highest = page;
  spans[0] = spanOf(lowest, highest);
  return spans;
}

// The head of an IR/VCD picture: each panel's y axis (its range, its tics
// and the labels gnuplot draws of them), the y label, the margins that hold
// them, the key and band-width labels in a column right of the frame, and
// the canvas that keeps the frame its size.
PlotHead irVcdHeadOf(IrVcdPlot plot, const IrVcdSlots& k, const PlotControls& c, const IrVcdCurves& curves) {
  const bool vcd = plot == IrVcdPlot::Vcd;
  const IrVcdWindowControls& w = vcd ? c.vcd : c.ir;
  PlotHead head;
  head.terminalSize = FontSize(w.Edit12, 18);
  head.powerY = w.CheckBox5;
  head.yTitle = AxisTitle{w.Edit10, w.Edit1, w.Edit12, FloatToStr(YLabelOffset)};
  head.yMinorTicsLine = "set mytics 2";
  // gnuplot 5 leaves "[low:high] reverse" unreversed: high to low in both.
  const std::string xRange = NumberText(c.Edit9) + ":" + NumberText(c.Edit8);
  HeadYAxis x{"set xrange [" + xRange + "]", "set xtics border nomirror norotate 200,200", AxisOfTexts(xRange, "200")};
  x.minorTicsLine = "set mxtics 4";
  // Below a stack, tics drawn outward leave a gap that the x tic labels
  // and the x label move up into. Inward tics leave none: there the tic
  // labels move down, clear of the lowest y label that stands on the
  // frame's corner, and the x label with them.
  x.ticsStyle = {w.CheckBox6 ? "set xtics offset 0,-0.5" : "set xtics offset 0,graph 0.05"};
  head.x = x;
  head.xTitle = AxisTitle{w.Edit9, w.Edit1, w.Edit12, w.CheckBox6 ? "0,-0.5" : "0,0.5"};

  const std::vector<PanelSpan> spans = panelSpans(plot, k, c, curves);
  std::vector<PanelTics> panels;
  for (long s = 1; s <= 5; ++s) panels.push_back(panelTics(plot, spans[static_cast<size_t>(s - 1)]));
  const auto panelCurve = [&](long s) {
    return SlotInUse(k.ACTIVE[s]) && !((curves.N == 1 || curves.overlay) && s > 1);
  };
  // Powers-of-ten labels take the mantissa digits every panel's tics need.
  int powerDecimals = 0;
  for (long s = 1; s <= 5; ++s) {
    const PanelTics& tics = panels[static_cast<size_t>(s - 1)];
    if (head.powerY && panelCurve(s) && !tics.step.text.empty())
      powerDecimals = std::max(powerDecimals, MantissaDecimals(tics.judgedLower, tics.judgedUpper, tics.step.value));
  }
  for (long s = 1; s <= 5; ++s) {
    if (!panelCurve(s)) continue;
    const PanelTics& tics = panels[static_cast<size_t>(s - 1)];
    HeadYAxis panel;
    panel.curve = s;
    panel.rangeLine = "set yrange [" + tics.range + "]";
    // A curve of zeros has no step of its own to show. Stacked panels
    // touch: their tics stop short of the edges where the labels of two
    // panels (or the top one and the picture's edge) would meet.
    panel.ticsLine = "set ytics border nomirror norotate";
    const std::string& written = curves.stacked ? tics.series : tics.step.text;
    if (!written.empty()) panel.ticsLine.append(1, ' ').append(written);
    // gnuplot's own format would write a small step, or a tic from 1E6 up,
    // as a power beside plain numbers: such a panel prints fixed decimals.
    const double lowest = curves.stacked ? tics.firstTic : tics.lower;
    const double highest = curves.stacked ? tics.lastTic : tics.upper;
    const double drawnStep = curves.stacked ? tics.seriesStep : tics.step.text.empty() ? 0 : tics.step.value;
    panel.model = head.powerY ? AxisModel{lowest, highest, drawnStep, TicForm::Power, powerDecimals}
                              : OneFormAxis(lowest, highest, drawnStep);
    head.y.push_back(panel);
  }

  // The left margin holds the panels' tic labels and the y label: beside
  // them where gnuplot places it in a single panel, at the picture's edge
  // beside a stack. An overlay plot leaves its margin to gnuplot.
  HeadLayout& layout = head.layout;
  LeftColumn left;
  left.picture = Picture::Eps;
  left.terminalSize = head.terminalSize;
  for (const HeadYAxis& panel : head.y) left.axes.push_back(panel.model);
  left.label = head.yTitle->text;
  left.labelSize = FontSize(head.yTitle->size, 18);
  left.labelOffset = YLabelOffset;
  left.labelAtEdge = curves.stacked;
  layout.leftMargin = curves.overlay && curves.N > 1 ? PanelLeftMargin : LeftMarginCharacters(left, PanelLeftMargin);
  layout.leftWritten = true;
  // A single panel leaves room below for the x label; a stack's panels
  // touch, the top one a little below the picture's edge.
  if (curves.N == 1) {
    layout.topMarginLine = "set tmargin 1";
    layout.bottomMarginLine = "set bmargin 4";
  } else if (curves.stacked) {
    layout.topMarginLine = PanelTopMargin;
    layout.bottomMarginLine = "set bmargin 0";
    layout.lowerPanelTopMarginLine = "set tmargin 0";
  }

  // The column right of the frame: the key and the band-width labels.
  RightColumn column;
  column.picture = Picture::Eps;
  column.terminalSize = head.terminalSize;
  const double keySize = FontSize(w.Edit14, 14);
  const std::string keyFont = "{/" + w.Edit1 + "=" + w.Edit14;
  const auto entry = [&](const std::string& name) { column.keyTitles.push_back({keyFont + " " + name, keySize}); };
  if (curves.curveOne) entry(curves.shortNames[1]);
  if (curves.mirror) entry(curves.mirrorName);
  for (long s = 2; s <= 5; ++s)
    if (SlotInUse(k.ACTIVE[s])) entry(curves.shortNames[s]);
  // The band-width labels: one a panel for its computed curve, the mirror
  // image's that of curve 1; an overlay tells each band width and scaling
  // its computed curves were drawn with once, in slot order.
  std::vector<std::pair<long, std::string>> bandWidths;
  for (long s = 1; s <= 5; ++s) {
    const bool drawn = s == 1 ? curves.curveOne || curves.mirror : SlotInUse(k.ACTIVE[s]);
    const std::string text = bandWidthText(plot, k, c, s);
    if (!drawn || text.empty()) continue;
    const bool told = std::any_of(bandWidths.begin(), bandWidths.end(),
                                  [&](const auto& label) { return label.second == keyFont + text; });
    if (curves.overlay && curves.N > 1 && told) continue;
    bandWidths.emplace_back(s, keyFont + text);
    column.labels.push_back({keyFont + text, keySize});
  }
  layout.keyEntries = static_cast<int>(column.keyTitles.size());
  layout.keyRowCharacters = KeyRowHeight(column) / CharacterHeight(Picture::Eps, column.terminalSize);
  layout.rightMargin = ColumnCharacters(column) + 1;
  // The frame keeps the width it has beside gnuplot's own narrow right
  // margin and the left margin that holds tic labels of five characters.
  layout.widthInches = WidthKeepingFrame(5, CharacterWidth(Picture::Eps, column.terminalSize),
                                         layout.leftMargin + layout.rightMargin, PanelLeftMargin + 2, 72);
  // A stacked panel holds its key entry and band-width label below it.
  if (curves.stacked) layout.heightInches = std::max(3.5, (curves.N + 1) * 2.5 * KeyRowHeight(column) / 72);
  layout.terminalLine = "set terminal postscript eps enhanced color solid \"" + w.Edit1 + "\" " + w.Edit12 +
                        " size " + FloatToStrF(layout.widthInches, 2) + "," + FloatToStrF(layout.heightInches, 2);
  // The key and the band-width labels stand in a column right of the
  // frame, each panel's beside it, so that they never lie on a band.
  layout.keyLine = KeyLineAt("at graph 1,1 left top Left");

  // A band-width label stands in the key's column below its panel's key
  // entries (an overlay's below one another), its middle a little below
  // the middle of the next key row: gnuplot centres a label a little above
  // its base line.
  const bool onePanel = curves.overlay && curves.N > 1;
  for (size_t i = 0; i < bandWidths.size(); ++i) {
    const auto& [s, text] = bandWidths[i];
    const int panelEntries = s == 1 && curves.stacked ? (curves.curveOne ? 1 : 0) + (curves.mirror ? 1 : 0) : 1;
    const double rows = onePanel ? layout.keyEntries + static_cast<double>(i) : std::max(panelEntries, 1);
    head.curveBandWidths.push_back(
        {s, {text, " at graph 1,1 offset character 1,-" + FloatToStrF((rows + 0.8) * layout.keyRowCharacters, 2)}});
  }
  return head;
}

void irVcdHeadLines(std::vector<std::string>& lines, IrVcdPlot plot, const PlotControls& c,
                    const IrVcdCurves& curves, const PlotHead& head, const std::string& scriptFileName) {
  const bool vcd = plot == IrVcdPlot::Vcd;
  const IrVcdWindowControls& w = vcd ? c.vcd : c.ir;
  const HeadLayout& layout = head.layout;
  lines.push_back(vcd ? "# VCD plots" : "# IR plots");
  lines.push_back("set encoding iso_8859_1");
  lines.push_back(layout.terminalLine);
  lines.push_back("set border 31 lw 1");
  // gnuplot 5 draws "lt N" in its own colours; the classic sequence keeps
  // curve 1 red in either dialect.
  lines.push_back("set colorsequence classic");
  EpsLineStyles(lines, c.gnuplot5);
  lines.push_back(head.x->ticsLine);
  lines.push_back(head.x->minorTicsLine);
  lines.push_back(head.yMinorTicsLine);
  lines.push_back(head.x->rangeLine);
  lines.push_back("set tics scale 1,0.6");
  lines.push_back("show label");
  lines.push_back("set out " + GnuplotString(PictureBaseName(scriptFileName) + ".eps"));
  if (vcd && w.CheckBox7) lines.push_back("set xzeroaxis linetype 0 lw 2");
  lines.push_back(w.CheckBox6 ? "set tics in" : "set tics out");
  lines.push_back("set ylabel \"" + TextForPicture(head.yTitle->text, Picture::Eps) + "\" font \"" + head.yTitle->font + ", " + head.yTitle->size +
                  "\"");
  lines.push_back("set ylabel offset " + head.yTitle->offset);
  // Powers-of-ten labels; each panel labels its zero tic "0" (below).
  if (head.powerY)
    lines.push_back(PowerLabelLines("y", head.y.empty() ? 0 : head.y.front().model.decimals, "%1T", '\'').front());
  lines.push_back(layout.keyLine);
  lines.push_back("set rmargin " + IntToStr(layout.rightMargin));
  if (curves.stacked) lines.push_back("set multiplot layout " + IntToStr(curves.N + 1) + ",1");
}

// The panels and their plot lines.
void irVcdPanelLines(std::vector<std::string>& lines, IrVcdPlot plot, const IrVcdSlots& k, const PlotControls& c,
                     const IrVcdCurves& curves, const PlotHead& head) {
  const IrVcdWindowControls& w = plot == IrVcdPlot::Vcd ? c.vcd : c.ir;
  const int N = curves.N;
  const bool overlay = curves.overlay;
  const std::string keyFont = "{/" + w.Edit1 + "=" + w.Edit14;
  const auto XS = [&](long s) { return xScaleText(k, c, s); };
  const auto YS = [&](long s) { return c.CheckBox18 ? FloatToStr(k.FACTOR[s]) : std::string("1.0"); };
  const std::string leftMarginLine = "set lmargin " + IntToStr(head.layout.leftMargin);

  bool fixedFormat = false;
  const auto yLines = [&](long s) {
    const HeadYAxis& panel = head.panelOf(s);
    lines.push_back(panel.rangeLine);
    lines.push_back(panel.ticsLine);
    // A new step drops the tics added before it.
    if (head.powerY) lines.push_back(PowerLabelLines("y", 0, "%1T", '\'').back());
    // A panel of fixed decimals is followed by gnuplot's format again.
    const bool fixed = panel.model.form == TicForm::Fixed;
    if (fixed) lines.push_back(AxisFormatLines(panel.model, "y").front());
    else if (fixedFormat) lines.push_back("set format y");
    fixedFormat = fixed;
  };
  const AxisTitle& yTitle = *head.yTitle;
  const AxisTitle& xTitle = *head.xTitle;
  const std::string xLabelLine = "set xlabel \"" + TextForPicture(xTitle.text, Picture::Eps) + "\" font \"" + xTitle.font + ", " + xTitle.size + "\"";
  // The panels fill rows 1 to N of N + 1 from the top; the label stands at
  // their middle, in the left margin.
  const std::string stackLabelLine = "set label \"" + TextForPicture(yTitle.text, Picture::Eps) + "\" at character 1.5,screen " +
                                     FloatToStrF((N + 2.0) / (2.0 * (N + 1)), 3) + " rotate by 90 center font \"" +
                                     yTitle.font + ", " + yTitle.size + "\"";
  // The band-width label of a computed curve; true when written.
  const auto labelLine = [&](const SideLabel& label) {
    lines.push_back("set label \"" + label.text + "\"" + label.place);
  };
  const auto bandWidthLabel = [&](long s) {
    const SideLabel* label = head.bandWidthOf(s);
    if (label != nullptr) labelLine(*label);
    return label != nullptr;
  };
  // A measured curve of a single point is drawn as a dot.
  const auto styleOf = [&](long s, int style) { return SlotCurveStyle(k.ACTIVE[s], k.DATAPTS[s], IntToStr(style)); };
  const auto panelLine = [&](const std::string& dataName, const std::string& name, long s, int style) {
    lines.push_back("plot " + GnuplotString(dataName + ".xy") + " using ($1*" + XS(s) + "):($2) title " +
                    GnuplotString(keyFont + " " + name) + " with " + styleOf(s, style));
  };
  std::vector<PlotEntry> overlayEntries;
  const auto overlayEntry = [&](const std::string& dataName, const std::string& name, long s, int style,
                                bool scaled) {
    std::string y = "$2";
    if (scaled) y.append(1, '*').append(YS(s));
    overlayEntries.push_back({GnuplotString(dataName + ".xy") + " using ($1*" + XS(s) + "):(" + y + ") title " +
                                  GnuplotString(keyFont + " " + name) + " with " + styleOf(s, style),
                              {}});
  };

  if (N == 1) {
    if (curves.curveOne || curves.mirror) {
      lines.push_back(head.layout.bottomMarginLine);
      lines.push_back(head.layout.topMarginLine);
      lines.push_back(leftMarginLine);
      yLines(1);
      lines.push_back(xLabelLine);
      bandWidthLabel(1);
      if (curves.curveOne) panelLine(curves.data[1], curves.shortNames[1], 1, 1);
      else panelLine(curves.mirrorData, curves.mirrorName, 1, 6);
    }
    return;
  }
  if (!overlay) {
    // One y label for the whole stack, written with the last panel: the
    // panels are too low for a label each.
    for (const std::string& line : {head.layout.bottomMarginLine, head.layout.topMarginLine, leftMarginLine,
                                    std::string("set format x''"), std::string("set xlabel ''"),
                                    std::string("set ylabel ''")})
      lines.push_back(line);
  } else {
    lines.push_back(xLabelLine);
  }
  yLines(1);
  if (!overlay) {
    const bool labelled = (curves.curveOne || curves.mirror) && bandWidthLabel(1);
    if (curves.curveOne) panelLine(curves.data[1], curves.shortNames[1], 1, 1);
    if (curves.mirror) panelLine(curves.mirrorData, curves.mirrorName, 1, 6);
    if (labelled) lines.push_back("unset label");
  } else {
    // The one panel tells every band width its curves were drawn with.
    for (const auto& [s, label] : head.curveBandWidths) labelLine(label);
    if (curves.curveOne) overlayEntry(curves.data[1], curves.shortNames[1], 1, 1, /*scaled*/ true);
    if (curves.mirror) overlayEntry(curves.mirrorData, curves.mirrorName, 1, 6, /*scaled*/ false);
  }
  if (!overlay) {
    lines.push_back(head.layout.lowerPanelTopMarginLine);
    lines.push_back("set border 11 lw 1");
  }
  for (long s = 2; s <= 5; ++s) {
    if (!SlotInUse(k.ACTIVE[s])) continue;
    if (overlay) {
      overlayEntry(curves.data[s], curves.shortNames[s], s, static_cast<int>(s), /*scaled*/ true);
      continue;
    }
    yLines(s);
    const bool labelled = bandWidthLabel(s);
    if (s == curves.lastCurve) {
      lines.push_back("set format x");
      for (const std::string& line : head.x->ticsStyle) lines.push_back(line);
      lines.push_back(xLabelLine);
      lines.push_back("set xlabel offset " + xTitle.offset);
      lines.push_back(stackLabelLine);
      panelLine(curves.data[s], curves.shortNames[s], s, static_cast<int>(s));
    } else {
      panelLine(curves.data[s], curves.shortNames[s], s, static_cast<int>(s));
      if (labelled) lines.push_back("unset label");
    }
  }
  for (std::string& line : JoinPlotEntries(overlayEntries, " ")) lines.push_back(std::move(line));
  if (!overlay) lines.push_back("unset multiplot");
}

}  // namespace

bool IrVcdDrawsSomething(IrVcdPlot plot, const Store& store, const PlotControls& c) {
  const IrVcdSlots k = slotsOf(plot, store);
  return drawsCurveOne(plot, c) || drawsMirror(plot, c) || SlotsInUse(k.ACTIVE) > 1;
}

bool HasIdenticalIrVcdNames(IrVcdPlot plot, const Store& store) {
  const IrVcdSlots k = slotsOf(plot, store);
  return HasIdenticalNames(k.ACTIVE, k.TITLE, /*shortened*/ true);
}

std::string IrVcdRangeText(IrVcdPlot plot, double half) {
  const double upper = TwoDigitValue(half);
  const double lower = plot == IrVcdPlot::Vcd ? TwoDigitValue(-half) : 0;
  if (lower != upper) return (plot == IrVcdPlot::Vcd ? FloatToStrE(-half, 2) : "0") + ":" + FloatToStrE(half, 2);
  return FloatToStrE(upper - 1, 2) + ":" + FloatToStrE(upper + 1, 2);
}

PlotScript BuildIrVcdScript(IrVcdPlot plot, const Store& store, const PlotControls& c,
                            const std::string& scriptFileName) {
  const IrVcdSlots k = slotsOf(plot, store);
  const IrVcdCurves curves = curvesOf(plot, k, c, scriptFileName);
  const PlotHead head = irVcdHeadOf(plot, k, c, curves);
  PlotScript script;
  irVcdHeadLines(script.lines, plot, c, curves, head, scriptFileName);
  irVcdPanelLines(script.lines, plot, k, c, curves, head);

  // Data files: curve 1, its mirror image, then curves 2 to 5.
  const auto curveLines = [&](long s, double sign) {
    return k.ACTIVE[s] == "calc" ? bandLines(k.lines, s, sign) : measuredLines(k, s, sign);
  };
  if (SlotInUse(k.ACTIVE[1])) script.dataFiles.push_back({curves.data[1] + ".xy", curveLines(1, 1.0)});
  if (!curves.mirrorData.empty()) script.dataFiles.push_back({curves.mirrorData + ".xy", curveLines(1, -1.0)});
  for (long s = 2; s <= 5; ++s)
    if (SlotInUse(k.ACTIVE[s])) script.dataFiles.push_back({curves.data[s] + ".xy", curveLines(s, 1.0)});
  return script;
}

// ---- The two buttons ----------------------------------------------------------------

namespace {

void exportIrVcd(TForm1& form, IrVcdPlot plot) {
  const PlotControls controls = ReadPlotControls(form);
  Store& store = form.store;
  RunPageExport(form, controls,
                {.identicalNames = HasIdenticalIrVcdNames(plot, store),
                 .drawsSomething = SlotInUse(slotsOf(plot, store).ACTIVE[1]) &&
                                   IrVcdDrawsSomething(plot, store, controls),
                 .build = [&](const std::string& name) { return BuildIrVcdScript(plot, store, controls, name); },
                 .pictureEnding = ".eps",
                 .determineRange = [&] {
                   plot == IrVcdPlot::Vcd ? form.DetermineVCDRange() : form.DetermineIRRange();
                 }});
}

}  // namespace

void TForm1::Button17Click() { exportIrVcd(*this, IrVcdPlot::Vcd); }
void TForm1::Button20Click() { exportIrVcd(*this, IrVcdPlot::Ir); }
