#include "plots/hplc_export.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "display/range_slots.h"
#include "display/ranges.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "plots/first_curve.h"
#include "plots/plot_axis.h"
#include "plots/plot_column.h"
#include "plots/plot_head.h"
#include "plots/plot_text.h"

namespace {

constexpr char HplcComment[] = "# HPLC chromatograms";
// Continuation lines of the HPLC plots begin with six blanks.
constexpr char HplcIndent[] = "      ";

bool carries(const Store& store, long slot, HplcDetector detector) {
  return detector == HplcDetector::UV ? store.HPLC_UV[slot] : store.HPLC_CD[slot];
}

HplcDetector detectorOf(const std::string& PLOT) {
  return PLOT == "CD" ? HplcDetector::CD : HplcDetector::UV;
}

// The time window a plot draws: the page's, as typed, which every load
// sets to hold every trace. A typed window of one time would show a run
// beside that time as a line through the frame: the plot then takes the
// window a load sets.
struct TimeWindow {
  std::string text;  // "start:end" as the script writes it
  double start = 0, end = 0;
};

TimeWindow timeWindowOf(const Store& store, const PlotControls& c) {
  const std::string start = NumberText(c.Edit1), end = NumberText(c.Edit10);
  TimeWindow window{RangeText(start, end), StrToFloat(start), StrToFloat(end)};
  if (window.start != window.end) return window;
  if (const std::optional<HplcTimeSpan> span = hplcTimeSpan(HplcTracesOf(store))) {
    window.start = span->start;
    window.end = span->end;
    window.text = RangeText(FloatToStr(window.start), FloatToStr(window.end));
  }
  return window;
}

// Every trace's highest and lowest signal inside the plot's window, by the
// rule the page measures them with.
HplcScales windowExtents(const Store& store, const TimeWindow& window) {
  HplcScales scales = HplcScalesOf(store);
  determineHplcRange(window.start, window.end, HplcTracesOf(store), scales);
  return scales;
}

// The y factors of one plot, by the page's rule: its traces scaled against
// the highest of them alone, so that a CD trace is never scaled to the
// height of a UV one.
HplcScales passScales(const HplcScales& extents, const std::vector<long>& slots) {
  HplcScales scales = extents;
  std::array<bool, CURVE_SLOTS> traces{};
  for (long s : slots) traces[static_cast<size_t>(s - 1)] = true;
  updateHplcFactors(traces, scales);
  return scales;
}

double factorOf(const HplcScales& scales, long slot) { return scales.factor[static_cast<size_t>(slot - 1)]; }

// The factor a trace is drawn with, as the script writes it.
std::string scalingOf(const HplcScales& scales, long slot, const PlotControls& c) {
  return c.CheckBox4 ? FactorText(factorOf(scales, slot), 4) : std::string("1.0");
}

// The signal column of a band of the three-dimensional plot. gnuplot fills
// a band over every point it is given, beyond the time range too: the
// points of a trace that the window cuts are left undefined outside it.
std::string bandHeightColumn(const Store& store, long slot, const TimeWindow& window, const std::string& scaling) {
  const double low = std::min(window.start, window.end), high = std::max(window.start, window.end);
  const long count = std::min<long>(std::max(0, store.HPLCDATAPTS[slot]), Grid2<1, 15000, 5>::size);
  bool cut = false;
  for (long p = 1; p <= count && !cut; ++p) cut = store.HPLCX(p, slot) < low || store.HPLCX(p, slot) > high;
  if (!cut) return "($3*" + scaling + ")";
  return "($2<" + FloatToStr(low) + "||$2>" + FloatToStr(high) + "?1/0:$3*" + scaling + ")";
}

// The lowest and highest signal of a plot: every trace as drawn, scaled.
struct PassExtent {
  double lowest = 0, highest = 0;
};

PassExtent passExtent(const HplcScales& extents, const std::vector<long>& slots, const HplcScales& scales,
                      const PlotControls& c) {
  double lowest = 0, highest = 0;
  for (size_t r = 0; r < slots.size(); ++r) {
    const auto i = static_cast<size_t>(slots[r] - 1);
    const double factor = c.CheckBox4 ? FactorValue(factorOf(scales, slots[r]), 4) : 1.0;
    const double a = extents.minimum[i] * factor, b = extents.maximum[i] * factor;
    lowest = r == 0 ? std::min(a, b) : std::min({lowest, a, b});
    highest = r == 0 ? std::max(a, b) : std::max({highest, a, b});
  }
  return {lowest, highest};
}

// A widened bound: whole, unless rounding moves it into the trace; then
// with two decimals, or as many as the range's largest magnitude `scale`
// needs for two significant digits.
std::string signalBound(double bound, double traceLimit, bool upper, double scale) {
  const long long whole = nint(bound);
  const bool inside = upper ? static_cast<double>(whole) < traceLimit : static_cast<double>(whole) > traceLimit;
  return inside ? RangeBoundText(bound, scale, 2) : IntToStr(whole);
}

// The range of two widened bounds, each as signalBound writes it; bounds
// that come out equal (a flat trace at a whole number) become b-1:b+1.
std::string widenedRange(double lower, double lowest, double upper, double highest) {
  const double scale = std::max(std::abs(lower), std::abs(upper));
  const std::string low = signalBound(lower, lowest, /*upper*/ false, scale);
  const std::string high = signalBound(upper, highest, /*upper*/ true, scale);
  if (StrToFloat(low) != StrToFloat(high)) return low + ":" + high;
  const long long whole = nint(upper);
  return IntToStr(whole - 1) + ":" + IntToStr(whole + 1);
}

std::vector<std::string> traceLines(const Store& store, long slot, const std::string& xColumn) {
  constexpr auto size = static_cast<size_t>(Grid2<1, 15000, 5>::size);
  std::vector<std::string> lines =
      MeasuredDataLines({store.HPLCX.slotData(slot), size}, {store.HPLCY.slotData(slot), size},
                        store.HPLCDATAPTS[slot], /*wavenumberUnit*/ false, 1.0);
  if (!xColumn.empty())
    for (std::string& line : lines) line = xColumn + "\t" + line;
  return lines;
}

// The key titles of the traces in `slots`, in their order.
std::vector<std::string> keyTitlesOf(const Store& store, const std::vector<long>& slots) {
  std::vector<std::string> titles;
  for (long slot : slots) titles.push_back(LegendName(store.HPLCTITLE[slot]));
  return titles;
}

// The columns beside the two-dimensional plot's frame: left of it the
// signal's tic labels and its label, right of it the key alone, drawn at the
// font of the last terminal line. The margins the plot always had stay
// where the texts fit them; longer texts widen the picture by what they
// add, so that the frame keeps its size.
constexpr double Hplc2DTerminalSize = 20;
constexpr int Hplc2DLeftMargin = 10;
constexpr int Hplc2DRightMargin = 5;
constexpr double Hplc2DWidthInches = 5;
constexpr char Hplc2DHeightInches[] = "3.50";
constexpr char Hplc2DLabelSize[] = "20";
constexpr double Hplc2DOpeningTerminalSize = 32;

// The time's label below the time axis.
constexpr char TimeLabel[] = "t [min]";

// The signal's label of a pass.
std::string signalLabel(const std::string& PLOT) { return PLOT == "CD" ? "CD [mdeg]" : "absorption [mV]"; }

// The head of the two-dimensional plot: the signal axis over YRANGE as
// gnuplot picks its tics, the signal's label, the margins that hold them
// and the key of `keyTitles`, and the picture's width.
PlotHead hplc2DHeadOf(const std::string& PLOT, const std::string& XRANGE, const std::string& YRANGE,
                      const std::vector<std::string>& keyTitles, const std::string& font) {
  PlotHead head;
  head.terminalSize = Hplc2DTerminalSize;
  HeadYAxis time{"set xrange [" + XRANGE + "]", "set xtics border nomirror", AxisOfTexts(XRANGE, "")};
  time.minorTicsLine = "set mxtics 2";
  head.x = time;
  head.xTitle = AxisTitle{TimeLabel, font, Hplc2DLabelSize};
  // gnuplot picks the signal tics over the range as written.
  const AxisModel range = AxisOfTexts(YRANGE, "");
  head.y = {{"set yrange [" + YRANGE + "]", "set ytics border nomirror", OneFormAxis(range.lower, range.upper, 0)}};
  head.y.front().minorTicsLine = "set mytics 2";
  head.yTitle = AxisTitle{signalLabel(PLOT), font, Hplc2DLabelSize};
  HeadLayout& layout = head.layout;
  LeftColumn left;
  left.picture = Picture::Eps;
  left.terminalSize = Hplc2DTerminalSize;
  left.axes = {head.y.front().model};
  left.label = head.yTitle->text;
  left.labelSize = FontSize(head.yTitle->size, Hplc2DTerminalSize);
  layout.leftMargin = LeftMarginCharacters(left, Hplc2DLeftMargin);
  layout.leftWritten = true;
  // The bottom margin holds the time tics and the "t [min]" label below them.
  layout.topMarginLine = TopMarginLine;
  layout.bottomMarginLine = "set bmargin 4";
  RightColumn column;
  column.picture = Picture::Eps;
  column.terminalSize = Hplc2DTerminalSize;
  for (const std::string& title : keyTitles) column.keyTitles.push_back({title, Hplc2DTerminalSize});
  layout.keyEntries = static_cast<int>(column.keyTitles.size());
  layout.rightMargin = std::max(Hplc2DRightMargin, ColumnCharacters(column));
  layout.keyWidth = KeyWidthCorrection(column);
  layout.keyLine = KeyLine(Picture::Eps, /*inside*/ false) +
                   (layout.keyWidth != 0 ? " width " + IntToStr(layout.keyWidth) : std::string());
  layout.widthInches = WidthKeepingFrame(Hplc2DWidthInches, CharacterWidth(Picture::Eps, Hplc2DTerminalSize),
                                         layout.leftMargin + layout.rightMargin,
                                         Hplc2DLeftMargin + Hplc2DRightMargin, 72);
  layout.heightInches = 3.5;
  layout.lastTerminalSize = Hplc2DTerminalSize;
  return head;
}

// The three-dimensional plot: its texts are drawn at the font of its last
// terminal line, in a canvas of 1.4 times the terminal's size seen from
// 80 degrees over the time axis.
constexpr double Hplc3DTerminalSize = 16;
constexpr double Hplc3DTextSize = 20;
constexpr double Hplc3DCanvasScale = 1.4;
constexpr char Hplc3DView[] = "80,100";
constexpr char Hplc3DLabelSize[] = "20";

// The head of the three-dimensional plot: a trace stands at x = 5 - rank,
// the time runs on y over YRANGE and the signal on z over ZRANGE, each axis
// with its label; `count` traces are drawn.
PlotHead hplc3DHeadOf(const std::string& PLOT, const std::string& YRANGE, const std::string& ZRANGE, int count,
                      const std::string& font) {
  PlotHead head;
  head.terminalSize = Hplc3DTextSize;
  // The x range holds every trace, a single one too, where gnuplot would
  // find no width to draw; its tics are not drawn.
  HeadYAxis traces;
  if (count > 0) traces.rangeLine = "set xrange [" + IntToStr(5 - count) + ":4.5]";
  traces.ticsLine = "unset xtics";
  head.x = traces;
  HeadYAxis time{"set yrange [" + YRANGE + "]", "set ytics border nomirror", AxisOfTexts(YRANGE, "")};
  time.ticsStyle = {"set ytics scale 3.0", "set ytics offset -0.5,-0.5", "set ytics out"};
  time.minorTicsLine = "set mytics 2";
  head.y = {time};
  HeadYAxis signal{"set zrange [" + ZRANGE + "]", "set ztics border nomirror", AxisOfTexts(ZRANGE, "")};
  signal.ticsStyle = {"set ztics out"};
  signal.minorTicsLine = "set mztics 2";
  head.z = signal;
  head.yTitle = AxisTitle{TimeLabel, font, Hplc3DLabelSize, "0,-1.5"};
  // The signal's label stands up beside the z axis, the CD one a row lower.
  head.zTitle = AxisTitle{signalLabel(PLOT), font, Hplc3DLabelSize, PLOT == "CD" ? "-1,12" : "-1,13"};
  HeadLayout& layout = head.layout;
  layout.widthScale = Hplc3DCanvasScale;
  layout.heightScale = Hplc3DCanvasScale;
  layout.lastTerminalSize = Hplc3DTextSize;
  layout.view = Hplc3DView;
  // No margin and no key line: gnuplot places the key and the labels inside
  // the canvas, which holds five 20-character names and the signal's tic
  // labels at every magnitude.
  layout.keyEntries = std::max(count, 0);
  return head;
}

// An axis label line of the HPLC plots.
std::string titleLine(const char* axis, const AxisTitle& title) {
  return std::string("set ") + axis + "label \"" + title.text + "\"" +
         (title.offset.empty() ? std::string() : " offset " + title.offset) + " font \"" + title.font + ", " +
         title.size + "\"";
}

void styleLines(std::vector<std::string>& lines, bool sixth) {
  // gnuplot 5 draws "lt N" in its own colours, where the back band of the
  // three-dimensional plot (lt 9) repeats the front one (lt 1): the classic
  // sequence keeps every band its own colour in either dialect.
  lines.push_back("set colorsequence classic");
  const char* types[] = {"7", "1", "2", "3", "4", "9"};
  for (int i = 0; i < (sixth ? 6 : 5); ++i)
    lines.push_back("set style line " + IntToStr(i + 1) + " lt " + types[i] + " lw 2");
}

}  // namespace

