// Names in publication plots: no character of a loaded file's name, a typed
// script name or a folder is run by gnuplot or breaks a script; every script
// keeps data files of its own; names show as typed; "File saved!" only when
// every file was written; each saved script is rendered or says why not.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/save_flow.h"
#include "gnuplot_render_check.h"
#include "plot_export_test_support.h"
#include "plot_picture_support.h"
#include "plots/gnuplot_settings_form.h"
#include "plots/irplotting.h"

namespace {

// The file names a script reads its data from: every quoted string of its
// plot lines that ends in ".xy" or ".xyz", single-quoted with '' read as ',
// or double-quoted with its escapes \\, \" and \140 read.
std::vector<std::string> dataFilesNamed(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    if (line.rfind("set out", 0) == 0) continue;
    size_t at = 0;
    while ((at = line.find_first_of("'\"", at)) != std::string::npos) {
      const char quote = line[at];
      std::string text;
      size_t i = at + 1;
      for (; i < line.size(); ++i) {
        if (quote == '"' && line[i] == '\\' && line.compare(i + 1, 3, "140") == 0) {
          text += '`';
          i += 3;
        } else if (quote == '"' && line[i] == '\\' && i + 1 < line.size()) {
          text += line[++i];
        } else if (line[i] != quote) {
          text += line[i];
        } else if (quote == '\'' && i + 1 < line.size() && line[i + 1] == '\'') {
          text += '\'';
          ++i;
        } else {
          break;
        }
      }
      at = i + 1;
      const bool data = (text.size() > 3 && text.substr(text.size() - 3) == ".xy") ||
                        (text.size() > 4 && text.substr(text.size() - 4) == ".xyz");
      if (data) names.push_back(text);
    }
  }
  return names;
}

// One export button with the file it is tried on.
struct Exporter {
  const char* name;
  const char* fixture;  // loaded into slot 1
  const char* ending;   // the fixture's ending, kept by a hostile copy
  std::function<Button*()> button;
  const char* picture;
};

const std::vector<Exporter>& exporters() {
  static const std::vector<Exporter> all = {
      {"ECD EPS", "plots/conf1.cd.bil", ".cd.bil", [] { return Form1->Button1; }, ".eps"},
      {"ECD PNG", "plots/conf1.cd.bil", ".cd.bil", [] { return Form1->Button12; }, ".png"},
      {"UV EPS", "plots/conf1.uv.bil", ".uv.bil", [] { return Form1->Button7; }, ".eps"},
      {"UV PNG", "plots/conf1.uv.bil", ".uv.bil", [] { return Form1->Button13; }, ".png"},
      {"ORD EPS", "measured/mol.or.bil", ".or.bil", [] { return Form1->Button11; }, ".eps"},
      {"ORD PNG", "measured/mol.or.bil", ".or.bil", [] { return Form1->Button14; }, ".png"},
      {"VCD", "plots/conf1.vc.bil", ".vc.bil", [] { return Form1->Button17; }, ".eps"},
      {"IR", "plots/conf1.ir.bil", ".ir.bil", [] { return Form1->Button20; }, ".eps"},
      {"HPLC 2D", "plots/peaks.cuv", ".cuv", [] { return Form1->Button3; }, ".eps"},
      {"HPLC 3D", "plots/peaks.cuv", ".cuv", [] { return Form1->Button15; }, ".eps"},
  };
  return all;
}

enum class Where { LoadedFile, ScriptName, Folder };

}  // namespace

