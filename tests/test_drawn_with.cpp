// What the screen and every picture tell is what the curves were drawn with.
// An entry that a band-width, shift or scale-factor edit refuses never
// reaches a band, a curve, a label or a script, and leaving the edit says so
// in one box and shows the entry in use again; typed key by key, where the
// parts of it that convert were drawn on the way, leaving brings back all
// that was shown before typing began; a band width narrower than the grid
// draws is refused like 0; the band shape of the
// settings window reshapes the curves at once; curve 1 stands at its shift
// in every UV/ECD picture. Pictures are rendered by gnuplot and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/save_flow.h"
#include "gnuplot_render_check.h"
#include "plot_export_test_support.h"
#include "plot_picture_support.h"
#include "platform/files.h"
#include "plots/cdplotting.h"
#include "plots/uvplotting.h"
#include "similarity/similarity.h"

namespace {

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The texts the UV/ECD page wrote in its last redraw.
std::vector<std::string> screenTexts() {
  std::vector<std::string> texts;
  for (const auto& entry : Form1->Image1->Picture().Canvas().TextLog()) texts.push_back(entry.text);
  return texts;
}

bool screenShows(const std::string& text) {
  for (const std::string& shown : screenTexts())
    if (shown == text) return true;
  return false;
}

// The values of slot 1's bands on both pages, to see that nothing was
// broadened or shifted anew.
std::vector<double> bandsOfSlotOne(const Store& s) {
  std::vector<double> values;
  for (long bin = MINLAMBDA; bin <= MAXLAMBDA; bin += 7) {
    values.push_back(s.EPS(bin, 1));
    values.push_back(s.ABSG(bin, 1));
  }
  for (long w = 0; w <= 4000; w += 3) {
    values.push_back(s.VCD(w, 3, 1));
    values.push_back(s.IR(w, 3, 1));
  }
  return values;
}

void loadUvEcdPage(Session& ui) {
  loadEcdPair(ui);
  ui.act([] { Form1->UvBilFile(fixture("plots/conf1.uv.bil"), 1); });
}

void loadVcdPage(Session& ui) { loadIrVcdPage(ui, /*vcd*/ true, 0); }
void loadOneVcdCurve(Session& ui) { ui.act([] { Form1->Choose(fixture("plots/conf1.vc.bil")); }); }
void loadOneIrCurve(Session& ui) { ui.act([] { Form1->Choose(fixture("plots/conf1.ir.bil")); }); }

struct RefusedEntry {
  const char* name;
  void (*load)(Session&);
  std::function<Edit*()> edit;
  const char* accepted;  // typed and taken before the refused ones
  std::vector<const char*> refused;
  std::string boxWords;  // what the box says after the quoted text
  std::function<void(Session&)> prepare = [](Session&) {};
};

const std::vector<RefusedEntry>& refusedEntries() {
  static const std::vector<RefusedEntry> entries = {
      {"sigma", loadUvEcdPage, [] { return Form1->Edit3; }, "0.2", {"-0.2", "0", "abc", "0,2", "", "1e-320"},
       " is no band width: sigma is a number of at least 0.00744 eV, written with a point, such as 0.2. The curves "
       "keep sigma = 0.2 eV."},
      {"gamma", loadVcdPage, [] { return Form1->Edit17; }, "6", {"0", "-4", "abc", "4,5"},
       " is no band width: gamma is a number of at least 0.5 cm^-1, written with a point, such as 4. The curves "
       "keep gamma = 6 cm^-1."},
      {"shift of curve 1", loadUvEcdPage, [] { return Form1->Edit2; }, "8", {"3.5", "abc", "8,0", ""},
       " is no shift: curve 1 is shifted by a whole number of nm, such as 8 or -8. It keeps its shift of 8 nm."},
      {"shift of curve 3", loadUvEcdPage, [] { return Form1->Edit13; }, "-4", {"2.5", "x"},
       " is no shift: curve 3 is shifted by a whole number of nm, such as 8 or -8. It keeps its shift of -4 nm."},
      {"x scale factor of curve 1 in 1/cm", loadUvEcdPage, [] { return Form1->Edit2; }, "1.02", {"0", "-1", "1,02"},
       " is no x scale factor: curve 1 is scaled by a number above 0, written with a point, such as 0.97. It keeps "
       "the factor 1.02.",
       [](Session& ui) { ui.tick(Form2->RadioButton6); }},
      {"x scale factor of IR/VCD curve 1", loadVcdPage, [] { return Form1->Edit26; }, "0.97", {"0", "-1", "abc"},
       " is no x scale factor: curve 1 is scaled by a number above 0, written with a point, such as 0.97. It keeps "
       "the factor 0.97."},
      {"x scale factor of IR/VCD curve 4", loadVcdPage, [] { return Form1->Edit33; }, "1.01", {"abc", "0"},
       " is no x scale factor: curve 4 is scaled by a number above 0, written with a point, such as 0.97. It keeps "
       "the factor 1.01."},
  };
  return entries;
}

TEST(RefusedEntries, AreSaidWhenTheEditIsLeftAndTheEntryInUseComesBack) {
  for (const RefusedEntry& entry : refusedEntries()) {
    for (const char* refused : entry.refused) {
      SCOPED_TRACE(std::string(entry.name) + ": \"" + refused + "\"");
      Session ui;
      entry.load(ui);
      entry.prepare(ui);
      Edit* edit = entry.edit();
      ui.type(edit, entry.accepted);
      ui.leave(edit);
      const std::vector<double> bands = bandsOfSlotOne(ui.store());
      ui.clearBoxes();

      // While it is typed a refused entry may be the start of one that is
      // not: nothing is said, nothing is drawn with it.
      ui.type(edit, refused);
      EXPECT_TRUE(ui.boxes().empty());
      EXPECT_EQ(bandsOfSlotOne(ui.store()), bands);

      ui.leave(edit);
      ASSERT_EQ(ui.boxes().size(), 1u);
      EXPECT_EQ(ui.boxes()[0].kind, BoxKind::Message);
      EXPECT_EQ(ui.boxes()[0].text, "\"" + std::string(refused) + "\"" + entry.boxWords);
      EXPECT_EQ(edit->Text(), entry.accepted);
      EXPECT_EQ(bandsOfSlotOne(ui.store()), bands);
      // Leaving it again, or leaving an entry that was taken, says nothing.
      ui.leave(edit);
      EXPECT_EQ(ui.boxes().size(), 1u);
    }
  }
}

TEST(RefusedEntries, TheScreenTellsTheBandWidthTheCurvesWereBroadenedWith) {
  Session ui;
  loadUvEcdPage(ui);
  ui.type(Form1->Edit3, "0.2");
  EXPECT_TRUE(screenShows("sigma: 0.2 eV"));
  ui.type(Form1->Edit3, "-0.2");
  ui.click(Form1->Button2);  // "Redraw"
  EXPECT_TRUE(screenShows("sigma: 0.2 eV"));
  for (const std::string& text : screenTexts()) EXPECT_EQ(text.find("-0.2"), std::string::npos) << text;
  // The IR/VCD xy export names the gamma its band was broadened with.
  Session ir;
  loadVcdPage(ir);
  TempFolder out;
  ir.type(Form1->Edit17, "abc");
  ir.willChooseFile(out.file("mol.vc.xy"));
  ir.menu(Form1->MenuItem6);
  EXPECT_EQ(ReadLines(out.file("mol.vc.xy"))[0], "wavenumber\trotational strength\tgamma = 4");
}

// ---- Pictures ---------------------------------------------------------------------

struct PictureOfRefused {
  const char* name;
  void (*load)(Session&);
  std::function<Button*()> button;
  const char* picture;
  std::vector<std::pair<std::function<Edit*()>, const char*>> accepted;
  std::vector<std::pair<std::function<Edit*()>, const char*>> refused;
  std::vector<std::string> scriptLines;  // lines the script holds
  std::vector<std::string> pictureTexts;  // texts the rendered picture shows
};

const std::vector<PictureOfRefused>& picturesOfRefused() {
  const auto sigma = [] { return Form1->Edit3; };
  const auto shift = [] { return Form1->Edit2; };
  const auto gamma = [] { return Form1->Edit17; };
  const auto scale = [] { return Form1->Edit26; };
  static const std::vector<PictureOfRefused> pictures = {
      {"ECD EPS", loadOneEcdCurve, [] { return Form1->Button1; }, ".eps", {{sigma, "0.2"}, {shift, "8"}},
       {{sigma, "-0.21"}, {shift, "3.25"}},
       {R"(set label "{/Symbol s} = 0.2 eV")", R"(set label "curve 1 = 8 nm")"},
       {"\u03c3 = 0.2 eV", "curve 1 = 8 nm"}},
      {"ECD PNG", loadOneEcdCurve, [] { return Form1->Button12; }, ".png", {{sigma, "0.2"}, {shift, "8"}},
       {{sigma, "abc"}, {shift, "abc"}},
       {R"(set label "{/Symbol=14 s }{/Arial=14 = 0.2 eV}")", R"(set label "{/Arial=14 curve 1 = 8 nm")"},
       {"\u03c3 = 0.2 eV", "curve 1 = 8 nm"}},
      {"UV EPS", loadOneUvCurve, [] { return Form1->Button7; }, ".eps", {{sigma, "0.2"}, {shift, "8"}},
       {{sigma, "0,2"}, {shift, ""}},
       {R"(set label "{/Symbol s} = 0.2 eV")", R"(set label "curve 1 = 8 nm")"},
       {"\u03c3 = 0.2 eV", "curve 1 = 8 nm"}},
      {"UV PNG", loadOneUvCurve, [] { return Form1->Button13; }, ".png", {{sigma, "0.2"}, {shift, "8"}},
       {{sigma, "0"}, {shift, "8,5"}},
       {R"(set label "{/Symbol=14 s }{/Arial=14 = 0.2 eV}")", R"(set label "{/Arial=14 curve 1 = 8 nm")"},
       {"\u03c3 = 0.2 eV", "curve 1 = 8 nm"}},
      {"VCD EPS", loadOneVcdCurve, [] { return Form1->Button17; }, ".eps", {{gamma, "6"}, {scale, "0.97"}},
       {{gamma, "-6"}, {scale, "0"}},
       {R"(set label "{/Arial=14{/Symbol g} =6 cm^{-1}; scaling = 0.97")"},
       {"\u03b3 =6 cm", "scaling = 0.97"}},
      {"IR EPS", loadOneIrCurve, [] { return Form1->Button20; }, ".eps", {{gamma, "6"}, {scale, "0.97"}},
       {{gamma, "abc"}, {scale, "0,97"}},
       {R"(set label "{/Arial=14{/Symbol g} =6 cm^{-1}; scaling = 0.97")"},
       {"\u03b3 =6 cm", "scaling = 0.97"}},
  };
  return pictures;
}

bool anyLineStarts(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (startsWith(line, start)) return true;
  return false;
}

bool anyTextHolds(const std::vector<PictureText>& texts, const std::string& part) {
  for (const PictureText& text : texts)
    if (text.text().find(part) != std::string::npos) return true;
  return false;
}

TEST(RefusedEntries, NeverReachAPictureNorStopItsButton) {
  if (!gnuplotFound() || !ghostscriptFound()) GTEST_SKIP() << "no gnuplot or gs";
  for (const PictureOfRefused& p : picturesOfRefused()) {
    for (bool gnuplot5 : {false, true}) {
      SCOPED_TRACE(std::string(p.name) + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4"));
      Session ui;
      TempFolder out;
      if (gnuplot5) ui.tick(Form2->CheckBox1);
      p.load(ui);
      for (const auto& [edit, text] : p.accepted) ui.type(edit(), text);
      // Typed and not left: the button is clicked while the edits hold them.
      for (const auto& [edit, text] : p.refused) ui.type(edit(), text);
      ui.clearBoxes();
      const std::string picture = clickEps(ui, p.button(), out, "mol", p.picture);
      EXPECT_EQ(boxTexts(ui), std::vector<std::string>{FileSavedText});
      const std::vector<std::string> script = ReadLines(out.file("mol.plt"));
      for (const std::string& line : p.scriptLines) EXPECT_TRUE(anyLineStarts(script, line)) << line;
      for (const auto& [edit, text] : p.refused) {
        if (std::string(text).size() < 2) continue;
        for (const std::string& line : script) EXPECT_EQ(line.find(text), std::string::npos) << line;
      }
      expectPicture(picture);
      const std::string eps =
          std::string(p.picture) == ".eps" ? picture : epsOfPngScript(out, "mol");
      const std::vector<PictureText> texts = pictureTexts(eps);
      for (const std::string& shown : p.pictureTexts) EXPECT_TRUE(anyTextHolds(texts, shown)) << shown;
    }
  }
}

// ---- Band widths the grid draws ---------------------------------------------------

// Computed VCD and IR curves in slot 1 beside a measured VCD curve.
void loadBothIrVcdPanels(Session& ui) {
  loadVcdPage(ui);
  ui.act([] { Form1->IrBilFile(fixture("plots/conf1.ir.bil"), 1); });
}

// A band narrower than the grid can draw is refused like 0, whatever the
// number; one at the bound is drawn.
TEST(RefusedEntries, ABandWidthNarrowerThanTheGridDrawsIsRefusedLikeZero) {
  struct Width {
    void (*load)(Session&);
    std::function<Edit*()> edit;
    const char* typed;
    bool taken;
    std::string boxStart;
  };
  const std::string sigmaBox = " is no band width: sigma is a number of at least 0.00744 eV";
  const std::string gammaBox = " is no band width: gamma is a number of at least 0.5 cm^-1";
  const auto sigma = [] { return Form1->Edit3; };
  const auto gamma = [] { return Form1->Edit17; };
  const std::vector<Width> widths = {
      {loadUvEcdPage, sigma, "0.00743", false, sigmaBox}, {loadUvEcdPage, sigma, "1e-32", false, sigmaBox},
      {loadUvEcdPage, sigma, "0.00744", true, ""},        {loadBothIrVcdPanels, gamma, "0.49", false, gammaBox},
      {loadBothIrVcdPanels, gamma, "1e-5", false, gammaBox}, {loadBothIrVcdPanels, gamma, "0.5", true, ""},
  };
  for (const Width& width : widths) {
    SCOPED_TRACE(width.typed);
    Session ui;
    width.load(ui);
    const std::vector<double> bands = bandsOfSlotOne(ui.store());
    Edit* edit = width.edit();
    ui.type(edit, width.typed);
    ui.leave(edit);
    if (width.taken) {
      EXPECT_TRUE(ui.boxes().empty());
      EXPECT_EQ(edit->Text(), width.typed);
      EXPECT_NE(bandsOfSlotOne(ui.store()), bands);
      continue;
    }
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_TRUE(startsWith(ui.boxes()[0].text, "\"" + std::string(width.typed) + "\"" + width.boxStart))
        << ui.boxes()[0].text;
    EXPECT_EQ(bandsOfSlotOne(ui.store()), bands);
  }
}

// ---- Entries typed key by key ------------------------------------------------------

// What the main window shows and what it draws from: the UV/ECD and IR/VCD
// bands of every slot, their maxima and scale factors, what the curves are
// drawn with, and every edit, memo, label, check box and picture (pixels and
// texts) of the window.
struct Shown {
  std::vector<double> numbers;
  std::vector<std::string> texts;
  std::vector<TColor> pixels;
};

Shown shown(Session& ui) {
  Shown now;
  const Store& s = ui.store();
  const DrawnWith& drawn = s.drawnWith;
  for (long slot = 1; slot <= 5; ++slot) {
    for (long bin = MINLAMBDA; bin <= MAXLAMBDA; ++bin) {
      now.numbers.push_back(s.EPS(bin, slot));
      now.numbers.push_back(s.ABSG(bin, slot));
    }
    for (long w = 0; w <= MAXWAVENUMBER; ++w) {
      now.numbers.push_back(s.VCD(w, 3, slot));
      now.numbers.push_back(s.IR(w, 3, slot));
    }
    for (const SlotReals* scale :
         {&s.CDMAX, &s.CDFACTOR, &s.UVMAX, &s.UVFACTOR, &s.VCDMAX, &s.VCDFACTOR, &s.IRMAX, &s.IRFACTOR})
      now.numbers.push_back((*scale)[slot]);
    for (const TakenEntry& entry : {drawn.uvEcdCorrection[slot], drawn.irVcdScale[slot]}) {
      now.numbers.push_back(entry.value);
      now.texts.push_back(entry.text);
    }
  }
  for (const TakenEntry& entry : {drawn.uvEcdBandWidth, drawn.irVcdBandWidth}) {
    now.numbers.push_back(entry.value);
    now.texts.push_back(entry.text);
  }
  for (const Control* control : Form1->AllControls()) {
    const std::string name = control->Name() + ": ";
    switch (control->Kind()) {
      case ControlKind::Edit:
        now.texts.push_back(name + static_cast<const Edit*>(control)->Text());
        break;
      case ControlKind::Label:
        now.texts.push_back(name + control->Caption());
        break;
      case ControlKind::CheckBox:
        now.texts.push_back(name + (static_cast<const CheckBox*>(control)->Checked() ? "ticked" : "unticked"));
        break;
      case ControlKind::Memo:
        for (const std::string& line : static_cast<const Memo*>(control)->Lines()) now.texts.push_back(name + line);
        break;
      case ControlKind::Image: {
        const Bitmap& picture = static_cast<const Image*>(control)->Picture();
        for (const TextLogEntry& text : picture.Canvas().TextLog())
          now.texts.push_back(name + text.text + " at " + std::to_string(text.x) + "," + std::to_string(text.y));
        for (int y = 0; y < picture.Height(); ++y)
          for (int x = 0; x < picture.Width(); ++x) now.pixels.push_back(picture.Pixel(x, y));
        break;
      }
      default:
        break;
    }
  }
  return now;
}

// Bit for bit, and where they differ first.
void expectSame(const Shown& now, const Shown& before) {
  EXPECT_EQ(now.texts, before.texts);
  ASSERT_EQ(now.numbers.size(), before.numbers.size());
  for (size_t i = 0; i < now.numbers.size(); ++i)
    if (std::memcmp(&now.numbers[i], &before.numbers[i], sizeof(double)) != 0) {
      ADD_FAILURE() << "number " << i << " is " << now.numbers[i] << ", was " << before.numbers[i];
      break;
    }
  ASSERT_EQ(now.pixels.size(), before.pixels.size());
  EXPECT_TRUE(now.pixels == before.pixels) << "the pictures differ";
}

struct TypedEntry {
  const char* name;
  void (*load)(Session&);
  std::function<Edit*()> edit;
  const char* inForce;  // typed and left before
  const char* typed;    // key by key, then left
  std::string box;
  std::function<void(Session&)> prepare = [](Session&) {};
};

const std::vector<TypedEntry>& typedEntries() {
  static const std::vector<TypedEntry> entries = {
      // "1" and "1e-3" convert on the way; "1e-32" would draw needles of
      // 10^31 times the height.
      {"sigma", loadUvEcdPage, [] { return Form1->Edit3; }, "0.2", "1e-320",
       "\"1e-320\" is no band width: sigma is a number of at least 0.00744 eV, written with a point, such as 0.2. "
       "The curves keep sigma = 0.2 eV."},
      {"shift of curve 1", loadUvEcdPage, [] { return Form1->Edit2; }, "8", "3.5",
       "\"3.5\" is no shift: curve 1 is shifted by a whole number of nm, such as 8 or -8. It keeps its shift of 8 "
       "nm."},
      {"shift of curve 2", loadUvEcdPage, [] { return Form1->Edit12; }, "-4", "12.5",
       "\"12.5\" is no shift: curve 2 is shifted by a whole number of nm, such as 8 or -8. It keeps its shift of -4 "
       "nm."},
      {"x scale factor of UV/ECD curve 1 in 1/cm", loadUvEcdPage, [] { return Form1->Edit2; }, "1.02", "0.97x",
       "\"0.97x\" is no x scale factor: curve 1 is scaled by a number above 0, written with a point, such as 0.97. "
       "It keeps the factor 1.02.",
       [](Session& ui) { ui.tick(Form2->RadioButton6); }},
      {"gamma", loadBothIrVcdPanels, [] { return Form1->Edit17; }, "6", "1e-320",
       "\"1e-320\" is no band width: gamma is a number of at least 0.5 cm^-1, written with a point, such as 4. The "
       "curves keep gamma = 6 cm^-1."},
      {"x scale factor of IR/VCD curve 1", loadBothIrVcdPanels, [] { return Form1->Edit26; }, "1.02", "0.97x",
       "\"0.97x\" is no x scale factor: curve 1 is scaled by a number above 0, written with a point, such as 0.97. "
       "It keeps the factor 1.02."},
      {"x scale factor of IR/VCD curve 2", loadBothIrVcdPanels, [] { return Form1->Edit27; }, "1.02", "0.97x",
       "\"0.97x\" is no x scale factor: curve 2 is scaled by a number above 0, written with a point, such as 0.97. "
       "It keeps the factor 1.02."},
  };
  return entries;
}

TEST(TypedEntries, ARefusedEntryLeavesEverythingAsItWasBeforeTypingBegan) {
  for (const TypedEntry& entry : typedEntries()) {
    SCOPED_TRACE(entry.name);
    Session ui;
    entry.load(ui);
    entry.prepare(ui);
    Edit* edit = entry.edit();
    ui.typeKeys(edit, entry.inForce);
    ui.leave(edit);
    const Shown before = shown(ui);
    ui.clearBoxes();

    ui.typeKeys(edit, entry.typed);
    // The starts of the entry that convert were drawn as they were typed.
    EXPECT_NE(shown(ui).numbers, before.numbers);
    EXPECT_TRUE(ui.boxes().empty());

    ui.leave(edit);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, entry.box);
    EXPECT_EQ(edit->Text(), entry.inForce);
    expectSame(shown(ui), before);
  }
}

// A file dropped on the window while an entry is typed resets the edits:
// a refused entry then goes back to what the reset put in.
TEST(TypedEntries, AnEntryBegunBeforeAResetGoesBackToTheResetsEntry) {
  Session ui;
  loadUvEcdPage(ui);
  ui.typeKeys(Form1->Edit3, "0.2");
  ui.leave(Form1->Edit3);
  ui.typeKeys(Form1->Edit3, "1");
  ui.drop(Form1, {fixture("plots/conf1.cd.bil")});
  const Shown loaded = shown(ui);
  ui.clearBoxes();
  ui.typeKeys(Form1->Edit3, "1e-320");
  ui.leave(Form1->Edit3);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_TRUE(ui.boxes()[0].text.ends_with("The curves keep sigma = 0.16 eV.")) << ui.boxes()[0].text;
  expectSame(shown(ui), loaded);
}

// The similarity window's write-back and the reset give the curves their
// entries through the same edits; the pictures tell what they gave.
TEST(EntriesInUse, FollowTheSimilarityWriteBackAndTheReset) {
  Session ui;
  loadEcdPair(ui);
  ui.menu(Form1->Determinesigma1);
  for (auto [edit, text] : {std::pair{Form9->Edit1, "5"}, {Form9->Edit2, "5"}, {Form9->Edit3, "0.2"},
                            {Form9->Edit4, "0.2"}})
    ui.type(edit, text);
  ui.click(Form9->Button3);  // the ECD fine tuning
  EXPECT_EQ(Form1->Edit2->Text(), "5");
  EXPECT_EQ(Form1->Edit3->Text(), "0.2");
  std::vector<std::string> script = buildPlot(ui, PlotButton::EcdEps, "mol.plt").lines;
  EXPECT_TRUE(anyLineStarts(script, R"(set label "{/Symbol s} = 0.2 eV")"));
  EXPECT_TRUE(anyLineStarts(script, R"(set label "curve 1 = 5 nm")"));

  // Refused entries left in the edits, then File > Open: the reset puts the
  // layout values back, and the curves are drawn with them.
  ui.type(Form1->Edit3, "abc");
  ui.type(Form1->Edit2, "3.5");
  ui.willChooseFile(fixture("plots/conf1.cd.bil"));
  ui.menu(Form1->Open1);
  EXPECT_EQ(ui.store().drawnWith.uvEcdBandWidth.text, "0.16");
  EXPECT_EQ(ui.store().drawnWith.uvEcdCorrection[1].text, "0");
  script = buildPlot(ui, PlotButton::EcdEps, "mol.plt").lines;
  EXPECT_TRUE(anyLineStarts(script, R"(set label "{/Symbol s} = 0.16 eV")"));
  EXPECT_FALSE(anyLineStarts(script, R"(set label "curve 1)"));
  EXPECT_TRUE(screenShows("sigma: 0.16 eV"));
}


// ---- The band shape -----------------------------------------------------------------

// Every UV and ECD band of the five slots.
std::vector<double> uvEcdBands(const Store& s) {
  std::vector<double> values;
  for (long slot = 1; slot <= 5; ++slot)
    for (long bin = MINLAMBDA; bin <= MAXLAMBDA; ++bin) {
      values.push_back(s.EPS(bin, slot));
      values.push_back(s.ABSG(bin, slot));
    }
  return values;
}

// Ticks a band-shape radio in File > Settings and closes the window with OK.
void chooseShape(Session& ui, RadioButton* shape) {
  ui.onModal(Form2, [&ui, shape] {
    ui.tick(shape);
    ui.click(Form2->Button2);
  });
  ui.menu(Form1->Settings1);
}

struct ShapePage {
  const char* name;
  std::function<bool(Session&)> load;  // false: nothing to load here
};

const std::vector<ShapePage>& shapePages() {
  static const std::vector<ShapePage> pages = {
      // Computed UV and ECD in slot 1, a measured ECD in 2, a computed ECD in 3.
      {"bil files",
       [](Session& ui) {
         loadUvEcdPage(ui);
         ui.act([] { Form1->CdBilFile(fixture("plots/conf1.cd.bil"), 3); });
         ui.store().CDTITLE[3] = "other.cd.bil";
         return true;
       }},
      {"Gaussian TD output",
       [](Session& ui) {
         const std::string output = corpus("gaussian/uv_ecd/g09_cclib-data_OPT_td_g09.out");
         if (output.empty()) return false;
         ui.willChooseFile(output);
         ui.menu(Form1->Open1);
         return ui.store().CDACTIVE[1] == "calc" && ui.store().UVACTIVE[1] == "calc";
       }},
  };
  return pages;
}

TEST(BandShape, AChangeInTheSettingsReshapesEveryCurveAtOnce) {
  for (const ShapePage& page : shapePages()) {
    SCOPED_TRACE(page.name);
    std::vector<double> lorentzian;
    {
      Session ui;
      if (!page.load(ui)) continue;
      const std::vector<double> gaussian = uvEcdBands(ui.store());

      chooseShape(ui, Form2->RadioButton4);
      lorentzian = uvEcdBands(ui.store());
      EXPECT_NE(lorentzian, gaussian);
      EXPECT_TRUE(screenShows("gamma: 0.16 eV"));
      EXPECT_FALSE(screenShows("sigma: 0.16 eV"));
      for (PlotButton button : {PlotButton::EcdEps, PlotButton::UvEps})
        EXPECT_TRUE(anyLineStarts(buildPlot(ui, button, "mol.plt").lines, R"(set label "{/Symbol g} = 0.16 eV")"));
      EXPECT_TRUE(anyLineStarts(buildPlot(ui, PlotButton::EcdPng, "mol.plt").lines,
                                R"(set label "{/Symbol=14 g }{/Arial=14 = 0.16 eV}")"));

      // The same curves as typing the band width under that shape gives.
      ui.type(Form1->Edit3, "0.2");
      ui.type(Form1->Edit3, "0.16");
      EXPECT_EQ(uvEcdBands(ui.store()), lorentzian);

      chooseShape(ui, Form2->RadioButton3);
      EXPECT_EQ(uvEcdBands(ui.store()), gaussian);
      EXPECT_TRUE(screenShows("sigma: 0.16 eV"));
      EXPECT_TRUE(ui.errorBoxes().empty());
    }
    // And as a load under that shape gives, the settings file holding it.
    TempFolder lorentzianFirst;
    writeTextFile(lorentzianFirst.file("Orvanix.ini"), "[Bandshape]\r\nGaussian=0\r\nLorentzian=1\r\n");
    Session fresh(lorentzianFirst.path());
    ASSERT_TRUE(page.load(fresh));
    EXPECT_EQ(uvEcdBands(fresh.store()), lorentzian);
  }
}

TEST(BandShape, ThePictureNamesTheShapeItsCurvesHave) {
  if (!gnuplotFound() || !ghostscriptFound()) GTEST_SKIP() << "no gnuplot or gs";
  for (bool gnuplot5 : {false, true}) {
    SCOPED_TRACE(gnuplot5 ? "gnuplot 5" : "gnuplot 4");
    Session ui;
    TempFolder out;
    if (gnuplot5) ui.tick(Form2->CheckBox1);
    loadOneEcdCurve(ui);
    chooseShape(ui, Form2->RadioButton4);
    ui.type(Form1->Edit3, "0.3");
    const std::vector<PictureText> texts = pictureTexts(clickEps(ui, Form1->Button1, out, "mol"));
    EXPECT_TRUE(anyTextHolds(texts, "\u03b3 = 0.3 eV"));
    EXPECT_FALSE(anyTextHolds(texts, "\u03c3"));
  }
}

// ---- Curve 1 at its shift --------------------------------------------------------------

// One curve as gnuplot plotted it: its key title and its points in data units.
struct DrawnCurve {
  std::string title;
  std::vector<std::pair<double, double>> points;
};

// Runs the saved script `name`.plt once more with its plot written as a
// table: the curves at the x and y gnuplot took from each using part.
std::vector<DrawnCurve> curvesAsDrawn(const TempFolder& folder, const std::string& name) {
  std::vector<std::string> tabled;
  bool inPlot = false;
  for (const std::string& line : ReadLines(folder.file(name + ".plt"))) {
    if (startsWith(line, "set out ")) {
      tabled.push_back("set out '" + name + "-tabled.out'");
      continue;
    }
    if (startsWith(line, "plot ")) {
      // A table writes its numbers in the axes' formats: plain ones here.
      for (const char* axis : {"x", "y", "y2"}) tabled.push_back(std::string("set format ") + axis + " '%.10g'");
      tabled.push_back("set table '" + name + ".tab'");
      inPlot = true;
    }
    tabled.push_back(line);
    if (inPlot && !(line.size() >= 2 && line.compare(line.size() - 2, 2, ",\\") == 0)) {
      tabled.push_back("unset table");
      inPlot = false;
    }
  }
  WriteLinesCRLF(folder.file(name + "-tabled.plt"), tabled);
  std::string errors;
  EXPECT_EQ(RunAndCapture(gnuplotPath(), name + "-tabled.plt", folder.path(), errors), 0) << errors;
  std::vector<DrawnCurve> curves;
  std::istringstream table(readTextFile(folder.file(name + ".tab")));
  for (std::string line; std::getline(table, line);) {
    if (startsWith(line, "# Curve title: ")) {
      curves.push_back({line.substr(15), {}});
      continue;
    }
    std::istringstream words(line);
    double x = 0, y = 0;
    std::string type;
    if (line.empty() || line[0] == '#' || curves.empty() || !(words >> x >> y >> type)) continue;
    curves.back().points.emplace_back(x, y);
  }
  return curves;
}

// The x of a curve's largest magnitude between `low` and `high`.
double peakX(const std::vector<std::pair<double, double>>& points, double low, double high) {
  double x = 0, largest = -1;
  for (const auto& [px, py] : points)
    if (px >= low && px <= high && std::abs(py) > largest) {
      largest = std::abs(py);
      x = px;
    }
  return x;
}

// The wavelength of the largest magnitude of slot 1's band (or sticks) that a
// shift of `shift` nm puts between `low` and `high`.
double gridPeak(const Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid, double low, double high, int shift) {
  std::vector<std::pair<double, double>> points;
  for (long bin = MINLAMBDA; bin <= MAXLAMBDA; ++bin) points.emplace_back(bin / 10.0 + shift, grid(bin, 1));
  return peakX(points, low, high) - shift;
}

enum class Mirror { None, Alone, Beside };

struct ShiftCase {
  PlotButton button;
  bool secondAxis;
  bool bars;
  Mirror mirror;
  bool gnuplot5;
  std::string name() const {
    const char* names[] = {"ECD EPS", "ECD PNG", "UV EPS", "UV PNG"};
    const char* mirrors[] = {"", ", mirror image alone", ", mirror image beside it"};
    return std::string(names[static_cast<int>(button)]) + (secondAxis ? ", second y axis" : "") +
           (bars ? ", bars" : "") + mirrors[static_cast<int>(mirror)] + (gnuplot5 ? ", gnuplot 5" : ", gnuplot 4");
  }
};

std::vector<ShiftCase> shiftCases() {
  std::vector<ShiftCase> cases;
  for (PlotButton button : {PlotButton::EcdEps, PlotButton::EcdPng, PlotButton::UvEps, PlotButton::UvPng}) {
    const bool ecd = button == PlotButton::EcdEps || button == PlotButton::EcdPng;
    for (bool secondAxis : {false, true})
      for (bool bars : {false, true})
        for (Mirror mirror : {Mirror::None, Mirror::Alone, Mirror::Beside}) {
          if (!ecd && mirror != Mirror::None) continue;
          for (bool gnuplot5 : {false, true}) cases.push_back({button, secondAxis, bars, mirror, gnuplot5});
        }
  }
  return cases;
}

Button* buttonOf(PlotButton button) {
  switch (button) {
    case PlotButton::EcdEps: return Form1->Button1;
    case PlotButton::EcdPng: return Form1->Button12;
    case PlotButton::UvEps: return Form1->Button7;
    case PlotButton::UvPng: return Form1->Button13;
    default: return nullptr;
  }
}

TEST(CurveOneShift, EveryUvEcdPictureDrawsCurveOneWhereItsLabelPutsIt) {
  if (!gnuplotFound()) GTEST_SKIP() << "no gnuplot";
  constexpr int shift = 8;
  for (const ShiftCase& c : shiftCases()) {
    SCOPED_TRACE(c.name());
    const bool ecd = c.button == PlotButton::EcdEps || c.button == PlotButton::EcdPng;
    const bool png = isPngButton(c.button);
    Session ui;
    TempFolder out;
    if (c.gnuplot5) ui.tick(Form2->CheckBox1);
    // A computed curve 1 beside a measured curve 2.
    (ecd ? loadEcdPair : loadUvPair)(ui);
    ui.type(Form1->Edit2, std::to_string(shift));
    if (c.secondAxis) ui.act([&] { (ecd ? Form10->CheckBox2 : Form11->CheckBox2)->SetChecked(true); });
    if (c.bars) ui.tick(Form1->CheckBox1);
    if (c.mirror != Mirror::None) ui.tick(Form1->CheckBox2);
    if (c.mirror == Mirror::Alone) ui.untick(Form1->CheckBox3);
    ui.clearBoxes();
    clickEps(ui, buttonOf(c.button), out, "mol", png ? ".png" : ".eps");
    ASSERT_EQ(boxTexts(ui), std::vector<std::string>{FileSavedText});
    EXPECT_TRUE(anyLineStarts(ReadLines(out.file("mol.plt")),
                              png ? R"(set label "{/Arial=14 curve 1 = 8 nm")" : R"(set label "curve 1 = 8 nm")"));

    const Store& s = ui.store();
    const double low = StrToInt(Form1->Edit4->Text()), high = StrToInt(Form1->Edit5->Text());
    const double bandPeak = gridPeak(ecd ? s.EPS : s.ABSG, low, high, shift);
    const double stickPeak = gridPeak(ecd ? s.ROTS : s.OSC, low, high, shift);
    int curveOne = 0;
    for (const DrawnCurve& curve : curvesAsDrawn(out, "mol")) {
      SCOPED_TRACE(curve.title);
      const double drawnPeak = peakX(curve.points, low, high);
      if (curve.title.find("film") != std::string::npos) {
        // The measured curve is never shifted.
        double measuredPeak = 0, largest = -1;
        const auto& xs = ecd ? s.EXPCDX : s.EXPUVX;
        const auto& ys = ecd ? s.EXPCDY : s.EXPUVY;
        for (long k = 1; k <= (ecd ? s.CDDATAPTS[2] : s.UVDATAPTS[2]); ++k)
          if (xs(k, 2) >= low && xs(k, 2) <= high && std::abs(ys(k, 2)) > largest) {
            largest = std::abs(ys(k, 2));
            measuredPeak = xs(k, 2);
          }
        EXPECT_NEAR(drawnPeak, measuredPeak, 0.05);
        continue;
      }
      ++curveOne;
      const bool sticks = curve.title.find("bar-") != std::string::npos;
      EXPECT_NEAR(drawnPeak, (sticks ? stickPeak : bandPeak) + shift, 0.05);
    }
    // The curve or its mirror image, with its bars and mirror image beside it.
    EXPECT_GE(curveOne, 1);
  }
}

}  // namespace
