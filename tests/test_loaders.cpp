// The Compare and Add loaders: which file names each accepts and into which
// slot it loads them, the load/remove curves window, and the chromatogram
// slots.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Main.h"
#include "app/multiloadcd.h"
#include "platform/testing/session.h"
#include "plots/cdplotting.h"
#include "store/Store.h"
#include "tests/window_snapshot.h"

namespace {

// Each test gets its own Session and TempFolder, so no state carries between tests. The helpers
// queue a dialog answer and then run a menu item. An ASSERT inside a helper returns only from that
// helper, not from the test that called it.
class Loaders : public ::testing::Test {
 protected:
  Session ui;
  TempFolder temp;

  // The file choice is queued before the menu runs, so the dialog that File > Open shows takes it.
  // A menu that reports failure records a fatal failure.
  void open(const std::string& path) {
    ui.willChooseFile(path);
    ASSERT_TRUE(ui.menu(Form1->Open1));
  }
  // Same as open, through the chromatogram Open item.
  void openHplc(const std::string& path) {
    ui.willChooseFile(path);
    ASSERT_TRUE(ui.menu(Form1->OpenHPLC1));
  }
  // A file of the temporary folder with any content.
  std::string junk(const std::string& name) {
    // Every call writes the same line, so a second call with the same name overwrites the file.
    // Only the name matters to the cases that use it: each expects the loader to refuse the file
    // by its ending, before reading it.
    writeTextFile(temp.file(name), "nothing to read\n");
    return temp.file(name);
  }
  // Chooses `path` in the next dialog, or cancels it when `path` is empty.
  void choose(const std::string& path) {
    // An empty path stands for a cancelled dialog, which the cases use to expect the "No file
    // selected!" box.
    if (path.empty())
      ui.willCancel();
    else
      ui.willChooseFile(path);
  }
  Store& store() { return ui.store(); }
};

// Path of a fixture in the measured folder, e.g. m("mol.cd.bil") is
// fixture("measured/mol.cd.bil").
std::string m(const std::string& name) { return fixture("measured/" + name); }

// The boxes of a file a Compare item does not open.
std::string notByEcdCompare(const std::string& name) {
  // The expected refusal text for the ECD Compare. It is compared with == against the box, so
  // every quote, comma and full stop must match the app exactly. For "x.txt" the text ends with:
  // not "x.txt".
  return "Wrong File Format! Compare > \"ECD with ECD/UV Spectrum\" opens *.exp.xy, *.out, "
         "*.log, *.dat, *.cd.bil and *.uv.bil files, not \"" + name + "\".";
}
std::string notByUvCompare(const std::string& name) {
  // Unlike the ECD text, this one lists no *.cd.bil, so a cd.bil sent to the UV Compare gets this
  // box.
  return "Wrong File Format! Compare > \"UV with UV Spectrum\" opens *.exp.xy, *.out, *.log, "
         "*.dat and *.uv.bil files, not \"" + name + "\".";
}
std::string notByVcdCompare(const std::string& name) {
  // This list has no *.dat, which is why "x.dat" is refused by the VCD Compare.
  return "Wrong File Format! Compare > \"VCD with VCD/IR\" opens *.exp.xy, *.out, *.log, "
         "*.vc.bil and *.ir.bil files, not \"" + name + "\".";
}
std::string notByIrCompare(const std::string& name) {
  // Only *.ir.bil among the bil endings: a vc.bil is refused here, though the VCD Compare takes an
  // ir.bil.
  return "Wrong File Format! Compare > \"IR with IR Spectrum\" opens *.exp.xy, *.out, *.log "
         "and *.ir.bil files, not \"" + name + "\".";
}
std::string notByOrdCompare(const std::string& name) {
  // The ORD text opens with its own prefix and names only or.bil and or.exp.xy, so any other
  // ending, uv.bil included, gets it.
  return "NO *.or.bil-file or or.xy-File! Compare > \"ORD with ORD/CD Spectrum\" opens "
         "*.or.bil and *.or.exp.xy files, not \"" + name + "\".";
}

// Every pixel of a plot.
std::vector<TColor> pixels(Image* image) {
  // Rows are read top to bottom, each left to right. Two results are equal only if the images have
  // the same size and every pixel matches.
  std::vector<TColor> all;
  const TRect& bounds = image->Bounds();
  for (int y = 0; y < bounds.Height; ++y)
    for (int x = 0; x < bounds.Width; ++x) all.push_back(image->Canvas().Pixels(x, y));
  return all;
}

// ---- Compare: names per loader -----------------------------------------------------

TEST_F(Loaders, CompareAcceptsAndDispatchesByTheNameTail) {
  // The enumerators index the states, mains and items arrays below. Their order (ECD, UV, VCD, IR)
  // must match those arrays entry by entry.
  enum Kind { Ecd, Uv, Vcd, Ir };
  struct Case {
    Kind kind;
    std::string file;      // empty: the dialog is cancelled
    std::string box;       // the one box shown, or empty for none
    std::string slot2;     // state of slot 2 of the kind afterwards
  };
  const std::vector<Case> cases = {
      {Ecd, m("mol.cd.bil"), "", "calc"},
      {Ecd, m("mol.uv.bil"), "", "calc"},  // the CD reader reads a uv.bil too
      {Ecd, m("sample.uv.exp.xy"), "", "exp"},  // any exp.xy file
      {Ecd, m("mol.or.bil"), notByEcdCompare("mol.or.bil"), "false"},
      {Ecd, m("mol.vc.bil"), notByEcdCompare("mol.vc.bil"), "false"},
      {Ecd, junk("x.Log"), notByEcdCompare("x.Log"), "false"},
      {Ecd, junk("x.txt"), notByEcdCompare("x.txt"), "false"},
      {Ecd, "", "No file selected!", "false"},
      {Uv, m("mol.uv.bil"), "", "calc"},
      {Uv, m("mol.cd.bil"), notByUvCompare("mol.cd.bil"), "false"},
      {Uv, m("sample.uv.exp.xy"), "", "exp"},
      {Uv, "", "No File selected!", "false"},
      {Vcd, m("mol.ir.bil"), "", "calc"},  // the VCD reader reads an ir.bil too
      {Vcd, m("sample.vc.exp.xy"), "", "exp"},
      {Vcd, junk("x.dat"), notByVcdCompare("x.dat"), "false"},
      {Vcd, "", "No file selected!", "false"},
      {Ir, m("mol.ir.bil"), "", "calc"},
      {Ir, m("mol.vc.bil"), notByIrCompare("mol.vc.bil"), "false"},
      {Ir, junk("y.dat"), notByIrCompare("y.dat"), "false"},
      {Ir, "", "No file selected!", "false"},
  };
  // Each case opens its kind's measured main again before comparing. For a refused case to see
  // "false" in slot 2 after an accepted case of the same kind, this File > Open must leave slot 2
  // empty.
  for (const Case& c : cases) {
    SlotTexts* states[] = {&store().CDACTIVE, &store().UVACTIVE, &store().VCDACTIVE,
                           &store().IRACTIVE};
    const char* mains[] = {"sample.cd.exp.xy", "sample.uv.exp.xy", "sample.vc.exp.xy",
                           "sample.ir.exp.xy"};
    MenuItem* items[] = {Form1->BilFile1, Form1->xyFile1, Form1->MenuItem5, Form1->cpwithIR};
    // The Compare needs a main curve of its own kind; without one it does nothing (see
    // CompareNeedsAMainCurveOfItsKind).
    open(m(mains[c.kind]));
    ui.clearBoxes();
    choose(c.file);
    // Inside a test body this ASSERT ends the whole test, not just the case.
    ASSERT_TRUE(ui.menu(items[c.kind])) << c.file;
    // An accepted file shows no box at all. The last box is printed so a stray one can be seen.
    if (c.box.empty())
      EXPECT_TRUE(ui.boxes().empty()) << c.file << ": " << ui.lastBox().text;
    else
      EXPECT_EQ(ui.lastBox().text, c.box) << c.file;
    EXPECT_EQ((*states[c.kind])[2], c.slot2) << c.file;
    // The main loaded into slot 1 is a measured curve, so "exp" there shows the Compare wrote only
    // slot 2.
    EXPECT_EQ((*states[c.kind])[1], "exp") << c.file << ": slot 1 stays";
  }
}

// A file of a kind the item does not open changes nothing and says so in
// one box that names the file, the item and what it opens.
TEST_F(Loaders, AWrongKindNamesTheFileAndWhatTheItemOpens) {
  struct Case {
    std::string main;  // loaded first, through File > Open
    MenuItem* item;
    std::string file;
    std::string box;
  };
  // The name ends in cd.exp.xy and the file holds only header lines. The expected box is the name
  // refusal of Add UV.
  const std::string headerOnly = temp.file("header.cd.exp.xy");
  writeTextFile(headerOnly, "##TITLE=sample\r\n##XYDATA=(X++(Y..Y))\r\n");
  const std::vector<Case> cases = {
      {"sample.uv.exp.xy", Form1->xyFile1, m("mol.cd.bil"), notByUvCompare("mol.cd.bil")},
      {"sample.ir.exp.xy", Form1->cpwithIR, m("mol.vc.bil"), notByIrCompare("mol.vc.bil")},
      {"sample.vc.exp.xy", Form1->MenuItem5, m("mol.cd.bil"), notByVcdCompare("mol.cd.bil")},
      {"sample.cd.exp.xy", Form1->BilFile1, m("mol.or.bil"), notByEcdCompare("mol.or.bil")},
      {"sample.cd.exp.xy", Form1->AddUVSpectrum1, headerOnly,
       "Wrong File! ECD > \"Add UV Spectrum\" opens *.uv.bil and *.uv.exp.xy files, not "
       "\"header.cd.exp.xy\"."},
      {"mol.or.bil", Form1->ORDwithORDCDSpectrum1, m("sample.cd.exp.xy"),
       notByOrdCompare("sample.cd.exp.xy")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " through " + c.item->Caption());
    open(m(c.main));
    // A snapshot of the whole window is taken before the refused load and compared after it.
    // Exactly one box may appear.
    const std::vector<std::string> before = windowSnapshot(ui);
    ui.clearBoxes();
    ui.willChooseFile(c.file);
    ASSERT_TRUE(ui.menu(c.item));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text, c.box);
    EXPECT_TRUE(windowSnapshot(ui) == before) << firstChange(before, windowSnapshot(ui));
  }
}

