// The head of a picture: its axes as gnuplot draws them. The UV window's
// "convert to eV" turns the UV axis into an energy axis and leaves the ECD
// and ORD axes in nm, each with its labels apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gnuplot_render_check.h"
#include "plot_export_test_support.h"
#include "plot_picture_support.h"
#include "platform/numbers.h"
#include "plots/uvplotting.h"

// "convert to eV" ticked with the wavelength unit: the UV pictures run in
// energy from 2.07 to 8.26 eV, the ECD and ORD pictures keep their nm
// labels every 100 nm from 200 to 600; no label of an EPS runs into another.
TEST(PlotHeadAxes, ConvertToEvTurnsOnlyTheUvAxisIntoEnergy) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  struct Case {
    const char* name;
    void (*load)(Session&);
    std::function<Button*()> button;
    bool png;
    bool energy;
  };
  const auto ord = [](Session& ui) { loadOrdPair(ui); };
  const std::vector<Case> cases = {
      {"ECD EPS", loadEcdPair, [] { return Form1->Button1; }, false, false},
      {"ECD PNG", loadEcdPair, [] { return Form1->Button12; }, true, false},
      {"ORD EPS", ord, [] { return Form1->Button11; }, false, false},
      {"ORD PNG", ord, [] { return Form1->Button14; }, true, false},
      {"UV EPS", loadUvPair, [] { return Form1->Button7; }, false, true},
      {"UV PNG", loadUvPair, [] { return Form1->Button13; }, true, true},
  };
  for (bool gnuplot5 : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      Session ui;
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      k.load(ui);
      ui.tick(Form11->CheckBox7);  // "convert to eV"
      TempFolder out;
      const std::string picture = clickEps(ui, k.button(), out, "ev", k.png ? ".png" : ".eps");
      ASSERT_TRUE(FileExists(picture));
      const std::string eps = k.png ? epsOfPngScript(out, "ev") : picture;
      const std::vector<PictureText> texts = pictureTexts(eps);
      // The PNG is read back drawn small on the EPS terminal, where its texts crowd.
      const std::vector<std::string> overlapping = k.png ? std::vector<std::string>() : overlappingTexts(texts);
      EXPECT_TRUE(overlapping.empty()) << testing::PrintToString(overlapping);
      const std::vector<double> ticks = xTicValues(texts);
      if (k.energy) {
        ASSERT_GE(ticks.size(), 3u) << testing::PrintToString(ticks);
        EXPECT_GE(ticks.front(), 2.07);
        EXPECT_LE(ticks.back(), 8.26);
      } else {
        EXPECT_EQ(ticks, (std::vector<double>{200, 300, 400, 500, 600}));
      }
    }
  }
}
