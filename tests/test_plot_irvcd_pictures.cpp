// The VCD and IR pictures as a reader sees them: rendered by the installed
// gnuplot from the buttons a person clicks, read back through Ghostscript,
// with every curve point mapped through its panel's frame and ranges. No
// text, and no key sample, lies on a drawn curve; each y axis prints its
// tic labels in one form.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gnuplot_render_check.h"
#include "plot_export_test_support.h"
#include "plot_picture_support.h"
#include "plots/irplotting.h"
#include "plots/vcdplotting.h"

namespace {

// Each text whose box, widened on the left by a key sample's length, holds
// a curve point of a panel, with the first such point.
std::vector<std::string> textsOnCurves(const std::string& eps, const std::vector<Panel>& panels) {
  // "samplen 1" and its gaps at the key size: at most 12 points.
  constexpr double Sample = 12;
  std::vector<std::string> found;
  for (const PictureText& t : pictureTexts(eps)) {
    if (t.text().find_first_not_of(' ') == std::string::npos) continue;
    const PictureBox area{t.box.x0 - (t.vertical ? 0 : Sample), t.box.y0, t.box.x1, t.box.y1};
    bool hit = false;
    for (const Panel& p : panels) {
      for (const auto& [x, y] : p.points) {
        const double px = p.frame.x0 + (x - p.xLeft) / (p.xRight - p.xLeft) * (p.frame.x1 - p.frame.x0);
        const double py = p.frame.y0 + (y - p.yBottom) / (p.yTop - p.yBottom) * (p.frame.y1 - p.frame.y0);
        if (px < area.x0 || px > area.x1 || py < area.y0 || py > area.y1) continue;
        std::ostringstream line;
        line << "\"" << t.text() << "\" " << t.box << " holds (" << x << ", " << y << ") at " << px << "," << py;
        found.push_back(line.str());
        hit = true;
        break;
      }
      if (hit) break;
    }
  }
  return found;
}

// Every text of the picture stands apart from the others and inside the
// picture's declared box.
void expectTextsApartAndInside(const std::string& eps, const std::vector<PictureText>& texts) {
  EXPECT_TRUE(overlappingTexts(texts).empty()) << testing::PrintToString(overlappingTexts(texts));
  for (const PictureText& t : texts)
    EXPECT_TRUE(inside(t.box, declaredBox(eps), 1.0)) << "\"" << t.text() << "\" " << t.box;
}

// Adds a band of height `height` times the curve's extreme at `wavenumber`
// to computed slot `slot`, and lets the page take its ranges again.
void addStrongestBand(Session& ui, bool vcd, long slot, double wavenumber, double height) {
  auto& band = vcd ? ui.store().VCD : ui.store().IR;
  double largest = 0;
  for (long w = 0; w <= 4000; ++w) largest = std::max(largest, std::abs(band(w, 3, slot)));
  for (long w = 0; w <= 4000; ++w) {
    const double d = (w - wavenumber) / 6;
    band(w, 3, slot) += height * largest / (1 + d * d);
  }
  ui.act([vcd] { vcd ? Form1->DetermineVCDRange() : Form1->DetermineIRRange(); });
}

void twentyCharacterNames(Session& ui, bool vcd) {
  SlotTexts& titles = vcd ? ui.store().VCDTITLE : ui.store().IRTITLE;
  for (long s = 1; s <= 5; ++s) titles[s] = "tm7.6risRKSpbe0TDD" + std::to_string(s) + "F";
}

// Five IR panels: computed, measured and three computed conformers, named
// as real outputs shorten, with a band width and a scaling to label.
void fiveIrPanels(Session& ui) {
  loadIrVcdPage(ui, false, 3);
  ui.act([] {
    for (int slot = 4; slot <= 5; ++slot) Form1->IrBilFile(fixture("plots/conf2.ir.bil"), slot);
  });
  twentyCharacterNames(ui, false);
  ui.type(Form1->Edit17, "6");
  ui.type(Form1->Edit26, "0.98");
}

std::string clickPicture(Session& ui, Button* button, const TempFolder& folder, const std::string& name) {
  ui.willChooseFile(folder.file(name + ".plt"));
  ui.click(button);
  return folder.file(name + ".eps");
}

struct Kind {
  const char* name;
  std::function<void(Session&)> load;
  bool vcd;
};

const std::string CorpusFolder = std::string(ORVANIX_CORPUS) + "/gaussian/ir_vcd/";

}  // namespace