// The ending is upper case and the file does not exist. The expected box comes from the detector's
// guard, which shows that the .LOG ending was not refused by name first.
TEST_F(Loaders, UpperCaseOutputEndingsReachTheDetector) {
  open(m("sample.cd.exp.xy"));
  // A file that does not exist: the detector's own guard reports it.
  ui.willChooseFile(temp.file("missing.LOG"));
  ASSERT_TRUE(ui.menu(Form1->BilFile1));
  // rfind(prefix, 0) == 0 tests that the text starts with the prefix.
  EXPECT_EQ(ui.lastBox().text.rfind("File handling error occurred. Details: ", 0), 0u)
      << ui.lastBox().text;
}

// With only a UV main loaded, the handlers of every Compare except UV are called directly, not
// through their menu items. Each must return without opening a dialog or showing a box.
TEST_F(Loaders, CompareNeedsAMainCurveOfItsKind) {
  open(m("sample.uv.exp.xy"));
  ui.clearBoxes();
  const size_t dialogs = ui.dialogs().size();
  for (auto handler : {&TForm1::BilFile1Click, &TForm1::MenuItem5Click, &TForm1::cpwithIRClick,
                       &TForm1::ORDwithORDCDSpectrum1Click, &TForm1::withchromatogram1Click})
    ui.act([&] { (Form1->*handler)(); });
  EXPECT_EQ(ui.dialogs().size(), dialogs);
  EXPECT_TRUE(ui.boxes().empty());
}