TEST(PlotNames, TextsForGnuplot) {
  EXPECT_EQ(GnuplotString("a`touch X`b"), "'a`touch X`b'");
  EXPECT_EQ(GnuplotString("it's \"$x\" \\ @y"), "'it''s \"$x\" \\ @y'");
  // A legend is ISO 8859-1, as the head declares; a Greek letter shows in
  // the Symbol font; other characters outside ISO 8859-1 take readable
  // stand-ins, never '?'; a byte that is no UTF-8 is ISO 8859-1; a letter
  // the shortening cut in two is left out.
  EXPECT_EQ(LegendName("M\xC3\xBCllers\xC3\xA4ure"), "M\xFCllers\xE4ure");
  EXPECT_EQ(LegendName("\xCE\xB1-\xE2\x82\xAC-\xF0\x9F\x98\x80-\xFC-\xC3"), "{/Symbol a}-EUR-U+1F600-\xFC-");
  EXPECT_EQ(LegendName("\xCE\x94\xCF\x82\xCF\x89\xCE\xAC\xCF\x91"), "{/Symbol D}{/Symbol V}{/Symbol w}{/Symbol a}{/Symbol J}");
  EXPECT_EQ(LegendName("conformer-0123456789\xCE\xB2.cd.bil"), "conformer-0123456789");
  EXPECT_EQ(LegendName("conformer-012345678\xCE\xB2.cd.bil"), "conformer-012345678{/Symbol b}");
  // The legend shows every character as typed: markup escaped, control
  // characters left out, blanks and underscores dropped by ShrinkFileName.
  EXPECT_EQ(LegendName("{}^@&~\\`'\"$.cd.bil"), "\\{\\}\\^\\@\\&\\~\\\\`'\"$");
  EXPECT_EQ(LegendName("x\ny\tz_1 2.log"), "xyz12");
  DataFileNames names("it's.plt");
  EXPECT_EQ(names.take(), "it's-1");
  EXPECT_EQ(names.take(), "it's-2");
}

// A name and a typed text reach each picture in the characters of its
// script: the EPS script ISO 8859-1 with the Symbol font and stand-ins, the
// PNG script UTF-8 with every character its terminal draws as it is.
TEST(PlotNames, TextsInEachPicturesCharacters) {
  struct Case {
    const char* label;
    std::string text;
    std::string eps, png;
  };
  const std::vector<Case> names = {
      {"en dashes", "(R)\u2013butan\u20132\u2013ol", "(R)-butan-2-ol", "(R)\u2013butan\u20132\u2013ol"},
      {"signs and scripts", "x\u22645\u20ac\u0416\u6771", "x{/Symbol \\243}5EURZhU+6771", "x\u22645\u20ac\u0416U+6771"},
      {"Latin-1 and Greek", "M\u00fcller\u03b1", "M\xFCller{/Symbol a}", "M\u00fcller\u03b1"},
      {"written in ISO 8859-1", "M\xFCller", "M\xFCller", "M\u00fcller"},
      {"markup and emoji", "a_{b}\U0001F600", "a\\{b\\}U+1F600", "a\\{b\\}U+1F600"},
  };
  for (const Case& k : names) {
    SCOPED_TRACE(k.label);
    EXPECT_EQ(LegendName(k.text, Picture::Eps), k.eps);
    EXPECT_EQ(LegendName(k.text, Picture::Png), k.png);
  }
  const std::vector<Case> typed = {
      {"letters and signs", "T \u00e4\u00b0 \u03bb \u2013 \u0416", "T \xE4\xB0 {/Symbol l} - Zh",
       "T \u00e4\u00b0 \u03bb \u2013 \u0416"},
      // An ISO 8859-1 escape is that character; in the Symbol font a code of that font.
      {"escapes", "CD [erg \\327 cm^3] {/Symbol \\327} {/Symbol=14 {a \\327}}",
       "CD [erg \\327 cm^3] {/Symbol \\327} {/Symbol=14 {a \\327}}",
       "CD [erg \u00d7 cm^3] {/Symbol \\327} {/Symbol=14 {a \\327}}"},
      {"other fonts and escapes", "{/Arial \\327} \\140 \\\" \\{", "{/Arial \\327} \\140 \\\" \\{",
       "{/Arial \u00d7} \\140 \\\" \\{"},
      {"typographic quotes", "\u201cq\u201d \u2018s\u2019", "\\\"q\\\" 's'", "\u201cq\u201d \u2018s\u2019"},
      {"CJK", "\u6771", "U+6771", "U+6771"},
  };
  for (const Case& k : typed) {
    SCOPED_TRACE(k.label);
    EXPECT_EQ(TextForPicture(QuotedText(k.text), Picture::Eps), k.eps);
    EXPECT_EQ(TextForPicture(QuotedText(k.text), Picture::Png), k.png);
  }
}

// One suite per export button, so that the cases of the buttons run side by side.
class HostileNames : public testing::TestWithParam<size_t> {};

