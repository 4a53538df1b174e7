// The HPLC page's time window and scale factors hold every trace drawn,
// whatever its span and its sign: on screen and in the pictures, each trace
// stands inside the window and the frame, the right way up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gnuplot_render_check.h"
#include "plot_export_test_support.h"
#include "plot_picture_support.h"
#include "platform/numbers.h"
#include "tests/plot_test_support.h"

namespace {

// A band of a chromatogram: where it peaks, how high (negative for a band
// that falls), how wide.
struct Band {
  double time, height, width;
};

// A chromatogram as a detector exports it: a point every 0.01 min from
// `from` to `to`, on a baseline with Gaussian bands.
struct Trace {
  const char* name;
  double from, to;
  double baseline;
  std::vector<Band> bands;
  double signal(double t) const {
    double value = baseline;
    for (const Band& b : bands) value += b.height * std::exp(-std::pow((t - b.time) / b.width, 2));
    return value;
  }
  std::vector<double> times() const {
    std::vector<double> t;
    for (long long p = 0; p <= nint((to - from) * 100); ++p) t.push_back(from + static_cast<double>(p) / 100);
    return t;
  }
  std::string write(const TempFolder& folder) const {
    std::string text = "Time\tValue\n";
    for (double t : times()) text += FloatToStr(t) + "\t" + FloatToStr(signal(t)) + "\n";
    writeTextFile(folder.file(name), text);
    return folder.file(name);
  }
  long pointsWithin(double start, double end) const {
    const std::vector<double> t = times();
    return std::count_if(t.begin(), t.end(), [&](double time) { return start <= time && time <= end; });
  }
};

// Two runs of different spans: a 0-10 min run with a band of 800 mV, an
// 8-30 min run with a band of 120 mV at 20 min.
const Trace EarlyRun{"early.cuv", 0, 10, 0.5, {{5, 800, 0.2}}};
const Trace LateRun{"late.cuv", 8, 30, 0.3, {{20, 120, 0.3}}};

Trace asCdTrace(Trace trace, const char* name) {
  trace.name = name;
  return trace;
}

// File > Open HPLC data of the first trace, then Compare > "... with
// chromatogram" of each further one.
void openAndCompare(Session& ui, const TempFolder& in, const std::vector<Trace>& traces) {
  ui.willChooseFile(traces.front().write(in));
  ASSERT_TRUE(ui.menu(Form1->OpenHPLC1));
  for (size_t i = 1; i < traces.size(); ++i) {
    ui.willChooseFile(traces[i].write(in));
    ASSERT_TRUE(ui.menu(Form1->withchromatogram1));
  }
}

// The highest signal among `count` points from `first` of a panel.
double highestOf(const Panel& p, size_t first, size_t count) {
  double highest = -HUGE_VAL;
  for (size_t i = first; i < first + count && i < p.points.size(); ++i) highest = std::max(highest, p.points[i].second);
  return highest;
}

// The point of lowest signal among `count` points from `first` of a panel.
std::pair<double, double> lowestOf(const Panel& p, size_t first, size_t count) {
  std::pair<double, double> lowest{0, HUGE_VAL};
  for (size_t i = first; i < first + count && i < p.points.size(); ++i)
    if (p.points[i].second < lowest.second) lowest = p.points[i];
  return lowest;
}

}  // namespace

