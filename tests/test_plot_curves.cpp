// Curves at the edges of what a plot takes: a measured curve or a
// chromatogram of a single point, and a measured UV curve with no positive
// value. Each gives a sound picture: what was measured is drawn, upright,
// inside a range that holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/save_flow.h"
#include "gnuplot_render_check.h"
#include "plot_export_test_support.h"
#include "plot_picture_support.h"
#include "platform/numbers.h"
#include "plots/irplotting.h"
#include "plots/vcdplotting.h"

namespace {

// The filled dots an EPS draws (gnuplot's point type 7): one in the key
// beside the title, one for each point of the curve.
int filledDots(const std::string& epsPath) {
  std::istringstream lines(readTextFile(epsPath));
  int dots = 0;
  bool page = false;
  for (std::string line; std::getline(lines, line);) {
    page = page || line.rfind("%%Page:", 0) == 0;
    if (page && line.find(" CircleF") != std::string::npos) ++dots;
  }
  return dots;
}

std::string onePointFile(const TempFolder& folder, const std::string& name, const std::string& text) {
  writeTextFile(folder.file(name), text + "\n");
  return folder.file(name);
}

}  // namespace

// A measured spectrum or a chromatogram of one point is drawn as a dot,
// beside its key entry, in both dialects: a line through one point would
// draw nothing. The HPLC time window of one point is widened around it,
// which gnuplot would refuse as [5:5].
TEST(PlotCurves, OnePointIsDrawnAsADot) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  struct Case {
    const char* name;
    std::function<void(Session&, const TempFolder&)> load;
    std::function<Button*()> button;
    int dots = 2;  // the point and its key sample
  };
  const std::vector<Case> cases = {
      {"measured ECD as curve 1",
       [](Session& ui, const TempFolder& in) {
         const std::string file = onePointFile(in, "drop.cd.exp.xy", "300\t-0.0004");
         ui.act([&] { Form1->Choose(file); });
       },
       [] { return Form1->Button1; }},
      {"measured UV beside a computed one",
       [](Session& ui, const TempFolder& in) {
         const std::string file = onePointFile(in, "drop.uv.exp.xy", "300\t12000");
         ui.act([&] {
           Form1->Choose(fixture("plots/conf1.uv.bil"));
           Form1->UVXY(file, 2);
         });
       },
       [] { return Form1->Button7; }},
      {"measured ORD beside computed rotations",
       [](Session& ui, const TempFolder& in) {
         const std::string file = onePointFile(in, "drop.or.exp.xy", "400\t150");
         ui.act([&] {
           Form1->Choose(fixture("measured/mol.or.bil"));
           Form1->ORDXY(file, 2);
         });
       },
       [] { return Form1->Button11; }},
      {"measured IR in its own panel",
       [](Session& ui, const TempFolder& in) {
         const std::string file = onePointFile(in, "drop.ir.exp.xy", "wavenumber\tvalue\n1200\t0.4");
         ui.act([&] {
           Form1->Choose(fixture("plots/conf1.ir.bil"));
           Form1->IRXY(file, 2);
         });
       },
       [] { return Form1->Button20; }},
      {"measured VCD overlaid",
       [](Session& ui, const TempFolder& in) {
         const std::string file = onePointFile(in, "drop.vc.exp.xy", "wavenumber\tvalue\n1200\t0.0004");
         ui.act([&] {
           Form1->Choose(fixture("plots/conf1.vc.bil"));
           Form1->VCDXY(file, 2);
         });
         Form13->CheckBox1->SetChecked(true);
       },
       [] { return Form1->Button17; }},
      {"HPLC trace, two-dimensional",
       [](Session& ui, const TempFolder& in) {
         const std::string file = onePointFile(in, "drop.cuv", "Time\tValue\n5\t80");
         ui.act([&] { Form1->HPLCUV(file, 1); });
       },
       [] { return Form1->Button3; }},
      {"HPLC trace, three-dimensional",
       [](Session& ui, const TempFolder& in) {
         const std::string file = onePointFile(in, "drop.cuv", "Time\tValue\n5\t80");
         ui.act([&] { Form1->HPLCUV(file, 1); });
       },
       // The key shows the band; the point is the band's outline.
       [] { return Form1->Button15; }, 1},
  };
  for (bool gnuplot5 : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      Session ui;
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      TempFolder in, out;
      k.load(ui, in);
      EXPECT_TRUE(boxTexts(ui).empty()) << testing::PrintToString(boxTexts(ui));
      ui.clearBoxes();
      const std::string eps = clickEps(ui, k.button(), out, "dot");
      EXPECT_EQ(boxTexts(ui), std::vector<std::string>{std::string(FileSavedText)});
      ASSERT_TRUE(FileExists(eps)) << readTextFile(out.file("dot.plt"));
      EXPECT_EQ(filledDots(eps), k.dots) << readTextFile(out.file("dot.plt"));
    }
  }
}