std::vector<long> FlaggedSlots(const Store& store, HplcDetector detector) {
  std::vector<long> slots;
  for (long s = 1; s <= 5; ++s)
    if (carries(store, s, detector)) slots.push_back(s);
  return slots;
}

std::string HplcSignalRange(double lowest, double highest) {
  return widenedRange(lowest - std::abs(lowest) / 10, lowest, highest + std::abs(highest) / 10, highest);
}

std::string HplcHeightRange(double lowest, double highest) {
  // The floor of -1 is a tenth of a band of height 10; a lower band keeps
  // that share. A trace below the floor widens the range down to it.
  const double upper = highest + std::abs(highest) / 10;
  const double floor = upper > 0 && upper < 10 ? -upper / 10 : -1;
  if (lowest >= floor) return widenedRange(floor, floor, upper, highest);
  return widenedRange(lowest - std::abs(lowest) / 10, lowest, upper, highest);
}

std::vector<std::string> Hplc2DHead(const std::string& PLOT, const std::string& COMMENT,
                                    const std::string& XRANGE, const std::string& YRANGE,
                                    const std::string& PSNAME, const PlotControls& c,
                                    const std::vector<std::string>& keyTitles) {
  const std::string& font = c.cd.Edit1;
  const PlotHead head = hplc2DHeadOf(PLOT, XRANGE, YRANGE, keyTitles, font);
  const HeadLayout& layout = head.layout;
  const HeadYAxis& time = *head.x;
  const HeadYAxis& signal = head.y.front();
  std::vector<std::string> lines{COMMENT, "set encoding iso_8859_1",
                                 "set terminal postscript eps enhanced color solid \"" + font + "\" " +
                                     FloatToStr(Hplc2DOpeningTerminalSize)};
  styleLines(lines, /*sixth*/ false);
  lines.push_back("set border 3");
  lines.push_back("set lmargin " + IntToStr(layout.leftMargin));
  lines.push_back("set rmargin " + IntToStr(layout.rightMargin));
  lines.push_back(layout.topMarginLine);
  lines.push_back(layout.bottomMarginLine);
  lines.push_back(time.ticsLine);
  lines.push_back(signal.ticsLine);
  lines.push_back(time.minorTicsLine);
  lines.push_back(signal.minorTicsLine);
  for (const char* line : {"set tics out", "set tics scale 1,0.6"}) lines.push_back(line);
  // gnuplot picks the signal tics: one number form for all of them.
  for (std::string& line : AxisFormatLines(signal.model, "y")) lines.push_back(std::move(line));
  lines.push_back(titleLine("y", *head.yTitle));
  lines.push_back(titleLine("x", *head.xTitle));
  lines.push_back(time.rangeLine);
  lines.push_back(signal.rangeLine);
  lines.push_back("set nogrid");
  // The picture's size goes on the last terminal line: a size on the
  // first one does not outlast it.
  lines.push_back("set term post \"" + font + "\" " + FloatToStr(layout.lastTerminalSize) +
                  (layout.widthInches != Hplc2DWidthInches
                       ? " size " + FloatToStrF(layout.widthInches, 2) + "," + Hplc2DHeightInches
                       : std::string()));
  lines.push_back("set out " + GnuplotString(PSNAME + ".eps"));
  lines.push_back(layout.keyLine);
  lines.push_back("show label");
  return lines;
}

