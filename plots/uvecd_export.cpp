/*
 * Builds the gnuplot script and the data files for a UV or ECD picture, as EPS or PNG, from the
 * five curve slots of the store. SlotsOf picks the UV or the CD members of the store, and
 * CurveHeights and TwoCurveFactors derive the factors the curves are drawn with. BuildUvEcdScript
 * fills a FirstCurve model for curve 1, gathers the plot entries and key titles of the further
 * curves, joins them into script lines, and lists the data files in the order their names were
 * taken. The four buttons go through exportUvEcd, whose build callback writes the two-curve
 * factors into the store before the script is built.
 */
#include "plots/uvecd_export.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "app/Main.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "plots/cdplotting.h"
#include "plots/first_curve.h"
#include "plots/gnuplot_settings_form.h"
#include "plots/plot_text.h"

namespace {

bool isEcd(UvEcdPlot plot) { return plot == UvEcdPlot::EcdEps || plot == UvEcdPlot::EcdPng; }
bool isPng(UvEcdPlot plot) { return plot == UvEcdPlot::EcdPng || plot == UvEcdPlot::UvPng; }

// The span starts at the slot's MINLAMBDA entry, so index i holds bin MINLAMBDA + i; this relies
// on slotData returning the slot's values in one contiguous run.
std::span<const double> gridSlot(const Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid, long slot) {
  return {grid.slotData(slot), static_cast<size_t>(MAXLAMBDA - MINLAMBDA + 1)};
}

// The span covers the slot's whole capacity, not just its DATAPTS points; readers must stop at the
// point count themselves.
std::span<const double> pointsSlot(const Grid2<1, 10000, 5>& grid, long slot) {
  return {grid.slotData(slot), static_cast<size_t>(Grid2<1, 10000, 5>::size)};
}

// The bin of the largest stick of curve 1 over the bar window: by magnitude
// for ECD, by signed value for UV; the first of equal sticks.
long largestStickBin(std::span<const double> sticks, BarWindow window, bool byMagnitude) {
  // Converts a bin number to a span index, since the span starts at MINLAMBDA.
  const auto at = [&](long bin) { return sticks[static_cast<size_t>(bin - MINLAMBDA)]; };
  // The window bounds are scaled by 10 to bins, so a window of 200 to 400 scans bins 2000 to 4000;
  // those bins must lie within MINLAMBDA..MAXLAMBDA, or the span is read out of range.
  long best = 10L * window.start;
  for (long bin = 10L * window.start; bin <= 10L * window.end; ++bin) {
    const bool larger = byMagnitude ? std::abs(at(bin)) > std::abs(at(best)) : at(bin) > at(best);
    if (larger) best = bin;
  }
  return best;
}

// The factor that draws the sticks of curve 1 at the scale of its band:
// the largest stick in the bar window (by magnitude for ECD, by signed
// value for UV) stands as high as curve 1's maximum times the factor curve 1
// is drawn with. Without a stick in the window the bars keep their own
// height.
double curveOneBarFactor(std::span<const double> sticks, BarWindow window, bool ecd, double curveOneHeight) {
  // A zero stick at the chosen bin leaves the bars unscaled and avoids a division by zero. For
  // ECD, a height of 3 and a stick of -1.5 give 2, so the sticks keep their sign; for UV the
  // signed quotient is used.
  const double stick = sticks[static_cast<size_t>(largestStickBin(sticks, window, ecd) - MINLAMBDA)];
  if (stick == 0) return 1.0;
  return ecd ? std::abs(curveOneHeight / stick) : curveOneHeight / stick;
}

// A key title: its markup and the size it is drawn at.
ColumnText titleText(const std::string& font, const std::string& size, const std::string& name) {
  // The brace group is left open, as in "{/Arial=18 conf1", which ShownRuns reads to the end; a
  // size that is no number above 0 falls back to 18 for measuring.
  return {"{/" + font + "=" + size + " " + name, FontSize(size, 18)};
}

std::string title(const std::string& font, const std::string& size, const std::string& name) {
  return GnuplotString(titleText(font, size, name).markup);
}

std::string entry(const std::string& dataName, const std::string& usingText,
                  const std::string& titleText, const std::string& style) {
  // One plot clause: the quoted data file with ".xy" appended, its using columns, its quoted title
  // and its style.
  return GnuplotString(dataName + ".xy") + " using " + usingText + " title " + titleText + " with " + style;
}

}  // namespace