TEST_P(HostileNames, NoCharacterOfANameRunsOrBreaksTheScript) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  const Exporter& exporter = exporters()[GetParam()];
  struct Hostile {
    const char* label;
    std::string text;
  };
  const std::vector<Hostile> hostile = {
      {"backquote", "`touch MARKER`"}, {"double quote", "\"q"}, {"single quote", "'q"},
      {"backslash", "\\q"},            {"dollar", "$(touch MARKER)"}, {"at", "@MARKER"},
      {"newline", "\nq"},
  };
  {
    for (const Hostile& h : hostile) {
      for (Where where : {Where::LoadedFile, Where::ScriptName, Where::Folder}) {
        const char* place = where == Where::LoadedFile ? "file" : where == Where::ScriptName ? "script" : "folder";
        SCOPED_TRACE(std::string(exporter.name) + ", " + h.label + " in the " + place + " name");
        Session ui;
        TempFolder root;
        const std::string name = "x" + h.text + "y";
        std::string scriptFolder = root.file("out");
        std::string loaded = fixture(exporter.fixture);
        if (where == Where::Folder) scriptFolder = root.file(name);
        std::filesystem::create_directories(NativePath(scriptFolder));
        // The program reads '\' as a folder separator, so no loaded file's
        // name holds one: the curve takes it from its title alone.
        const bool titleOnly = where == Where::LoadedFile && h.text[0] == '\\';
        if (where == Where::LoadedFile && !titleOnly) {
          loaded = root.file(name + exporter.ending);
          std::filesystem::copy_file(fixture(exporter.fixture), loaded);
        }
        ui.act([&] { Form1->Choose(loaded); });
        if (titleOnly) {
          Store& store = ui.store();
          for (SlotTexts* titles : {&store.CDTITLE, &store.UVTITLE, &store.VCDTITLE, &store.IRTITLE, &store.HPLCTITLE})
            (*titles)[1] = name + exporter.ending;
          store.ORDTITLE[1] = name + exporter.ending;
        }
        // The person accepts the preset name, or types one.
        const std::string typed =
            where == Where::LoadedFile ? ScriptPresetName(Form1->Caption()) : where == Where::ScriptName ? name : "p";
        ui.clearBoxes();
        ui.willChooseFile(scriptFolder + "/" + typed);
        ui.click(exporter.button());

        const std::string script = scriptFolder + "/" + typed + ".plt";
        const bool lineBreak = h.text[0] == '\n' && where != Where::Folder;
        const bool typedSeparator = h.text[0] == '\\' && where == Where::ScriptName;
        if (lineBreak) {
          EXPECT_EQ(boxTexts(ui), std::vector<std::string>{ScriptNameRefusedText});
          EXPECT_FALSE(FileExists(script));
        } else if (typedSeparator) {
          // "x\qy" names the script qy in a folder x that is not there.
          ASSERT_EQ(ui.boxes().size(), 1u);
          EXPECT_NE(ui.boxes()[0].text.find("x/qy-1.xy"), std::string::npos) << ui.boxes()[0].text;
        } else {
          EXPECT_EQ(boxTexts(ui), std::vector<std::string>{FileSavedText});
          expectPicture(NativePath(scriptFolder + "/" + typed + exporter.picture));
          for (const std::string& data : dataFilesNamed(ReadLines(script)))
            EXPECT_TRUE(FileExists(scriptFolder + "/" + data)) << data;
        }
        EXPECT_FALSE(FileExists(NativePath(scriptFolder) + "/MARKER"));
        EXPECT_FALSE(FileExists(root.file("MARKER")));
        EXPECT_FALSE(FileExists("MARKER"));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryExporter, HostileNames, testing::Range<size_t>(0, 10),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return CaseName(exporters()[info.param].name);
                         });

namespace {

// A name as the person gave it and as the EPS and the PNG must show it.
struct TypedName {
  const char* label;
  std::string name;
  std::string shown;
  std::string pngShown;
};

const std::vector<TypedName>& typedNames() {
  static const std::vector<TypedName> names = {
      // A double prime typed as two apostrophes, as chemical numbering has it.
      {"double prime", "Tolbutamid-2''-OMe", "Tolbutamid-2''-OMe", "Tolbutamid-2''-OMe"},
      {"double and triple prime", "H-2'',3'''-diol", "H-2'',3'''-diol", "H-2'',3'''-diol"},
      {"quotes and backslash", "''q\"b\\c", "''q\"b\\c", "''q\"b\\c"},
      // Characters outside ISO 8859-1: in the EPS the sign where the Symbol
      // font has it, readable letters elsewhere; in the PNG each character
      // its terminal draws, no face here holding the Chinese one.
      {"en dashes", "(R)\u2013butan\u20132\u2013ol", "(R)-butan-2-ol", "(R)\u2013butan\u20132\u2013ol"},
      {"signs and scripts", "x\u22645\u20ac\u0416\u6771", "x\u22645EURZhU+6771", "x\u22645\u20ac\u0416U+6771"},
  };
  return names;
}

// The bytes of the PNG drawn from a copy of the script `name`.plt in which
// `replaced` stands for each of `characters` in the key's titles.
std::string pngWith(const TempFolder& folder, const std::string& name, const std::vector<std::string>& characters,
                    const std::string& replaced) {
  std::vector<std::string> lines = ReadLines(folder.file(name + ".plt"));
  for (std::string& line : lines) {
    if (line.rfind("set out ", 0) == 0) line = "set out 'replaced.png'";
    const size_t title = line.find(" title ");
    if (title == std::string::npos) continue;
    std::string tail = line.substr(title);
    for (const std::string& c : characters)
      for (size_t at; (at = tail.find(c)) != std::string::npos;) tail.replace(at, c.size(), replaced);
    line = line.substr(0, title) + tail;
  }
  WriteLinesCRLF(folder.file("replaced.plt"), lines);
  expectRendered(folder.path(), "replaced.plt", ".png");
  return readTextFile(folder.file("replaced.png"));
}

// The texts of an EPS as one text, gnuplot's minus sign read as the hyphen
// it draws it for and its typographic apostrophe as the apostrophe.
std::string shownTexts(const std::string& epsPath) {
  std::string shown;
  for (const PictureText& t : pictureTexts(epsPath)) shown += t.text() + "\n";
  for (const char* drawn : {"\u2212", "\u2019"})
    for (size_t at; (at = shown.find(drawn)) != std::string::npos;)
      shown.replace(at, std::string(drawn).size(), std::string(drawn) == "\u2212" ? "-" : "'");
  return shown;
}

class NamesShowAsGiven : public testing::TestWithParam<size_t> {};

}  // namespace

// Any name a file system allows (a curve's file, a typed script name)
// reaches the picture as typed, in both dialects: the script renders, its
// data files are there, and the key shows the name, read back from the EPS
// or from the PNG script drawn by its terminal's cairo sibling.
TEST_P(NamesShowAsGiven, InEveryPicture) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  const Exporter& exporter = exporters()[GetParam()];
  for (bool gnuplot5 : {false, true}) {
    for (const TypedName& n : typedNames()) {
      SCOPED_TRACE(std::string(exporter.name) + ", " + n.label + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      Session ui;
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      TempFolder in, out;
      // The program reads '\' as a folder separator: such a name is the curve's title alone.
      const bool separator = n.name.find('\\') != std::string::npos;
      std::string loaded = fixture(exporter.fixture);
      if (!separator) {
        loaded = in.file(n.name + exporter.ending);
        std::filesystem::copy_file(fixture(exporter.fixture), NativePath(loaded));
      }
      ui.act([&] { Form1->Choose(loaded); });
      if (separator) {
        Store& store = ui.store();
        for (SlotTexts* titles : {&store.CDTITLE, &store.UVTITLE, &store.VCDTITLE, &store.IRTITLE, &store.HPLCTITLE})
          (*titles)[1] = n.name + exporter.ending;
        store.ORDTITLE[1] = n.name + exporter.ending;
      }
      std::string scriptName;
      for (char c : n.name)
        if (c != '\\') scriptName += c;
      ui.clearBoxes();
      const std::string picture = clickEps(ui, exporter.button(), out, scriptName, exporter.picture);
      EXPECT_EQ(boxTexts(ui), std::vector<std::string>{std::string(FileSavedText)});
      expectPicture(picture);
      const std::vector<std::string> script = ReadLines(out.file(scriptName + ".plt"));
      const std::vector<std::string> data = dataFilesNamed(script);
      EXPECT_FALSE(data.empty());
      for (const std::string& file : data) EXPECT_TRUE(FileExists(out.file(file))) << file;
      if (std::string(exporter.picture) == ".png") {
        // The PNG script is UTF-8, as its head declares, and its terminal's
        // text machinery shows the name as typed.
        EXPECT_EQ(script[1], "set encoding utf8");
        const std::string shown = cairoTextsOfPngScript(out, scriptName);
        EXPECT_NE(shown.find(n.pngShown), std::string::npos) << shown;
        EXPECT_EQ(shown.find('?'), std::string::npos) << shown;
        // The PNG itself draws them: it is not the picture of '?', nor of
        // nothing, in their place.
        if (n.pngShown != n.shown) {
          const std::vector<std::string> outside = {"\u2013", "\u2264", "\u20ac", "\u0416"};
          const std::string png = readTextFile(picture);
          EXPECT_TRUE(png != pngWith(out, scriptName, outside, "?")) << "the PNG shows '?' in their place";
          EXPECT_TRUE(png != pngWith(out, scriptName, outside, "")) << "the PNG shows nothing in their place";
        }
      } else {
        const std::string shown = shownTexts(picture);
        EXPECT_NE(shown.find(n.shown), std::string::npos) << shown;
        EXPECT_EQ(shown.find('?'), std::string::npos) << shown;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryExporter, NamesShowAsGiven, testing::Range<size_t>(0, 10),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return CaseName(exporters()[info.param].name);
                         });

// gnuplot that gives up half-way through a picture leaves none: a picture
// it began is taken away, an earlier picture of that name is back whole.
TEST(PlotNames, ARefusedPictureLeavesNoPicture) {
  struct Case {
    const char* label;
    const char* gnuplot;  // the stand-in's script
    bool earlier;         // a picture of that name was there before
  };
  const std::vector<Case> cases = {
      {"cut picture, none before", R"(echo cut > "${1%????}.eps"; exit 1)", false},
      {"cut picture over an earlier one", R"(echo cut > "${1%????}.eps"; exit 1)", true},
      {"empty picture over an earlier one", R"(: > "${1%????}.eps"; exit 0)", true},
      {"nothing written, an earlier one there", "exit 1", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    Session ui;
    FakeGnuplot gnuplot(k.gnuplot);
    TempFolder out;
    loadEcdPair(ui);
    if (k.earlier) writeTextFile(out.file("p.eps"), "earlier picture\n");
    ui.clearBoxes();
    ui.willChooseFile(out.file("p"));
    ui.click(Form1->Button1);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text.rfind("gnuplot could not render", 0), 0u) << ui.boxes()[1].text;
    if (k.earlier) EXPECT_EQ(readTextFile(out.file("p.eps")), "earlier picture\n");
    else EXPECT_FALSE(FileExists(out.file("p.eps")));
    EXPECT_TRUE(FileExists(out.file("p.plt")));
  }
}

namespace {

// Every data file a saved script reads, with its bytes as they are now.
std::vector<std::pair<std::string, std::string>> dataOf(const std::string& folder, const std::string& script) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& name : dataFilesNamed(ReadLines(folder + "/" + script)))
    files.emplace_back(name, readTextFile(folder + "/" + name));
  return files;
}

}  // namespace

TEST(PlotNames, PicturesInOneFolderKeepTheirOwnData) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  struct Pair {
    const char* label;
    std::function<void(Session&)> loadFirst, loadSecond;
    std::function<Button*()> first, second;
  };
  const std::vector<Pair> pairs = {
      {"ECD then UV", [](Session& ui) { loadEcdPair(ui); }, [](Session& ui) { loadUvPair(ui); },
       [] { return Form1->Button1; }, [] { return Form1->Button7; }},
      {"VCD then IR", [](Session& ui) { loadIrVcdPage(ui, true, 3); },
       [](Session& ui) { loadIrVcdPage(ui, false, 3); }, [] { return Form1->Button17; },
       [] { return Form1->Button20; }},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.label);
    Session ui;
    TempFolder out;
    pair.loadFirst(ui);
    ui.willChooseFile(out.file("first"));
    ui.click(pair.first());
    const auto firstData = dataOf(out.path(), "first.plt");
    ASSERT_FALSE(firstData.empty());
    pair.loadSecond(ui);
    ui.willChooseFile(out.file("second"));
    ui.click(pair.second());
    // The same file names in both, the second picture left the first's data
    // as it was, and the first script, run again, still draws.
    const auto secondData = dataOf(out.path(), "second.plt");
    for (const auto& [name, bytes] : secondData)
      for (const auto& [firstName, firstBytes] : firstData) EXPECT_NE(name, firstName);
    EXPECT_EQ(dataOf(out.path(), "first.plt"), firstData);
    expectRendered(out.path(), "first.plt", ".eps");

    // Saving the first again, after its question, replaces only its own.
    const auto before = dataOf(out.path(), "second.plt");
    pair.loadFirst(ui);
    ui.willChooseFile(out.file("first.plt"));
    ui.willAnswer(Answer::Yes);
    ui.click(pair.first());
    EXPECT_EQ(dataOf(out.path(), "second.plt"), before);
  }
}