std::vector<std::string> Hplc3DHead(const std::string& PLOT, const std::string& COMMENT,
                                    const std::string& YRANGE, const std::string& ZRANGE,
                                    const std::string& PSNAME, int count, const PlotControls& c) {
  const std::string& font = c.cd.Edit1;
  const PlotHead head = hplc3DHeadOf(PLOT, YRANGE, ZRANGE, count, font);
  const HeadLayout& layout = head.layout;
  const HeadYAxis& traces = *head.x;
  const HeadYAxis& time = head.y.front();
  const HeadYAxis& signal = *head.z;
  std::vector<std::string> lines{COMMENT, "set encoding iso_8859_1",
                                 "set terminal postscript eps enhanced color solid \"" + font + "\" " +
                                     FloatToStr(Hplc3DTerminalSize)};
  styleLines(lines, /*sixth*/ true);
  lines.push_back("set border 31 lw 1");
  lines.push_back("set size " + FloatToStr(layout.widthScale) + "," + FloatToStr(layout.heightScale));
  lines.push_back("set ticslevel 0");
  lines.push_back(traces.ticsLine);
  for (const HeadYAxis* axis : {&time, &signal}) {
    lines.push_back(axis->ticsLine);
    for (const std::string& line : axis->ticsStyle) lines.push_back(line);
  }
  lines.push_back(time.minorTicsLine);
  lines.push_back(signal.minorTicsLine);
  lines.push_back(titleLine("z", *head.zTitle));
  lines.push_back(titleLine("y", *head.yTitle));
  if (!traces.rangeLine.empty()) lines.push_back(traces.rangeLine);
  lines.push_back(time.rangeLine);
  lines.push_back(signal.rangeLine);
  lines.push_back("set grid");
  lines.push_back("set term post \"" + font + "\" " + FloatToStr(layout.lastTerminalSize));
  lines.push_back("set out " + GnuplotString(PSNAME + ".eps"));
  lines.push_back("set view " + layout.view);
  lines.push_back("show label");
  return lines;
}