// The members are placed by position, so the ECD and UV lists must keep the same order as the
// fields of UvEcdSlots.
UvEcdSlots SlotsOf(UvEcdPlot plot, const Store& store) {
  if (isEcd(plot))
    return {store.CDACTIVE, store.CDTITLE, store.CDMAX,  store.CDFACTOR, store.CDDATAPTS,
            store.EPS,      store.ROTS,    store.EXPCDX, store.EXPCDY};
  return {store.UVACTIVE, store.UVTITLE, store.UVMAX,  store.UVFACTOR, store.UVDATAPTS,
          store.ABSG,     store.OSC,     store.EXPUVX, store.EXPUVY};
}

// Only "calc" and "exp" mark a used slot; calc slots are later drawn from the band grid and exp
// slots from measured points.
bool SlotInUse(const std::string& state) { return state == "calc" || state == "exp"; }

// Compares every pair of used slots from 1 to 5; with `shortened`, two titles clash when
// ShrinkFileName makes them equal, even if the full titles differ.
bool HasIdenticalNames(const SlotTexts& active, const SlotTexts& titles, bool shortened) {
  const auto name = [&](long s) { return shortened ? ShrinkFileName(titles[s]) : titles[s]; };
  for (long i = 1; i <= 5; ++i)
    for (long j = i + 1; j <= 5; ++j)
      if (SlotInUse(active[i]) && SlotInUse(active[j]) && name(i) == name(j)) return true;
  return false;
}

bool HasIdenticalCurveNames(UvEcdPlot plot, const Store& store) {
  const UvEcdSlots k = SlotsOf(plot, store);
  // EPS titles are compared shortened, PNG titles as typed.
  return HasIdenticalNames(k.ACTIVE, k.TITLE, /*shortened*/ !isPng(plot));
}

bool DrawsCurveOne(UvEcdPlot plot, const PlotControls& c) {
  switch (plot) {
    case UvEcdPlot::EcdEps: return c.CheckBox3 || c.CheckBox2;
    case UvEcdPlot::EcdPng: return c.CheckBox3 || c.CheckBox2 || c.CheckBox1;
    // Both UV pictures take this branch.
    default: return c.CheckBox5 || c.CheckBox1;
  }
}

namespace {

// The lowest and the deepest (largest |y|) of a measured slot's points in
// the shown window; every point when the window's edits hold no window.
struct MeasuredExtremes {
  // Both start at 0, so `lowest` is never above 0 and `deepest` never below 0, even when no point
  // is in the window.
  double lowest = 0;
  double deepest = 0;
};

MeasuredExtremes measuredExtremes(const UvEcdSlots& k, long slot, const PlotControls& c) {
  // The window comes from Edit35/Edit36 in wavenumbers and from Edit4/Edit5 in nm; if either bound
  // is no number, every point counts.
  const std::optional<double> a = TryStrToFloat(c.wavenumberUnit ? c.Edit36 : c.Edit4);
  const std::optional<double> b = TryStrToFloat(c.wavenumberUnit ? c.Edit35 : c.Edit5);
  MeasuredExtremes extremes;
  // Clamps the point count to 0 and the grid's capacity, so a negative or oversized DATAPTS cannot
  // read outside the slot.
  const long count = std::min<long>(std::max(0, k.DATAPTS[slot]), Grid2<1, 10000, 5>::size);
  for (long p = 1; p <= count; ++p) {
    const double x = k.EXPX(p, slot);
    // Measured x is in nm; the wavenumber window is compared in 1/cm.
    const double shown = c.wavenumberUnit && x != 0 ? 1.0e7 / x : x;
    // The bounds may be typed in either order; a point is skipped only when it lies outside both.
    if (a && b && !(std::min(*a, *b) <= shown && shown <= std::max(*a, *b))) continue;
    const double y = k.EXPY(p, slot);
    extremes.lowest = std::min(extremes.lowest, y);
    extremes.deepest = std::max(extremes.deepest, std::abs(y));
  }
  return extremes;
}

}  // namespace

// Only UV measured slots without a positive MAX take the deepest measured value in the window; ECD
// slots and all other slots keep MAX, including a MAX that is 0.
SlotReals CurveHeights(UvEcdPlot plot, const Store& store, const PlotControls& c) {
  const UvEcdSlots k = SlotsOf(plot, store);
  SlotReals heights = k.MAX;
  for (long s = 1; s <= 5; ++s)
    if (!isEcd(plot) && k.ACTIVE[s] == "exp" && !(k.MAX[s] > 0)) heights[s] = measuredExtremes(k, s, c).deepest;
  return heights;
}

