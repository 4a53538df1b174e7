// What a load decides from is what it stores: files whose reading the old
// loads judged in one way and entered in another. A file cut inside its
// table shows its error before anything changes; a file that has nothing for
// the slot it is compared into leaves that slot's curve; a bil line that a
// later line of the same bin replaces counts as the later line; a computed
// spectrum of the main curve with no line on the grid says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "app/multiloadcd.h"
#include "platform/testing/session.h"
#include "tests/reader_test_support.h"
#include "tests/window_snapshot.h"

namespace {

using readers::Kind;

void choose(Session& ui, const std::string& path, MenuItem* item) {
  ui.willChooseFile(path);
  ASSERT_TRUE(ui.menu(item)) << item->Name();
}

// The fixture's text up to and including the first line that holds `line`.
std::string cutAfter(const std::string& fixtureName, const std::string& line) {
  const std::string text = readTextFile(fixture(fixtureName));
  const size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  return text.substr(0, text.find('\n', at) + 1);
}

// ---- A DFT/MRCI file cut inside its table ------------------------------------------

TEST(OneEntry, ACutDftMrciFileShowsItsErrorAndChangesNothing) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      // Cut after the first value of the first table.
      {"cut.cd", cutAfter("readers/dftmrci/mol.cd", "1 1.2345000 -2.500000")},
      {"cut.uv", cutAfter("readers/dftmrci/mol.uv", "1 0.0100000 0.0200000")},
      // The first table whole, the second cut before its values.
      {"second.cd", cutAfter("readers/dftmrci/mol.cd", "1  5.0000\nDATAY")},
  };
  for (const bool drop : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (drop ? " dropped" : " opened"));
      Session ui;
      open(ui, fixture("readers/g16_td_optrot.log"));
      ASSERT_EQ(ui.store().CDACTIVE[1], "calc");
      const std::string path = ui.path(c.name);
      writeTextFile(path, c.text);
      const std::vector<std::string> before = windowSnapshot(ui);
      ui.clearBoxes();
      if (drop)
        ui.drop(Form1, {path});
      else
        open(ui, path);
      ASSERT_EQ(ui.boxes().size(), 1u);
      EXPECT_EQ(ui.lastBox().caption, "Unreadable number");
      const std::vector<std::string> after = windowSnapshot(ui);
      EXPECT_TRUE(after == before) << firstChange(before, after);
    }
}

// ---- An output that holds only optical rotations, compared as ECD ------------------------

const char* const rotationsOnly =
    " Entering Gaussian System, Link 0=g16\n"
    " Gaussian 16:  ES64L-G16RevA.03 25-Dec-2016\n"
    " #p b3lyp/6-31g(d) polar=optrot\n"
    " SCF Done:  E(RB3LYP) =  -382.3\n"
    " [Alpha] ( 5890.0 A) =       12.34 deg.\n"
    " Leave Link 1002 at Thu Dec 10 10:01:00 2026\n"
    " Normal termination of Gaussian 16\n";

// A TD output with optical rotations in slot 1 and a second TD output
// compared into `slot`.
void twoTdOutputs(Session& ui, int slot) {
  open(ui, fixture("readers/g16_td_optrot.log"));
  if (slot == 2) {
    choose(ui, fixture("readers/g03_td.log"), Form1->BilFile1);
    return;
  }
  ui.tick(Form1->CheckBox16);
  ui.onModal(Form7, [&ui, slot] { ui.click(slot == 3 ? Form7->Button2 : Form7->Button3); });
  choose(ui, fixture("readers/g03_td.log"), Form1->BilFile1);
}

TEST(OneEntry, RotationsWithoutStatesComparedIntoAThirdSlotChangeNothing) {
  for (const int slot : {3, 4}) {
    SCOPED_TRACE(slot);
    Session ui;
    twoTdOutputs(ui, slot);
    ASSERT_EQ(ui.store().CDTITLE[slot], "g03_td.log");
    const std::string path = ui.path("rotation.log");
    writeTextFile(path, rotationsOnly);
    const std::vector<std::string> before = windowSnapshot(ui);
    ui.clearBoxes();
    ui.onModal(Form7, [&ui, slot] { ui.click(slot == 3 ? Form7->Button2 : Form7->Button3); });
    choose(ui, path, Form1->BilFile1);
    EXPECT_EQ(boxTexts(ui), std::vector<std::string>{"No ECD data were found in \"rotation.log\"; "
                                                     "it holds optical-rotation data."});
    const std::vector<std::string> after = windowSnapshot(ui);
    EXPECT_TRUE(after == before) << firstChange(before, after);
  }
}