PlotScript BuildHplc2DScript(HplcDetector detector, const Store& store, const PlotControls& c,
                             const std::string& scriptFileName) {
  const std::vector<long> slots = FlaggedSlots(store, detector);
  PlotScript script;
  if (slots.empty()) return script;
  const TimeWindow window = timeWindowOf(store, c);
  const HplcScales extents = windowExtents(store, window);
  const HplcScales scales = passScales(extents, slots);
  const PassExtent extent = passExtent(extents, slots, scales, c);
  const std::vector<std::string> keyTitles = keyTitlesOf(store, slots);
  script.lines = Hplc2DHead(detector == HplcDetector::CD ? "CD" : "UV", HplcComment, window.text,
                            HplcSignalRange(extent.lowest, extent.highest), PictureBaseName(scriptFileName), c,
                            keyTitles);
  DataFileNames names(scriptFileName);
  std::vector<PlotEntry> entries;
  for (size_t r = 0; r < slots.size(); ++r) {
    const long slot = slots[r];
    const std::string data = names.take();
    entries.push_back({GnuplotString(data + ".xy") + " using 1:($2*" + scalingOf(scales, slot, c) + ") title " +
                           GnuplotString(keyTitles[r]) + " with " +
                           CurveStyle(store.HPLCDATAPTS[slot], IntToStr(static_cast<long long>(r + 1))),
                       {}});
    script.dataFiles.push_back({data + ".xy", traceLines(store, slot, "")});
  }
  for (std::string& line : JoinPlotEntries(entries, HplcIndent)) script.lines.push_back(std::move(line));
  return script;
}