// Slot 1 a 0-10 min run, slot 2 an 8-30 min run: the pictures hold both
// whole, each at the height of the highest; where a typed window cuts a
// trace, every point inside it is drawn and nothing beyond it, the bands of
// the three-dimensional picture included, which gnuplot would otherwise
// fill past the frame.
TEST(HplcWindow, PicturesHoldEveryTraceOfEverySpan) {
  if (!gnuplotFound() || !ghostscriptFound()) GTEST_SKIP() << "no gnuplot or gs";
  struct Case {
    const char* name;
    const char *typedStart, *typedEnd;  // nullptr: the window the loads set
    double start, end;
  };
  const std::vector<Case> cases = {
      {"runs of different spans", nullptr, nullptr, 0, 30},
      {"a typed window that cuts both runs", "2", "12", 2, 12},
  };
  for (bool cd : {false, true}) {
    const Trace early = cd ? asCdTrace(EarlyRun, "early.ccd") : EarlyRun;
    const Trace late = cd ? asCdTrace(LateRun, "late.ccd") : LateRun;
    for (bool gnuplot5 : {false, true}) {
      for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.name) + (cd ? ", CD" : ", UV") + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
        Session ui;
        TempFolder in, out;
        if (gnuplot5) ui.tick(Form2->CheckBox1);
        openAndCompare(ui, in, {early, late});
        if (k.typedStart != nullptr) {
          ui.type(Form1->Edit1, k.typedStart);
          ui.type(Form1->Edit10, k.typedEnd);
          ui.click(Form1->Button8);
        }
        ui.clearBoxes();
        const size_t earlyPoints = static_cast<size_t>(early.pointsWithin(k.start, k.end));
        const size_t latePoints = static_cast<size_t>(late.pointsWithin(k.start, k.end));

        const std::string two = clickEps(ui, Form1->Button3, out, "two");
        ASSERT_TRUE(FileExists(two));
        EXPECT_TRUE(inside(*drawnBox(two), declaredBox(two))) << readTextFile(out.file("two.plt"));
        std::vector<Panel> panels = panelsOf(out, "two");
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(panels[0].xLeft, k.start);
        EXPECT_EQ(panels[0].xRight, k.end);
        // Every point inside the window is drawn, inside the signal range too.
        EXPECT_EQ(panels[0].points.size(), earlyPoints + latePoints) << readTextFile(out.file("two.plt"));
        // "auto scaling": the late run reaches the early run's height.
        const double earlyTop = highestOf(panels[0], 0, earlyPoints);
        EXPECT_NEAR(highestOf(panels[0], earlyPoints, latePoints), earlyTop, 0.001 * earlyTop);

        if (cd) continue;  // the 3D picture draws UV traces
        const std::string three = clickEps(ui, Form1->Button15, out, "three");
        ASSERT_TRUE(FileExists(three));
        EXPECT_TRUE(inside(*drawnBox(three), declaredBox(three))) << readTextFile(out.file("three.plt"));
        panels = panelsOf(out, "three");
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(panels[0].outside, 0) << readTextFile(out.file("three.plt"));
        EXPECT_EQ(panels[0].points.size(), earlyPoints + latePoints);
        // Drawn back to front: the late run first.
        EXPECT_NEAR(highestOf(panels[0], 0, latePoints), highestOf(panels[0], latePoints, earlyPoints),
                    0.001 * earlyTop);
        EXPECT_EQ(boxTexts(ui), std::vector<std::string>(2, "File saved!"));
      }
    }
  }
}

// On screen, after each way of loading traces of different spans the
// page's retention-time edits and its time axis hold every trace, and each
// trace's band is drawn inside the frame at its own height.
TEST(HplcWindow, EveryLoadSetsTheWindowOfEveryTraceOnScreen) {
  const Trace point{"point.cuv", 5, 5, 8, {}};
  const Trace run{"run.cuv", 0, 20, 0.2, {{12, 15, 0.4}}};
  const Trace pointBeyond{"beyond.cuv", 25, 25, 8, {}};
  const Trace latest{"latest.cuv", 30, 40, 0.1, {{35, 40, 0.3}}};
  struct Case {
    const char* name;
    std::vector<Trace> traces;
    bool multiplot;
    const char *start, *end;
  };
  const std::vector<Case> cases = {
      {"a one-point trace, then a run", {point, run}, false, "0", "20"},
      {"a run, then a one-point trace beyond it", {run, pointBeyond}, false, "0", "25"},
      {"runs of different spans", {EarlyRun, LateRun}, false, "0", "30"},
      {"three runs with multiplot", {EarlyRun, LateRun, latest}, true, "0", "40"},
      {"a one-point trace alone", {point}, false, "4", "6"},
  };
  const TColor colours[] = {clBlack, clRed, clGreen};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Session ui;
    TempFolder in;
    if (k.multiplot) ui.tick(Form1->CheckBox15);
    openAndCompare(ui, in, k.traces);
    if (k.multiplot) {
      EXPECT_EQ(ui.store().HPLCTITLE[3], "latest.cuv");
    }
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(Form1->Edit1->Text(), k.start);
    EXPECT_EQ(Form1->Edit10->Text(), k.end);
    const Image& page = *Form1->Image3;
    const std::vector<std::string> axis = textsAtRow(page, 467);
    ASSERT_FALSE(axis.empty());
    EXPECT_EQ(axis.front(), k.start);
    EXPECT_EQ(axis.back(), k.end);
    // Each band's top, at its own full height ("auto scaling"): 390 px over
    // 1.1 times its range above the base line at 450.
    const double start = StrToFloat(k.start), end = StrToFloat(k.end);
    for (size_t i = 0; i < k.traces.size(); ++i) {
      for (const Band& band : k.traces[i].bands) {
        const int x = 50 + static_cast<int>(nint((band.time - start) / ((end - start) / 550)));
        EXPECT_NEAR(topmost(page, x, 61, 459, colours[i]), 450 - 355, 2) << k.traces[i].name;
      }
    }
  }
}

