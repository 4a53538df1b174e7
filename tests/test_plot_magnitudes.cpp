// Curves of every magnitude a spectrum takes, from a measured ΔA of 1E-8 to a
// molar absorptivity of 1E8: the data files keep each curve's shape, and
// every picture holds all it draws, in both gnuplot dialects.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gnuplot_render_check.h"
#include "plot_export_test_support.h"
#include "plot_picture_support.h"
#include "platform/numbers.h"
#include "files/save_flow.h"
#include "plots/irplotting.h"
#include "plots/vcdplotting.h"

namespace {

const std::vector<double>& magnitudes() {
  static const std::vector<double> values = {1e-8, 1e-6, 1e-4, 1, 1e5, 1e7, 1e8};
  return values;
}

// Multiplies the values of one curve so that the largest of them becomes
// `extreme`, as a spectrum of that magnitude would load.
void scaleCurve(const std::vector<double*>& values, double extreme) {
  double largest = 0;
  // The largest absolute value is used, so a curve that dips negative is scaled by its deepest
  // point. For example, values {-2, 1} with extreme 1e5 give the factor 5e4 and become {-1e5,
  // 5e4}.
  for (const double* value : values) largest = std::max(largest, std::abs(*value));
  // A curve that is empty or all zero stays untouched instead of being divided by zero.
  if (largest > 0)
    for (double* value : values) *value *= extreme / largest;
}

// Every curve of the page at `extreme`; the page takes its ranges again.
void scaleUvEcdPage(Session& ui, bool ecd, double extreme) {
  // Slots 1 to 5 are visited in turn. A slot marked "calc" gives every wavelength bin of its
  // computed grid, and a slot marked "exp" gives its measured points. Any other slot gives an
  // empty list, which scaleCurve leaves as it is.
  Store& s = ui.store();
  for (long slot = 1; slot <= 5; ++slot) {
    std::vector<double*> values;
    // The ECD page reads CDACTIVE, EPS and EXPCDY; the UV page reads UVACTIVE, ABSG and EXPUVY,
    // with the same slot layout.
    if ((ecd ? s.CDACTIVE : s.UVACTIVE)[slot] == "calc")
      for (long bin = MINLAMBDA; bin <= MAXLAMBDA; ++bin) values.push_back(&(ecd ? s.EPS : s.ABSG)(bin, slot));
    if ((ecd ? s.CDACTIVE : s.UVACTIVE)[slot] == "exp")
      for (long p = 1; p <= (ecd ? s.CDDATAPTS : s.UVDATAPTS)[slot]; ++p)
        values.push_back(&(ecd ? s.EXPCDY : s.EXPUVY)(p, slot));
    // Each slot is scaled on its own, so every curve's own peak reaches `extreme`, not just the
    // largest curve of the page.
    scaleCurve(values, extreme);
  }
  // The range is recomputed after the values change, so the axes follow the scaled curves. Without
  // this step the page would keep the ranges of the curves as they were loaded.
  ui.act([ecd] { ecd ? Form1->DetermineCDRange() : Form1->DetermineUVRange(); });
}

// Works like scaleUvEcdPage for IR and VCD. A computed curve spans wavenumbers 0 to 4000 in plane
// 3 of the IR or VCD grid, and a measured one lists IRDATAPTS or VCDDATAPTS points.
void scaleIrVcdPage(Session& ui, bool vcd, double extreme) {
  Store& s = ui.store();
  for (long slot = 1; slot <= 5; ++slot) {
    std::vector<double*> values;
    if ((vcd ? s.VCDACTIVE : s.IRACTIVE)[slot] == "calc")
      for (long w = 0; w <= 4000; ++w) values.push_back(&(vcd ? s.VCD : s.IR)(w, 3, slot));
    if ((vcd ? s.VCDACTIVE : s.IRACTIVE)[slot] == "exp")
      for (long p = 1; p <= (vcd ? s.VCDDATAPTS : s.IRDATAPTS)[slot]; ++p)
        values.push_back(&(vcd ? s.EXPVCDY : s.EXPIRY)(p, slot));
    scaleCurve(values, extreme);
  }
  ui.act([vcd] { vcd ? Form1->DetermineVCDRange() : Form1->DetermineIRRange(); });
}

// Each of the two slots lists ORDDATAPTS points. They are the computed points when ORDACTIVE says
// "calc" and the measured points otherwise.
void scaleOrdPage(Session& ui, double extreme) {
  Store& s = ui.store();
  for (long slot = 1; slot <= 2; ++slot) {
    std::vector<double*> values;
    for (long p = 1; p <= s.ORDDATAPTS[slot]; ++p)
      values.push_back(s.ORDACTIVE[slot] == "calc" ? &s.ORDCALCY(p, slot) : &s.EXPORDY(p, slot));
    scaleCurve(values, extreme);
  }
}

// All five HPLC slots are scaled over their HPLCDATAPTS points, and then the page takes its range
// again.
void scaleHplcPage(Session& ui, double extreme) {
  Store& s = ui.store();
  for (long slot = 1; slot <= 5; ++slot) {
    std::vector<double*> values;
    for (long p = 1; p <= s.HPLCDATAPTS[slot]; ++p) values.push_back(&s.HPLCY(p, slot));
    scaleCurve(values, extreme);
  }
  ui.act([] { Form1->DetermineHPLCRange(); });
}

// The y column of a data file: the last field of each line.
std::vector<double> yColumn(const DataFile& file) {
  std::vector<double> values;
  // The value is the text after the last tab. When a line has no tab, rfind returns npos, npos + 1
  // wraps to 0, and the whole line is parsed.
  for (const std::string& line : file.lines) values.push_back(StrToFloat(line.substr(line.rfind('\t') + 1)));
  return values;
}

// A picture of the page loaded by `load` at magnitude m, made by `button`.
struct MagnitudeKind {
  // Serves as the lookup key for kindNamed and, with hyphens dropped, as the test's name.
  const char* name;
  std::function<void(Session&, const TempFolder&, double)> load;
  // This is a function, so Form1 is read only when the picture is made, after load has run in a
  // live session.
  std::function<Button*()> button;
  // Kinds marked true produce a PNG, which is checked by its inked columns instead of by EPS
  // bounding boxes.
  bool png = false;
};

// A kind's place in this list is its parameter index in PictureAtEveryMagnitude, and the data-file
// test borrows several loaders by name.
const std::vector<MagnitudeKind>& magnitudeKinds() {
  static const std::vector<MagnitudeKind> kinds = {
      {"ecd",
       [](Session& ui, const TempFolder&, double m) {
         loadOneEcdCurve(ui);
         scaleUvEcdPage(ui, true, m);
       },
       [] { return Form1->Button1; }},
      // A measured curve on y beside the computed one on y2, both at m.
      {"ecd-y2",
       [](Session& ui, const TempFolder& in, double m) {
         // The measured band is written at -m, so this curve reaches the magnitude on its negative
         // side.
         const std::string film = writeMeasuredBand(in, "lactone.cd.exp.xy", -m);
         ui.act([&] {
           Form1->Choose(film);
           Form1->CdBilFile(fixture("plots/conf1.cd.bil"), 2);
         });
         scaleUvEcdPage(ui, true, m);
         Form10->CheckBox2->SetChecked(true);
       },
       [] { return Form1->Button1; }},
      {"ecd-png",
       [](Session& ui, const TempFolder&, double m) {
         loadEcdPair(ui);
         scaleUvEcdPage(ui, true, m);
       },
       [] { return Form1->Button12; }, true},
      {"uv",
       [](Session& ui, const TempFolder&, double m) {
         loadOneUvCurve(ui);
         scaleUvEcdPage(ui, false, m);
       },
       [] { return Form1->Button7; }},
      {"uv-measured",
       [](Session& ui, const TempFolder& in, double m) {
         // No scaling pass follows; the magnitude comes only from the band that writeMeasuredBand
         // writes at m.
         const std::string film = writeMeasuredBand(in, "porphyrin.uv.exp.xy", m);
         ui.act([&] { Form1->Choose(film); });
       },
       [] { return Form1->Button7; }},
      {"uv-y2",
       [](Session& ui, const TempFolder& in, double m) {
         const std::string film = writeMeasuredBand(in, "porphyrin.uv.exp.xy", m);
         ui.act([&] {
           Form1->Choose(film);
           Form1->UvBilFile(fixture("plots/conf1.uv.bil"), 2);
         });
         scaleUvEcdPage(ui, false, m);
         Form11->CheckBox2->SetChecked(true);
       },
       [] { return Form1->Button7; }},
      {"uv-png",
       [](Session& ui, const TempFolder&, double m) {
         loadUvPair(ui);
         scaleUvEcdPage(ui, false, m);
       },
       [] { return Form1->Button13; }, true},
      {"ord",
       [](Session& ui, const TempFolder&, double m) {
         loadOrdPair(ui);
         scaleOrdPage(ui, m);
       },
       [] { return Form1->Button11; }},
      {"ord-png",
       [](Session& ui, const TempFolder&, double m) {
         // Loads and scales exactly as "ord" does, but Button14 makes a PNG instead.
         loadOrdPair(ui);
         scaleOrdPage(ui, m);
       },
       [] { return Form1->Button14; }, true},
      {"vcd",
       [](Session& ui, const TempFolder&, double m) {
         ui.act([] { Form1->Choose(fixture("plots/conf1.vc.bil")); });
         scaleIrVcdPage(ui, true, m);
       },
       [] { return Form1->Button17; }},
      {"vcd-stacked",
       [](Session& ui, const TempFolder&, double m) {
         loadIrVcdPage(ui, true, 4);
         scaleIrVcdPage(ui, true, m);
       },
       [] { return Form1->Button17; }},
      {"ir",
       [](Session& ui, const TempFolder&, double m) {
         ui.act([] { Form1->Choose(fixture("plots/conf1.ir.bil")); });
         scaleIrVcdPage(ui, false, m);
       },
       [] { return Form1->Button20; }},
      {"ir-overlay",
       [](Session& ui, const TempFolder&, double m) {
         loadIrVcdPage(ui, false, 3);
         scaleIrVcdPage(ui, false, m);
         Form15->CheckBox1->SetChecked(true);
       },
       [] { return Form1->Button20; }},
      {"hplc-2d",
       [](Session& ui, const TempFolder&, double m) {
         loadHplcTraces(ui, 2);
         scaleHplcPage(ui, m);
       },
       [] { return Form1->Button3; }},
      // Five bands side by side, each named with 20 characters in the key.
      {"hplc-3d",
       [](Session& ui, const TempFolder&, double m) {
         loadHplcTraces(ui, 5);
         // Each slot's title ends in its own slot number followed by "F", so the five key entries
         // differ.
         for (long slot = 1; slot <= 5; ++slot) ui.store().HPLCTITLE[slot] = "tm7.6risRKSpbe0TDD" + IntToStr(slot) + "F";
         scaleHplcPage(ui, m);
       },
       [] { return Form1->Button15; }},
  };
  return kinds;
}

// This is a linear search by name. An unknown name throws out_of_range carrying that name, which
// fails the test that asked for it.
const MagnitudeKind& kindNamed(const std::string& name) {
  for (const MagnitudeKind& kind : magnitudeKinds())
    if (kind.name == name) return kind;
  throw std::out_of_range(name);
}

// The columns of a PNG that hold ink, first and last.
std::pair<int, int> inkedColumns(const std::string& pngPath) {
  const QImage image(QString::fromStdString(pngPath));
  // With no ink at all the result stays {width, -1}.
  int first = image.width(), last = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y) {
      const QRgb p = image.pixel(x, y);
      // A pixel counts as ink when it is not fully transparent and any channel is below 200, so
      // near-white pixels are ignored.
      if (qAlpha(p) > 0 && (qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200)) {
        first = std::min(first, x);
        last = std::max(last, x);
        // One inked pixel decides the column, so the scan moves on to the next x.
        break;
      }
    }
  return {first, last};
}