TEST(PlotNames, HplcPassesOfOneClickKeepTheirOwnData) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  Session ui;
  TempFolder out;
  // Two long trace names that shorten alike.
  ui.act([&] {
    Form1->HPLCUV(fixture("plots/peaks.cuv"), 1);
    Form1->HPLCCD(fixture("plots/peaks.ccd"), 2);
    ui.store().HPLCTITLE[1] = "Tolbutamid_racemate_run_UV.cuv";
    ui.store().HPLCTITLE[2] = "Tolbutamid_racemate_run_CD.ccd";
  });
  const PlotControls controls = ReadPlotControls(*Form1);
  const PlotScript uv = BuildHplc2DScript(HplcDetector::UV, ui.store(), controls, "uv.plt");
  const PlotScript cd = BuildHplc2DScript(HplcDetector::CD, ui.store(), controls, "cd.plt");
  ui.clearBoxes();
  ui.willChooseFile(out.file("uv"));
  ui.willChooseFile(out.file("cd"));
  ui.click(Form1->Button3);
  EXPECT_EQ(boxTexts(ui), (std::vector<std::string>{FileSavedText, FileSavedText}));
  const auto uvData = dataOf(out.path(), "uv.plt");
  const auto cdData = dataOf(out.path(), "cd.plt");
  ASSERT_EQ(uvData.size(), 1u);
  ASSERT_EQ(cdData.size(), 1u);
  EXPECT_EQ(uvData[0].second, scriptText(uv.dataFiles[0].lines));
  EXPECT_EQ(cdData[0].second, scriptText(cd.dataFiles[0].lines));
  EXPECT_NE(uvData[0].second, cdData[0].second);
  expectRendered(out.path(), "uv.plt", ".eps");
  expectRendered(out.path(), "cd.plt", ".eps");
}