namespace {

// A 20-minute run of one detector: a band of `height` at 12 min on a small
// baseline, a point every 0.05 min.
std::string writeRun(const TempFolder& folder, const std::string& name, double height) {
  std::string text = "Time\tValue\n";
  for (int p = 0; p <= 400; ++p) {
    const double t = p * 0.05;
    text += FloatToStr(t) + "\t" + FloatToStrF(0.2 + height * std::exp(-std::pow((t - 12) / 0.4, 2)), 4) + "\n";
  }
  writeTextFile(folder.file(name), text);
  return folder.file(name);
}

}  // namespace

// A trace of one point in slot 1 (5 min) beside a 20-minute run in slot 2:
// the loads leave the page a window that holds both, and where a person
// types a window of one time, the plot takes that window instead, in time
// and in signal. The run spans the frame, the dot stands inside it, and no
// point is left out.
TEST(PlotCurves, OnePointTraceBesideARunDrawsTheWholeRun) {
  struct Case {
    const char* name;
    bool cd;
    const char *point, *run;
  };
  const std::vector<Case> cases = {
      {"CD detector", true, "drop.ccd", "run.ccd"},
      {"UV detector", false, "drop.cuv", "run.cuv"},
  };
  for (bool gnuplot5 : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      Session ui;
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      TempFolder in, out;
      const std::string point = onePointFile(in, k.point, "Time\tValue\n5\t8");
      const std::string run = writeRun(in, k.run, 15);
      ui.act([&] {
        if (k.cd) {
          Form1->HPLCCD(point, 1);
          Form1->HPLCCD(run, 2);
        } else {
          Form1->HPLCUV(point, 1);
          Form1->HPLCUV(run, 2);
        }
      });
      ASSERT_EQ(Form1->Edit1->Text(), "0");
      ASSERT_EQ(Form1->Edit10->Text(), "20");
      ui.type(Form1->Edit1, "5");
      ui.type(Form1->Edit10, "5");
      const PlotScript script = BuildHplc2DScript(k.cd ? HplcDetector::CD : HplcDetector::UV, ui.store(),
                                                  ReadPlotControls(*Form1), "pair.plt");
      EXPECT_EQ(lineStarting(script.lines, "set xrange"), "set xrange [0:20]");
      // The bands of the UV traces run over the same time.
      if (!k.cd) {
        EXPECT_EQ(lineStarting(buildPlot(ui, PlotButton2::Hplc3D, "bands.plt").lines, "set yrange"),
                  "set yrange [0:20]");
      }
      writePlot(out.path(), "pair.plt", script);
      if (!gnuplotFound()) continue;
      expectRendered(out.path(), "pair.plt", ".eps");
      const std::vector<Panel> panels = panelsOf(out, "pair");
      ASSERT_EQ(panels.size(), 1u);
      const Panel& p = panels.front();
      EXPECT_EQ(p.outside, 0);
      EXPECT_EQ(p.points.size(), 402u);  // the dot and every point of the run
      EXPECT_LE(p.xLeft, 0);
      EXPECT_GE(p.xRight, 20);
      EXPECT_LE(p.xRight - p.xLeft, 22);
      // The dot is drawn first.
      const auto [time, signal] = p.points.front();
      EXPECT_EQ(time, 5);
      EXPECT_GT(time, p.xLeft);
      EXPECT_LT(time, p.xRight);
      EXPECT_GT(signal, p.yBottom);
      EXPECT_LT(signal, p.yTop);
    }
  }
}