TEST(OneEntry, RotationsWithoutStatesComparedIntoSlotTwoAreOrdCurveTwoOnly) {
  Session ui;
  twoTdOutputs(ui, 2);
  const Store& store = ui.store();
  ASSERT_EQ(store.CDTITLE[2], "g03_td.log");
  const double ecdBefore = sumOfBins(store.ROTS, 2);
  ASSERT_NE(ecdBefore, 0.0);
  const std::string path = ui.path("rotation.log");
  writeTextFile(path, rotationsOnly);
  ui.clearBoxes();
  choose(ui, path, Form1->BilFile1);
  // ECD curve 2 stays the one compared before.
  EXPECT_EQ(store.CDACTIVE[2], "calc");
  EXPECT_EQ(store.CDTITLE[2], "g03_td.log");
  EXPECT_EQ(sumOfBins(store.ROTS, 2), ecdBefore);
  // The rotation is ORD curve 2, and the box says where it went.
  EXPECT_EQ(store.ORDACTIVE[2], "calc");
  EXPECT_EQ(store.ORDTITLE[2], "rotation.log");
  ASSERT_EQ(store.ORDDATAPTS[2], 1);
  EXPECT_DOUBLE_EQ(store.ORDCALCX(1, 2), 589.0);
  EXPECT_DOUBLE_EQ(store.ORDCALCY(1, 2), 12.34);
  EXPECT_EQ(boxTexts(ui), std::vector<std::string>{"No ECD data were found in \"rotation.log\"; "
                                                   "its optical rotations are ORD curve 2."});
}

// ---- A bil file whose bin is written twice ---------------------------------------------

TEST(OneEntry, TheLastLineOfABilBinDecidesWhetherTheFileDraws) {
  const std::string header = "Orvanix bil-file\r\n";
  struct Case {
    const char* name;
    std::string body;
    MenuItem* TForm1::*way;
    bool draws;
  };
  const std::vector<Case> cases = {
      {"twice.cd.bil", "250.0\t1.0\r\n250.0\t0.0\r\n", &TForm1::Open1, false},
      // 245.2 and 245.25 nm round to one bin.
      {"round.cd.bil", "245.2\t1.0\r\n245.25\t0.0\r\n", &TForm1::Open1, false},
      {"round.uv.bil", "245.2\t0.5\r\n245.25\t0.0\r\n", &TForm1::Open1, false},
      {"compared.cd.bil", "250.0\t1.0\r\n250.0\t0.0\r\n", &TForm1::BilFile1, false},
      {"added.uv.bil", "250.0\t1.0\r\n250.0\t0.0\r\n", &TForm1::AddUVSpectrum1, false},
      {"later.cd.bil", "250.0\t0.0\r\n250.0\t1.0\r\n", &TForm1::Open1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session ui;
    choose(ui, fixture("measured/mol.cd.bil"), Form1->Open1);
    const std::string path = ui.path(c.name);
    writeTextFile(path, header + c.body);
    const std::vector<std::string> before = windowSnapshot(ui);
    ui.clearBoxes();
    choose(ui, path, Form1->*c.way);
    if (c.draws) {
      EXPECT_TRUE(ui.boxes().empty());
      EXPECT_EQ(ui.store().ROTS(2500, 1), 1.0);
      continue;
    }
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text,
              "\"" + std::string(c.name) + "\" draws nothing and was not loaded: its one line "
              "within 100-4000 nm has zero strength.");
    const std::vector<std::string> after = windowSnapshot(ui);
    EXPECT_TRUE(after == before) << firstChange(before, after);
  }
}

// ---- A computed spectrum without a line on the grid ------------------------------------

TEST(OneEntry, AComputedSpectrumWithEveryStateOffTheGridSaysSoOnce) {
  const std::string text = readTextFile(fixture("readers/orca/v42.out"));
  const size_t cdTable = text.find("CD SPECTRUM");
  ASSERT_NE(cdTable, std::string::npos);
  // The rows of one table moved past 4000 nm, those of the other kept.
  const auto moved = [](std::string table) {
    return replaced(replaced(table, "268.9   ", "8000.0  "), "222.2   ", "9000.0  ");
  };
  struct Case {
    const char* name;
    std::string text;
    Kind flat;
  };
  const std::vector<Case> cases = {
      {"flat_ecd.out", text.substr(0, cdTable) + moved(text.substr(cdTable)), Kind::Ecd},
      {"flat_uv.out", moved(text.substr(0, cdTable)) + text.substr(cdTable), Kind::Uv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session ui;
    openText(ui, c.name, c.text);
    const bool ecd = c.flat == Kind::Ecd;
    // The other spectrum draws; the flat one is loaded as computed.
    EXPECT_NE(sumOfBins(ecd ? ui.store().OSC : ui.store().ROTS, 1), 0.0);
    EXPECT_EQ(sumOfBins(ecd ? ui.store().ROTS : ui.store().OSC, 1), 0.0);
    EXPECT_EQ(boxTexts(ui), std::vector<std::string>{std::string("The ") + (ecd ? "ECD" : "UV") +
                                                     " of \"" + c.name +
                                                     "\" is flat: all 2 states lie outside "
                                                     "100-4000 nm."});
  }
}

}  // namespace
