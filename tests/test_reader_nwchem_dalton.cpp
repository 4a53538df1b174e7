// NWChem and Dalton outputs: the root list and its markers, the Dalton
// result table with and without its "@" prefix, fields by formalism, labels,
// bounded tables and file errors; then every NWChem and Dalton output of the
// shared corpus.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/Main.h"
#include "platform/files.h"
#include "platform/testing/file_checks.h"
#include "platform/testing/session.h"
#include "plots/cdplotting.h"
#include "app/reader_edge.h"
#include "readers/reader_core.h"
#include "readers/readers.h"
#include "settings/settings.h"
#include "tests/reader_test_support.h"

namespace {

// Expected text of Form10->Edit11 after an ECD load in esu units; the tests compare it as a whole
// string.
const char* const esuUnit = "CD [esu^2 \\327 cm^2 \\327 10^{-40}]";
// Expected text of Form10->Edit10 after an ECD load, checked next to esuUnit.
const char* const deltaEpsilon = "{/Symbol De} [M^{-1}{/Symbol \\327}cm^{-1}]";
// The only box a velocity-formalism open of an NWChem output may show, here and in the corpus run.
const char* const nwchemVelocityMessage = "Velocity formalism not supported for NWChem";

// ---- NWChem -------------------------------------------------------------------

TEST(NwchemOutputs, SingletRootsEnterAndEveryRootCounts) {
  Session ui;
  open(ui, fixture("readers/nwchem/ecd.out"));
  const Store& store = ui.store();
  // boxes() includes non-error boxes, so the fixture opens without even a note.
  EXPECT_TRUE(ui.boxes().empty());
  // Roots 1 and 3 (5.0 eV) share bin 2479; the triplet root 2 adds nothing;
  // root 4 (5.44 eV) goes to bin 2278.
  EXPECT_DOUBLE_EQ(store.ROTS(2479, 1), 12.5 - 2.5);
  EXPECT_DOUBLE_EQ(store.ROTS(2278, 1), -1.0);
  // The two singlet roots at 5.0 eV carry f 0.1 and 0.05, which add to 0.15 in bin 2479.
  EXPECT_DOUBLE_EQ(store.OSC(2479, 1), 0.15);
  EXPECT_DOUBLE_EQ(store.OSC(2278, 1), 0.02);
  // Bin 3099 is 4.0 eV, the energy of the triplet root 2, so zero here shows that the triplet
  // entered neither table.
  EXPECT_EQ(store.ROTS(3099, 1), 0.0);
  EXPECT_EQ(store.OSC(3099, 1), 0.0);
  // The count 4 includes the triplet, but the first and last labels span only the lines that
  // entered: 5.44 eV gives 227.8 nm and 5.0 eV gives 247.9 nm.
  expectStateLabels("4", "227.8 nm", "247.9 nm");
  EXPECT_EQ(store.CDACTIVE[1], "calc");
  EXPECT_EQ(store.UVACTIVE[1], "calc");
  EXPECT_EQ(store.CDTITLE[1], "ecd.out");
  EXPECT_EQ(store.UVTITLE[1], "ecd.out");
  EXPECT_EQ(Form1->Caption(), "ecd.out");
  EXPECT_EQ(Form10->Edit10->Text(), deltaEpsilon);
  EXPECT_EQ(Form10->Edit11->Text(), esuUnit);
  EXPECT_TRUE(Form1->CDspectra1->Enabled());
  EXPECT_TRUE(Form1->UVspectra1->Enabled());
  EXPECT_FALSE(Form1->Edit26->Enabled());
}

TEST(NwchemOutputs, VelocityIsRefusedAndMissingMarkersLoadNothing) {
  {
    Session ui;
    // The formalism is set once, before the loop, and holds for both openings.
    chooseVelocity(ui);
    // The UV and the ECD reader both meet their marker; the person is told
    // once per open, also when the same file is opened again.
    for (int opening = 1; opening <= 2; ++opening) {
      SCOPED_TRACE(opening);
      // Clearing before each opening lets the single-box check below count only this open's
      // messages.
      ui.clearBoxes();
      open(ui, fixture("readers/nwchem/ecd.out"));
      // Both readers refuse, yet only one box appears per open.
      EXPECT_EQ(boxTexts(ui), std::vector<std::string>{nwchemVelocityMessage});
      EXPECT_NE(ui.store().CDACTIVE[1], "calc");
      EXPECT_NE(ui.store().UVACTIVE[1], "calc");
    }
  }
  Session ui;
  const std::string path = ui.path("nomarker.out");
  // A banner and a root line without the oscillator or rotatory strength lines below it; the open
  // reports noTableReason and touches neither slot.
  writeTextFile(
      path,
      " Northwest Computational Chemistry Package (NWChem) 7.0.0\n Ground state a -1.0 a.u.\n"
      "  Root   1 singlet a   0.18 a.u.   5.0000 eV\n");
  open(ui, path);
  EXPECT_EQ(boxTexts(ui), std::vector<std::string>{nothingDrawnMessage(path, noTableReason)});
  EXPECT_NE(ui.store().CDACTIVE[1], "calc");
  EXPECT_NE(ui.store().UVACTIVE[1], "calc");
}

TEST(NwchemOutputs, TheTableIsBoundedAndACutListEndsAtTheEndOfTheFile) {
  Session ui;
  std::string text =
      " Northwest Computational Chemistry Package (NWChem) 7.0.0\n Ground state a -1.0 a.u.\n";
  // 360 identical singlet roots at 5.0 eV, each with f 0.01 and R 1.0, so every root lands in bin
  // 2479.
  for (int i = 1; i <= 360; ++i)
    text += "  Root " + std::to_string(i) +
            " singlet a   0.18 a.u.   5.0000 eV\n"
            "     Dipole Oscillator Strength        0.01\n"
            "     Rotatory Strength (1E-40 esu**2cm**2):   1.0\n";
  // No "Target root": the list ends with the file.
  openText(ui, "big.out", text);
  EXPECT_TRUE(ui.errorBoxes().empty());
  // The state count covers all 360 roots, including those past the bound.
  EXPECT_EQ(Form1->Label11->Caption(), "360");
  // Only the first 350 rotatory strengths enter: 350 × 1.0.
  EXPECT_DOUBLE_EQ(ui.store().ROTS(2479, 1), 350.0);
  // The UV reader keeps no table.
  EXPECT_NEAR(ui.store().OSC(2479, 1), 3.6, 1e-9);
  const std::string cut =
      "The file \"big.out\" ends inside a table (360 states read); the rows it prints whole were "
      "loaded.";
  // One box has the cut notice alone; the other adds the bound notice, which belongs to the
  // rotatory side as shown by the 350 above.
  EXPECT_EQ(boxTexts(ui),
            (std::vector<std::string>{
                cut, cut + " Not everything of big.out was loaded: the states after the first 350 "
                           "of a table."}));
}

// The fixture's root lines as NWChem 6.0 printed them: the energy in eV in
// parentheses after the one in atomic units.
std::string inVersionSixLayout(Session& ui) {
  std::string text = readTextFile(fixture("readers/nwchem/ecd.out"));
  // Each energy is rewritten from the current layout into the older "a.u. (  x.xxxxxxx eV)" form.
  for (const char* energy : {"5.0000", "4.0000", "5.4400"})
    text = replaced(text, std::string("a.u.                ") + energy + " eV",
                    std::string("a.u. (  ") + energy + "000 eV)");
  // The file goes into the session's folder; the caller gets its path to open or parse.
  const std::string path = ui.path("ecd-v60.out");
  writeTextFile(path, text);
  return path;
}

TEST(NwchemOutputs, BothRootLineLayoutsGiveTheEnergyTheyPrintInElectronVolts) {
  using Lines = std::vector<std::pair<double, double>>;
  // Expected pairs use the readers' own energy-to-wavelength conversion, so they match the parse
  // exactly and not only to printed precision.
  const auto at = [](double electronVolts, double value) {
    return std::make_pair(readers::wavelengthOfEnergy(electronVolts), value);
  };
  Session ui;
  const std::string versionSix = inVersionSixLayout(ui);
  struct Case {
    std::string path;
    const readers::Reader* reader;
    Lines lines;
  };
  // Three lines, not four: the triplet root at 4.0 eV is absent from the parse as well.
  const Lines oscillator = {at(5.0, 0.1), at(5.0, 0.05), at(5.44, 0.02)};
  const Lines rotatory = {at(5.0, 12.5), at(5.0, -2.5), at(5.44, -1.0)};
  const std::vector<Case> cases = {
      {fixture("readers/nwchem/ecd.out"), &readers::nwchemUv, oscillator},
      {versionSix, &readers::nwchemUv, oscillator},
      {fixture("readers/nwchem/ecd.out"), &readers::nwchemCd, rotatory},
      {versionSix, &readers::nwchemCd, rotatory},
      // Ten and more eV leave one blank after the parenthesis.
      {fixture("readers/nwchem/v60.out"),
       &readers::nwchemUv,
       {at(6.9800590, 0.01097), at(8.1298245, 0.01833), at(10.1018108, 0.05154)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.reader->name);
    // Parsing goes straight through the reader with a default Formalism, without the window or the
    // store.
    const readers::Reading reading = readers::parseWith(*c.reader, c.path, readers::Formalism{});
    EXPECT_FALSE(reading.failure);
    EXPECT_TRUE(reading.computed);
    EXPECT_EQ(reading.lines, c.lines);
  }
}

TEST(NwchemOutputs, AVersionSixOutputOpensAndCompares) {
  Session ui;
  open(ui, fixture("readers/nwchem/v60.out"));
  // On failure the last box's text is printed to show what went wrong.
  EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text;
  const Store& store = ui.store();
  EXPECT_EQ(store.UVACTIVE[1], "calc");
  EXPECT_EQ(Form1->Caption(), "v60.out");
  EXPECT_EQ(Form1->Label11->Caption(), "3");
  // 6.9800590, 8.1298245 and 10.1018108 eV.
  EXPECT_DOUBLE_EQ(store.OSC(1776, 1), 0.01097);
  EXPECT_DOUBLE_EQ(store.OSC(1525, 1), 0.01833);
  EXPECT_DOUBLE_EQ(store.OSC(1227, 1), 0.05154);
  // The sum shows that nothing beyond these three lines entered slot 1.
  EXPECT_NEAR(sumOfBins(store.OSC, 1), 0.01097 + 0.01833 + 0.05154, 1e-12);

  // An ECD Compare of rotatory strengths in that layout, beside a curve 1
  // of today's layout.
  open(ui, fixture("readers/nwchem/ecd.out"));
  ui.clearBoxes();
  // The file dialog opened by the next menu command receives this path.
  ui.willChooseFile(inVersionSixLayout(ui));
  // BilFile1 loads into slot 2, beside the curve of ecd.out in slot 1.
  ASSERT_TRUE(ui.menu(Form1->BilFile1));
  EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text;
  EXPECT_EQ(store.CDACTIVE[2], "calc");
  EXPECT_EQ(store.CDTITLE[2], "ecd-v60.out");
  EXPECT_DOUBLE_EQ(store.ROTS(2479, 2), 12.5 - 2.5);
  EXPECT_DOUBLE_EQ(store.ROTS(2278, 2), -1.0);
  // Besides the bins, slot 2's EPS is filled, so a curve was computed as well.
  EXPECT_NE(store.EPS(2479, 2), 0.0);
}

// An unrestricted run (NWChem 7.2.2) prints its roots without a spin label:
// each is a state of the run's own multiplicity. Roots 1 to 3 at 2.7122,
// 4.9455 and 6.2354 eV (bins 4570, 2506, 1988).
TEST(NwchemOutputs, RootsWithoutASpinLabelAreStatesOfTheRunsOwnMultiplicity) {
  const char* const openShell = "readers/nwchem/open_shell.out";
  const std::vector<Bin> oscillator = {
      {4570, 4.0827487093}, {2506, 0.0055749132}, {1988, 0.0601203480}};
  const std::vector<Bin> rotatory = {{4570, -3.2548}, {2506, 1.8120}, {1988, 0.4471}};
  // Slot 1 takes the file through Open1; slot 2 takes it through two compare menus after ecd.out
  // fills slot 1.
  for (const int slot : {1, 2}) {
    SCOPED_TRACE(slot);
    Session ui;
    if (slot == 2) open(ui, fixture("readers/nwchem/ecd.out"));
    // Each menu item in the list is answered with the same open-shell file.
    for (MenuItem* item : slot == 1 ? std::vector<MenuItem*>{Form1->Open1}
                                    : std::vector<MenuItem*>{Form1->xyFile1, Form1->BilFile1}) {
      ui.willChooseFile(fixture(openShell));
      ASSERT_TRUE(ui.menu(item));
    }
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text;
    const Store& store = ui.store();
    EXPECT_EQ(store.UVACTIVE[slot], "calc");
    EXPECT_EQ(store.CDACTIVE[slot], "calc");
    // Exact equality: the printed values reach the bins unchanged.
    for (const Bin& b : oscillator) EXPECT_EQ(store.OSC(b.bin, slot), b.value) << b.bin;
    for (const Bin& b : rotatory) EXPECT_EQ(store.ROTS(b.bin, slot), b.value) << b.bin;
    EXPECT_NEAR(sumOfBins(store.OSC, slot), 4.0827487093 + 0.0055749132 + 0.0601203480, 1e-12);
    EXPECT_NE(store.EPS(4570, slot), 0.0);
    // Only slot 1 sets the labels; a comparison load leaves them as they were.
    if (slot == 1) expectStateLabels("3", "198.8 nm", "457 nm");
  }

  // A root labelled "triplet" stays out, and is counted.
  Session ui;
  const std::string path = ui.path("triplet.out");
  // Only root 2's label changes; energies and strengths stay as in the fixture.
  writeTextFile(path, replaced(readTextFile(fixture(openShell)), "Root   2         a",
                               "Root   2 triplet a"));
  open(ui, path);
  EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text;
  // Both of root 2's values stay out of bin 2506.
  EXPECT_EQ(ui.store().OSC(2506, 1), 0.0);
  EXPECT_EQ(ui.store().ROTS(2506, 1), 0.0);
  EXPECT_EQ(ui.store().OSC(4570, 1), 4.0827487093);
  EXPECT_EQ(ui.store().ROTS(1988, 1), 0.4471);
  // The triplet still counts, and the range stays 198.8 to 457 nm because roots 3 and 1 bound it.
  expectStateLabels("3", "198.8 nm", "457 nm");
}

// ---- Dalton -----------------------------------------------------------------------

struct DaltonCase {
  const char* file;
  bool velocity;
  double rotatoryAt2479, oscillatorAt2479, rotatoryAt3099, oscillatorAt3099;
};

TEST(DaltonOutputs, FieldsByFormalismWithAndWithoutThePrefix) {
  // Two of the three states fall in bin 2479, so each expected value there is their sum; the plain
  // file gives the same numbers as the prefixed one.
  const std::vector<DaltonCase> cases = {
      {"ecd.out", false, -49.017 + 20.0, 0.0754 + 0.2, -0.228, 0.0019},
      {"ecd.out", true, -51.307 + 10.0, 0.0826 + 0.1, -0.215, 0.0016},
      {"ecd_plain.out", false, -49.017 + 20.0, 0.0754 + 0.2, -0.228, 0.0019},
      {"ecd_plain.out", true, -51.307 + 10.0, 0.0826 + 0.1, -0.215, 0.0016},
  };
  for (const DaltonCase& c : cases) {
    Session ui;
    if (c.velocity) chooseVelocity(ui);
    open(ui, fixture(std::string("readers/dalton/") + c.file));
    const Store& store = ui.store();
    SCOPED_TRACE(std::string(c.file) + (c.velocity ? " velocity" : " length"));
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_DOUBLE_EQ(store.ROTS(2479, 1), c.rotatoryAt2479);
    EXPECT_DOUBLE_EQ(store.OSC(2479, 1), c.oscillatorAt2479);
    EXPECT_DOUBLE_EQ(store.ROTS(3099, 1), c.rotatoryAt3099);
    EXPECT_DOUBLE_EQ(store.OSC(3099, 1), c.oscillatorAt3099);
    // Only bins 2479 and 3099 hold rotatory strength.
    EXPECT_NEAR(sumOfBins(store.ROTS, 1), c.rotatoryAt2479 + c.rotatoryAt3099, 1e-9);
    // Three states: 5.0 eV gives 247.9 nm and 4.0 eV gives 309.9 nm.
    expectStateLabels("3", "247.9 nm", "309.9 nm");
    EXPECT_EQ(store.CDACTIVE[1], "calc");
    EXPECT_EQ(store.UVACTIVE[1], "calc");
    EXPECT_EQ(Form10->Edit11->Text(), esuUnit);
  }
}

TEST(DaltonOutputs, WithoutTheTableTheOpenChangesNothing) {
  Session ui;
  // A Dalton banner without the result table.
  openText(ui, "none.out", "     Dalton - An Electronic Structure Program\n nothing else\n");
  EXPECT_EQ(boxTexts(ui), std::vector<std::string>{nothingDrawnMessage("none.out", noTableReason)});
  EXPECT_NE(ui.store().CDACTIVE[1], "calc");
  EXPECT_NE(ui.store().UVACTIVE[1], "calc");
  EXPECT_EQ(sumOfBins(ui.store().ROTS, 1), 0.0);
  expectStateLabels("--", "--", "--");
}

TEST(DaltonOutputs, AComparisonLoadSetsNoLabelsAndFileErrorsAreReported) {
  Session ui;
  open(ui, fixture("readers/dalton/ecd.out"));
  ui.act([&] {
    // Direct calls into slot 2 go around the menus; both readers read the plain file.
    Form1->DALTONCD(fixture("readers/dalton/ecd_plain.out"), 2);
    Form1->DALTONUV(fixture("readers/dalton/ecd_plain.out"), 2);
  });
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_DOUBLE_EQ(ui.store().ROTS(3099, 2), -0.228);
  EXPECT_DOUBLE_EQ(ui.store().OSC(3099, 2), 0.0019);
  EXPECT_EQ(ui.store().CDTITLE[2], "ecd_plain.out");
  // The window title still names the slot 1 file, so a slot 2 load leaves it unchanged.
  EXPECT_EQ(Form1->Caption(), "ecd.out");

  // The reader's read fails: the reader reports it; with nothing read the
  // load draws nothing, and the slot stays as it was.
  const std::string path = ui.path("failing.out");
  writeTextFile(path, readTextFile(fixture("readers/dalton/ecd.out")));
  ui.clearBoxes();
  {
    // While readerOpen lives, reading path fails; failed() confirms that the failure was actually
    // met.
    const FailingRead readerOpen(path, 1);
    // Slot 3 is still empty here, so the checks below show that it stays empty.
    ui.act([&] { Form1->DALTONCD(path, 3); });
    EXPECT_TRUE(readerOpen.failed());
  }
  EXPECT_EQ(boxTexts(ui), std::vector<std::string>{
                              "File handling error occurred. Details: EInOutError/Input/output error (" + path + ")"});
  // No partial result: slot 3 is neither marked computed nor filled.
  EXPECT_NE(ui.store().CDACTIVE[3], "calc");
  EXPECT_EQ(sumOfBins(ui.store().ROTS, 3), 0.0);
}

// ---- Corpus -------------------------------------------------------------------------

TEST(NwchemDaltonCorpus, EveryOutputOpens) {
  // GTEST_SKIP returns from the whole test, so a missing NWChem folder also skips Dalton.
  for (const char* program : {"nwchem", "dalton"}) {
    const std::string folder = corpus(program);
    if (folder.empty()) GTEST_SKIP() << "corpus absent";
    const std::vector<std::string> files = FindFiles(folder, "*", true);
    ASSERT_FALSE(files.empty());
    // The lambda runs once per file and formalism, with program captured to choose which message
    // is allowed.
    openEachInBothFormalisms(files, [program](Session& ui, const std::string& path, bool velocity) {
      EXPECT_TRUE(ui.errorBoxes().empty()) << path;
      // The only message: NWChem UV refusing the velocity formalism.
      expectOnlyAllowedBoxes(ui, path,
                             velocity && std::string(program) == "nwchem"
                                 ? std::vector<std::string>{nwchemVelocityMessage}
                                 : std::vector<std::string>{});
    });
  }
}

TEST(NwchemDaltonCorpus, CountsAndBinsMatchThePrintedTables) {
  const std::string ethylene = corpus("dalton/dalton_test_prop_ecd_prop_ecd_C2H4_intgrl_sym.out");
  if (ethylene.empty()) GTEST_SKIP() << "corpus absent";
  for (bool velocity : {false, true}) {
    Session ui;
    if (velocity) chooseVelocity(ui);
    open(ui, ethylene);
    SCOPED_TRACE(velocity ? "velocity" : "length");
    // Sixteen states over two symmetries; the first at 6.8496 eV (bin 1810)
    // with R -51.307 (velocity) and -49.017 (length), f 0.0826 and 0.0754.
    EXPECT_EQ(Form1->Label11->Caption(), "16");
    EXPECT_DOUBLE_EQ(ui.store().ROTS(1810, 1), velocity ? -51.307 : -49.017);
    EXPECT_DOUBLE_EQ(ui.store().OSC(1810, 1), velocity ? 0.0826 : 0.0754);
  }
  // NWChem: five singlet roots; root 1 at 5.3354 eV (bin 2323), f 0.1611342389.
  Session ui;
  // Same session for both NWChem files, so the second open replaces slot 1.
  open(ui, corpus("nwchem/nwchem7.0_cclib_dvb_td.out"));
  EXPECT_EQ(Form1->Label11->Caption(), "5");
  EXPECT_DOUBLE_EQ(ui.store().OSC(2323, 1), 0.1611342389);
  // Unrestricted roots carry no spin label: each is a state. Root 2 at
  // 8.0062 eV (bin 1548), f 0.01418; root 6 at 10.5326 eV (bin 1177), f 0.09433.
  ui.clearBoxes();
  open(ui, corpus("nwchem/nwchem_qa_tddft_h2o_uhf.out"));
  EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text;
  // All ten unrestricted roots count; none is dropped for missing a spin label.
  EXPECT_EQ(Form1->Label11->Caption(), "10");
  EXPECT_DOUBLE_EQ(ui.store().OSC(1548, 1), 0.01418);
  EXPECT_DOUBLE_EQ(ui.store().OSC(1177, 1), 0.09433);
  // Bin 2323 held the dvb root 1 from the previous open; zero here shows the new file replaced
  // slot 1 and did not add to it.
  EXPECT_EQ(ui.store().OSC(2323, 1), 0.0);
}

}  // namespace
