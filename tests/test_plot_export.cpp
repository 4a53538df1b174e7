// The script builders of the UV/ECD and ORD plots: golden scripts, the
// head's rules, the y ranges, factors and plot lines, and the data files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "plot_export_test_support.h"
#include "platform/numbers.h"
#include "plots/cdplotting.h"
#include "plots/irplotting.h"
#include "plots/vcdplotting.h"
#include "plots/first_curve.h"
#include "plots/gnuplot_settings_form.h"
#include "plots/uvplotting.h"

namespace {

// ORVANIX_UPDATE_GOLDENS=1 rewrites the golden scripts from the builders.
bool updatingGoldens() {
  // getenv gives null when the variable is unset, and only the exact text "1" turns on rewriting,
  // so values such as "0", "true" or an empty string leave the goldens as they are.
  const char* value = std::getenv("ORVANIX_UPDATE_GOLDENS");
  return value != nullptr && std::string(value) == "1";
}

}  // namespace

// Each page from goldenPages2 is built once for gnuplot 4 and once for gnuplot 5, and each build
// is compared with its own fixture, named from the page and the version; pages here are prepared
// by name, where the next test prepares them by button.
TEST(PlotGoldens, IrVcdAndHplcScriptsStayByteForByte) {
  for (bool gnuplot5 : {false, true}) {
    for (const GoldenPage2& page : goldenPages2()) {
      const std::string golden = fixture(std::string("plots/") + page.name +
                                         (gnuplot5 ? ".gnuplot5.plt" : ".gnuplot4.plt"));
      // Every failure inside this iteration carries the golden's path, so a mismatch names both
      // the page and the gnuplot version.
      SCOPED_TRACE(golden);
      // A new Session is made for each page and version, so one build starts from none of the
      // settings another build left behind.
      Session ui;
      prepareGoldenPage2(ui, page.name, gnuplot5);
      const PlotScript script = buildPlot(ui, page.button, std::string(page.name) + ".plt");
      // The rewrite happens before the file is read back, so in update mode the comparison is made
      // against the file that was just written.
      if (updatingGoldens()) WriteLinesCRLF(golden, script.lines);
      EXPECT_EQ(scriptText(script.lines), readTextFile(golden));
    }
  }
}

// Same loop as the one above, over goldenPages, with each page prepared through its button.
TEST(PlotGoldens, ScriptsStayByteForByte) {
  for (bool gnuplot5 : {false, true}) {
    for (const GoldenPage& page : goldenPages()) {
      const std::string golden = fixture(std::string("plots/") + page.name +
                                         (gnuplot5 ? ".gnuplot5.plt" : ".gnuplot4.plt"));
      SCOPED_TRACE(golden);
      Session ui;
      prepareGoldenPage(ui, page.button, gnuplot5);
      const PlotScript script = buildPlot(ui, page.button, std::string(page.name) + ".plt");
      if (updatingGoldens()) WriteLinesCRLF(golden, script.lines);
      EXPECT_EQ(scriptText(script.lines), readTextFile(golden));
    }
  }
}

// ---- Helpers -------------------------------------------------------------------