TEST(PlotIrVcdPictures, NoTextOrKeySampleLiesOnACurve) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  std::vector<Kind> kinds = {
      // The strongest band under a key entry in the frame's top right
      // corner: beside a short name, and (at 1166) beside one of 20
      // characters.
      {"single VCD, strongest band where the key stood",
       [](Session& ui) {
         ui.act([] { Form1->Choose(fixture("plots/conf1.vc.bil")); });
         addStrongestBand(ui, true, 1, 640, 3);
         ui.type(Form1->Edit26, "0.98");
       },
       true},
      {"single VCD, strongest band at 1166",
       [](Session& ui) {
         ui.act([] { Form1->Choose(fixture("plots/conf1.vc.bil")); });
         addStrongestBand(ui, true, 1, 1166, 3);
         twentyCharacterNames(ui, true);
       },
       true},
      {"single IR with band width and scaling",
       [](Session& ui) {
         ui.act([] { Form1->Choose(fixture("plots/conf1.ir.bil")); });
         addStrongestBand(ui, false, 1, 1700, 2);
         ui.type(Form1->Edit26, "0.98");
       },
       false},
      {"five stacked IR panels", fiveIrPanels, false},
      {"stacked VCD with its mirror image",
       [](Session& ui) {
         loadIrVcdPage(ui, true, 4);
         twentyCharacterNames(ui, true);
         ui.tick(Form1->CheckBox9);
       },
       true},
      {"VCD overlay with its mirror image",
       [](Session& ui) {
         loadIrVcdPage(ui, true, 4);
         twentyCharacterNames(ui, true);
         ui.tick(Form1->CheckBox9);
         Form13->CheckBox1->SetChecked(true);
       },
       true},
      {"IR overlay of five",
       [](Session& ui) {
         fiveIrPanels(ui);
         Form15->CheckBox1->SetChecked(true);
       },
       false},
  };
  // A real Gaussian freq=vcd output, its IR and its VCD (whose rotatory
  // strengths are all zero: a flat curve on the zero line).
  for (bool vcd : {true, false}) {
    const char* file = "g09_tesliper_fal-freq-vdc.out";
    const std::string path = CorpusFolder + file;
    if (!FileExists(path)) continue;
    kinds.push_back({file, [path](Session& ui) { ui.act([&] { Form1->Choose(path); }); }, vcd});
  }
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(std::string(kind.name) + (kind.vcd ? " (VCD)" : " (IR)"));
    Session ui;
    kind.load(ui);
    TempFolder out;
    const std::string eps = clickPicture(ui, kind.vcd ? Form1->Button17 : Form1->Button20, out, "spectrum");
    ASSERT_TRUE(FileExists(eps)) << (ui.boxes().empty() ? std::string() : ui.boxes().back().text);
    const std::vector<Panel> panels = panelsOf(out, "spectrum");
    ASSERT_FALSE(panels.empty());
    size_t points = 0;
    for (const Panel& p : panels) points += p.points.size();
    EXPECT_GT(points, 100u);
    const std::vector<std::string> covered = textsOnCurves(eps, panels);
    EXPECT_TRUE(covered.empty()) << testing::PrintToString(covered);
    // The column beside the frames keeps the texts apart and inside the picture.
    const std::vector<PictureText> texts = pictureTexts(eps);
    expectTextsApartAndInside(eps, texts);
    const std::optional<PictureBox> drawn = drawnBox(eps);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_TRUE(inside(*drawn, declaredBox(eps))) << "drawn " << *drawn << ", declared " << declaredBox(eps);
  }
}