// Ticking CheckBox1 is expected to tick CheckBox8 as well. Even a cancelled UV Compare must untick
// Form10->CheckBox2.
TEST_F(Loaders, UvCompareAlwaysLeavesTheCdPlotWithOneYAxis) {
  open(m("sample.uv.exp.xy"));
  ui.act([&] {
    Form1->CheckBox1->SetChecked(true);
    Form10->CheckBox2->SetChecked(true);
  });
  ASSERT_TRUE(Form1->CheckBox8->Checked());
  ui.willCancel();
  ASSERT_TRUE(ui.menu(Form1->xyFile1));
  EXPECT_FALSE(Form10->CheckBox2->Checked());

  // Also when there is no UV main curve to compare with.
  ui.act([&] { Form10->CheckBox2->SetChecked(true); });
  // Initialisierung clears the main curve, so the second half runs xyFile1Click with no UV main.
  // The handler is called directly rather than through the menu.
  ui.act([&] { Form1->Initialisierung(); });
  ui.act([&] { Form1->CheckBox1->SetChecked(true); });
  ui.act([&] { Form10->CheckBox2->SetChecked(true); });
  ui.act([&] { Form1->xyFile1Click(); });
  EXPECT_FALSE(Form10->CheckBox2->Checked());
}

// ---- The load/remove curves window --------------------------------------------------