// The parameter is an index into magnitudeKinds().
class PictureAtEveryMagnitude : public testing::TestWithParam<size_t> {};

}  // namespace

// Everything drawn (tic labels, axis labels, key, labels of band width and
// shift) lies inside the picture from 1E-8 to 1E8: inside the EPS's
// %%BoundingBox, clear of the PNG's edges.
TEST_P(PictureAtEveryMagnitude, NothingLeavesThePicture) {
  // Both tools are required; if either is missing, the kind is skipped instead of failed.
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  const MagnitudeKind& kind = magnitudeKinds()[GetParam()];
  // Each kind is drawn in both dialects at all seven magnitudes, fourteen pictures in all. Each
  // picture gets a fresh Session and fresh folders, so nothing carries over between them.
  for (bool gnuplot5 : {false, true}) {
    for (double m : magnitudes()) {
      SCOPED_TRACE(std::string(kind.name) + " at " + FloatToStr(m) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      Session ui;
      // Ticking this box selects the gnuplot 5 dialect, which matches the trace label above.
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      TempFolder in, out;
      kind.load(ui, in, m);
      // The boxes shown while loading are cleared, so that the check below sees only what the
      // export itself reports.
      ui.clearBoxes();
      const std::string picture = clickEps(ui, kind.button(), out, "m", kind.png ? ".png" : ".eps");
      // Exactly one box must appear, and its text must be the file-saved message.
      EXPECT_EQ(boxTexts(ui), std::vector<std::string>{std::string(FileSavedText)});
      ASSERT_TRUE(FileExists(picture));
      if (kind.png) {
        const auto [first, last] = inkedColumns(picture);
        // Two clear columns are required on each edge. For example, a picture 640 pixels wide may
        // hold ink only in columns 2 to 637.
        EXPECT_GE(first, 2);
        EXPECT_LE(last, QImage(QString::fromStdString(picture)).width() - 3);
        // A PNG has no EPS boxes or texts to check, so the remaining checks are skipped.
        continue;
      }
      const std::optional<PictureBox> drawn = drawnBox(picture);
      ASSERT_TRUE(drawn.has_value());
      // On failure the message carries both boxes and the m.plt script, so the plot commands that
      // caused it can be read.
      EXPECT_TRUE(inside(*drawn, declaredBox(picture)))
          << "drawn " << *drawn << ", declared " << declaredBox(picture) << "\n" << readTextFile(out.file("m.plt"));
      const std::vector<PictureText> texts = pictureTexts(picture);
      for (const PictureText& text : texts)
        EXPECT_TRUE(inside(text.box, declaredBox(picture), 1.0)) << "\"" << text.text() << "\" " << text.box;
      const std::vector<std::string> overlapping = overlappingTexts(texts);
      // Any pair of texts that overlap is listed by overlappingTexts, so the list must be empty.
      EXPECT_TRUE(overlapping.empty()) << testing::PrintToString(overlapping);
    }
  }
}

// There is one instance per kind. The test name drops hyphens, so "ecd-y2" becomes "ecdy2", since
// gtest accepts only letters, digits and underscores in names.
INSTANTIATE_TEST_SUITE_P(EveryKind, PictureAtEveryMagnitude, testing::Range<size_t>(0, magnitudeKinds().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           std::string name;
                           for (char c : std::string(magnitudeKinds()[info.param].name))
                             if (c != '-') name += c;
                           return name;
                         });

// Every exporter writes its curves' values with every digit they have: read
// back, curve 1's data file holds each value of the store as the general
// form writes it (fifteen significant digits), at every magnitude from 1E-8
// to 1E8.
TEST(DataFilesAtEveryMagnitude, HoldEveryValueWithEveryDigit) {
  // A case gives a loader at magnitude m, a builder for the plot script, and the stored values
  // that curve 1's data file should list.
  struct Case {
    const char* name;
    std::function<void(Session&, const TempFolder&, double)> load;
    std::function<PlotScript(Session&)> build;
    std::function<std::vector<double>(const Store&)> values;  // of curve 1, as its data file lists them
  };
  // Lists grid(p, slot) for p from 1 to count, in the order the measured and ORD files write their
  // points.
  const auto points = [](const auto& grid, long slot, long count) {
    std::vector<double> values;
    for (long p = 1; p <= count; ++p) values.push_back(grid(p, slot));
    return values;
  };
  // Lists every wavelength bin of slot 1, from MINLAMBDA to MAXLAMBDA.
  const auto band = [](const auto& grid) {
    std::vector<double> values;
    for (long bin = MINLAMBDA; bin <= MAXLAMBDA; ++bin) values.push_back(grid(bin, 1));
    return values;
  };
  // Most loaders come from magnitudeKinds by name, so the data files are checked on the same pages
  // that the picture test draws.
  const std::vector<Case> cases = {
      {"computed ECD", kindNamed("ecd").load, [](Session& ui) { return buildPlot(ui, PlotButton::EcdEps, "d.plt"); },
       [&](const Store& s) { return band(s.EPS); }},
      {"measured ECD", kindNamed("ecd-y2").load, [](Session& ui) { return buildPlot(ui, PlotButton::EcdPng, "d.plt"); },
       [&](const Store& s) { return points(s.EXPCDY, 1, s.CDDATAPTS[1]); }},
      {"computed UV", kindNamed("uv").load, [](Session& ui) { return buildPlot(ui, PlotButton::UvEps, "d.plt"); },
       [&](const Store& s) { return band(s.ABSG); }},
      {"measured UV", kindNamed("uv-measured").load, [](Session& ui) { return buildPlot(ui, PlotButton::UvPng, "d.plt"); },
       [&](const Store& s) { return points(s.EXPUVY, 1, s.UVDATAPTS[1]); }},
      {"computed ORD", kindNamed("ord").load, [](Session& ui) { return buildPlot(ui, PlotButton::OrdEps, "d.plt"); },
       [&](const Store& s) { return points(s.ORDCALCY, 1, s.ORDDATAPTS[1]); }},
      {"measured ORD",
       [](Session& ui, const TempFolder&, double m) {
         ui.act([] { Form1->Choose(fixture("plots/sample.or.exp.xy")); });
         scaleOrdPage(ui, m);
       },
       [](Session& ui) { return buildPlot(ui, PlotButton::OrdPng, "d.plt"); },
       [&](const Store& s) { return points(s.EXPORDY, 1, s.ORDDATAPTS[1]); }},
      {"HPLC 2D", kindNamed("hplc-2d").load, [](Session& ui) { return buildPlot(ui, PlotButton2::Hplc2D, "d.plt"); },
       [&](const Store& s) { return points(s.HPLCY, 1, s.HPLCDATAPTS[1]); }},
      {"HPLC 3D", kindNamed("hplc-2d").load, [](Session& ui) { return buildPlot(ui, PlotButton2::Hplc3D, "d.plt"); },
       [&](const Store& s) { return points(s.HPLCY, 1, s.HPLCDATAPTS[1]); }},
      {"computed VCD", kindNamed("vcd").load, [](Session& ui) { return buildPlot(ui, PlotButton2::Vcd, "d.plt"); },
       [&](const Store& s) {
         std::vector<double> values;
         for (long w = 0; w <= 4000; ++w) values.push_back(s.VCD(w, 3, 1));
         return values;
       }},
      {"measured IR",
       [](Session& ui, const TempFolder&, double m) {
         ui.act([] { Form1->Choose(fixture("plots/film.ir.exp.xy")); });
         scaleIrVcdPage(ui, false, m);
       },
       [](Session& ui) { return buildPlot(ui, PlotButton2::Ir, "d.plt"); },
       [&](const Store& s) { return points(s.EXPIRY, 1, s.IRDATAPTS[1]); }},
      {"computed IR", kindNamed("ir").load, [](Session& ui) { return buildPlot(ui, PlotButton2::Ir, "d.plt"); },
       [&](const Store& s) {
         std::vector<double> values;
         for (long w = 0; w <= 4000; ++w) values.push_back(s.IR(w, 3, 1));
         return values;
       }},
      {"measured VCD",
       [](Session& ui, const TempFolder&, double m) {
         ui.act([] { Form1->Choose(fixture("plots/film.vc.exp.xy")); });
         scaleIrVcdPage(ui, true, m);
       },
       [](Session& ui) { return buildPlot(ui, PlotButton2::Vcd, "d.plt"); },
       [&](const Store& s) { return points(s.EXPVCDY, 1, s.VCDDATAPTS[1]); }},
  };
  for (const Case& k : cases) {
    for (double m : magnitudes()) {
      SCOPED_TRACE(std::string(k.name) + " at " + FloatToStr(m));
      Session ui;
      TempFolder in;
      k.load(ui, in, m);
      const PlotScript script = k.build(ui);
      // The first data file is taken as curve 1's.
      ASSERT_FALSE(script.dataFiles.empty());
      const DataFile& file = script.dataFiles.front();
      // The three-dimensional plot's files hold the trace's rank first.
      const std::vector<double> written = yColumn(file), stored = k.values(ui.store());
      // One line per stored value is required before the lines can be compared in order.
      ASSERT_EQ(written.size(), stored.size());
      double largest = 0;
      size_t first = stored.size();  // the first line that does not hold its value
      for (size_t i = 0; i < stored.size(); ++i) {
        largest = std::max(largest, std::abs(stored[i]));
        // Values are compared through FloatToStr, so they match when their general forms agree.
        // Only the first mismatch is kept.
        if (first == stored.size() && FloatToStr(written[i]) != FloatToStr(stored[i])) first = i;
      }
      EXPECT_EQ(first, stored.size()) << file.name << " line " << first + 1 << ": " << file.lines[first]
                                      << ", stored " << FloatToStr(stored[first]);
      // The peak must equal m within a relative 1e-9, which confirms the loader reached the
      // intended magnitude. At m = 1e8 the allowed difference is 0.1.
      EXPECT_NEAR(largest, m, 1e-9 * m);
    }
  }
}