namespace {

// The plot command: the line that starts with "plot " and every line after it.
std::vector<std::string> plotLines(const PlotScript& script) {
  // The flag latches, so the "plot " line and every continuation line after it are taken, even
  // those that start with spaces; a script without a "plot " line gives an empty vector.
  std::vector<std::string> lines;
  bool inPlot = false;
  for (const std::string& line : script.lines) {
    // rfind with position 0 only looks for a match at the start, so it is a prefix test: "plot a
    // ,\\" matches, but "set plot" does not.
    inPlot = inPlot || line.rfind("plot ", 0) == 0;
    if (inPlot) lines.push_back(line);
  }
  return lines;
}

bool endsWith(const std::string& text, const std::string& end) {
  // The size check comes first, so the subtraction cannot wrap below zero; an empty end matches
  // any text.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Returns the first file with that name, or nullptr when there is none; the pointer points into
// script.dataFiles and is valid only while the script lives.
const DataFile* dataFile(const PlotScript& script, const std::string& name) {
  for (const DataFile& file : script.dataFiles)
    if (file.name == name) return &file;
  return nullptr;
}

// Names keep the builder's order, so tests that compare whole vectors also check which file comes
// first.
std::vector<std::string> dataFileNames(const PlotScript& script) {
  std::vector<std::string> names;
  for (const DataFile& file : script.dataFiles) names.push_back(file.name);
  return names;
}

// One ECD or UV page with computed slot 1 (conf1) and, on request, the
// measured film curve in further slots; the maxima and factors are set as a
// test needs them.
struct UvEcdPage {
  Session ui;
  // Selects both the fixture the constructor loads and the CD or UV member that each accessor
  // below returns.
  bool ecd;
  // ECD is the default; the load runs inside ui.act, and slot 1 then holds conf1.
  explicit UvEcdPage(bool ecdPage = true) : ecd(ecdPage) {
    ui.act([&] { Form1->Choose(fixture(ecd ? "plots/conf1.cd.bil" : "plots/conf1.uv.bil")); });
  }
  Store& store() { return ui.store(); }
  // Each accessor returns a reference into the store, so a write through it changes what the
  // builder reads on the next build.
  SlotTexts& active() { return ecd ? store().CDACTIVE : store().UVACTIVE; }
  SlotTexts& titles() { return ecd ? store().CDTITLE : store().UVTITLE; }
  SlotReals& maxima() { return ecd ? store().CDMAX : store().UVMAX; }
  SlotReals& factors() { return ecd ? store().CDFACTOR : store().UVFACTOR; }
  // Loads the measured film curve into the given slot; the slot is narrowed to int because CDXY
  // and UVXY take an int.
  void addMeasured(long slot, double maximum) {
    ui.act([&] {
      if (ecd) Form1->CDXY(fixture("plots/film.cd.exp.xy"), static_cast<int>(slot));
      else Form1->UVXY(fixture("plots/film.uv.exp.xy"), static_cast<int>(slot));
    });
    // Title and maximum are set after the load, so these are the values the builder sees; the
    // title ends in ".cd.exp.xy" on the UV page as well, e.g. slot 2 gives "film2.cd.exp.xy".
    titles()[slot] = "film" + std::to_string(slot) + ".cd.exp.xy";
    maxima()[slot] = maximum;
  }
  // Marks a slot as computed without loading any data, with factor 1.0; for example,
  // addComputed(2, 1) gives the title "calc2.cd.bil" and a maximum of 1.
  void addComputed(long slot, double maximum) {
    active()[slot] = "calc";
    titles()[slot] = "calc" + std::to_string(slot) + ".cd.bil";
    maxima()[slot] = maximum;
    factors()[slot] = 1.0;
  }
  // Reads the form's current state, so a tick or an act made through ui before this call appears
  // in the controls.
  PlotControls controls() { return ReadPlotControls(*Form1); }
  // Every build uses "p.plt" as the script name, and the data files that the tests expect are
  // named from it: "p-1.xy", "p-2.xy" and so on.
  PlotScript build(UvEcdPlot plot, const PlotControls& c) { return BuildUvEcdScript(plot, store(), c, "p.plt"); }
  // Reads fresh controls on each call; tests that edit a PlotControls copy use the other overload
  // instead.
  PlotScript build(UvEcdPlot plot) { return build(plot, controls()); }
};

}  // namespace

// ---- Number texts, names and plot lines ------------------------------------------

TEST(PlotScriptTexts, TicStepsRangesAndFactors) {
  struct Step {
    double step;
    const char* text;
  };
  // A step of 0 or below gives the magnitude; exactly 0 gives none.
  for (const Step& s : std::vector<Step>{{6.875, "7"}, {2.75, "3"}, {1.2, "1"}, {0.44, "0.44"},
                                         {-5, "5"}, {-0.2, "0.2"}, {0, ""}})
    EXPECT_EQ(TicStepText(s.step), s.text) << s.step;
  // With a step of 0 the line is left bare, and gnuplot picks the tics itself; any other step is
  // appended after a space.
  EXPECT_EQ(TicsLine("set ytics border nomirror norotate", 0), "set ytics border nomirror norotate");
  EXPECT_EQ(TicsLine("set ytics border nomirror norotate", 4), "set ytics border nomirror norotate 4");

  // Two decimals as long as they keep two significant digits; more below.
  struct Range {
    double half;
    const char *symmetric, *fromZero;
  };
  // These cases show the rule: 13.75 and 0.88 keep two decimals, while 0.088 needs three and
  // 0.00088 needs five to keep two significant digits.
  for (const Range& r : std::vector<Range>{{13.75, "-13.75:13.75", "0:13.75"},
                                           {0.88, "-0.88:0.88", "0:0.88"},
                                           {0.088, "-0.088:0.088", "0:0.088"},
                                           {0.00088, "-0.00088:0.00088", "0:0.00088"},
                                           {0.0033, "-0.0033:0.0033", "0:0.0033"}}) {
    EXPECT_EQ(SymmetricRangeText(r.half), r.symmetric) << r.half;
    EXPECT_EQ(FromZeroRangeText(r.half), r.fromZero) << r.half;
  }
  // Below 1 the step is shown to two significant digits: 0.00044678975 becomes 0.00045.
  EXPECT_EQ(TicStepText(0.00044678975), "0.00045");
  // The height is widened by a tenth and then bracketed: 0.0008 × 1.1 = 0.00088, and 12.5 × 1.1 =
  // 13.75.
  EXPECT_EQ(YRangeText(0.0008, /*fromZero*/ false, /*exponentForm*/ false), "[-0.00088:0.00088]");
  EXPECT_EQ(YRangeText(12.5, /*fromZero*/ false, /*exponentForm*/ false), "[-13.75:13.75]");

  // Steps and mantissa digits that powers-of-ten labels show within 1 %.
  EXPECT_EQ(PowerLabelStep(26497), 26000);
  EXPECT_EQ(PowerLabelStep(28), 28);
  EXPECT_EQ(PowerLabelStep(0.44), 0.44);
  EXPECT_EQ(MantissaDecimals(0, 52994, 26000), 1);   // 2.6 and 5.2
  EXPECT_EQ(MantissaDecimals(0, 52994, 26497), 2);   // 2.65 and 5.30
  // Tics of 3e-2 and 6e-2 read as 3 and 6 times a power of ten, so no decimal is needed.
  EXPECT_EQ(MantissaDecimals(-6.7e-2, 6.7e-2, 3e-2), 0);
  EXPECT_EQ(MantissaDecimals(0, 15.4, 7), 1);        // 14 is 1.4, not 1
  EXPECT_EQ(MantissaDecimals(0, 13.75, 7), 0);       // 7 alone
  // One mantissa decimal goes into the "%.1t" format, and a separate tic labels zero as plain "0".
  EXPECT_EQ(PowerLabelLines("y", 1, "%L", '"'),
            (std::vector<std::string>{R"(set format y "%.1t{/Symbol \327}10^{%L}")", R"(set ytics add ("0" 0))"}));

  EXPECT_EQ(SymmetricRangeText(13.75), "-13.75:13.75");
  EXPECT_EQ(SymmetricRangeText(0), "-1.00:1.00");  // gnuplot refuses an empty range
  EXPECT_EQ(FromZeroRangeText(0.88), "0:0.88");
  // From zero also falls back to the symmetric -1:1 rather than an empty 0:0.
  EXPECT_EQ(FromZeroRangeText(0), "-1.00:1.00");
  // "2.5" with "2.50" gives a range one unit to either side: 1.50:3.50.
  EXPECT_EQ(RangeText("2.5", "2.50"), "1.50:3.50");

  // The second argument is the number of fixed decimals; zero stays in fixed form with every
  // decimal written out.
  EXPECT_EQ(FactorText(0.25, 4), "0.2500");
  EXPECT_EQ(FactorText(0, 7), "0.0000000");
  EXPECT_EQ(FactorText(3e-8, 7), "3E-8");  // would show only zeros
  EXPECT_EQ(FactorText(6e-8, 7), "6E-8");  // "0.0000001" would draw it 67 % too high
  EXPECT_EQ(FactorText(0.0123, 4), "0.0123");
  // At four decimals 0.00016 would round to 0.0002, which is 25 % too high, so the value switches
  // to its own short form.
  EXPECT_EQ(FactorText(0.00016, 4), "0.00016");  // not "0.0002"
  EXPECT_EQ(FactorText(2.6e174, 4), "2.6E174");  // not 175 digits and four zeros
}

TEST(PlotScriptTexts, PlotCommandJoinsItsEntries) {
  // A single entry with no last form is simply prefixed with "plot ".
  EXPECT_EQ(JoinPlotEntries({{"\"a.xy\" w l", {}}}), std::vector<std::string>{"plot \"a.xy\" w l"});
  // Every entry after the first is indented by five spaces to line up under "plot ", all but the
  // last end with " ,\\", and only the last entry's alternative text is used: "b-last" is ignored,
  // "c-last" replaces "c".
  const std::vector<std::string> lines = JoinPlotEntries({{"a", {}}, {"b", "b-last"}, {"c", "c-last"}});
  EXPECT_EQ(lines, (std::vector<std::string>{"plot a ,\\", "     b ,\\", "     c-last"}));
}

TEST(GnuplotFailure, TheLineThatExplainsIt) {
  const std::string errors =
      "\n         set terminal postscript eps enhanced color solid \"Arial\" x\n"
      "\"p.plt\" line 5: warning: Skipping data file with no valid points\n"
      "\"p.plt\" line 9: undefined variable: x\n";
  EXPECT_EQ(GnuplotFailureLine("p.plt", errors), "\"p.plt\" line 9: undefined variable: x");
  // Surrounding blanks are trimmed and blank lines are skipped; with no text at all, a fixed
  // message is returned.
  EXPECT_EQ(GnuplotFailureLine("p.plt", "  \n  something broke  \n"), "something broke");
  EXPECT_EQ(GnuplotFailureLine("p.plt", ""), "no picture was written");
  // "plot" comes back as "plo", while "x" comes back whole; both kinds of slash separate
  // directories.
  EXPECT_EQ(PictureBaseName("/data/plot.ps"), "plo");
  EXPECT_EQ(PictureBaseName("C:\\data\\x.plt"), "x");
}

// ---- The UV/ECD plots ---------------------------------------------------------------

TEST(UvEcdPlotScript, OneComputedCurveIsTheHeadAndOnePlotLine) {
  UvEcdPage page;
  // A maximum of 12.5 gives ±13.75 (12.5 × 1.1), and half of that, 6.875, shows as a tic step of
  // 7.
  page.maxima()[1] = 12.5;
  page.factors()[1] = 1;
  const PlotScript script = page.build(UvEcdPlot::EcdEps);
  EXPECT_EQ(lineStarting(script.lines, "set yrange"), "set yrange [-13.75:13.75]");
  EXPECT_EQ(lineStarting(script.lines, "set ytics"), "set ytics border nomirror norotate 7");
  EXPECT_EQ(plotLines(script), std::vector<std::string>{
      R"(plot 'p-1.xy' using ($1+(0)):($2*1.0000) title '{/Arial=18 conf1' with lines ls 1)"});
  ASSERT_EQ(dataFileNames(script), std::vector<std::string>{"p-1.xy"});
  const std::vector<std::string>& lines = script.dataFiles[0].lines;
  // 100 to 4000 nm in steps of 0.1 makes (4000 − 100) / 0.1 + 1 = 39001 lines, so the first three
  // checks pin the grid's start, its step and its end.
  ASSERT_EQ(lines.size(), 39001u);
  EXPECT_EQ(lines[0].substr(0, 4), "100\t");
  EXPECT_EQ(lines[1].substr(0, 6), "100.1\t");
  EXPECT_EQ(lines.back().substr(0, 5), "4000\t");
}

TEST(UvEcdPlotScript, TwoCurvesShareTheHeightOfTheOther) {
  // Slots 1 and 2, and slots 1 and 3 with 2 empty: the factor takes the
  // other slot in use either way.
  for (long other : {2L, 3L}) {
    UvEcdPage page;
    // The measured curve's maximum of 5 sets the range: 5 × 1.1 = 5.5, half of that, 2.75, shows
    // as a step of 3, and curve 1 is scaled by 5 / 20 = 0.25.
    page.addMeasured(other, 5);
    page.maxima()[1] = 20;
    // Controls are read after the load, so the slot that was just filled is in them.
    PlotControls c = page.controls();
    const PlotScript script = page.build(UvEcdPlot::EcdEps, c);
    EXPECT_EQ(lineStarting(script.lines, "set yrange"), "set yrange [-5.50:5.50]");
    EXPECT_EQ(lineStarting(script.lines, "set ytics"), "set ytics border nomirror norotate 3");
    const std::vector<std::string> plot = plotLines(script);
    ASSERT_EQ(plot.size(), 2u);
    EXPECT_NE(plot[0].find("($2*0.2500)"), std::string::npos) << plot[0];
    EXPECT_TRUE(endsWith(plot[0], " ,\\"));
    const std::string slot = std::to_string(other);
    // Whatever its slot, the measured curve goes to the second data file, p-2.xy, but it keeps its
    // slot number in the title and in the line style.
    EXPECT_EQ(plot[1], "     'p-2.xy' using ($1+(0)):($2*1.0000) title '{/Arial=18 film" + slot +
                           "' with lines ls " + slot);

    // Without auto scaling, both factors are written as 1.0, with one decimal, where the scaled
    // form has four.
    c.CheckBox8 = false;  // "auto scaling": the curves as they are
    const std::vector<std::string> unscaled = plotLines(page.build(UvEcdPlot::EcdEps, c));
    EXPECT_NE(unscaled[0].find("($2*1.0)"), std::string::npos);
    EXPECT_NE(unscaled[1].find("($2*1.0)"), std::string::npos);
  }
  // A curve 1 of height 0 keeps the factors and the plot stays sound.
  UvEcdPage flat;
  flat.addMeasured(2, 5);
  // With height 0 the range takes the -1.00:1.00 fallback, and the tic step is empty, as
  // TicStepText(0) gives.
  flat.maxima()[1] = 0;
  flat.factors()[1] = 1;
  const PlotScript script = flat.build(UvEcdPlot::EcdEps);
  EXPECT_EQ(lineStarting(script.lines, "set yrange"), "set yrange [-1.00:1.00]");
  EXPECT_EQ(lineStarting(script.lines, "set ytics"), "set ytics border nomirror norotate");
}

TEST(UvEcdPlotScript, MirrorImageBesideOrInPlaceOfCurveOne) {
  UvEcdPage page;
  // The normal curve stays in place, and the mirror image is added as a second entry in line style
  // 6, with "(-)" before its title.
  page.ui.tick(Form1->CheckBox2);  // "enantiomeric ECD" beside "normal ECD"
  PlotScript script = page.build(UvEcdPlot::EcdEps);
  std::vector<std::string> plot = plotLines(script);
  ASSERT_EQ(plot.size(), 2u);
  EXPECT_TRUE(endsWith(plot[0], "ls 1 ,\\"));
  EXPECT_EQ(plot[1].substr(0, 14), "     'p-2.xy' ");
  EXPECT_TRUE(endsWith(plot[1], "'{/Arial=18 (-)conf1' with lines ls 6"));
  ASSERT_EQ(dataFileNames(script), (std::vector<std::string>{"p-1.xy", "p-2.xy"}));
  const auto& band = script.dataFiles[0].lines;
  const auto& mirror = script.dataFiles[1].lines;
  ASSERT_EQ(mirror.size(), 39001u);
  // The band starts at 100 nm with a step of 0.1, so 248 nm is at index (248 − 100) / 0.1 = 1480.
  const size_t at248 = 2480 - 1000;
  // The first four characters are "248\t", so the mirror line is the band line with its y value
  // negated; this holds because the band value there carries no sign.
  EXPECT_EQ(mirror[at248], band[at248].substr(0, 4) + "-" + band[at248].substr(4));

  // Unticking curve 1 leaves the mirror image as the only entry, still read from p-2.xy.
  page.ui.untick(Form1->CheckBox3);  // only "enantiomeric ECD"
  plot = plotLines(page.build(UvEcdPlot::EcdEps));
  ASSERT_EQ(plot.size(), 1u);
  EXPECT_EQ(plot[0], R"(plot 'p-2.xy' using ($1+(0)):($2*1.0000) title '{/Arial=18 (-)conf1' with lines ls 6)");
}

TEST(UvEcdPlotScript, BarsOfCurveOne) {
  // conf1 has sticks of -12 at 215 nm, 25 at 248 nm and -8 at 290 nm.
  struct Case {
    const char *start, *end, *shift, *factor;
  };
  // The bar factor is the maximum, 50, over the largest stick magnitude in the window after the
  // shift: 50 / 25 = 2.0000; with 248 nm out, 50 / 12 = 4.1667.
  const std::vector<Case> cases = {
      {"150", "600", "10", "2.0000"},  // 140..590: the 25 at 248 nm
      {"150", "255", "10", "4.1667"},  // 140..245 leaves 248 nm out: |50 / -12|
      {"150", "255", "0", "2.0000"},
      {"300", "400", "0", "1.0000"},   // no stick: the bars keep their height
  };
  for (const Case& k : cases) {
    UvEcdPage page;
    PlotControls c = page.controls();
    page.maxima()[1] = 50;
    c.CheckBox1 = true;
    c.Edit4 = k.start;
    c.Edit5 = k.end;
    // The shift is taken from curve 1's correction entry, and it also appears in the bar line's
    // "$1+(...)" term.
    c.uvEcdCorrections[1] = takenEntry(k.shift);
    const std::vector<std::string> plot = plotLines(page.build(UvEcdPlot::EcdEps, c));
    ASSERT_EQ(plot.size(), 2u);
    // Bars are drawn as impulses in line style 2, read from the second data file, with "bar-"
    // before the title.
    EXPECT_EQ(plot[1], std::string("     'p-2.xy' using ($1+(") + k.shift + ")):($2*" + k.factor +
                           ") title '{/Arial=18 bar-conf1' with imp ls 2")
        << k.start << " " << k.end << " " << k.shift;
  }
}

TEST(UvEcdPlotScript, BarsWithTheMirrorImageAlone) {
  UvEcdPage page;
  PlotControls c = page.controls();
  page.maxima()[1] = 50;
  c.CheckBox1 = true;
  c.CheckBox3 = false;
  c.CheckBox2 = true;
  // With curve 1 off and the mirror on, three files are written (band, bars, mirror); the plot
  // starts from the mirror's p-3.xy, and the bars are negated through (-1) ahead of their factor.
  const PlotScript eps = page.build(UvEcdPlot::EcdEps, c);
  std::vector<std::string> plot = plotLines(eps);
  ASSERT_EQ(plot.size(), 2u);
  EXPECT_EQ(plot[0].substr(0, 13), "plot 'p-3.xy'");
  EXPECT_NE(plot[1].find(":($2*(-1)*2.0000)"), std::string::npos) << plot[1];
  EXPECT_EQ(dataFileNames(eps), (std::vector<std::string>{"p-1.xy", "p-2.xy", "p-3.xy"}));
  // The PNG draws the mirror image too, as the page shows it, with its bars
  // mirrored; the last line takes the EPS font at the PNG key size.
  plot = plotLines(page.build(UvEcdPlot::EcdPng, c));
  ASSERT_EQ(plot.size(), 2u);
  EXPECT_TRUE(endsWith(plot[0], "'{/Arial=18 (-)conf1' with lines ls 6 ,\\")) << plot[0];
  EXPECT_EQ(plot[1], R"(     'p-2.xy' using ($1+(0)):($2*(-1)*2.0000) title '{/Arial=14 bar-conf1' with imp ls 2)");
}

TEST(UvEcdPlotScript, MeasuredCurveOneGetsAMirrorFileAndNoBars) {
  Session ui;
  // Slot 1 holds a measured curve here, not a computed one.
  ui.act([] { Form1->Choose(fixture("plots/film.cd.exp.xy")); });
  // The boxes stay as they were before the measured curve was loaded.
  PlotControls c = ReadPlotControls(*Form1);
  c.CheckBox2 = true;
  c.CheckBox1 = true;
  const PlotScript script = BuildUvEcdScript(UvEcdPlot::EcdEps, ui.store(), c, "p.plt");
  EXPECT_EQ(dataFileNames(script), (std::vector<std::string>{"p-1.xy", "p-2.xy"}));
  const std::vector<std::string> plot = plotLines(script);
  ASSERT_EQ(plot.size(), 2u);
  // Bars were requested, yet none are drawn, and the second file is the mirror.
  EXPECT_EQ(plot[1].find("bar-"), std::string::npos);
  EXPECT_EQ(script.dataFiles[0].lines[0], "400\t" + FloatToStr(ui.store().EXPCDY(1, 1)));
  // Both files start at 400, and the mirror carries the same first y value negated.
  EXPECT_EQ(script.dataFiles[1].lines[0], "400\t" + FloatToStr(-ui.store().EXPCDY(1, 1)));
}

TEST(UvEcdPlotScript, UvBarsFollowAutoScaling) {
  UvEcdPage page(/*ecd*/ false);
  PlotControls c = page.controls();
  // With the UV curve unticked and bars on, two entries remain; the bar line follows on the same
  // data file numbering.
  c.CheckBox5 = false;  // "UV" unticked
  c.CheckBox1 = true;
  PlotScript script = page.build(UvEcdPlot::UvEps, c);
  std::vector<std::string> plot = plotLines(script);
  ASSERT_EQ(plot.size(), 2u);
  EXPECT_TRUE(endsWith(plot[0], "ls 1 ,\\"));
  EXPECT_EQ(plot[1].substr(0, 14), "     'p-2.xy' ");
  // Turning auto scaling off drops the bar line from the plot, but p-2.xy is still written.
  c.CheckBox8 = false;
  script = page.build(UvEcdPlot::UvEps, c);
  EXPECT_EQ(plotLines(script).size(), 1u);
  EXPECT_EQ(dataFileNames(script), (std::vector<std::string>{"p-1.xy", "p-2.xy"}));
  // One computed curve alone shows its powers of ten, with the mantissa
  // digits its tics need and the zero tic labelled 0.
  EXPECT_EQ(lineStarting(script.lines, "set format y "), R"(set format y "%.1t{/Symbol \327}10^{%L}")");
  EXPECT_EQ(lineStarting(script.lines, "set ytics add"), R"(set ytics add ("0" 0))");
}

TEST(UvEcdPlotScript, UvRangesAndSteps) {
  struct Case {
    double height;
    const char *range, *step;
  };
  // UV ranges start at zero: 0.8 gives 0:0.88 with step 0.44, 2.0 gives 0:2.20 with 1.1 shown as
  // 1, and 0 falls back to -1:1 with no step.
  for (const Case& k : std::vector<Case>{{0.8, "0:0.88", "0.44"}, {2.0, "0:2.20", "1"}, {0, "-1.00:1.00", ""}}) {
    UvEcdPage page(false);
    page.maxima()[1] = k.height;
    page.factors()[1] = 1;
    const PlotScript script = page.build(UvEcdPlot::UvEps);
    EXPECT_EQ(lineStarting(script.lines, "set yrange"), std::string("set yrange [") + k.range + "]");
    EXPECT_EQ(lineStarting(script.lines, "set ytics"),
              std::string("set ytics border nomirror norotate") + (*k.step ? " " : "") + k.step);
  }
  UvEcdPage page(false);
  PlotControls c = page.controls();
  c.uv.CheckBox3 = true;
  // The user's range is written as typed; half its top, 1.2, shows as a step of 1.
  c.uv.Edit7 = "[0:2.4]";
  PlotScript script = page.build(UvEcdPlot::UvEps, c);
  EXPECT_EQ(lineStarting(script.lines, "set yrange"), "set yrange [0:2.4]");
  EXPECT_EQ(lineStarting(script.lines, "set ytics"), "set ytics border nomirror norotate 1");
  // The ECD step follows the lower bound, as its magnitude.
  UvEcdPage ecd;
  c = ecd.controls();
  c.cd.CheckBox3 = true;
  c.cd.Edit7 = "[-10:10]";
  script = ecd.build(UvEcdPlot::EcdEps, c);
  EXPECT_EQ(lineStarting(script.lines, "set yrange"), "set yrange [-10:10]");
  EXPECT_EQ(lineStarting(script.lines, "set ytics"), "set ytics border nomirror norotate 5");
  // A bound that is not a number makes the build throw EConvertError instead of writing a script.
  c.cd.Edit7 = "[-y1:y1]";
  EXPECT_THROW(ecd.build(UvEcdPlot::EcdEps, c), EConvertError);
}

TEST(UvEcdPlotScript, UvEnergyAxisAndSecondAxis) {
  UvEcdPage page(false);
  page.addComputed(2, 1);
  page.addMeasured(3, 2);
  PlotControls c = page.controls();
  // Wavelength becomes energy through 1239.482 / λ: 600 nm gives 2.07 eV and 150 nm gives 8.26 eV,
  // and the x tics are left for gnuplot to choose.
  c.uv.CheckBox7 = true;  // "convert to eV"
  PlotScript script = page.build(UvEcdPlot::UvEps, c);
  EXPECT_EQ(lineStarting(script.lines, "set xrange"), "set xrange [2.07:8.26]");
  EXPECT_EQ(lineStarting(script.lines, "set xtics"), "set xtics border nomirror norotate");
  std::vector<std::string> plot = plotLines(script);
  ASSERT_EQ(plot.size(), 3u);
  EXPECT_NE(plot[0].find("using (1239.482/($1+(0))):"), std::string::npos) << plot[0];
  EXPECT_NE(plot[1].find("using (1239.482/($1+(0))):"), std::string::npos) << plot[1];

  c.uv.CheckBox7 = false;
  // On the second axis, computed curves go to x1y2, while the measured curve in slot 3 stays on
  // x1y1 and is drawn without the shift term.
  c.uv.CheckBox2 = true;  // "use second y axis"
  plot = plotLines(page.build(UvEcdPlot::UvEps, c));
  EXPECT_TRUE(endsWith(plot[0], " axis x1y2 ,\\"));
  EXPECT_TRUE(endsWith(plot[1], "with lines ls 2 axis x1y2 ,\\"));
  EXPECT_NE(plot[2].find("using ($1):($2*"), std::string::npos) << plot[2];
  EXPECT_TRUE(endsWith(plot[2], "with lines ls 3 axis x1y1"));

  // The wavenumber unit keeps its own axis whatever "convert to eV" says.
  c.uv.CheckBox2 = false;
  c.uv.CheckBox7 = true;
  c.wavenumberUnit = true;
  c.uvEcdCorrections[1] = takenEntry("1.0");
  script = page.build(UvEcdPlot::UvEps, c);
  // The range runs from the high wavenumber down, and curve 1 is scaled by its correction 1.0
  // instead of being shifted.
  EXPECT_EQ(lineStarting(script.lines, "set xrange"), "set xrange [50000:15000]");
  EXPECT_NE(plotLines(script)[0].find("using ($1*(1.0)):"), std::string::npos);
}

TEST(UvEcdPlotScript, WavenumberDataFiles) {
  UvEcdPage page;
  page.addMeasured(2, 5);
  PlotControls c = page.controls();
  c.wavenumberUnit = true;
  c.uvEcdCorrections[1] = takenEntry("1.0");
  c.uvEcdCorrections[2] = takenEntry("1.0");
  const PlotScript script = page.build(UvEcdPlot::EcdEps, c);
  const DataFile* band = dataFile(script, "p-1.xy");
  ASSERT_NE(band, nullptr);
  // Nanometres become wavenumbers as 1e7 / λ: 100 nm gives 100000, and 4000 nm gives 2500; 40000
  // below is 1e7 / 250.
  EXPECT_EQ(band->lines.front().substr(0, 7), "100000\t");
  EXPECT_EQ(band->lines.back().substr(0, 5), "2500\t");
  const DataFile* film = dataFile(script, "p-2.xy");
  ASSERT_NE(film, nullptr);
  EXPECT_TRUE(std::any_of(film->lines.begin(), film->lines.end(),
                          [](const std::string& line) { return line.rfind("40000\t", 0) == 0; }));
  // Measured curves are never scaled in x.
  EXPECT_NE(plotLines(script)[1].find("using ($1*(1.0)):"), std::string::npos);
}

TEST(UvEcdPlotScript, FurtherCurvesInSlotOrder) {
  UvEcdPage page;
  page.addComputed(2, 1);
  page.addMeasured(4, 2);
  // Computed slot 2 and measured slot 4 follow slot order, and each takes the line style of its
  // slot.
  const std::vector<std::string> plot = plotLines(page.build(UvEcdPlot::EcdEps));
  ASSERT_EQ(plot.size(), 3u);
  EXPECT_TRUE(endsWith(plot[1], "with lines ls 2 ,\\"));
  EXPECT_TRUE(endsWith(plot[2], "with lines ls 4"));
}

TEST(UvEcdPlotScript, NothingOfCurveOneDrawnKeepsTheHead) {
  UvEcdPage page;
  page.addMeasured(2, 5);
  PlotControls c = page.controls();
  c.CheckBox3 = false;
  const PlotScript script = page.build(UvEcdPlot::EcdEps, c);
  // With curve 1 off, the head is still written in full, starting from its comment line.
  EXPECT_EQ(script.lines.front(), "# CD plots");
  const std::vector<std::string> plot = plotLines(script);
  ASSERT_EQ(plot.size(), 1u);
  EXPECT_EQ(plot[0].substr(0, 13), "plot 'p-2.xy'");
}

TEST(UvEcdPlotScript, SameShortNamesGetTheirOwnDataFiles) {
  // The PNG plots compare the titles themselves, so these two pass.
  UvEcdPage page;
  page.addMeasured(2, 5);
  page.titles()[2] = "conf1.cd.exp.xy";
  // EPS names are compared by their short form, so conf1 and conf1 clash; PNG compares the full
  // titles, which differ.
  EXPECT_TRUE(HasIdenticalCurveNames(UvEcdPlot::EcdEps, page.store()));
  EXPECT_FALSE(HasIdenticalCurveNames(UvEcdPlot::EcdPng, page.store()));
  const PlotScript script = page.build(UvEcdPlot::EcdPng);
  // Data files are numbered by position, so two curves with the same short name never share a
  // file.
  EXPECT_EQ(dataFileNames(script), (std::vector<std::string>{"p-1.xy", "p-2.xy"}));
  const std::vector<std::string> plot = plotLines(script);
  EXPECT_NE(plot[1].find("'p-2.xy'"), std::string::npos);
  EXPECT_TRUE(endsWith(plot[1], "title '{/Arial=14 conf1' with lines ls 2")) << plot[1];
}

// ---- The ORD plots ---------------------------------------------------------------------

namespace {
// Computed rotations of mol.or.bil in slot 1: 120 at 589 nm, 250 at 436 nm.
struct OrdPage {
  Session ui;
  // Slot 1 holds two computed rotations, read through Form1 inside ui.act.
  OrdPage() { ui.act([] { Form1->Choose(fixture("measured/mol.or.bil")); }); }
  PlotControls controls() { return ReadPlotControls(*Form1); }
  PlotScript build(Picture picture, const PlotControls& c) {
    // Uses "o.plt", so the data files are "o-1.xy", "o-2.xy" and so on.
    return BuildOrdScript(picture, ui.store(), c, "o.plt");
  }
};
}  // namespace

TEST(OrdPlotScript, OneComputedCurve) {
  OrdPage page;
  PlotControls c = page.controls();
  PlotScript script = page.build(Picture::Eps, c);
  // The largest rotation, 250, widened by a tenth, gives ±275.
  EXPECT_EQ(lineStarting(script.lines, "set yrange"), "set yrange [-275.00:275.00]");
  EXPECT_EQ(plotLines(script), std::vector<std::string>{
      R"(plot 'o-1.xy' using ($1+(0)):($2*1.0) title '{/Arial=18 mol' with points ls 1 pt 13)"});
  ASSERT_EQ(dataFileNames(script), std::vector<std::string>{"o-1.xy"});
  EXPECT_EQ(script.dataFiles[0].lines, (std::vector<std::string>{"589\t120", "436\t250"}));
  // A point on the window's bound is never the maximum; point 1 starts,
  // wherever it lies.
  c.Edit21 = "436";
  EXPECT_EQ(lineStarting(page.build(Picture::Eps, c).lines, "set yrange"), "set yrange [-132.00:132.00]");
  c.Edit21 = "600";
  c.CheckBox13 = true;  // "connect points"
  // EPS ends the connected line with "ls 1 " and no point type; PNG keeps "pt 13" and its own
  // title form.
  EXPECT_TRUE(endsWith(plotLines(page.build(Picture::Eps, c))[0], "with linespoints ls 1 "));
  EXPECT_TRUE(endsWith(plotLines(page.build(Picture::Png, c))[0], "title '{/Arial=14 mol}' with linespoints ls 1 pt 13"));
}

TEST(OrdPlotScript, MeasuredCurveTwoSetsTheHeight) {
  OrdPage page;
  page.ui.act([] { Form1->ORDXY(fixture("plots/sample.or.exp.xy"), 2); });
  PlotControls c = page.controls();
  // The measured curve's maximum in the 150 to 600 window sets the range, and curve 1 is scaled by
  // that height over its own 275.
  const double measured = OrdWindowMaximum(page.ui.store(), 2, 150, 600);
  PlotScript script = page.build(Picture::Eps, c);
  EXPECT_EQ(lineStarting(script.lines, "set yrange"), "set yrange [" + SymmetricRangeText(measured) + "]");
  std::vector<std::string> plot = plotLines(script);
  ASSERT_EQ(plot.size(), 2u);
  EXPECT_NE(plot[0].find("($2*" + FloatToStr(measured / 275) + ")"), std::string::npos) << plot[0];
  // The measured line carries no factor at all, only "($2)".
  EXPECT_EQ(plot[1], R"(     'o-2.xy' using ($1+(0)):($2) title '{/Arial=18 sample' with lines ls 2)");
  EXPECT_EQ(plotLines(page.build(Picture::Png, c))[1],
            R"(     'o-2.xy' using ($1+(0)):($2) title '{/Arial=14 sample' with lines ls 2)");
  // A curve 1 of zeros keeps its own height beside it.
  page.ui.store().ORDCALCY(1, 1) = 0;
  page.ui.store().ORDCALCY(2, 1) = 0;
  EXPECT_NE(plotLines(page.build(Picture::Eps, c))[0].find("($2*1.0)"), std::string::npos);
}

TEST(OrdPlotScript, ComputedCurveTwoKeepsTheRangeOfCurveOne) {
  OrdPage page;
  page.ui.act([] { Form1->BilOrdFile(fixture("bil/mol.or.bil"), 2); });
  // A larger computed slot 2 changes nothing in the range, which still comes from curve 1: 250 ×
  // 1.1 = 275.
  page.ui.store().ORDCALCY(1, 2) = -900;
  const PlotScript script = page.build(Picture::Eps, page.controls());
  EXPECT_EQ(lineStarting(script.lines, "set yrange"), "set yrange [-275.00:275.00]");
  EXPECT_TRUE(endsWith(plotLines(script)[1], "with points ls 2"));
}

TEST(OrdPlotScript, MirrorImage) {
  OrdPage page;
  PlotControls c = page.controls();
  c.CheckBox12 = true;
  PlotScript script = page.build(Picture::Eps, c);
  std::vector<std::string> plot = plotLines(script);
  ASSERT_EQ(plot.size(), 2u);
  EXPECT_TRUE(endsWith(plot[0], " ,\\"));
  EXPECT_EQ(plot[1], R"(     'o-2.xy' using ($1+(0)):($2*1.0) title '{/Arial=18 (-)mol' with points ls 6)");
  ASSERT_EQ(dataFileNames(script), (std::vector<std::string>{"o-1.xy", "o-2.xy"}));
  // The mirror's file holds the same points negated: 120 becomes -120.
  EXPECT_EQ(script.dataFiles[1].lines[0], "589\t-120");
  // Without curve 1, the mirror image is the only entry, and PNG adds "pt 13".
  c.CheckBox11 = false;  // the mirror image alone
  plot = plotLines(page.build(Picture::Png, c));
  ASSERT_EQ(plot.size(), 1u);
  EXPECT_EQ(plot[0], R"(plot 'o-2.xy' using ($1+(0)):($2*1.0) title '{/Arial=14 (-)mol}' with points ls 6 pt 13)");
}

TEST(OrdPlotScript, WavenumberUnitDrawsAsThePage) {
  OrdPage page;
  PlotControls c = page.controls();
  c.wavenumberUnit = true;
  c.uvEcdCorrections[1] = takenEntry("1.0");
  const PlotScript script = page.build(Picture::Eps, c);
  // ORD keeps the nanometre form under the wavenumber unit: tics at 100, a label in nm, and the
  // shift term rather than a scale.
  EXPECT_EQ(lineStarting(script.lines, "set xtics"), "set xtics border nomirror norotate 100,100");
  EXPECT_EQ(lineStarting(script.lines, "set label \"curve"), R"(set label "curve 1 = 0 nm" at graph 1.1,0.33)");
  EXPECT_NE(plotLines(script)[0].find("using ($1+(0))"), std::string::npos);
}

TEST(OrdPlotScript, SameShortNamesGetTheirOwnDataFiles) {
  OrdPage page;
  page.ui.act([] { Form1->ORDXY(fixture("plots/sample.or.exp.xy"), 2); });
  // Both titles shorten to conf1, yet the measured curve still gets its own o-2.xy.
  page.ui.store().ORDTITLE[1] = "conf1.cd.bil";
  page.ui.store().ORDTITLE[2] = "conf1.cd.exp.xy";
  const PlotScript script = page.build(Picture::Png, page.controls());
  EXPECT_EQ(dataFileNames(script), (std::vector<std::string>{"o-1.xy", "o-2.xy"}));
  EXPECT_EQ(plotLines(script)[1].substr(0, 14), "     'o-2.xy' ");
}

// ---- The head -------------------------------------------------------------------------

TEST(PlotHead, XTicsFollowTheShownWindow) {
  struct Case {
    bool wavenumber;
    const char *low, *high, *tics;
  };
  // Only the window's width changes the step: 200 to 589 gives 100,50 and 200 to 590 gives
  // 100,100; 50000 to 30001 gives 5000 and 50000 to 30000 gives 10000.
  const std::vector<Case> cases = {
      {false, "200", "589", " 100,50"},       {false, "200", "590", " 100,100"},
      {true, "50000", "30001", " 5000,5000"}, {true, "50000", "30000", " 10000,10000"},
  };
  UvEcdPage page;
  for (const Case& k : cases) {
    // Controls are read anew on each pass, so the CheckBox7 set at the end of one pass does not
    // reach the next.
    PlotControls c = page.controls();
    c.wavenumberUnit = k.wavenumber;
    (k.wavenumber ? c.Edit35 : c.Edit4) = k.low;
    (k.wavenumber ? c.Edit36 : c.Edit5) = k.high;
    if (k.wavenumber) c.uvEcdCorrections[1] = takenEntry("1.0");
    // EPS and PNG must agree on the x tics.
    for (UvEcdPlot plot : {UvEcdPlot::EcdEps, UvEcdPlot::EcdPng})
      EXPECT_EQ(lineStarting(page.build(plot, c).lines, "set xtics"),
                std::string("set xtics border nomirror norotate") + k.tics)
          << k.low << ":" << k.high;
    c.uv.CheckBox7 = true;  // "convert to eV" is the UV axis's: the ECD axis keeps its steps
    EXPECT_EQ(lineStarting(page.build(UvEcdPlot::EcdEps, c).lines, "set xtics"),
              std::string("set xtics border nomirror norotate") + k.tics);
  }
}

TEST(PlotHead, CorrectionLabels) {
  UvEcdPage page;
  page.addComputed(2, 1);
  PlotControls c = page.controls();
  c.wavenumberUnit = true;
  c.uvEcdCorrections[1] = takenEntry("1.0");
  c.uvEcdCorrections[2] = takenEntry("1.02");
  PlotScript script = page.build(UvEcdPlot::EcdEps, c);
  // In the wavenumber unit a "scale:" label comes first, and curve 2's factor 1.02 is labelled
  // below it.
  EXPECT_EQ(lineStarting(script.lines, "set label \"scale"), R"(set label "scale:" at graph 1.1,0.4)");
  EXPECT_EQ(lineStarting(script.lines, "set label \"curve"), R"(set label "curve 2 = 1.02" at graph 1.1,0.26)");
  c.uvEcdCorrections[1] = takenEntry("1.02");
  script = page.build(UvEcdPlot::EcdPng, c);
  // The PNG label carries its font size inside the text and sits at a different height from the
  // EPS one.
  EXPECT_EQ(lineStarting(script.lines, "set label \"{/Arial=14 curve"),
            R"(set label "{/Arial=14 curve 1 = 1.02" at graph 1.1,0.35)");
  c.wavenumberUnit = false;
  c.uvEcdCorrections[1] = takenEntry("-4");
  c.uvEcdCorrections[2] = takenEntry("0");
  script = page.build(UvEcdPlot::EcdEps, c);
  // In nanometres the correction is a shift with "nm" appended; lineStarting returns the first
  // match, which here is curve 1's label.
  EXPECT_EQ(lineStarting(script.lines, "set label \"curve"), R"(set label "curve 1 = -4 nm" at graph 1.1,0.33)");
  c.cd.CheckBox4 = true;  // "no band width and shift"
  // lineStarting gives an empty string when no line matches, so this checks that no label at all
  // is written.
  EXPECT_EQ(lineStarting(page.build(UvEcdPlot::EcdEps, c).lines, "set label"), "");
}

TEST(PlotHead, SecondAxisRanges) {
  UvEcdPage page;
  page.addMeasured(2, 5);
  page.maxima()[1] = 20;
  PlotControls c = page.controls();
  c.cd.CheckBox2 = true;
  PlotScript script = page.build(UvEcdPlot::EcdEps, c);
  // The computed curve's 20 goes on the second axis as ±22 with step 11, while the first axis
  // keeps the measured ±5.5.
  EXPECT_EQ(lineStarting(script.lines, "set y2range"), "set y2range [-22.00:22.00]");
  EXPECT_EQ(lineStarting(script.lines, "set y2tics"), "set y2tics border nomirror norotate 11");
  EXPECT_EQ(lineStarting(script.lines, "set yrange"), "set yrange [-5.50:5.50]");
  EXPECT_EQ(lineStarting(script.lines, "set y2label"), R"(set y2label "CD [mdeg]-calc " font "Arial, 36")");
  c.cd.CheckBox3 = true;  // the user's ranges
  c.cd.Edit7 = "[-10:10]";
  c.cd.Edit8 = "[-4:8]";
  script = page.build(UvEcdPlot::EcdEps, c);
  // The second axis takes Edit8, and its step of 4 comes from the magnitude of the lower bound.
  EXPECT_EQ(lineStarting(script.lines, "set y2range"), "set y2range [-4:8]");
  EXPECT_EQ(lineStarting(script.lines, "set y2tics"), "set y2tics border nomirror norotate 4");
  // The bars on the second axis, in the wavenumber unit too.
  c.cd.CheckBox3 = false;
  c.CheckBox1 = true;
  c.wavenumberUnit = true;
  c.uvEcdCorrections[1] = takenEntry("1.0");
  script = page.build(UvEcdPlot::EcdEps, c);
  // 27.50 matches 1.1 × 25, the tallest stick of conf1; the bars go on x1y2, unscaled, with the
  // wavenumber scale term.
  EXPECT_EQ(lineStarting(script.lines, "set y2range"), "set y2range [-27.50:27.50]");
  EXPECT_EQ(plotLines(script)[1],
            R"(     'p-2.xy' using ($1*(1.0)):($2) title '{/Arial=18 bar-conf1' with imp ls 2 axis x1y2 ,\)");
}

// ---- The settings openers ---------------------------------------------------------------

TEST(SettingsOpeners, CdRangeFollowsTheTwoCurveFactor) {
  for (long other : {2L, 3L}) {
    UvEcdPage page;
    page.addMeasured(other, 5);
    page.maxima()[1] = 20;
    // Button4 fills Form10 from the store: Edit7 gets the same range that the script builder
    // gives, and Edit2 gets curve 1's title.
    page.ui.click(Form1->Button4);
    EXPECT_EQ(Form10->Edit7->Text(), "[-5.50:5.50]");
    EXPECT_EQ(Form10->Edit2->Text(), "conf1.cd.bil");
    EXPECT_EQ(Form10->Edit2->Text(), "conf1.cd.bil");
  }
  // A curve 1 of height 0 leaves the factors and the opener sound.
  UvEcdPage flat;
  flat.addMeasured(2, 5);
  flat.maxima()[1] = 0;
  flat.ui.click(Form1->Button4);
  // Unlike the script, the opener writes the zero range as it is, without the -1:1 fallback, and
  // raises no error box.
  EXPECT_EQ(Form10->Edit7->Text(), "[0.00:0.00]");
  EXPECT_TRUE(flat.ui.errorBoxes().empty());
  // The user's ranges: the titles only.
  UvEcdPage user;
  // Form10's own box and text are set before the click, and with the user's ranges chosen only the
  // titles are refreshed.
  Form10->CheckBox3->SetChecked(true);
  Form10->Edit7->SetText("[-3:3]");
  user.ui.click(Form1->Button4);
  EXPECT_EQ(Form10->Edit7->Text(), "[-3:3]");
  EXPECT_EQ(Form10->Edit2->Text(), "conf1.cd.bil");
}

TEST(SettingsOpeners, UvVcdAndIrWindows) {
  UvEcdPage page(false);
  page.addMeasured(2, 2);
  page.maxima()[1] = 4;
  page.ui.click(Form1->Button6);
  // The measured maximum of 2 sets the UV range from zero (2 × 1.1 = 2.20); Edit3 shows slot 2's
  // title.
  EXPECT_EQ(Form11->Edit7->Text(), "[0:2.20]");
  EXPECT_EQ(Form11->Edit3->Text(), "film2.cd.exp.xy");
  Session ui;
  ui.act([] { Form1->Choose(fixture("measured/mol.vc.bil")); });
  ui.store().VCDMAX[1] = 0.01;
  ui.store().VCDFACTOR[1] = 2;
  ui.click(Form1->Button16);
  // The VCD range includes the factor: 0.01 × 2 × 1.1 = 0.022, written in exponent form.
  EXPECT_EQ(Form13->Edit7->Text(), "[-2.2E-2:2.2E-2]");
  EXPECT_EQ(Form13->Edit2->Text(), "mol.vc.bil");
  ui.act([] { Form1->Choose(fixture("measured/mol.ir.bil")); });
  ui.store().IRMAX[1] = 120;
  ui.click(Form1->Button19);
  // The IR range starts at zero: 120 × 1.1 = 132, shown to two significant digits as 1.3E+2.
  EXPECT_EQ(Form15->Edit7->Text(), "[0:1.3E+2]");
  EXPECT_EQ(Form15->Edit2->Text(), "mol.ir.bil");
}

TEST(PlotHead, MainWindowWritersFillTheLineBuffer) {
  UvEcdPage page;
  page.ui.act([] {
    // Writes into Memo2 rather than returning lines; with MULTIPLOT true, the plot entry ends with
    // a continuation for the curves that follow.
    Form1->FirstCurveEPS("CD", "# CD plots", "150:600", "-2.20:2.20", "1", "conf1", "x", "1", "1.0000",
                         /*MULTIPLOT*/ true, /*SIGMA*/ false);
  });
  const std::vector<std::string>& lines = Form1->Memo2->Lines();
  EXPECT_EQ(lines.front(), "# CD plots");
  // The output name comes from the "x" argument with the EPS extension.
  EXPECT_EQ(lineStarting(lines, "set out"), "set out 'x.eps'");
  EXPECT_EQ(lines.back(), R"(plot 'conf1.xy' using ($1+(0)):($2*1.0000) title '{/Arial=18 conf1' with lines ls 1 ,\)");
  // The PNG writer adds to what the exporter put there.
  page.ui.act([] {
    Form1->Memo2->Clear();
    Form1->Memo2->Add("kept");
    // The PNG writer appends, so lines already in Memo2 stay ahead of its head; an empty step
    // leaves ytics bare.
    Form1->FirstCurvePNG("ORD", "# ORD plots", "150:600", "-1:1", "", "mol", "x", "1", "1.0",
                         false, false);
  });
  EXPECT_EQ(Form1->Memo2->Lines().front(), "kept");
  EXPECT_EQ(lineStarting(Form1->Memo2->Lines(), "set ytics"), "set ytics border nomirror norotate");
}