class LoadRemoveWindow : public Loaders {
 protected:
  // With CheckBox16 ticked, the ECD Compare shows Form7 before its file dialog, which compare()
  // relies on.
  void SetUp() override {
    open(m("sample.cd.exp.xy"));
    ui.tick(Form1->CheckBox16);
  }
  // Shows the window through the ECD Compare; `inside` acts in it.
  void compare(std::function<void()> inside) {
    ui.onModal(Form7, std::move(inside));
    ASSERT_TRUE(ui.menu(Form1->BilFile1));
  }
};

// Button3 loads into slot 4 and sets CURVENO to 4, leaving slots 2, 3 and 5 empty. A later Button1
// load into slot 2 keeps slot 4.
TEST_F(LoadRemoveWindow, ALoadButtonLoadsIntoItsSlot) {
  ui.willChooseFile(m("mol.cd.bil"));
  compare([&] { ui.click(Form7->Button3); });
  EXPECT_EQ(store().CURVENO, 4);
  EXPECT_EQ(store().CDACTIVE[4], "calc");
  for (int slot : {2, 3, 5}) EXPECT_EQ(store().CDACTIVE[slot], "false") << slot;

  ui.willChooseFile(m("sample.uv.exp.xy"));
  compare([&] { ui.click(Form7->Button1); });
  EXPECT_EQ(store().CDACTIVE[2], "exp");
  EXPECT_EQ(store().CDACTIVE[4], "calc");
}

// Slots 2, 3 and 4 are filled through Button1, Button2 and Button3. CDMAX[2] and CDFACTOR[4] get
// values other than their defaults, so their reset by removal can be seen.
TEST_F(LoadRemoveWindow, RemoveEmptiesTheTickedSlotsWithoutADialog) {
  ui.willChooseFile(m("sample.uv.exp.xy"));
  compare([&] { ui.click(Form7->Button1); });
  ui.willChooseFile(m("mol.cd.bil"));
  compare([&] { ui.click(Form7->Button2); });
  ui.willChooseFile(m("mol.cd.bil"));
  compare([&] { ui.click(Form7->Button3); });
  store().CDMAX[2] = 7.0;
  store().CDFACTOR[4] = 3.0;

  const std::vector<TColor> withFourCurves = pixels(Form1->Image1);
  const size_t dialogs = ui.dialogs().size();
  compare([&] {
    EXPECT_EQ(Form7->Label1->Caption(), "sample.uv.exp.xy");
    EXPECT_EQ(Form7->Label2->Caption(), "mol.cd.bil");
    EXPECT_EQ(Form7->Label4->Caption(), "");
    EXPECT_FALSE(Form7->CheckBox1->Checked());
    // Ticking CheckBox1 and CheckBox3 selects slots 2 and 4, as the checks after the window show.
    ui.tick(Form7->CheckBox1);
    ui.tick(Form7->CheckBox3);
    ui.click(Form7->Button5);
  });
  // Removal opens no file dialog, unlike Button5 with nothing ticked.
  EXPECT_EQ(ui.dialogs().size(), dialogs);
  for (int slot : {2, 4}) {
    EXPECT_EQ(store().CDACTIVE[slot], "false") << slot;
    EXPECT_EQ(store().CDTITLE[slot], "") << slot;
    EXPECT_EQ(store().CDDATAPTS[slot], 0) << slot;
  }
  // Removal resets the maximum to 0 and the factor to 1. The untouched slot 3 and the main in slot
  // 1 keep their curves.
  EXPECT_EQ(store().CDMAX[2], 0.0);
  EXPECT_EQ(store().CDFACTOR[4], 1.0);
  EXPECT_EQ(store().CDACTIVE[3], "calc");
  EXPECT_EQ(store().CDACTIVE[1], "exp");

  // The page was drawn again without the emptied slots.
  const std::vector<TColor> afterRemoval = pixels(Form1->Image1);
  // The page changed at once. A fresh redraw giving the same pixels shows the removal already drew
  // the page without the emptied slots.
  EXPECT_NE(afterRemoval, withFourCurves);
  ui.act([&] { Form1->RedrawUVCD(); });
  EXPECT_EQ(pixels(Form1->Image1), afterRemoval);
}