// Each measured slot's lowest value is taken at the factor it is drawn with; the result is never
// above 0.
double LowestMeasuredValue(UvEcdPlot plot, const Store& store, const PlotControls& c, const SlotReals& drawnFactors) {
  const UvEcdSlots k = SlotsOf(plot, store);
  double lowest = 0;
  for (long s = 1; s <= 5; ++s)
    if (k.ACTIVE[s] == "exp") lowest = std::min(lowest, measuredExtremes(k, s, c).lowest * drawnFactors[s]);
  return lowest;
}

// Applies only with exactly two used slots, slot 1 among them, CheckBox8 set and CheckBox16 clear;
// otherwise the factors come back unchanged.
SlotReals TwoCurveFactors(const SlotTexts& active, const SlotReals& heights,
                          const SlotReals& factors, const PlotControls& c) {
  SlotReals result = factors;
  if (SlotsInUse(active) != 2 || c.CheckBox16 || !c.CheckBox8 || !SlotInUse(active[1]))
    return result;
  ScaleCurveOneTo(SecondSlotInUse(active), heights, result);
  return result;
}

int SlotsInUse(const SlotTexts& active) {
  int count = 0;
  for (long s = 1; s <= 5; ++s) count += SlotInUse(active[s]) ? 1 : 0;
  return count;
}

// Returns the first used slot from 2 to 4, or 5 if none of them is used, whether or not slot 5 is.
long SecondSlotInUse(const SlotTexts& active) {
  long slot = 2;
  while (slot < 5 && !SlotInUse(active[slot])) ++slot;
  return slot;
}

// With heights 2 for slot 1 and 6 for slot 3, slot 1 is scaled by 3 and slot 3 by 1; a height that
// is not above 0, including NaN, leaves both factors untouched.
void ScaleCurveOneTo(long other, const SlotReals& heights, SlotReals& factors) {
  if (!(heights[1] > 0) || !(heights[other] > 0)) return;
  factors[1] = heights[other] / heights[1];
  factors[other] = 1.0;
}