namespace {

// The decimals a plain tic label shows; -1 for a label in the power form.
int shownDecimals(const PictureText& label) {
  if (label.pieces.size() != 1) return -1;
  const std::string text = label.text();
  if (text.find_first_of("eE") != std::string::npos) return -1;
  const size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

}  // namespace

// A VCD of 1.5E-4 has tics 8.3E-5 apart, which gnuplot's own format writes
// as powers beside plain decimals: every label of a panel shows the same
// fixed decimals instead, and tells its tic's value.
TEST(PlotIrVcdPictures, EachAxisPrintsItsTicLabelsInOneForm) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  const auto scaleTo = [](Session& ui, long slot, double extreme) {
    auto& band = ui.store().VCD;
    double largest = 0;
    for (long w = 0; w <= 4000; ++w) largest = std::max(largest, std::abs(band(w, 3, slot)));
    for (long w = 0; w <= 4000; ++w) band(w, 3, slot) *= extreme / largest;
    ui.act([] { Form1->DetermineVCDRange(); });
  };
  const std::vector<Kind> kinds = {
      {"single VCD of 1.5E-4",
       [&](Session& ui) {
         ui.act([] { Form1->Choose(fixture("plots/conf1.vc.bil")); });
         scaleTo(ui, 1, 1.5e-4);
       },
       true},
      // The small panel's format must not reach the measured one below it.
      {"stacked VCD, panel 1 of 1.5E-4",
       [&](Session& ui) {
         loadIrVcdPage(ui, true, 0);
         scaleTo(ui, 1, 1.5e-4);
       },
       true},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    Session ui;
    kind.load(ui);
    TempFolder out;
    const std::string eps = clickPicture(ui, Form1->Button17, out, "vcd");
    ASSERT_TRUE(FileExists(eps));
    const std::vector<Panel> panels = panelsOf(out, "vcd");
    const std::vector<PictureText> texts = pictureTexts(eps);
    expectTextsApartAndInside(eps, texts);
    const std::vector<PictureText> labels = yTicLabels(texts);
    ASSERT_GE(labels.size(), 3u);
    for (const Panel& p : panels) {
      std::vector<PictureText> own;
      for (const PictureText& label : labels) {
        const double middle = (label.box.y0 + label.box.y1) / 2;
        if (middle >= p.frame.y0 - 0.5 && middle <= p.frame.y1 + 0.5) own.push_back(label);
      }
      ASSERT_GE(own.size(), 2u) << "panel " << p.frame;

      // A bare "0" may stand on the zero tic.
      const auto bareZero = [](const PictureText& label) { return label.text().find_first_not_of(' ') ==
                                                                  label.text().find_last_not_of(' ') &&
                                                              *ticLabelValue(label) == 0; };
      int decimals = -2;
      for (const PictureText& label : own)
        if (!bareZero(label) && decimals == -2) decimals = shownDecimals(label);
      EXPECT_GE(decimals, 0);
      for (const PictureText& label : own) {
        SCOPED_TRACE(label.text());
        if (!bareZero(label)) {
          EXPECT_EQ(shownDecimals(label), decimals);
        }
        const double value = *ticLabelValue(label);
        const double where = p.yBottom + ((label.box.y0 + label.box.y1) / 2 - p.frame.y0) /
                                             (p.frame.y1 - p.frame.y0) * (p.yTop - p.yBottom);
        // The label stands beside its tic: within half a label's height.
        EXPECT_NEAR(value, where, 0.5 * label.size / (p.frame.y1 - p.frame.y0) * (p.yTop - p.yBottom));
      }
    }
  }
}

// ---- IR films of either sign -----------------------------------------------------------

