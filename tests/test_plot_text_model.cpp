// The models the pictures are laid out from: what an enhanced text shows and
// how wide it is, which tics and labels gnuplot draws on an axis, and how wide
// the column right of the frame must be.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "gnuplot_render_check.h"
#include "plot_picture_support.h"
#include "platform/numbers.h"

#include "plots/plot_axis.h"
#include "plots/plot_column.h"
#include "plots/plot_text.h"

TEST(PlotTextModel, EnhancedTextShowsItsCharactersAtTheirSizes) {
  struct Case {
    const char* markup;
    std::vector<ShownRun> runs;  // at a surrounding size of 20
  };
  const std::vector<Case> cases = {
      {"{/Arial=18 conf1", {{"conf1", 18}}},  // a title template without its closing brace
      {"{/Symbol s} = 0.16 eV", {{"s = 0.16 eV", 20}}},
      {"{/Symbol=14 s }{/Arial=14 = 0.16 eV}", {{"s = 0.16 eV", 14}}},
      {"10^{-4}", {{"10", 20}, {"-4", 16}}},
      {"cm^3 A_x", {{"cm", 20}, {"3", 16}, {" A", 20}, {"x", 16}}},
      {"CD [erg \\327 cm^3]", {{"CD [erg \xB7 cm", 20}, {"3", 16}, {"]", 20}}},
      {"a\\{b\\}", {{"a{b}", 20}}},
      {"{/*0.5 half}", {{"half", 10}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.markup);
    const std::vector<ShownRun> runs = ShownRuns(k.markup, 20);
    ASSERT_EQ(runs.size(), k.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].characters, k.runs[i].characters);
      EXPECT_DOUBLE_EQ(runs[i].size, k.runs[i].size);
    }
  }
  // A UTF-8 character is one character wide, however many bytes it takes.
  EXPECT_DOUBLE_EQ(TextWidth(Picture::Eps, "\xC3\xA4", 32), TextWidth(Picture::Eps, "\xC3\xB6", 32));
  EXPECT_LT(TextWidth(Picture::Eps, "\xC3\xA4", 32), TextWidth(Picture::Eps, "aa", 32));
}

// The widths the margins are reckoned from, against what gnuplot draws: a
// digit of the 20-point PNG font is 14.8 pixels wide, gnuplot's margin
// character of the 32-point EPS font 9.6 points.
TEST(PlotTextModel, WidthsOnEachTerminal) {
  EXPECT_NEAR(TextWidth(Picture::Png, "0000000000", 20), 148, 10);
  EXPECT_NEAR(TextWidth(Picture::Png, "{/Arial=40 0000000000}", 20), 296, 20);
  EXPECT_DOUBLE_EQ(CharacterWidth(Picture::Eps, 32), 9.6);
  EXPECT_DOUBLE_EQ(CharacterWidth(Picture::Png, 20), 15);
  EXPECT_EQ(CharactersFor(Picture::Eps, 9.6, 32), 1);
  EXPECT_EQ(CharactersFor(Picture::Eps, 9.7, 32), 2);
  EXPECT_EQ(CharactersFor(Picture::Eps, -3, 32), 0);
  // Raised parts are smaller: "10^{-4}" is narrower than "10-4".
  EXPECT_LT(TextWidth(Picture::Eps, "10^{-4}", 32), TextWidth(Picture::Eps, "10-4", 32));
  EXPECT_DOUBLE_EQ(FontSize("18", 1), 18);
  for (const char* typed : {"", "big", "-4", "0"}) EXPECT_DOUBLE_EQ(FontSize(typed, 14), 14) << typed;
}

TEST(PlotAxisModel, TicsAsGnuplotDrawsThem) {
  // A rounded-up step puts the top tic a hair past the range's end; gnuplot
  // draws it up to a hundredth of a step beyond.
  EXPECT_EQ(AxisTics({0, 138273.69, 69137}), (std::vector<double>{0, 69137, 138274}));
  EXPECT_EQ(AxisTics({0, 100, 50.2}), (std::vector<double>{0, 50.2, 100.4}));
  EXPECT_EQ(AxisTics({0, 100, 50.4}), (std::vector<double>{0, 50.4}));
  EXPECT_EQ(AxisTics({-13.75, 13.75, 7}), (std::vector<double>{-7, 0, 7}));
  // gnuplot's own step, as measured on its renders.
  struct Auto {
    double lower, upper, step;
  };
  for (const Auto& a : {Auto{0, 100, 20}, Auto{-11, 16, 5}, Auto{0, 1.1e6, 2e5}, Auto{0, 3.3, 0.5}}) {
    EXPECT_DOUBLE_EQ(GnuplotAutomaticStep(a.lower, a.upper), a.step) << a.lower << ":" << a.upper;
  }
  EXPECT_TRUE(AxisTics({1, 0, 1}).empty());
  EXPECT_TRUE(AxisTics({0, 1e300 * 1e300, 1}).empty());
  EXPECT_LE(AxisTics({0, 1e9, 1}).size(), 400u);
}