// Button6 ignores the ticked CheckBox2: slot 3 stays loaded, and no dialog or box appears.
TEST_F(LoadRemoveWindow, CancelRemovesNothingAndLoadsNothing) {
  ui.willChooseFile(m("mol.cd.bil"));
  compare([&] { ui.click(Form7->Button2); });
  const size_t dialogs = ui.dialogs().size();
  compare([&] {
    ui.tick(Form7->CheckBox2);
    ui.click(Form7->Button6);
  });
  EXPECT_EQ(ui.dialogs().size(), dialogs);
  EXPECT_EQ(store().CDACTIVE[3], "calc");
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(LoadRemoveWindow, HasNoCloseBoxSoOnlyItsButtonsLeaveIt) {
  const size_t dialogsBefore = ui.dialogs().size();
  bool closed = true;
  compare([&] {
    // closeBox reports whether the close worked. It must fail, and the window stay showing, so
    // Button6 is needed to leave it.
    closed = ui.closeBox(Form7);
    EXPECT_TRUE(Form7->Showing());
    ui.click(Form7->Button6);  // "Cancel"
  });
  EXPECT_FALSE(closed);
  EXPECT_EQ(ui.dialogs().size(), dialogsBefore) << "no file dialog behind the window";
  EXPECT_TRUE(Form7->CheckBox5->Checked());
}

// With nothing ticked, Button5 loads. Before any load button, CURVENO is 0 and the file goes to
// slot 2. After a Button2 load it goes to slot 3.
TEST_F(LoadRemoveWindow, RemoveWithNothingTickedLoadsIntoTheSlotChosenLast) {
  // Before any load button: the first comparison slot.
  ui.willChooseFile(m("mol.cd.bil"));
  compare([&] { ui.click(Form7->Button5); });
  EXPECT_EQ(store().CURVENO, 0);
  EXPECT_EQ(store().CDACTIVE[2], "calc");

  ui.willChooseFile(m("mol.cd.bil"));
  compare([&] { ui.click(Form7->Button2); });
  ui.willChooseFile(m("sample.uv.exp.xy"));
  compare([&] { ui.click(Form7->Button5); });
  EXPECT_EQ(store().CDACTIVE[3], "exp");
}

// The VCD window behaves the same way: Button4 loads into slot 5. Ticking CheckBox4 and pressing
// Button5 empties it, and no file choice is queued for that second menu run.
TEST_F(LoadRemoveWindow, VcdRemovalEmptiesVcdSlots) {
  open(m("sample.vc.exp.xy"));
  ui.act([&] { Form1->CheckBox17->SetChecked(true); });
  ui.willChooseFile(m("mol.vc.bil"));
  ui.onModal(Form7, [&] { ui.click(Form7->Button4); });
  ASSERT_TRUE(ui.menu(Form1->MenuItem5));
  EXPECT_EQ(store().VCDACTIVE[5], "calc");
  ui.onModal(Form7, [&] {
    ui.tick(Form7->CheckBox4);
    ui.click(Form7->Button5);
  });
  ASSERT_TRUE(ui.menu(Form1->MenuItem5));
  EXPECT_EQ(store().VCDACTIVE[5], "false");
  EXPECT_EQ(store().VCDACTIVE[1], "exp");
}

// ---- ORD and chromatograms ----------------------------------------------------------

TEST_F(Loaders, OrdCompareTakesOrdFilesIntoSlot2) {
  struct Case {
    std::string file;
    std::string box;
    std::string slot2;
  };
  // A cd.bil passes the name check but is refused with its own box, because it holds nothing to
  // draw on the ORD page.
  const std::vector<Case> cases = {
      {m("gap.or.exp.xy"), "", "exp"},
      {m("mol.or.bil"), "", "calc"},
      {m("sample.cd.exp.xy"), notByOrdCompare("sample.cd.exp.xy"), "false"},
      {m("mol.uv.bil"), notByOrdCompare("mol.uv.bil"), "false"},
      {m("mol.cd.bil"),
       "\"mol.cd.bil\" draws nothing and was not loaded: a cd.bil file holds no optical "
       "rotations to compare on the ORD page.",
       "false"},
      {"", "No file selected!", "false"},
  };
  for (const Case& c : cases) {
    open(m("mol.or.bil"));
    ui.clearBoxes();
    choose(c.file);
    ASSERT_TRUE(ui.menu(Form1->ORDwithORDCDSpectrum1));
    if (c.box.empty())
      EXPECT_TRUE(ui.boxes().empty()) << c.file;
    else
      EXPECT_EQ(ui.lastBox().text, c.box) << c.file;
    EXPECT_EQ(store().ORDACTIVE[2], c.slot2) << c.file;
  }
}

// CheckBox15 is left unticked, so every Compare replaces slot 2. The CD trace turns off the UV
// flag of slot 2, while slot 1 keeps the UV trace it was opened with.
TEST_F(Loaders, ChromatogramCompareWithoutMultiplotFillsSlot2) {
  openHplc(m("tab.cuv"));
  ui.willChooseFile(m("comma.cuv"));
  ASSERT_TRUE(ui.menu(Form1->withchromatogram1));
  EXPECT_TRUE(store().HPLC_UV[2]);
  ui.willChooseFile(m("trace.ccd"));
  ASSERT_TRUE(ui.menu(Form1->withchromatogram1));
  EXPECT_TRUE(store().HPLC_CD[2]);
  EXPECT_FALSE(store().HPLC_UV[2]) << "a slot holds one trace";
  EXPECT_TRUE(store().HPLC_UV[1]);

  ui.willChooseFile(junk("x.txt"));
  ASSERT_TRUE(ui.menu(Form1->withchromatogram1));
  EXPECT_EQ(ui.lastBox().text,
            "No *.cuv or *.ccd file selected! Compare > \"... with chromatogram\" opens *.cuv "
            "and *.ccd files, not \"x.txt\".");
  ui.willCancel();
  ASSERT_TRUE(ui.menu(Form1->withchromatogram1));
  EXPECT_EQ(ui.lastBox().text, "No file selected!");
}

TEST_F(Loaders, ChromatogramMultiplotTakesTheFirstSlotWithoutATrace) {
  openHplc(m("trace.ccd"));
  // With CheckBox15 ticked, each Compare takes the first slot without a trace: tab.cuv goes to
  // slot 2, though slot 1 holds only a CD trace.
  ui.tick(Form1->CheckBox15);
  // A UV trace beside a CD trace in slot 1 goes beside it, not over it.
  ui.willChooseFile(m("tab.cuv"));
  ASSERT_TRUE(ui.menu(Form1->withchromatogram1));
  EXPECT_TRUE(store().HPLC_CD[1]);
  EXPECT_FALSE(store().HPLC_UV[1]);
  EXPECT_TRUE(store().HPLC_UV[2]);

  for (int slot = 3; slot <= 5; ++slot) {
    ui.willChooseFile(slot == 4 ? m("trace.ccd") : m("comma.cuv"));
    ASSERT_TRUE(ui.menu(Form1->withchromatogram1));
    EXPECT_TRUE(store().HPLC_UV[slot] || store().HPLC_CD[slot]) << slot;
  }
  EXPECT_EQ(store().HPLCTITLE[4], "trace.ccd");
  // All five slots are full. A sixth trace shows one box and changes nothing, and slot 1 keeps its
  // title.
  ui.clearBoxes();
  ui.willChooseFile(m("tab.cuv"));
  ASSERT_TRUE(ui.menu(Form1->withchromatogram1));
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.lastBox().text, "Maximum number of spectra reached");
  EXPECT_EQ(store().HPLCTITLE[1], "trace.ccd");
  // In no slot are the UV and CD flags both set.
  for (int slot = 1; slot <= 5; ++slot)
    EXPECT_FALSE(store().HPLC_UV[slot] && store().HPLC_CD[slot]) << slot;
}