TEST(PlotNames, NamesShowAsTyped) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  // UTF-8, as the file system names it, with characters of enhanced-text markup.
  const std::string typed = "M\xC3\xBCllers\xC3\xA4ure@{1}^2";
  Session ui;
  TempFolder root, out;
  const std::string loaded = root.file(typed + ".cd.bil");
  std::filesystem::copy_file(fixture("plots/conf1.cd.bil"), loaded);
  ui.act([&] { Form1->Choose(loaded); });
  ui.clearBoxes();
  ui.willChooseFile(out.file(typed));
  ui.click(Form1->Button1);
  ui.willChooseFile(out.file(typed + "-png"));
  ui.click(Form1->Button12);
  EXPECT_EQ(boxTexts(ui), (std::vector<std::string>{FileSavedText, FileSavedText}));
  // The file names stay the file system's; the legends are in the code the
  // head declares: ISO 8859-1 in the EPS script, UTF-8 in the PNG script.
  const std::string eps = readTextFile(out.file(typed + ".plt"));
  EXPECT_NE(eps.find("'{/Arial=18 M\xFCllers\xE4ure\\@\\{1\\}\\^2'"), std::string::npos);
  EXPECT_EQ(eps.find("{/Arial=18 M\xC3\xBC"), std::string::npos);
  const std::string png = readTextFile(out.file(typed + "-png.plt"));
  EXPECT_NE(png.find("'{/Arial=18 M\xC3\xBCllers\xC3\xA4ure\\@\\{1\\}\\^2'"), std::string::npos);
  EXPECT_EQ(png.find("{/Arial=18 M\xFC"), std::string::npos);
  EXPECT_TRUE(FileExists(out.file(typed + "-1.xy")));
  expectPicture(out.file(typed + "-png.png"));
  const std::string gs = FindOnPath("gs");
  if (gs.empty()) GTEST_SKIP() << "no Ghostscript to read the EPS text";
  std::string errors;
  const std::string textPath = out.file("text.txt");
  // Ghostscript's txtwrite writes what the page shows, in UTF-8.
  writeTextFile(out.file("read.sh"), "#!/bin/sh\nexec \"" + gs +
                                         "\" -q -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=text.txt \"$1\"\n");
  std::filesystem::permissions(out.file("read.sh"), std::filesystem::perms::owner_all);
  ASSERT_EQ(RunAndCapture(out.file("read.sh"), typed + ".eps", out.path(), errors), 0) << errors;
  EXPECT_NE(readTextFile(textPath).find(typed), std::string::npos) << readTextFile(textPath);
}