namespace {

// A measured IR film as a spectrometer exports it, 2000 to 500 1/cm in steps
// of 4: a baseline and bands of the given heights at the given wavenumbers
// (negative for a transmittance-like film).
std::string writeIrFilm(const TempFolder& folder, const std::string& name, double baseline,
                        const std::vector<std::pair<int, double>>& bands) {
  std::string text = "wavenumber\tvalue\r\n";
  for (int w = 2000; w >= 500; w -= 4) {
    double y = baseline;
    for (const auto& [centre, height] : bands) {
      const double d = (w - centre) / 10.0;
      y += height / (1 + d * d);
    }
    text += std::to_string(w) + "\t" + FloatToStr(std::round(y * 1e5) / 1e5) + "\r\n";
  }
  writeTextFile(folder.file(name), text);
  return folder.file(name);
}

// The films the cases load: a baseline of -0.05 with bands to -0.85; zero
// tails with a band to -1.3; a film of both signs; a film of zeros.
struct Films {
  TempFolder folder;
  std::string negative = writeIrFilm(folder, "negative.ir.exp.xy", -0.05, {{1700, -0.8}, {1250, -0.5}, {1050, -0.3}});
  std::string zeroTailed = writeIrFilm(folder, "deep.ir.exp.xy", 0, {{1600, -1.3}, {1100, -0.4}});
  std::string bothSigns = writeIrFilm(folder, "both.ir.exp.xy", 0.03, {{1700, 0.7}, {1200, -0.4}});
  std::string zeros = writeIrFilm(folder, "zeros.ir.exp.xy", 0, {});
};

// The points of panel `index` (from 0) that gnuplot left out for their y
// alone: inside the panel's x range, beyond its y range.
int pointsCutInY(const TempFolder& folder, size_t index, const Panel& p) {
  const double left = std::min(p.xLeft, p.xRight), right = std::max(p.xLeft, p.xRight);
  std::istringstream table(readTextFile(folder.file("panel-" + std::to_string(index + 1) + ".tab")));
  int cut = 0;
  for (std::string line; std::getline(table, line);) {
    std::istringstream words(line);
    double x = 0, y = 0;
    std::string type;
    if (line.empty() || line[0] == '#' || !(words >> x >> y >> type)) continue;
    if (type != "i" && x >= left && x <= right) ++cut;
  }
  return cut;
}

// Whether the tic label stands beside `value`'s place on the panel's y axis,
// within half the label's height.
bool tellsItsValue(const PictureText& label, const Panel& p) {
  const double middle = (label.box.y0 + label.box.y1) / 2;
  if (middle < p.frame.y0 - label.size / 2 || middle > p.frame.y1 + label.size / 2) return false;
  const double perPoint = (p.yTop - p.yBottom) / (p.frame.y1 - p.frame.y0);
  const double where = p.yBottom + (middle - p.frame.y0) * perPoint;
  return std::abs(*ticLabelValue(label) - where) <= 0.5 * label.size * std::abs(perPoint);
}

}  // namespace