// ---- Add ---------------------------------------------------------------------------

TEST_F(Loaders, AddLoadsTheCompanionKindIntoSlot1) {
  struct Case {
    const char* main;        // loaded first, through File > Open
    MenuItem* item;
    std::string file;        // empty: cancelled
    std::string box;
    SlotTexts* added;        // slot 1 of the companion kind
    std::string state;
  };
  // The cases hold pointers into this session's store, so they stay valid for the whole test.
  Store& s = store();
  const std::vector<Case> cases = {
      {"sample.uv.exp.xy", Form1->AddCDspectrum1, m("sample.cd.exp.xy"), "", &s.CDACTIVE, "exp"},
      {"sample.uv.exp.xy", Form1->AddCDspectrum1, m("mol.cd.bil"), "", &s.CDACTIVE, "calc"},
      {"sample.uv.exp.xy", Form1->AddCDspectrum1, m("mol.uv.bil"),
       "Wrong File format! UV > \"Add CD spectrum\" opens *.cd.bil and *.cd.exp.xy files, not "
       "\"mol.uv.bil\".",
       &s.CDACTIVE, "false"},
      {"sample.uv.exp.xy", Form1->AddCDspectrum1, junk("c.txt"),
       "Wrong File format! UV > \"Add CD spectrum\" opens *.cd.bil and *.cd.exp.xy files, not "
       "\"c.txt\".",
       &s.CDACTIVE, "false"},
      {"sample.uv.exp.xy", Form1->AddCDspectrum1, "", "No File selected!", &s.CDACTIVE, "false"},
      {"sample.cd.exp.xy", Form1->AddUVSpectrum1, m("sample.uv.exp.xy"), "", &s.UVACTIVE, "exp"},
      {"sample.cd.exp.xy", Form1->AddUVSpectrum1, junk("c.txt"),
       "Wrong File! ECD > \"Add UV Spectrum\" opens *.uv.bil and *.uv.exp.xy files, not "
       "\"c.txt\".",
       &s.UVACTIVE, "false"},
      {"sample.vc.exp.xy", Form1->AddIrSpectrum, m("sample.ir.exp.xy"), "", &s.IRACTIVE, "exp"},
      {"sample.vc.exp.xy", Form1->AddIrSpectrum, m("mol.ir.bil"), "", &s.IRACTIVE, "calc"},
      {"sample.ir.exp.xy", Form1->AddVCDSpectrum, m("mol.vc.bil"), "", &s.VCDACTIVE, "calc"},
      {"sample.ir.exp.xy", Form1->AddVCDSpectrum, junk("d.xyz"),
       "Wrong File! IR > \"Add VCD Spectrum\" opens *.vc.bil and *.vc.exp.xy files, not "
       "\"d.xyz\".",
       &s.VCDACTIVE, "false"},
  };
  // Each case opens its main again before its Add. Cases that reuse an Add item that a success
  // disabled also pass through this File > Open first.
  for (const Case& c : cases) {
    open(m(c.main));
    ui.clearBoxes();
    choose(c.file);
    ASSERT_TRUE(ui.menu(c.item)) << c.file;
    if (c.box.empty())
      EXPECT_TRUE(ui.boxes().empty()) << c.file;
    else
      EXPECT_EQ(ui.lastBox().text, c.box) << c.file;
    EXPECT_EQ((*c.added)[1], c.state) << c.file;
    // The main curve of the other kind stays.
    const bool mainIsUv = std::string(c.main).find(".uv.") != std::string::npos;
    const bool mainIsCd = std::string(c.main).find(".cd.") != std::string::npos;
    const bool mainIsVc = std::string(c.main).find(".vc.") != std::string::npos;
    const SlotTexts& mainStates =
        mainIsUv ? s.UVACTIVE : mainIsCd ? s.CDACTIVE : mainIsVc ? s.VCDACTIVE : s.IRACTIVE;
    EXPECT_EQ(mainStates[1], "exp") << c.file;
    // Only a successful Add disables its item; refused and cancelled cases do not check it.
    if (c.state != "false") {
      EXPECT_FALSE(c.item->Enabled()) << c.file << ": until a later load";
    }
  }
}

}  // namespace