// A curve named after its compound with a Greek letter ("α-pinene") is
// keyed with that letter in every picture, in both dialects: the EPS shows
// it, never a '?'.
TEST(PlotNames, GreekLettersShowAsTheLetters) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  const std::string alphaPinene = "\xCE\xB1-pinene";
  struct Case {
    const char* name;
    const char* fixtureName;
    const char* ending;
    std::function<Button*()> button;
  };
  const std::vector<Case> cases = {
      {"ECD", "plots/conf1.cd.bil", ".cd.bil", [] { return Form1->Button1; }},
      {"UV", "plots/conf1.uv.bil", ".uv.bil", [] { return Form1->Button7; }},
      {"VCD", "plots/conf1.vc.bil", ".vc.bil", [] { return Form1->Button17; }},
      {"HPLC", "plots/peaks.cuv", ".cuv", [] { return Form1->Button3; }},
  };
  for (bool gnuplot5 : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      Session ui;
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      TempFolder in, out;
      const std::string loaded = in.file(alphaPinene + "-conformer" + k.ending);
      std::filesystem::copy_file(fixture(k.fixtureName), loaded);
      if (std::string(k.name) == "HPLC") ui.act([&] { Form1->HPLCUV(loaded, 1); });
      else ui.act([&] { Form1->Choose(loaded); });
      const std::string eps = clickEps(ui, k.button(), out, "greek");
      ASSERT_TRUE(FileExists(eps));
      std::string shown;
      for (const PictureText& t : pictureTexts(eps)) shown += t.text() + "\n";
      // gnuplot's PostScript draws a hyphen as its minus sign.
      for (size_t at; (at = shown.find("\u2212")) != std::string::npos;) shown.replace(at, 3, "-");
      EXPECT_NE(shown.find(alphaPinene + "-conformer"), std::string::npos) << shown;
      EXPECT_EQ(shown.find('?'), std::string::npos) << shown;
    }
  }
}