// A measured IR film may lie below zero, as a transmittance-like film does,
// or dip below it; computed curves stand beside it, stacked or overlaid.
// Every IR panel holds its curves the right way up, fills with them, and
// every tic label stands at the value it tells.
TEST(PlotIrVcdPictures, EveryIrPanelHoldsItsCurveWhateverItsSign) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  const Films films;
  const auto film = [](const std::string& path, int slot) {
    return [path, slot] { slot == 1 ? Form1->Choose(path) : Form1->IRXY(path, slot); };
  };
  const auto computed = [](const char* name, int slot) {
    return [name, slot] { slot == 1 ? Form1->Choose(fixture(name)) : Form1->IrBilFile(fixture(name), slot); };
  };
  struct Case {
    const char* name;
    std::vector<std::function<void()>> loads;
    bool overlay = false;
    bool autoScaling = true;
  };
  const std::vector<Case> cases = {
      {"film below zero alone", {film(films.negative, 1)}},
      {"zero tails, a band to -1.3", {film(films.zeroTailed, 1)}},
      {"film of both signs", {film(films.bothSigns, 1)}},
      {"film of zeros", {film(films.zeros, 1)}},
      {"computed above the film below zero", {computed("plots/conf1.ir.bil", 1), film(films.negative, 2)}},
      {"film below zero above a computed curve", {film(films.negative, 1), computed("plots/conf1.ir.bil", 2)}},
      {"five stacked",
       {computed("plots/conf1.ir.bil", 1), film(films.negative, 2), film(films.zeroTailed, 3),
        computed("plots/conf2.ir.bil", 4), film(films.bothSigns, 5)}},
      {"five overlaid",
       {computed("plots/conf1.ir.bil", 1), film(films.negative, 2), film(films.zeroTailed, 3),
        computed("plots/conf2.ir.bil", 4), film(films.bothSigns, 5)},
       true},
      {"computed and the film below zero overlaid, unscaled",
       {computed("plots/conf1.ir.bil", 1), film(films.negative, 2)}, true, false},
      {"the film below zero and a computed curve overlaid", {film(films.negative, 1), computed("plots/conf1.ir.bil", 2)}, true},
      {"films below zero overlaid", {film(films.negative, 1), film(films.zeroTailed, 2)}, true},
      {"computed beside a film of zeros", {computed("plots/conf1.ir.bil", 1), film(films.zeros, 2)}},
  };
  // Each case on its own: a picture not written ends that case alone.
  const auto check = [&](const Case& k, bool gnuplot5) {
    Session ui;
    if (gnuplot5) ui.tick(Form2->CheckBox1);
    for (const auto& load : k.loads) ui.act(load);
    Form15->CheckBox1->SetChecked(k.overlay);
    if (!k.autoScaling) ui.untick(Form1->CheckBox18);
    TempFolder out;
    const std::string eps = clickPicture(ui, Form1->Button20, out, "ir");
    ASSERT_TRUE(FileExists(eps)) << (ui.boxes().empty() ? std::string() : ui.boxes().back().text);
    const std::vector<Panel> panels = panelsOf(out, "ir");
    ASSERT_EQ(panels.size(), k.overlay ? 1u : k.loads.size());
    const std::vector<PictureText> texts = pictureTexts(eps);
    const std::vector<PictureText> labels = yTicLabels(texts);
    for (size_t i = 0; i < panels.size(); ++i) {
      const Panel& p = panels[i];
      SCOPED_TRACE("panel " + std::to_string(i + 1));
      EXPECT_LT(p.yBottom, p.yTop) << "upside down";
      EXPECT_EQ(pointsCutInY(out, i, p), 0);
      ASSERT_FALSE(p.points.empty());
      double extreme = 0;
      for (const auto& point : p.points) extreme = std::max(extreme, std::abs(point.second));
      if (extreme > 0) {
        EXPECT_GT(extreme, 0.6 * std::max(std::abs(p.yBottom), std::abs(p.yTop)));
      }
      int told = 0;
      for (const PictureText& label : labels) told += tellsItsValue(label, p) ? 1 : 0;
      EXPECT_GE(told, 2);
    }
    for (const PictureText& label : labels) {
      const bool somewhere =
          std::any_of(panels.begin(), panels.end(), [&](const Panel& p) { return tellsItsValue(label, p); });
      EXPECT_TRUE(somewhere) << "\"" << label.text() << "\" " << label.box;
    }
    expectTextsApartAndInside(eps, texts);
  };
  for (const Case& k : cases) {
    for (bool gnuplot5 : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      check(k, gnuplot5);
    }
  }
}

// ---- Band widths -----------------------------------------------------------------------

namespace {

// The texts of the picture that tell a band width, as read back.
std::vector<std::string> bandWidthTexts(const std::vector<PictureText>& texts) {
  std::vector<std::string> found;
  for (const PictureText& t : texts)
    if (t.text().find("\u03b3 =") != std::string::npos) found.push_back(t.text());
  return found;
}

}  // namespace

