// Curves at the edges of what a plot takes: a measured curve or a
// chromatogram of a single point, and a measured UV curve with no positive
// value. Each gives a sound picture: what was measured is drawn, upright,
// inside a range that holds it.
#include <gtest/gtest.h>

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