TEST(PlotNames, FileSavedOnlyWhenEveryFileWasWritten) {
  Session ui;
  FakeGnuplot gnuplot(WritesPicture);
  TempFolder out;
  loadEcdPair(ui);
  // A folder in the place of the second data file: it cannot be written.
  std::filesystem::create_directories(out.file("p-2.xy/held"));
  ui.clearBoxes();
  ui.willChooseFile(out.file("p"));
  ui.click(Form1->Button1);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_NE(ui.boxes()[0].text.find(out.file("p-2.xy")), std::string::npos) << ui.boxes()[0].text;
  EXPECT_FALSE(FileExists(out.file("p.plt")));
  EXPECT_FALSE(FileExists(out.file("p.eps")));
}

TEST(PlotNames, AFailedHplcPassLeavesTheOthersPicture) {
  Session ui;
  // gnuplot fails on the UV pass and draws the CD pass.
  FakeGnuplot gnuplot(std::string(R"([ "$1" = uv.plt ] && exit 1; )") + WritesPicture);
  TempFolder out;
  ui.act([&] {
    Form1->HPLCUV(fixture("plots/peaks.cuv"), 1);
    Form1->HPLCCD(fixture("plots/peaks.ccd"), 2);
  });
  ui.clearBoxes();
  ui.willChooseFile(out.file("uv"));
  ui.willChooseFile(out.file("cd"));
  ui.click(Form1->Button3);
  EXPECT_EQ(boxTexts(ui), (std::vector<std::string>{
                              FileSavedText, FileSavedText,
                              "gnuplot could not render \"" + out.file("uv.plt") + "\": no picture was written"}));
  EXPECT_EQ(readTextFile(out.file("cd.eps")), "picture\n");

  // The CD pass cannot write its data: the saved UV pass is still drawn.
  FakeGnuplot drawing(WritesPicture);
  TempFolder blocked;
  std::filesystem::create_directories(blocked.file("cd-1.xy/held"));
  ui.clearBoxes();
  ui.willChooseFile(blocked.file("uv"));
  ui.willChooseFile(blocked.file("cd"));
  ui.click(Form1->Button3);
  ASSERT_EQ(ui.boxes().size(), 2u);
  EXPECT_EQ(ui.boxes()[0].text, FileSavedText);
  EXPECT_NE(ui.boxes()[1].text.find(blocked.file("cd-1.xy")), std::string::npos) << ui.boxes()[1].text;
  EXPECT_EQ(readTextFile(blocked.file("uv.eps")), "picture\n");
  EXPECT_FALSE(FileExists(blocked.file("cd.plt")));
}