PlotScript BuildHplc3DScript(const Store& store, const PlotControls& c, const std::string& scriptFileName) {
  const std::vector<long> slots = FlaggedSlots(store, HplcDetector::UV);
  PlotScript script;
  if (slots.empty()) return script;
  const int count = static_cast<int>(slots.size());
  const TimeWindow window = timeWindowOf(store, c);
  const HplcScales extents = windowExtents(store, window);
  const HplcScales scales = passScales(extents, slots);
  const PassExtent extent = passExtent(extents, slots, scales, c);
  script.lines = Hplc3DHead("UV", HplcComment, window.text, HplcHeightRange(extent.lowest, extent.highest),
                            PictureBaseName(scriptFileName), count, c);
  // Drawn back to front: the last trace first, each band before its outline.
  DataFileNames names(scriptFileName);
  std::vector<std::string> dataNames(slots.size());
  for (size_t r = 0; r < slots.size(); ++r)
    dataNames[r] = names.take();
  std::vector<std::string> plot;
  for (int rank = count; rank >= 1; --rank) {
    const long slot = slots[static_cast<size_t>(rank - 1)];
    const std::string usingText = GnuplotString(dataNames[static_cast<size_t>(rank - 1)] + ".xyz") +
                                  " using 1:2:" + bandHeightColumn(store, slot, window, scalingOf(scales, slot, c));
    const std::string fill = rank == count ? "6" : IntToStr(rank + 1);
    plot.push_back((rank == count ? "splot " : HplcIndent) + usingText + " title " +
                   GnuplotString(LegendName(store.HPLCTITLE[slot])) + " with filledcurves ls " + fill);
    plot.push_back(HplcIndent + usingText + " notitle with " + CurveStyle(store.HPLCDATAPTS[slot], "1"));
  }
  for (size_t i = 0; i < plot.size(); ++i)
    script.lines.push_back(i + 1 < plot.size() ? plot[i] + ContinuationMark : plot[i]);
  for (size_t r = 0; r < slots.size(); ++r)
    script.dataFiles.push_back({dataNames[r] + ".xyz", traceLines(store, slots[r], IntToStr(5 - static_cast<long long>(r + 1)))});
  return script;
}