PlotScript BuildUvEcdScript(UvEcdPlot plot, const Store& store, const PlotControls& c,
                            const std::string& scriptFileName) {
  const bool ecd = isEcd(plot);
  const bool png = isPng(plot);
  const Picture picture = png ? Picture::Png : Picture::Eps;
  const UvEcdWindowControls& w = ecd ? c.cd : c.uv;
  const UvEcdSlots k = SlotsOf(plot, store);
  // Corrections multiply x in wavenumbers and add to it in nm.
  const std::string op = c.wavenumberUnit ? "*" : "+";
  const std::string& shift1 = c.uvEcdCorrections[1].text;
  const int decimals = ecd ? 4 : 7;
  const bool autoScaling = c.CheckBox8;
  const bool bars = c.CheckBox1;
  const bool normal = c.CheckBox3;
  const bool enantiomeric = c.CheckBox2;
  const bool secondAxis = w.CheckBox2;
  // The energy axis exists only for UV in nm.
  const bool energyAxis = !ecd && w.CheckBox7 && !c.wavenumberUnit;
  const bool slot1Calc = k.ACTIVE[1] == "calc";

  FirstCurve first;
  first.PLOT = ecd ? PlotKind::CD : PlotKind::UV;
  first.COMMENT = ecd ? "# CD plots" : "# UV plots";
  first.PSNAME = PictureBaseName(scriptFileName);

  // x range.
  if (energyAxis)
    first.XRANGE = FloatToStrF(1239.482 / StrToFloat(c.Edit5), 2) + ":" +
                   FloatToStrF(1239.482 / StrToFloat(c.Edit4), 2);
  else if (c.wavenumberUnit)
    first.XRANGE = NumberText(c.Edit35) + ":" + NumberText(c.Edit36);
  else
    first.XRANGE = NumberText(c.Edit4) + ":" + NumberText(c.Edit5);

  const SlotReals heights = CurveHeights(plot, store, c);
  const SlotReals factor = TwoCurveFactors(k.ACTIVE, heights, k.FACTOR, c);
  // Without auto scaling, every curve is drawn at "1.0" whatever its factor.
  const auto scalingOf = [&](long s) { return autoScaling ? FactorText(factor[s], decimals) : "1.0"; };
  first.SCALING = scalingOf(1);

  // y range: from curve 1, from the measured curves beside a second axis, or
  // the user's. A UV range reaches down to the lowest measured value drawn,
  // so that a curve below 0 is held, and never ends below 0.
  SlotReals drawnFactors{};
  // The numeric factors come from the same rounded decimals as the script text, so the range fits
  // the curves as drawn.
  for (long s = 1; s <= 5; ++s) drawnFactors[s] = autoScaling ? FactorValue(factor[s], decimals) : 1.0;
  const double lowest = ecd ? 0 : LowestMeasuredValue(plot, store, c, drawnFactors);
  const auto rangeFrom = [&](double maximum) {
    // Adds 10% headroom. For a maximum of 2 and a lowest value of -0.5, a UV range runs from -0.55
    // to 2.2 with tics from 0.5 × 2.2; an ECD range is symmetric about 0.
    const double half = maximum / 10 + maximum;
    const double depth = lowest / 10 + lowest;
    const YRange range = ecd ? SymmetricRange(half) : SpanRange(depth, std::max(half, 0.0));
    first.YRANGE = range.text;
    first.YTICS = TicStepText(0.5 * std::max(std::abs(half), std::abs(depth)));
  };
  rangeFrom(k.MAX[1] * factor[1]);
  // When this applies, it replaces the range taken from curve 1.
  if (secondAxis && !w.CheckBox3 && (!ecd || !bars)) rangeFrom(LargestMaximum(k.MAX, k.ACTIVE, {"exp"}));
  if (w.CheckBox3) {
    std::string range = UserRangeText(w.Edit7);
    // Brackets are stripped, so "[-5:5]" becomes "-5:5"; the tic step is half the lower bound for
    // ECD and half the upper bound for UV.
    if (const size_t open = range.find('['); open != std::string::npos) range.erase(open, 1);
    if (const size_t close = range.find(']'); close != std::string::npos) range.erase(close, 1);
    first.YRANGE = range;
    const size_t colon = range.find(':');
    const std::string bound = ecd ? range.substr(0, colon)
                                  : (colon == std::string::npos ? std::string() : range.substr(colon + 1));
    first.YTICS = TicStepText(StrToFloat(bound) * 0.5);
  }

  // Names: curve 1, its bars and its mirror image, then curves 2 to 5.
  DataFileNames names(scriptFileName);
  // Names are taken in the order curve 1, bars, mirror image, then curves 2 to 5; the data files
  // at the end are pushed in the same order and must stay in step.
  const std::string name1 = LegendName(k.TITLE[1], picture);
  const std::string data1 = names.take();
  const std::string barName = LegendName("bar-" + k.TITLE[1], picture);
  const std::string mirrorName = LegendName("(-)" + k.TITLE[1], picture);
  const bool barFile = bars && slot1Calc;
  const bool mirrorFile = ecd && enantiomeric && SlotInUse(k.ACTIVE[1]);
  const std::string barData = barFile ? names.take() : std::string();
  const std::string mirrorData = mirrorFile ? names.take() : std::string();

  // Curve 1, or its mirror image in its place.
  const bool drawFirst = DrawsCurveOne(plot, c);
  // With the mirror image alone, it takes curve 1's place and is drawn in colour 6.
  const bool firstIsMirror = ecd && !normal && enantiomeric;
  first.PLOTNAME = firstIsMirror ? mirrorName : name1;
  first.dataName = firstIsMirror ? mirrorData : data1;
  first.COLOR = firstIsMirror ? "6" : "1";

  std::vector<PlotEntry> further;
  // The key title of each further entry, and the one it takes as the last.
  std::vector<std::pair<ColumnText, ColumnText>> furtherTitles;
  const std::string shifted1 = "($1" + op + "(" + shift1 + "))";
  const std::string mirrorStyle = SlotCurveStyle(k.ACTIVE[1], k.DATAPTS[1], "6");
  // PNG entries carry a second variant in another font; the key titles use the second variant only
  // for the last entry.
  if (ecd && normal && enantiomeric) {
    const std::string usingText = shifted1 + ":($2*" + first.SCALING + ")";
    if (!png) {
      further.push_back({entry(mirrorData, usingText, title(w.Edit1, w.Edit14, mirrorName), mirrorStyle), {}});
      furtherTitles.push_back({titleText(w.Edit1, w.Edit14, mirrorName), {}});
    } else {
      further.push_back({entry(mirrorData, usingText, title(w.Edit1, "14", mirrorName), mirrorStyle),
                         entry(mirrorData, usingText, title(w.Edit15, w.Edit17, mirrorName), mirrorStyle)});
      furtherTitles.push_back({titleText(w.Edit1, "14", mirrorName), titleText(w.Edit15, w.Edit17, mirrorName)});
    }
  }

  // The sticks of a computed curve 1.
  const bool barLines = barFile && (ecd ? (png || normal || enantiomeric) : autoScaling);
  if (barLines) {
    const bool onSecondAxis = ecd && secondAxis;
    // The sticks follow the band: mirrored with the mirror image drawn alone.
    const bool mirroredBars = ecd && !normal && enantiomeric;
    std::string barUsing;
    if (onSecondAxis) {
      // On the second axis the sticks keep their own height and are only shifted, and negated with
      // a lone mirror image.
      barUsing = shifted1 + (mirroredBars ? ":($2*(-1))" : ":($2)");
    } else {
      const int shift = CorrectionOf(c, 1).shift;
      // The bar window follows the nm bounds Edit4 and Edit5 and curve 1's shift, and the factor
      // matches the sticks to curve 1's drawn height.
      const BarWindow window = barWindow(StrToInt(c.Edit4), StrToInt(c.Edit5), shift);
      const double curveOneFactor = autoScaling ? factor[1] : 1.0;
      const double barFactor = curveOneBarFactor(gridSlot(k.sticks, 1), window, ecd, k.MAX[1] * curveOneFactor);
      const std::string B = FactorText(barFactor, decimals);
      const std::string x = energyAxis ? "(1239.482/($1+(" + shift1 + ")))" : shifted1;
      barUsing = x + (mirroredBars ? ":($2*(-1)*" + B + ")" : ":($2*" + B + ")");
    }
    const std::string style = onSecondAxis ? "imp ls 2 axis x1y2" : "imp ls 2";
    if (ecd && png) {
      further.push_back({entry(barData, barUsing, title(w.Edit15, w.Edit17, barName), style),
                         entry(barData, barUsing, title(w.Edit1, w.Edit18, barName), style)});
      furtherTitles.push_back({titleText(w.Edit15, w.Edit17, barName), titleText(w.Edit1, w.Edit18, barName)});
    } else {
      further.push_back({entry(barData, barUsing, title(w.Edit1, png ? w.Edit18 : w.Edit14, barName), style), {}});
      furtherTitles.push_back({titleText(w.Edit1, png ? w.Edit18 : w.Edit14, barName), {}});
    }
  }

  // Curves 2 to 5.
  std::vector<std::pair<long, std::string>> laterData;
  for (long s = 2; s <= 5; ++s) {
    if (!SlotInUse(k.ACTIVE[s])) continue;
    const bool measured = k.ACTIVE[s] == "exp";
    const std::string name = LegendName(k.TITLE[s], picture);
    const std::string data = names.take();
    laterData.emplace_back(s, data);
    const std::string S = scalingOf(s);
    // Measured data get no shift: 1.0 multiplies and 0 adds, as `op` requires.
    const std::string shift = measured ? (c.wavenumberUnit ? "1.0" : "0") : c.uvEcdCorrections[s].text;
    std::string x;
    // Measured UV curves beside a second axis keep their x values unshifted.
    if (!ecd && measured && secondAxis) x = energyAxis ? "(1239.482/$1)" : "($1)";
    else if (energyAxis) x = "(1239.482/($1+(" + shift + ")))";
    else x = "($1" + op + "(" + shift + "))";
    const std::string font = png && ecd ? w.Edit15 : w.Edit1;
    const std::string size = png ? w.Edit18 : w.Edit14;
    std::string text = entry(data, x + ":($2*" + S + ")", title(font, size, name), SlotCurveStyle(k.ACTIVE[s], k.DATAPTS[s], IntToStr(s)));
    // Beside a second axis, measured curves, and ECD curves when bars are on, go on the first y
    // axis; the others go on the second.
    if (secondAxis) text += (measured || (ecd && bars)) ? " axis x1y1" : " axis x1y2";
    further.push_back({text, {}});
    furtherTitles.push_back({titleText(font, size, name), {}});
  }

  std::vector<PlotEntry> entries;
  // Multiplot is set only when curve 1 is drawn together with at least one further entry.
  first.MULTIPLOT = !further.empty() && drawFirst;
  if (drawFirst) {
    const PlotEntry curve1 = FirstCurveEntry(picture, first, c, store);
    // An empty curve 1 entry adds neither an entry nor a key title, so the titles stay in step
    // with the entries.
    if (!curve1.text.empty()) {
      entries.push_back(curve1);
      first.keyTitles.push_back(FirstCurveTitle(picture, first, c, store));
    }
  }
  entries.insert(entries.end(), further.begin(), further.end());
  for (size_t i = 0; i < furtherTitles.size(); ++i) {
    const bool last = i + 1 == furtherTitles.size();
    first.keyTitles.push_back(last && !furtherTitles[i].second.markup.empty() ? furtherTitles[i].second
                                                                                : furtherTitles[i].first);
  }

  PlotScript script;
  script.lines = FirstCurveHead(picture, first, c, store);
  const std::vector<std::string> plotLines = JoinPlotEntries(entries);
  script.lines.insert(script.lines.end(), plotLines.begin(), plotLines.end());
  // The head's models are released before the data files are made, so that
  // the large line lists take the heap in one run and, freed, stay with the
  // program for the next export rather than being handed back page by page.
  first = FirstCurve{};
  entries = {};
  further = {};
  furtherTitles = {};

  // Data files: curve 1, its bars and mirror image, then curves 2 to 5.
  const auto curveLines = [&](long s, double sign) {
    if (k.ACTIVE[s] == "calc") return GridDataLines(gridSlot(k.band, s), c.wavenumberUnit, sign);
    return MeasuredDataLines(pointsSlot(k.EXPX, s), pointsSlot(k.EXPY, s), k.DATAPTS[s], c.wavenumberUnit, sign);
  };
  // Room for curve 1, its bars and its mirror image, plus the later curves.
  script.dataFiles.reserve(3 + laterData.size());
  script.dataFiles.push_back({data1 + ".xy", curveLines(1, 1.0)});
  if (barFile) script.dataFiles.push_back({barData + ".xy", GridDataLines(gridSlot(k.sticks, 1), c.wavenumberUnit)});
  if (mirrorFile) script.dataFiles.push_back({mirrorData + ".xy", curveLines(1, -1.0)});
  for (const auto& [s, data] : laterData) script.dataFiles.push_back({data + ".xy", curveLines(s, 1.0)});
  return script;
}