// Every computed curve of a picture tells the band width (and the x scale
// factor) it was drawn with: the mirror image drawn alone in its panel, and
// in an overlay every computed curve, whether slot 1 holds a measured film,
// the mirror image or nothing drawn. A text shared by several curves of one
// panel is told once.
TEST(PlotIrVcdPictures, EveryComputedCurveTellsItsBandWidth) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  struct Case {
    const char* name;
    bool vcd;
    std::function<void(Session&)> load;
    bool overlay;
    std::vector<std::string> told;  // the band-width texts shown, in any order
  };
  const auto mirrorPage = [](Session& ui) {
    loadIrVcdPage(ui, true, 4);
    twentyCharacterNames(ui, true);
    ui.tick(Form1->CheckBox9);  // "enantiomeric VCD" alone
  };
  const auto filmFirst = [](Session& ui) {
    ui.act([] {
      Form1->Choose(fixture("plots/film.ir.exp.xy"));
      Form1->IrBilFile(fixture("plots/conf1.ir.bil"), 2);
      Form1->IrBilFile(fixture("plots/conf2.ir.bil"), 4);
    });
    twentyCharacterNames(ui, false);
  };
  // A page, then an x scale factor typed for one of its curves.
  const auto scaled = [](std::function<void(Session&)> load, Edit* (*edit)(), const char* factor) {
    return [=](Session& ui) {
      load(ui);
      ui.type(edit(), factor);
    };
  };
  const auto curveOneFactor = [] { return Form1->Edit26; };
  const auto curveTwoFactor = [] { return Form1->Edit27; };
  const std::string gamma = "\u03b3 =6 cm\u22121";
  const std::vector<Case> cases = {
      {"VCD stack, mirror image alone", true, mirrorPage, false, {gamma, gamma}},
      {"VCD stack, mirror image alone, scaled", true, scaled(mirrorPage, curveOneFactor, "0.98"), false,
       {gamma + "; scaling = 0.98", gamma}},
      {"VCD overlay, mirror image alone", true, mirrorPage, true, {gamma}},
      {"VCD overlay, mirror image alone, scaled", true, scaled(mirrorPage, curveOneFactor, "0.98"), true,
       {gamma + "; scaling = 0.98", gamma}},
      {"IR overlay, a film in slot 1", false, filmFirst, true, {gamma}},
      {"IR overlay, a film in slot 1, curve 2 scaled", false, scaled(filmFirst, curveTwoFactor, "0.97"), true,
       {gamma + "; scaling = 0.97", gamma}},
      {"IR overlay of five, curve 1 not drawn",
       false,
       [](Session& ui) {
         fiveIrPanels(ui);
         ui.untick(Form1->CheckBox19);
       },
       true,
       {gamma}},
  };
  for (const Case& k : cases) {
    for (bool gnuplot5 : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      Session ui;
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      k.load(ui);
      ui.type(Form1->Edit17, "6");
      (k.vcd ? Form13->CheckBox1 : Form15->CheckBox1)->SetChecked(k.overlay);
      TempFolder out;
      const std::string eps = clickPicture(ui, k.vcd ? Form1->Button17 : Form1->Button20, out, "spectrum");
      ASSERT_TRUE(FileExists(eps));
      const std::vector<PictureText> texts = pictureTexts(eps);
      std::vector<std::string> told = bandWidthTexts(texts), expected = k.told;
      std::sort(told.begin(), told.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(told, expected);
      expectTextsApartAndInside(eps, texts);
      const std::vector<Panel> panels = panelsOf(out, "spectrum");
      EXPECT_TRUE(textsOnCurves(eps, panels).empty()) << testing::PrintToString(textsOnCurves(eps, panels));
    }
  }
}

// ---- Tics inside -----------------------------------------------------------------------

// With "tics inside" the tic labels of a stack stand as close to its frame
// as gnuplot puts them: the bottom panel's lowest y label and the x axis's
// labels beside it stay apart, in both dialects.
TEST(PlotIrVcdPictures, TicsInsideKeepAStacksLabelsApart) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  const std::vector<Kind> kinds = {
      {"five stacked IR panels", fiveIrPanels, false},
      {"IR stack of two", [](Session& ui) { loadIrVcdPage(ui, false, 0); }, false},
      {"VCD stack of three", [](Session& ui) { loadIrVcdPage(ui, true, 3); }, true},
  };
  for (const Kind& kind : kinds) {
    for (bool gnuplot5 : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      Session ui;
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      kind.load(ui);
      (kind.vcd ? Form13->CheckBox6 : Form15->CheckBox6)->SetChecked(true);
      TempFolder out;
      const std::string eps = clickPicture(ui, kind.vcd ? Form1->Button17 : Form1->Button20, out, "stack");
      ASSERT_TRUE(FileExists(eps));
      const std::vector<PictureText> texts = pictureTexts(eps);
      expectTextsApartAndInside(eps, texts);
      EXPECT_EQ(xTicValues(texts), (std::vector<double>{600, 800, 1000, 1200, 1400, 1600, 1800, 2000}));
    }
  }
}