// ---- The main window's writers and buttons ------------------------------------------------

void TForm1::HPLC2DEPS(const std::string& PLOT, const std::string& COMMENT, const std::string& XRANGE,
                       const std::string& YRANGE, const std::string& PLOTNAME, const std::string& PSNAME,
                       const std::string& SCALING, bool MULTIPLOT) {
  Memo2->Clear();
  // The writer is given its range as text, and the first title; the key
  // holds the titles of the other traces of its kind as well.
  std::vector<std::string> keyTitles = keyTitlesOf(store, FlaggedSlots(store, detectorOf(PLOT)));
  if (keyTitles.empty()) keyTitles.push_back(PLOTNAME);
  else keyTitles.front() = PLOTNAME;
  for (const std::string& line : Hplc2DHead(PLOT, COMMENT, XRANGE, YRANGE, PSNAME, ReadPlotControls(*this), keyTitles))
    Memo2->Add(line);
  Memo2->Add("plot " + GnuplotString(PLOTNAME + ".xy") + " using 1:($2*" + SCALING + ") title " +
             GnuplotString(PLOTNAME) + " with lines ls 1" + (MULTIPLOT ? ContinuationMark : ""));
}

void TForm1::HPLC3DEPS(const std::string& PLOT, const std::string& COMMENT, const std::string& YRANGE,
                       const std::string& ZRANGE, const std::string& PLOTNAME, const std::string& PSNAME,
                       const std::string& SCALING, bool MULTIPLOT) {
  Memo2->Clear();
  const int count = static_cast<int>(FlaggedSlots(store, detectorOf(PLOT)).size());
  for (const std::string& line : Hplc3DHead(PLOT, COMMENT, YRANGE, ZRANGE, PSNAME, count, ReadPlotControls(*this)))
    Memo2->Add(line);
  const std::string usingText = GnuplotString(PLOTNAME + ".xyz") + " using 1:2:($3*" + SCALING + ")";
  Memo2->Add("splot " + usingText + " title " + GnuplotString(PLOTNAME) + " with filledcurves ls 6" +
             ContinuationMark);
  Memo2->Add(HplcIndent + usingText + " notitle with lines ls 1" + (MULTIPLOT ? ContinuationMark : ""));
}