namespace {

// A measured UV spectrum of one band of height `height` at 300 nm on a
// baseline `offset`, as a spectrometer exports it.
std::string writeUvBand(const TempFolder& folder, const std::string& name, double height, double offset) {
  std::string text;
  for (int nm = 500; nm >= 200; nm -= 2)
    text += std::to_string(nm) + "\t" + FloatToStr(offset + height * std::exp(-std::pow((nm - 300) / 25.0, 2))) + "\n";
  writeTextFile(folder.file(name), text);
  return folder.file(name);
}

struct Extent {
  double lowest = 1e300, highest = -1e300;
};

// The lowest and highest value the plot command draws on the y axis inside
// the x window low..high: each curve's data file read back, times the
// factor its entry multiplies it by.
Extent drawnOnY(const TempFolder& folder, const std::vector<std::string>& script, double low, double high) {
  Extent extent;
  for (const std::string& line : script) {
    const size_t open = line.find('\'');
    const size_t factorAt = line.find("($2*");
    if (open == std::string::npos || factorAt == std::string::npos || line.find("axis x1y2") != std::string::npos) continue;
    const std::string file = line.substr(open + 1, line.find('\'', open + 1) - open - 1);
    const double factor = StrToFloat(line.substr(factorAt + 4, line.find(')', factorAt) - factorAt - 4));
    for (const std::string& point : ReadLines(folder.file(file))) {
      const size_t tab = point.find('\t');
      const double x = StrToFloat(point.substr(0, tab)), y = StrToFloat(point.substr(tab + 1)) * factor;
      if (x < low || x > high) continue;
      extent.lowest = std::min(extent.lowest, y);
      extent.highest = std::max(extent.highest, y);
    }
  }
  return extent;
}

}  // namespace

// A measured UV spectrum with no value above 0 (a baseline of about 0, or a
// band on a baseline 0.004 below 0), alone and beside a computed curve 1
// that "auto scaling" scales to its height: the picture is rendered, its y
// range runs upward and holds every curve as drawn, its tic step is
// positive, and curve 1 is drawn upright.
TEST(PlotCurves, MeasuredUvWithNoPositiveValue) {
  struct Case {
    const char* name;
    double height, offset;
    bool besideComputed;
  };
  const std::vector<Case> cases = {
      {"a baseline of about 0", -1e-18, 0, false},
      {"a band 0.004 below 0", 0.0005, -0.0045, false},
      {"the same beside a computed curve", 0.0005, -0.0045, true},
      {"a baseline of about 0 beside a computed curve", -1e-18, 0, true},
  };
  for (bool gnuplot5 : {false, true}) {
    for (const Case& k : cases) {
      for (bool png : {false, true}) {
        SCOPED_TRACE(std::string(k.name) + (png ? ", PNG" : ", EPS") + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
        Session ui;
        if (gnuplot5) ui.tick(Form2->CheckBox1);
        TempFolder in, out;
        const std::string film = writeUvBand(in, "film.uv.exp.xy", k.height, k.offset);
        if (k.besideComputed) {
          ui.act([&] {
            Form1->Choose(fixture("plots/conf1.uv.bil"));
            Form1->UVXY(film, 2);
          });
        } else {
          ui.act([&] { Form1->Choose(film); });
        }
        ui.clearBoxes();
        const bool rendered = gnuplotFound();
        FakeGnuplot stand(WritesPicture);
        if (rendered) Form2->Edit1->SetText(ExtractFilePath(gnuplotPath()));
        clickEps(ui, png ? Form1->Button13 : Form1->Button7, out, "uv", png ? ".png" : ".eps");
        EXPECT_EQ(boxTexts(ui), std::vector<std::string>{std::string(FileSavedText)});
        const std::vector<std::string> script = ReadLines(out.file("uv.plt"));
        const std::string rangeLine = lineStarting(script, "set yrange [");
        const std::string range = rangeLine.substr(12, rangeLine.find(']') - 12);
        const double lower = StrToFloat(range.substr(0, range.find(':'))), upper = StrToFloat(range.substr(range.find(':') + 1));
        EXPECT_LT(lower, upper) << rangeLine;
        const Extent drawn = drawnOnY(out, script, 150, 600);
        EXPECT_LE(lower, drawn.lowest) << rangeLine;
        EXPECT_GE(upper, drawn.highest) << rangeLine;
        const std::string tics = lineStarting(script, "set ytics border nomirror norotate");
        if (tics.size() > 34) {
          const double step = StrToFloat(tics.substr(35));
          EXPECT_GT(step, 0) << tics;
          EXPECT_LE((upper - lower) / step, 100) << tics;
        }
        if (k.besideComputed) {
          const std::string curve1 = lineStarting(script, "plot ");
          const size_t at = curve1.find("($2*");
          EXPECT_GT(StrToFloat(curve1.substr(at + 4, curve1.find(')', at) - at - 4)), 0) << curve1;
        }
      }
    }
  }
}