TEST(PlotNames, IdenticalNamesSayTheyAgreeInTheirFirst20Characters) {
  Session ui;
  ui.act([] {
    Form1->Choose(fixture("plots/conf1.cd.bil"));
    Form1->CDXY(fixture("plots/film.cd.exp.xy"), 2);
  });
  ui.store().CDTITLE[1] = "Cyclohexyl_Tolbutamid_c1.cd.bil";
  ui.store().CDTITLE[2] = "Cyclohexyl_Tolbutamid_c2.cd.bil";
  ui.clearBoxes();
  ui.click(Form1->Button1);
  EXPECT_EQ(boxTexts(ui), (std::vector<std::string>{
                              "Identical curve names found (curve names must differ within their first 20 "
                              "characters), please rename a curve in the settings window and try again",
                              "Plotting canceled!"}));
}

// Labels typed into the gnuplot settings windows print as typed, in both
// dialects: letters of ISO 8859-1, a Greek letter, a dash, a Cyrillic
// letter and an escape of ISO 8859-1 (as the program's own unit labels
// hold them); the EPS shows each character its fonts hold and a stand-in
// for the others, the PNG each as typed.
TEST(PlotNames, TypedLabelsShowAsTyped) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  if (!ghostscriptFound()) GTEST_SKIP() << "no gs";
  struct Case {
    const char* exporter;  // as named in exporters()
    std::function<GnuplotSettingsForm*()> window;
  };
  const std::vector<Case> cases = {
      {"ECD EPS", [] { return Form10; }}, {"ECD PNG", [] { return Form10; }}, {"UV EPS", [] { return Form11; }},
      {"UV PNG", [] { return Form11; }},  {"VCD", [] { return Form13; }},     {"IR", [] { return Form15; }},
  };
  const std::string xLabel = "T \u00e4\u00b0 \u03bb \u2013 \u0416 \\327 nm";
  const std::string yLabel = "y \u00e4\u2013\u0416";
  for (bool gnuplot5 : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.exporter) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      const Exporter& exporter =
          *std::find_if(exporters().begin(), exporters().end(),
                        [&](const Exporter& e) { return std::string(e.name) == k.exporter; });
      Session ui;
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      TempFolder out;
      ui.act([&] { Form1->Choose(fixture(exporter.fixture)); });
      ui.act([&] {
        k.window()->Edit9->SetText(xLabel);
        k.window()->Edit10->SetText(yLabel);
      });
      const std::string picture = clickEps(ui, exporter.button(), out, "typed", exporter.picture);
      expectPicture(picture);
      if (std::string(exporter.picture) == ".png") {
        const std::string shown = cairoTextsOfPngScript(out, "typed");
        EXPECT_NE(shown.find("T \u00e4\u00b0 \u03bb \u2013 \u0416 \u00d7 nm"), std::string::npos) << shown;
        EXPECT_EQ(shown.find('?'), std::string::npos) << shown;
      } else {
        const std::string shown = shownTexts(picture);
        EXPECT_NE(shown.find("T \u00e4\u00b0 \u03bb - Zh \u00d7 nm"), std::string::npos) << shown;
        EXPECT_NE(shown.find("y \u00e4-Zh"), std::string::npos) << shown;
        EXPECT_EQ(shown.find('?'), std::string::npos) << shown;
        EXPECT_EQ(shown.find("\u00c3"), std::string::npos) << shown;
      }
    }
  }
}