void TForm1::Button3Click() {
  Memo2->Clear();
  const PlotControls controls = ReadPlotControls(*this);
  // A pass for each detector some slot carries, slot 1's first.
  std::vector<HplcDetector> passes;
  const HplcDetector firstKind = store.HPLC_CD[1] && !store.HPLC_UV[1] ? HplcDetector::CD : HplcDetector::UV;
  for (HplcDetector detector : {firstKind, firstKind == HplcDetector::UV ? HplcDetector::CD : HplcDetector::UV})
    if (!FlaggedSlots(store, detector).empty()) passes.push_back(detector);
  // Each pass saves its own script; every one saved is rendered, so a UV and a
  // CD pass both leave their picture (a cancelled pass leaves none).
  std::vector<std::string> saved;
  // A failed render of one pass says so in its box and leaves the other's;
  // a pass that cannot be written still leaves the picture of one saved before.
  const auto renderSaved = [&] {
    for (const std::string& path : saved) RunGnuplot(controls.gnuplotFolder, path, ".eps");
  };
  try {
    for (HplcDetector detector : passes) {
      const std::string path = ChooseHplcScriptPath(*this);
      if (path.empty()) continue;
      SavePlotScript(*this, path, BuildHplc2DScript(detector, store, controls, ExtractFileName(path)));
      // A second pass saved over the first's script is rendered once.
      if (std::find(saved.begin(), saved.end(), path) == saved.end()) saved.push_back(path);
    }
  } catch (const EInOutError&) {
    renderSaved();
    throw;
  }
  renderSaved();
}

std::string Hplc3DLeftOutText(const Store& store) {
  std::string list;
  for (long s = 1; s <= 5; ++s) {
    const bool drawn = store.HPLC_UV[1] && store.HPLC_UV[s];
    if (drawn || !(store.HPLC_UV[s] || store.HPLC_CD[s])) continue;
    if (!list.empty()) list += ", ";
    list += "\"" + store.HPLCTITLE[s] + "\" (" + (store.HPLC_UV[s] ? "UV" : "CD") + ", slot " + IntToStr(s) + ")";
  }
  if (list.empty()) return std::string();
  return std::string(Hplc3DLeftOutPrefix) + list;
}

void TForm1::Button15Click() {
  Memo2->Clear();
  // The three-dimensional plot shows UV traces beside a UV slot 1: what it
  // leaves out is said before anything is written.
  if (const std::string leftOut = Hplc3DLeftOutText(store); !leftOut.empty()) ShowMessage(leftOut);
  if (!store.HPLC_UV[1]) return;
  const PlotControls controls = ReadPlotControls(*this);
  const std::string path = ChooseHplcScriptPath(*this);
  if (path.empty()) return;
  SavePlotScript(*this, path, BuildHplc3DScript(store, controls, ExtractFileName(path)));
  RunGnuplot(controls.gnuplotFolder, path, ".eps");
}