// ---- The four buttons ---------------------------------------------------------------

namespace {

void exportUvEcd(TForm1& form, UvEcdPlot plot) {
  const PlotControls controls = ReadPlotControls(form);
  Store& store = form.store;
  const bool ecd = isEcd(plot);
  const UvEcdSlots k = SlotsOf(plot, store);
  // Something is drawn when curve 1 is, or when at least one more slot is used; drawsSomething
  // also requires slot 1 to be in use.
  const bool something = DrawsCurveOne(plot, controls) || SlotsInUse(k.ACTIVE) > 1;
  RunPageExport(form, controls,
                {.identicalNames = HasIdenticalCurveNames(plot, store),
                 .drawsSomething = SlotInUse(k.ACTIVE[1]) && something,
                 .build =
                     [&](const std::string& name) {
                       // The two-curve factor is in force while the script is written.
                       SlotReals& factors = ecd ? store.CDFACTOR : store.UVFACTOR;
                       // Stores the factors so that BuildUvEcdScript reads them through SlotsOf.
                       // Applying TwoCurveFactors there again gives the same numbers, since it
                       // sets them from the heights alone.
                       factors = TwoCurveFactors(k.ACTIVE, CurveHeights(plot, store, controls), factors, controls);
                       return BuildUvEcdScript(plot, store, controls, name);
                     },
                 .pictureEnding = isPng(plot) ? ".png" : ".eps",
                 .determineRange = [&] { ecd ? form.DetermineCDRange() : form.DetermineUVRange(); }});
}

}  // namespace

// Each button exports one of the four pictures: ECD as EPS, ECD as PNG, UV as EPS, UV as PNG.
void TForm1::Button1Click() { exportUvEcd(*this, UvEcdPlot::EcdEps); }
void TForm1::Button12Click() { exportUvEcd(*this, UvEcdPlot::EcdPng); }
void TForm1::Button7Click() { exportUvEcd(*this, UvEcdPlot::UvEps); }
void TForm1::Button13Click() { exportUvEcd(*this, UvEcdPlot::UvPng); }