TEST(PlotAxisModel, OneFormPerAxis) {
  struct Case {
    double lower, upper, step;
    TicForm form;
    int decimals;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      // gnuplot's own form where all labels share it.
      {-13.75, 13.75, 7, TicForm::Gnuplot, 0, {"-7", "0", "7"}},
      {0, 0.88, 0.44, TicForm::Gnuplot, 0, {"0", "0.44", "0.88"}},
      // "550000" beside "1.1x10^6": plain digits throughout.
      {0, 1.1e6, 550000, TicForm::Fixed, 0, {"0", "550000", "1100000"}},
      // A step below 1E-4 in fixed decimals.
      {-1.66e-4, 1.66e-4, 8.3e-5, TicForm::Fixed, 6, {"-0.000166", "-0.000083", "0.000000", "0.000083", "0.000166"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.upper);
    const AxisModel axis = OneFormAxis(k.lower, k.upper, k.step);
    EXPECT_EQ(axis.form, k.form);
    EXPECT_EQ(axis.decimals, k.decimals);
    std::vector<std::string> labels;
    for (double tic : AxisTics(axis)) labels.push_back(TicLabel(axis, tic));
    EXPECT_EQ(labels, k.labels);
  }
  const AxisModel power = PowerAxis(0, 52994, 26000);
  EXPECT_EQ(TicLabel(power, 26000), "2.6{/Symbol \\327}10^{4}");
  EXPECT_EQ(TicLabel(power, 0), "0");
  EXPECT_EQ(AxisFormatLines(power, "y2").front(), "set format y2 \"%.1t{/Symbol \\327}10^{%L}\"");
  EXPECT_TRUE(AxisFormatLines(OneFormAxis(0, 10, 5), "y").empty());
  // The top tic's label counts: "138274" is wider than "69137".
  EXPECT_GT(WidestTicLabel({0, 138273.69, 69137}, Picture::Eps, 32), WidestTicLabel({0, 100000, 69137}, Picture::Eps, 32));
}

TEST(PlotColumnModel, TheColumnHoldsTheSecondAxisTheKeyAndTheLabels) {
  RightColumn column;
  column.keyTitles = {{"{/Arial=18 conf1", 18}};
  // gnuplot reckons "conf1" at 32 points, five characters of 9.6 points;
  // drawn at 18 it takes three, and one more is kept as room.
  EXPECT_EQ(KeyWidthCorrection(column), -1);
  const int alone = ColumnCharacters(column);
  column.keyTitles.push_back({"{/Arial=18 tm7.6risRKSpbe0TDD1F", 18});
  const int longer = ColumnCharacters(column);
  EXPECT_GT(longer, alone);
  column.secondAxisLabels = 50;
  column.secondAxisTitleSize = 36;
  EXPECT_GT(ColumnCharacters(column), longer);
  EXPECT_GT(LabelOffsetCharacters(column), 2);
  // A label wider than the key widens the column.
  RightColumn labelled = column;
  labelled.labels = {{"a very long label of band width and shift", 32}};
  EXPECT_GT(ColumnCharacters(labelled), ColumnCharacters(column));
  EXPECT_DOUBLE_EQ(KeyRowHeight(column), 1.25 * 16);
}

namespace {

// A picture of nothing but a y axis over `range` with tics every `step`
// (labels in `form`), its label beside them, and the left margin the model
// gives: what gnuplot draws of it left of the frame.
struct LeftCase {
  const char* name;
  Picture picture;
  double terminal;
  const char* range;
  const char* step;
  TicForm form;
  const char* label;
  double labelSize;
  double labelOffset = 0;
};

}  // namespace

// The left margin the column model gives holds the tic labels and the y
// label where gnuplot itself places them, and not much more: rendered,
// nothing lies left of the picture's edge, and less than two characters
// stay free there. Tic labels of gnuplot's own form (which it reckons with
// a blank for the sign), of fixed decimals and of powers of ten; labels
// with raised parts; both terminals.
TEST(PlotColumnModel, LeftMarginHoldsTheYLabelWhereGnuplotPlacesIt) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  const char* delta = "{/Symbol De} [M^{-1}{/Symbol \\327}cm^{-1}]";
  const std::vector<LeftCase> cases = {
      {"two digits", Picture::Eps, 32, "-33:33", "16", TicForm::Gnuplot, "CD [mdeg]", 36},
      {"five digits and a blank", Picture::Eps, 32, "0:44000", "22000", TicForm::Gnuplot, "absorption [a.u.]", 36},
      {"powers of ten by gnuplot", Picture::Eps, 32, "-1.1E7:1.1E7", "5500000", TicForm::Gnuplot, "CD [mdeg]", 36},
      {"fixed decimals", Picture::Eps, 32, "-0.000000011:0.000000011", "5.5E-9", TicForm::Fixed, "CD [mdeg]", 36},
      {"powers of ten", Picture::Eps, 32, "0:58000", "26000", TicForm::Power, "absorption [a.u.]", 36},
      {"a raised label", Picture::Eps, 18, "-6.7E-6:6.7E-6", "3.3E-6", TicForm::Fixed, delta, 18, 1.5},
      {"a small terminal", Picture::Eps, 20, "4:138", "", TicForm::Gnuplot, "absorption [mV]", 20},
      {"PNG, five digits", Picture::Png, 20, "0:44000", "22000", TicForm::Gnuplot, "absorption [a.u.]", 22},
      {"PNG, powers of ten by gnuplot", Picture::Png, 20, "-1.1E8:1.1E8", "55000000", TicForm::Gnuplot, "CD [mdeg]", 22},
      {"PNG, fixed decimals", Picture::Png, 20, "-0.0000011:0.0000011", "5.5E-7", TicForm::Fixed, "ORD [mdeg]", 22},
      {"PNG, a raised label", Picture::Png, 14, "-55:55", "28", TicForm::Gnuplot, delta, 30},
  };
  for (const LeftCase& k : cases) {
    SCOPED_TRACE(k.name);
    const AxisModel range = AxisOfTexts(k.range, "");
    const HeadAxis axis = WrittenAxis(range.lower, range.upper, k.step, k.form);
    LeftColumn column;
    column.picture = k.picture;
    column.terminalSize = k.terminal;
    column.axes = {axis.model};
    column.label = k.label;
    column.labelSize = k.labelSize;
    column.labelOffset = k.labelOffset;
    const int margin = LeftMarginCharacters(column, 0);
    const bool eps = k.picture == Picture::Eps;
    std::vector<std::string> lines = {
        "set encoding iso_8859_1",
        eps ? "set terminal postscript eps enhanced color solid \"Arial\" " + FloatToStr(k.terminal)
            : "set terminal pngcairo enhanced font \"Arial, " + FloatToStr(k.terminal) + "\" size 1024,768",
        std::string("set out 'left.") + (eps ? "eps'" : "png'"),
        "set border 31 lw 2", "set tics out", "set tics scale 1,0.6", "set xrange [150:600]",
        "set yrange [" + std::string(k.range) + "]",
        "set ytics border nomirror norotate" + (axis.step.empty() ? "" : " " + axis.step)};
    for (const std::string& line : AxisFormatLines(axis.model, "y")) lines.push_back(line);
    if (k.form == TicForm::Power) lines.push_back("set ytics add (\"0\" 0)");
    lines.push_back("set lmargin " + IntToStr(margin));
    lines.push_back("set ylabel \"" + std::string(k.label) + "\" font \"Arial, " + FloatToStr(k.labelSize) + "\"");
    if (k.labelOffset != 0) lines.push_back("set ylabel offset " + FloatToStr(k.labelOffset));
    lines.push_back("plot x notitle");
    TempFolder out;
    WriteLinesCRLF(out.file("left.plt"), lines);
    expectRendered(out.path(), "left.plt", eps ? ".eps" : ".png");
    const double character = CharacterWidth(k.picture, k.terminal);
    double free = 0;
    if (eps) {
      const std::optional<PictureBox> drawn = drawnBox(out.file("left.eps"));
      ASSERT_TRUE(drawn.has_value());
      free = drawn->x0 - declaredBox(out.file("left.eps")).x0;
      EXPECT_GE(free, -0.5) << "margin " << margin;
    } else {
      const QImage image(QString::fromStdString(out.file("left.png")));
      int first = image.width();
      for (int x = 0; x < image.width() && first == image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
          if (qRed(image.pixel(x, y)) < 200 || qGreen(image.pixel(x, y)) < 200) {
            first = x;
            break;
          }
      free = first;
      EXPECT_GE(first, 1) << "margin " << margin;
    }
    EXPECT_LT(free, 2 * character) << "margin " << margin;
  }
}
