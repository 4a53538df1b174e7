// The bars of a computed ECD curve 1 beside a measured film, as the most
// common comparison draws them: a film of any magnitude in slot 2, "auto
// scaling" ticked, curve 1 scaled to the film's height. The bars stand at
// the scale of curve 1's band, inside the frame, on either y axis, in nm
// and in wavenumbers, with the mirror image, in the EPS and the PNG of
// both gnuplot dialects.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/save_flow.h"
#include "gnuplot_render_check.h"
#include "plot_export_test_support.h"
#include "plot_picture_support.h"
#include "platform/numbers.h"

namespace {

// An EPS drawn into a PNG by Ghostscript, so that its ink can be measured
// as the PNG's is.
std::string rasterOf(const std::string& epsPath) {
  const std::string png = epsPath + ".raster.png";
  const std::vector<std::string> argv = {ghostscriptPath(), "-q",         "-dNOPAUSE", "-dBATCH", "-dSAFER",
                                         "-dEPSCrop",       "-r150",      "-sDEVICE=png16m",
                                         "-sOutputFile=" + png, epsPath};
  if (runTool(argv, epsPath + ".raster.out", epsPath + ".raster.err") != 0) return std::string();
  return png;
}

// In pixels: the half height of the frame of a symmetric y range, the
// tallest bar (the longest dark run from the zero line up or down) and how
// far the band of curve 1 (red, or blue where the mirror image is drawn
// alone) reaches from the zero line.
struct BarMeasure {
  int halfFrame = 0;
  int tallestBar = 0;
  int bandReach = 0;
};

std::optional<BarMeasure> measureBars(const std::string& pngPath, bool blueBand) {
  const QImage image(QString::fromStdString(pngPath));
  if (image.isNull()) return std::nullopt;
  const auto rgb = [&](int x, int y) { return image.pixel(x, y); };
  const auto dark = [&](int x, int y) {
    const QRgb p = rgb(x, y);
    return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
  };
  const auto band = [&](int x, int y) {
    const QRgb p = rgb(x, y);
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    return blueBand ? b > 150 && r < 110 && g < 110 : r > 150 && g < 110 && b < 110;
  };
  // The frame's top and bottom: the first and last rows dark over most of
  // the widest dark row.
  std::vector<int> darkInRow(static_cast<size_t>(image.height()), 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) darkInRow[static_cast<size_t>(y)] += dark(x, y) ? 1 : 0;
  const int widest = *std::max_element(darkInRow.begin(), darkInRow.end());
  int top = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    if (darkInRow[static_cast<size_t>(y)] > widest * 8 / 10) {
      if (top < 0) top = y;
      bottom = y;
    }
  if (top < 0 || bottom - top < 40) return std::nullopt;
  const int zero = (top + bottom) / 2;
  // The frame's sides: the columns dark over most of the frame's height.
  int left = image.width(), right = 0;
  for (int x = 0; x < image.width(); ++x) {
    int inked = 0;
    for (int y = top; y <= bottom; ++y) inked += dark(x, y) ? 1 : 0;
    if (inked > (bottom - top) * 8 / 10) {
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  if (right - left < 40) return std::nullopt;
  BarMeasure m;
  m.halfFrame = (bottom - top) / 2;
  for (int x = left + 6; x < right - 5; ++x) {
    // The run starts on the zero line, which the bars stand on.
    int start = zero - 3;
    while (start <= zero + 3 && !dark(x, start)) ++start;
    if (start > zero + 3) continue;
    int up = start, down = start;
    while (up > top && dark(x, up - 1)) --up;
    while (down < bottom && dark(x, down + 1)) ++down;
    m.tallestBar = std::max({m.tallestBar, zero - up, down - zero});
    for (int y = top + 2; y < bottom - 1; ++y)
      if (band(x, y)) m.bandReach = std::max(m.bandReach, std::abs(y - zero));
  }
  return m;
}

enum class Mirror { None, Alone, Beside };

struct BarCase {
  const char* name;
  double film;  // the film's extreme, negative as a measured ECD band at 300 nm is drawn here
  bool secondAxis;
  bool wavenumberUnit;
  Mirror mirror;
};

}  // namespace

// Beside films of ±12 mdeg, of a ΔA of 8E-4 and of a molar ε of 1E5, the
// tallest bar of curve 1 reaches as far as curve 1's band, no further, and
// stays inside the frame.
TEST(PlotBars, CurveOneBarsStandAtTheScaleOfItsBand) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  const std::vector<BarCase> cases = {
      {"mdeg film", -12, false, false, Mirror::None},
      {"delta-A film", -8e-4, false, false, Mirror::None},
      {"epsilon film", -1e5, false, false, Mirror::None},
      {"delta-A film, second axis", -8e-4, true, false, Mirror::None},
      {"epsilon film, second axis", -1e5, true, false, Mirror::None},
      {"delta-A film, wavenumbers", -8e-4, false, true, Mirror::None},
      {"mdeg film, second axis, wavenumbers, mirror beside", -12, true, true, Mirror::Beside},
      {"epsilon film, mirror alone", -1e5, false, false, Mirror::Alone},
      {"delta-A film, wavenumbers, mirror alone", -8e-4, false, true, Mirror::Alone},
  };
  for (const BarCase& k : cases) {
    for (bool png : {false, true}) {
      for (bool gnuplot5 : {false, true}) {
        SCOPED_TRACE(std::string(k.name) + (png ? ", PNG" : ", EPS") + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
        Session ui;
        if (gnuplot5) ui.tick(Form2->CheckBox1);
        if (k.wavenumberUnit) ui.tick(Form2->RadioButton6);
        TempFolder in, out;
        const std::string film = writeMeasuredBand(in, "lactone.cd.exp.xy", k.film);
        ui.act([&] {
          Form1->Choose(fixture("plots/conf1.cd.bil"));
          Form1->CDXY(film, 2);
        });
        ui.tick(Form1->CheckBox1);  // bars of curve 1
        if (k.mirror != Mirror::None) ui.tick(Form1->CheckBox2);
        if (k.mirror == Mirror::Alone) ui.untick(Form1->CheckBox3);
        if (k.secondAxis) ui.act([] { Form10->CheckBox2->SetChecked(true); });
        ASSERT_TRUE(Form1->CheckBox8->Checked());  // "auto scaling"
        ui.clearBoxes();
        const std::string picture = clickEps(ui, png ? Form1->Button12 : Form1->Button1, out, "bars",
                                             png ? ".png" : ".eps");
        ASSERT_EQ(boxTexts(ui), std::vector<std::string>{std::string(FileSavedText)});
        const std::string raster = png ? picture : rasterOf(picture);
        const std::optional<BarMeasure> m = measureBars(raster, k.mirror == Mirror::Alone);
        ASSERT_TRUE(m.has_value()) << raster;
        const std::string script = readTextFile(out.file("bars.plt"));
        // Lines a few pixels thick end a little beyond the value they draw.
        const int slack = png ? 4 : 6;
        EXPECT_GT(m->bandReach, m->halfFrame / 3) << script;
        EXPECT_LE(m->tallestBar, m->bandReach + slack) << script;
        EXPECT_GE(m->tallestBar, m->bandReach * 8 / 10) << script;
        EXPECT_LT(m->tallestBar, m->halfFrame - 2) << script;
      }
    }
  }
}