// A UV trace that lies below 0 (a -2 mV baseline with bands to -20 mV, or
// one whose highest point is a tail of -3.8e-173) beside a 100 mV run, with
// "auto scaling" ticked: its factor is positive and written as a factor, and
// it is drawn inside the frame, its bands pointing down, on screen and in
// both pictures; the range reaches below 0 for it.
TEST(HplcWindow, ATraceBelowZeroStandsTheRightWayUpInsideTheFrame) {
  const Trace run{"run.cuv", 0, 20, 0.5, {{15, 100, 0.3}}};
  const std::vector<Trace> below = {
      {"baseline.cuv", 0, 20, -2, {{6, -18, 0.2}, {12, -10, 0.3}}},
      {"tail.cuv", 0, 20, 0, {{6, -20, 0.7}}},
  };
  ASSERT_NEAR(below[1].signal(20), -3.8e-173, 0.1e-173);
  for (const Trace& trace : below) {
    for (bool gnuplot5 : {false, true}) {
      SCOPED_TRACE(std::string(trace.name) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      Session ui;
      TempFolder in, out;
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      openAndCompare(ui, in, {run, trace});
      ASSERT_TRUE(Form1->CheckBox4->Checked());
      EXPECT_GT(ui.store().HPLCFACTOR[2], 0);

      // On screen the trace stands inside the frame in every column (above
      // it, right of x = 378, stands its title), its band at 6 min below its
      // baseline at 3 min.
      const Image& page = *Form1->Image3;
      for (int x = 51; x < 600; ++x) {
        const int y = topmost(page, x, x < 378 ? 0 : 60, 499, clRed);
        EXPECT_TRUE(y >= 60 && y <= 460) << x << " " << y;
      }
      const auto yAt = [&](double t) { return topmost(page, 50 + static_cast<int>(nint(t / 20 * 550)), 0, 499, clRed); };
      EXPECT_GT(yAt(6), yAt(3));

      ui.clearBoxes();
      if (!gnuplotFound() || !ghostscriptFound()) continue;
      const std::string two = clickEps(ui, Form1->Button3, out, "two");
      const std::string script = readTextFile(out.file("two.plt"));
      const size_t factorAt = script.find("$2*", script.find("two-2.xy"));
      ASSERT_NE(factorAt, std::string::npos) << script;
      const std::string factor = script.substr(factorAt + 3, script.find(')', factorAt) - factorAt - 3);
      EXPECT_LE(factor.size(), 8u) << factor;
      EXPECT_GT(StrToFloat(factor), 0) << factor;
      EXPECT_TRUE(inside(*drawnBox(two), declaredBox(two))) << script;
      std::vector<Panel> panels = panelsOf(out, "two");
      ASSERT_EQ(panels.size(), 1u);
      EXPECT_EQ(panels[0].outside, 0) << script;
      EXPECT_EQ(panels[0].points.size(), 2u * 2001);
      EXPECT_LT(panels[0].yBottom, 0);
      // Slot 1 first; the trace's lowest point is its band at 6 min.
      std::pair<double, double> lowest = lowestOf(panels[0], 2001, 2001);
      EXPECT_EQ(lowest.first, 6);
      EXPECT_LT(lowest.second, 0);

      const std::string three = clickEps(ui, Form1->Button15, out, "three");
      EXPECT_TRUE(inside(*drawnBox(three), declaredBox(three))) << readTextFile(out.file("three.plt"));
      panels = panelsOf(out, "three");
      ASSERT_EQ(panels.size(), 1u);
      EXPECT_EQ(panels[0].outside, 0) << readTextFile(out.file("three.plt"));
      EXPECT_EQ(panels[0].points.size(), 2u * 2001);
      // Drawn back to front: the trace first.
      lowest = lowestOf(panels[0], 0, 2001);
      EXPECT_EQ(lowest.first, 6);
      EXPECT_LT(lowest.second, 0);
      EXPECT_EQ(boxTexts(ui), std::vector<std::string>(2, "File saved!"));
    }
  }
}
