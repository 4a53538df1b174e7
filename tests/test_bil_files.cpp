// The file dispatcher, the five bil readers and writers, and the save flow
// they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Main.h"
#include "files/bilfiles.h"
#include "files/file_kinds.h"
#include "files/save_flow.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/testing/file_checks.h"
#include "platform/testing/session.h"
#include "settings/settings.h"
#include "tests/reader_test_support.h"
#include "store/Store.h"

namespace {

const std::string cdHeader =
    "Orvanix bil-file (length formalism) wavelength (nm)       rotational strength "
    "(10**-40 esu**2-cm**2)";
const std::string vcdHeader =
    "Orvanix bil-file VCD (wavenumber (cm**-1)   rotational strength (10**-44 esu**2-cm**2))";
const std::string irHeader =
    "Orvanix bil-file (wavenumber (cm**-1)           dipole strength (10**-40 esu**2-cm**2))";

// Each line, the last one included, ends in CR LF, so {"a", "b"} becomes "a\r\nb\r\n"; expected
// writer output is built the same way and compared byte for byte.
std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The bins of a slot whose value is not 0, as (bin, value).
std::vector<std::pair<long, double>> filledBins(const Grid2<MINLAMBDA, MAXLAMBDA, 5>& grid,
                                                int slot) {
  // Bins holding 0 are left out, so a line read with value 0 is indistinguishable from an empty
  // bin; pairs come out in ascending bin order.
  std::vector<std::pair<long, double>> filled;
  for (long bin = MINLAMBDA; bin <= MAXLAMBDA; ++bin)
    if (grid(bin, slot) != 0.0) filled.emplace_back(bin, grid(bin, slot));
  return filled;
}

// Each test gets its own session and temporary folder, so store state and the files written carry
// over between steps of one test but not between tests.
class BilFiles : public ::testing::Test {
 protected:
  Session ui;
  TempFolder temp;

  // The chosen file is queued before the menu fires, so the open dialog returns it; the ASSERT
  // only ends this helper, not the calling test.
  void open(const std::string& path) {
    ui.willChooseFile(path);
    ASSERT_TRUE(ui.menu(Form1->Open1));
  }
  // Saves through a writer's menu item into `name` of the temporary folder.
  std::string save(MenuItem* item, const std::string& name) {
    const std::string path = temp.file(name);
    ui.willChooseFile(path);
    EXPECT_TRUE(ui.menu(item));
    return path;
  }
  Store& store() { return ui.store(); }
};

// ---- Plain parsing ---------------------------------------------------------------

TEST(BilFormat, BinsRoundHalvesToEvenAndStayOnTheGrid) {
  // An empty bin means the wavelength is off the grid and the reader must skip it.
  struct Case {
    double wavelength;
    std::optional<long> bin;
  };
  // Wavelengths go to tenths of a nm and halves round to even: 245.25 gives 2452.5 and then 2452,
  // 245.75 gives 2457.5 and then 2458; 100.0 and 4000.0 are the grid's two ends, while 99.9,
  // 4000.1, a negative value and 1e300, which would overflow a long, get no bin.
  for (const Case& c : std::vector<Case>{{245.25, 2452},
                                         {245.75, 2458},
                                         {245.3, 2453},
                                         {100.0, 1000},
                                         {4000.0, 40000},
                                         {99.9, std::nullopt},
                                         {4000.1, std::nullopt},
                                         {-5.0, std::nullopt},
                                         {1e300, std::nullopt}})
    EXPECT_EQ(WavelengthBin(c.wavelength), c.bin) << c.wavelength;
}

TEST(BilFormat, LinesSplitAtTheFirstTabAndConvertStrictly) {
  // Spaces around each field and the trailing CR are trimmed.
  EXPECT_EQ(SplitBilLine(" 245.3 \t -12.5\r").x, "245.3");
  EXPECT_EQ(SplitBilLine(" 245.3 \t -12.5\r").y, "-12.5");
  // Without a TAB the whole line is both fields.
  EXPECT_EQ(SplitBilLine(" 7.5 ").x, "7.5");
  EXPECT_EQ(SplitBilLine(" 7.5 ").y, "7.5");
  // Only the first TAB splits.
  EXPECT_THROW(ParseBilLine("1.0\t2.0\t3.0"), EConvertError);
  // A comma as decimal separator is refused rather than read as 250.
  EXPECT_THROW(ParseBilLine("250,5\t1.0"), EConvertError);
  // An empty line has no number in either field and throws as well.
  EXPECT_THROW(ParseBilLine(""), EConvertError);
  // Exponent forms in either case convert: -3.5E-1 gives -0.35.
  EXPECT_DOUBLE_EQ(ParseBilLine("1e2\t-3.5E-1").y, -0.35);
}

TEST(BilFormat, WritersUseFixedTextsAndSkipEmptyEntries) {
  // One entry per grid bin, with index bin - MINLAMBDA.
  std::vector<double> bins(MAXLAMBDA - MINLAMBDA + 1, 0.0);
  // Bin 2453 is written as wavelength 245.3 with six decimals, so -12.3456784 becomes -12.345678.
  bins[2453 - MINLAMBDA] = -12.3456784;
  bins[40000 - MINLAMBDA] = 12345.6789012;  // ten significant digits at most
  // false writes values as stored and true negates them; only non-zero bins produce lines, in bin
  // order.
  EXPECT_EQ(WavelengthBilLines(bins, false),
            (std::vector<std::string>{"245.3\t-12.345678", "4000.0\t12345.678900"}));
  EXPECT_EQ(WavelengthBilLines(bins, true),
            (std::vector<std::string>{"245.3\t12.345678", "4000.0\t-12345.678900"}));

  // A row counts when its wavenumber or its strength is not 0; negated zero
  // strength has no sign.
  const std::vector<double> wavenumbers = {1000.5, 0.0, 1500.0, 0.0};
  const std::vector<double> strengths = {-12.5, 0.0, 0.0, 2.0};
  // Row 2 has both values 0 and is dropped; row 3 keeps its 0 strength, printed without a minus
  // after negation; row 4 has wavenumber 0 but strength 2, so it stays and becomes -2.000000.
  // Wavenumbers get two decimals.
  EXPECT_EQ(LineListBilLines(wavenumbers, strengths, true),
            (std::vector<std::string>{"1000.50\t12.500000", "1500.00\t0.000000",
                                      "0.00\t-2.000000"}));
  // The count of 1 limits output to the first point; 365.0 is never written.
  EXPECT_EQ(PointBilLines(std::vector<double>{589.3, 365.0}, std::vector<double>{-45.5, 120.25},
                          1, false),
            (std::vector<std::string>{"589.3\t-45.500000"}));
}

// ---- The dispatcher ------------------------------------------------------------

// Every file holds a bil body and no program banner: a bil ending loads it
// into its kind's slot 1; a name the dispatcher takes for an output file
// (the detectors find no banner) loads nothing and says so; a name of no
// kind the program opens changes nothing and says so.
TEST_F(BilFiles, DispatchGoesByTheLastCharactersOfTheName) {
  // Every case gets the same body with a cd header; only the file name decides the route.
  const std::string content = crlf({cdHeader, "250.0\t1.0"});
  enum class Route { Bil, Output, Unknown };
  struct Case {
    std::string name;
    Route route;
    const char* loadedKind;  // the bil kind whose slot 1 becomes "calc", or null
  };
  // Endings are matched case-sensitively: "mol.CD.bil" and "mol.Log" take the unknown route, while
  // ".LOG" and ".OUT" go to the output readers; "x.bil" and "bil" carry no kind before ".bil".
  const std::vector<Case> cases = {
      {"mol.cd.bil", Route::Bil, "ECD"},        {"mol.uv.bil", Route::Bil, "UV"},
      {"mol.or.bil", Route::Bil, "ORD"},        {"mol.vc.bil", Route::Bil, "VCD"},
      {"mol.ir.bil", Route::Bil, "IR"},         {"x.bil", Route::Unknown, nullptr},
      {"bil", Route::Unknown, nullptr},         {"mol.CD.bil", Route::Unknown, nullptr},
      {"mol.cd.bil.txt", Route::Unknown, nullptr}, {"catalog", Route::Output, nullptr},
      {"mol.LOG", Route::Output, nullptr},      {"mol.OUT", Route::Output, nullptr},
      {"mol.Log", Route::Unknown, nullptr},
  };
  // All cases share one session, so the title and slot states are taken again before each open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = temp.file(c.name);
    writeTextFile(path, content);
    const std::string titleBefore = Application::Title();
    const std::vector<std::string> statesBefore = {store().CDACTIVE[1], store().UVACTIVE[1],
                                                   store().ORDACTIVE[1], store().VCDACTIVE[1],
                                                   store().IRACTIVE[1]};
    // Old boxes are cleared so the counts below cover this open only.
    ui.clearBoxes();
    open(path);
    const std::vector<std::string> states = {store().CDACTIVE[1], store().UVACTIVE[1],
                                             store().ORDACTIVE[1], store().VCDACTIVE[1],
                                             store().IRACTIVE[1]};
    if (c.route == Route::Unknown) {
      ASSERT_EQ(ui.boxes().size(), 1u);
      // Only the start of the text is fixed, and it is built from the full path.
      EXPECT_TRUE(startsWith(ui.lastBox().text, unknownKindStart(path))) << ui.lastBox().text;
      EXPECT_EQ(Application::Title(), titleBefore);
      EXPECT_EQ(states, statesBefore);
      continue;
    }
    if (c.route == Route::Output) {
      // An output that draws nothing changes nothing either; its box says why.
      EXPECT_EQ(ui.boxes().size(), 1u);
      EXPECT_EQ(Application::Title(), titleBefore);
      EXPECT_EQ(states, statesBefore);
      continue;
    }
    // A bil load shows no box and puts the full path in the application title.
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(Application::Title(), path);
    // A null kind becomes "", which matches none of the five, so every state would be expected to
    // be "false".
    const std::string kind = c.loadedKind == nullptr ? "" : c.loadedKind;
    // Only the kind just loaded is "calc"; each open resets every other kind's slot 1 to "false",
    // as the next test checks.
    EXPECT_EQ(states, (std::vector<std::string>{kind == "ECD" ? "calc" : "false",
                                                kind == "UV" ? "calc" : "false",
                                                kind == "ORD" ? "calc" : "false",
                                                kind == "VCD" ? "calc" : "false",
                                                kind == "IR" ? "calc" : "false"}));
  }
}

TEST_F(BilFiles, EveryOpenStartsFromAResetStore) {
  open(fixture("bil/rounding.cd.bil"));
  ASSERT_TRUE(Form1->CDspectra1->Enabled());
  // Opening an IR file must clear the ECD slot loaded just before, including its title and menu.
  open(fixture("bil/mol.ir.bil"));
  EXPECT_EQ(store().CDACTIVE[1], "false");
  EXPECT_EQ(store().CDTITLE[1], "");
  EXPECT_FALSE(Form1->CDspectra1->Enabled());
  EXPECT_EQ(store().IRACTIVE[1], "calc");
}

// ---- Readers -----------------------------------------------------------------

TEST_F(BilFiles, HeadedCdBilAssignsEachLineToTheBinOfItsWavelength) {
  const std::string path = fixture("bil/rounding.cd.bil");
  open(path);
  // Reading keeps full precision (1.23456789); rounding to six decimals happens only when writing.
  EXPECT_EQ(filledBins(store().ROTS, 1),
            (std::vector<std::pair<long, double>>{
                {2452, 1.5}, {2458, -2.5}, {2500, 4.0}, {3000, 1.23456789}}));
  EXPECT_EQ(store().CDACTIVE[1], "calc");
  EXPECT_EQ(store().CDTITLE[1], "rounding.cd.bil");
  EXPECT_EQ(Form1->Caption(), path);
  EXPECT_FALSE(Form1->Label4->Visible());  // "Calculating" ends with the load
  // An ECD load switches to the first page and enables the CD menus and adding a UV spectrum, but
  // not the UV menu.
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet1);
  EXPECT_TRUE(Form1->CDspectra1->Enabled());
  EXPECT_TRUE(Form1->N2ndSpectrum1->Enabled());
  EXPECT_TRUE(Form1->AddUVSpectrum1->Enabled());
  EXPECT_FALSE(Form1->UVspectra1->Enabled());
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(BilFiles, HeaderlessCdBilIsAColumnFrom150nmAndClearsTheSlotFirst) {
  open(fixture("bil/rounding.cd.bil"));
  // A headerless file is one column: line n goes to bin 1499 + n, so three lines fill 150.0, 150.1
  // and 150.2 nm, and the bins from the earlier headed file are gone.
  open(fixture("bil/headerless.cd.bil"));
  EXPECT_EQ(filledBins(store().ROTS, 1),
            (std::vector<std::pair<long, double>>{{1500, 1.0}, {1501, 2.0}, {1502, 3.0}}));
  EXPECT_EQ(store().CDACTIVE[1], "calc");

  // A header without lines draws nothing: the spectrum on screen stays.
  ui.clearBoxes();
  // Here the load aborts before clearing, so both the bins and the title of the headerless file
  // survive.
  open(fixture("bil/header-only.cd.bil"));
  EXPECT_EQ(filledBins(store().ROTS, 1),
            (std::vector<std::pair<long, double>>{{1500, 1.0}, {1501, 2.0}, {1502, 3.0}}));
  EXPECT_EQ(store().CDTITLE[1], "headerless.cd.bil");
  EXPECT_EQ(boxTexts(ui), std::vector<std::string>{NothingLoadedMessage(
                              "header-only.cd.bil", "it holds only its header line")});
}

TEST_F(BilFiles, UvBilHeadedAndHeaderless) {
  const std::string path = fixture("bil/headed.uv.bil");
  open(path);
  // A UV load mirrors an ECD load with the roles swapped: UV menu on, CD-adding item on, CD menu
  // off.
  EXPECT_EQ(filledBins(store().OSC, 1),
            (std::vector<std::pair<long, double>>{{2000, 0.25}, {3006, 0.125}}));
  EXPECT_EQ(store().UVACTIVE[1], "calc");
  EXPECT_EQ(store().UVTITLE[1], "headed.uv.bil");
  EXPECT_EQ(Form1->Caption(), path);
  EXPECT_FALSE(Form1->Label4->Visible());  // "Calculating" ends with the load
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet1);
  EXPECT_TRUE(Form1->UVspectra1->Enabled());
  EXPECT_TRUE(Form1->N2ndSpectrum1->Enabled());
  EXPECT_TRUE(Form1->AddCDspectrum1->Enabled());
  EXPECT_FALSE(Form1->CDspectra1->Enabled());

  open(fixture("bil/headerless.uv.bil"));
  EXPECT_EQ(filledBins(store().OSC, 1),
            (std::vector<std::pair<long, double>>{{1500, 0.5}, {1501, 0.75}}));
}

TEST_F(BilFiles, OrBilHeadedAndHeaderless) {
  open(fixture("bil/mol.or.bil"));
  // The point count comes from the number of lines read, and points are indexed from 1.
  EXPECT_EQ(store().ORDDATAPTS[1], 2);
  EXPECT_DOUBLE_EQ(store().ORDCALCX(1, 1), 589.3);
  EXPECT_DOUBLE_EQ(store().ORDCALCY(1, 1), -45.5);
  EXPECT_DOUBLE_EQ(store().ORDCALCX(2, 1), 365.0);
  EXPECT_DOUBLE_EQ(store().ORDCALCY(2, 1), 120.25);
  EXPECT_EQ(store().ORDACTIVE[1], "calc");
  EXPECT_EQ(store().ORDTITLE[1], "mol.or.bil");
  // The caption takes the name only; the ORD menu waits for optical
  // rotations read from an output.
  EXPECT_EQ(Form1->Caption(), "mol.or.bil");
  // ORD loads switch to the fourth page.
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet4);
  EXPECT_TRUE(Form1->N2ndSpectrum1->Enabled());
  EXPECT_FALSE(Form1->ORD1->Enabled());
  EXPECT_FALSE(Form1->Label4->Visible());

  // Without the marker nothing is read, so nothing is drawn: the points on
  // screen stay.
  ui.clearBoxes();
  // The count and title checked next are still those of mol.or.bil.
  open(fixture("bil/headerless.or.bil"));
  EXPECT_EQ(store().ORDDATAPTS[1], 2);
  EXPECT_EQ(store().ORDTITLE[1], "mol.or.bil");
  EXPECT_EQ(boxTexts(ui),
            std::vector<std::string>{NothingLoadedMessage(
                "headerless.or.bil",
                "its first line lacks \"Orvanix bil-file\", without which no line is read")});
}

TEST_F(BilFiles, VcAndIrBilFillTheLineListFromRowZero) {
  // Member pointers let one loop check both line-list readers against their own grid, state, menu
  // and add item.
  struct Case {
    std::string headed, headerless;
    LineGrid Store::*grid;
    SlotTexts Store::*state;
    MenuItem* TForm1::*menu;
    MenuItem* TForm1::*addItem;
    std::vector<std::pair<double, double>> rows;
  };
  const std::vector<Case> cases = {
      {"mol.vc.bil", "headerless.vc.bil", &Store::VCD, &Store::VCDACTIVE, &TForm1::VCDspectra,
       &TForm1::AddIrSpectrum, {{1000.5, -12.5}, {1500.25, 0.0}, {1700.0, 3.25}}},
      {"mol.ir.bil", "headerless.ir.bil", &Store::IR, &Store::IRACTIVE, &TForm1::IRSpectra,
       &TForm1::AddVCDSpectrum, {{1000.5, 120.0}, {1650.25, 45.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.headed);
    const std::string path = fixture("bil/" + c.headed);
    open(path);
    // The reference stays bound to the store member, so after the second open it shows the current
    // rows, not a copy.
    const LineGrid& grid = store().*c.grid;
    for (size_t row = 0; row < c.rows.size(); ++row) {
      // Column 1 of a row holds the wavenumber and column 2 the strength; rows start at 0.
      EXPECT_DOUBLE_EQ(grid(static_cast<long>(row), 1, 1), c.rows[row].first);
      EXPECT_DOUBLE_EQ(grid(static_cast<long>(row), 2, 1), c.rows[row].second);
    }
    // The row after the last one read stays 0, which the writers treat as no row.
    EXPECT_EQ(grid(static_cast<long>(c.rows.size()), 1, 1), 0.0);
    EXPECT_EQ((store().*c.state)[1], "calc");
    EXPECT_EQ(Form1->Caption(), path);
    EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet5);
    EXPECT_TRUE((Form1->*c.menu)->Enabled());
    EXPECT_TRUE((Form1->*c.addItem)->Enabled());
    EXPECT_TRUE(Form1->N2ndSpectrum1->Enabled());
    // A VCD or IR load in slot 1 disables Edit2 and Edit3; a slot-2 load below leaves Edit2
    // enabled.
    EXPECT_FALSE(Form1->Edit2->Enabled());
    EXPECT_FALSE(Form1->Edit3->Enabled());
    EXPECT_FALSE(Form1->Label4->Visible());

    // Without the marker nothing is read, so nothing is drawn: the rows on
    // screen stay.
    ui.clearBoxes();
    // Without the header this reader reads nothing, so row 0 still holds the headed file's first
    // wavenumber and one box explains why.
    open(fixture("bil/" + c.headerless));
    EXPECT_DOUBLE_EQ(grid(0, 1, 1), c.rows[0].first);
    EXPECT_EQ((store().*c.state)[1], "calc");
    EXPECT_EQ(ui.boxes().size(), 1u);
  }
}

TEST_F(BilFiles, ComparisonSlotsSetTheCaptionOnlyWhereTheReaderSaysSo) {
  open(fixture("bil/rounding.cd.bil"));
  const std::string uv = fixture("bil/headed.uv.bil");
  // Loading straight into comparison slot 2, bypassing the dispatcher and its reset.
  ui.act([&] { Form1->UvBilFile(uv, 2); });
  EXPECT_EQ(Form1->Caption(), uv);  // cd.bil and uv.bil: for every slot
  EXPECT_EQ(store().UVACTIVE[2], "calc");
  EXPECT_DOUBLE_EQ(store().OSC(2000, 2), 0.25);
  // The UV menu is enabled whatever the slot, but the item for adding a CD spectrum stays off
  // after a slot-2 load.
  EXPECT_TRUE(Form1->UVspectra1->Enabled());  // whatever the slot
  EXPECT_FALSE(Form1->AddCDspectrum1->Enabled());

  ui.act([] { Form1->VcdBilFile(fixture("bil/mol.vc.bil"), 2); });
  ui.act([] { Form1->BilOrdFile(fixture("bil/mol.or.bil"), 2); });
  // Neither the vc.bil nor the or.bil load into slot 2 changed the caption set by the uv.bil load.
  EXPECT_EQ(Form1->Caption(), uv);  // vc.bil, ir.bil, or.bil: slot 1 only
  EXPECT_EQ(store().VCDACTIVE[2], "calc");
  EXPECT_FALSE(Form1->VCDspectra->Enabled());
  EXPECT_TRUE(Form1->Edit2->Enabled());
  EXPECT_EQ(store().ORDDATAPTS[2], 2);
  EXPECT_TRUE(ui.errorBoxes().empty());
}

// A read that ends in an error draws nothing: the slot on screen stays.
TEST_F(BilFiles, AConversionErrorEndsTheReadAndChangesNothing) {
  open(fixture("bil/rounding.cd.bil"));
  const std::string caption = Form1->Caption();
  ui.clearBoxes();
  // The first two lines convert; the third raises the error and the read stops there.
  open(fixture("bil/comma.cd.bil"));
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.lastBox().caption, "Unreadable number");
  // Line numbers count from 1 and include the header line.
  EXPECT_EQ(ui.lastBox().text, "\"250,5\" is an invalid float (comma.cd.bil, line 3)");
  // The four bins of rounding.cd.bil are still there, as are its state, title, menu and caption.
  EXPECT_EQ(filledBins(store().ROTS, 1).size(), 4u);
  EXPECT_EQ(store().CDACTIVE[1], "calc");
  EXPECT_EQ(store().CDTITLE[1], "rounding.cd.bil");
  EXPECT_TRUE(Form1->CDspectra1->Enabled());
  EXPECT_EQ(Form1->Caption(), caption);
}

TEST_F(BilFiles, AMissingFileEndsInTheInputOutputError) {
  open(fixture("bil/rounding.cd.bil"));
  ui.clearBoxes();
  // The name lies in the temporary folder but was never written.
  open(temp.file("gone.cd.bil"));
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.lastBox().caption, "File error");
  EXPECT_EQ(store().CDACTIVE[1], "calc");
}

// ---- Lines the arrays have no room for ----------------------------------------

TEST_F(BilFiles, HeadedWavelengthsOffTheGridAreSkippedWithOneMessage) {
  // One message counts every skipped line, while lines at the grid's ends, bins 1000 and 40000,
  // are kept.
  open(fixture("bil/range.cd.bil"));
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.lastBox().kind, BoxKind::Message);
  EXPECT_EQ(ui.lastBox().text,
            "range.cd.bil: 3 line(s) could not be loaded (outside the spectrum range).");
  EXPECT_EQ(filledBins(store().ROTS, 1),
            (std::vector<std::pair<long, double>>{{1000, 5.0}, {2450, 2.0}, {40000, 4.0}}));
  EXPECT_EQ(store().CDACTIVE[1], "calc");
  EXPECT_TRUE(Form1->CDspectra1->Enabled());
}

TEST_F(BilFiles, ReadsStopWhereTheArraysEndWithOneMessage) {
  struct Case {
    std::string name;
    std::string header;  // empty: headerless
    int lines;           // body lines written
    int notLoaded;
  };
  // Headerless cd and uv columns have 38501 bins (1500 to 40000); an or file holds 100 points; vc
  // and ir line lists hold 4001 rows, 0 to 4000. Each case writes exactly notLoaded lines more
  // than that.
  const std::vector<Case> cases = {
      {"long.cd.bil", "", 38501 + 2, 2},   // bins 1500 to 40000, then two more
      {"long.uv.bil", "", 38501 + 1, 1},
      {"long.or.bil", "Orvanix bil-file", 100 + 3, 3},
      {"long.vc.bil", vcdHeader, 4001 + 2, 2},
      {"long.ir.bil", irHeader, 4001 + 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    // A headed file gets its header line first; the headerless cases start straight with the
    // column.
    if (!c.header.empty()) lines.push_back(c.header);
    // Headerless: zeros keep the broadening quick; the last bin that fits
    // (line 38501, bin 40000) holds a value.
    for (int k = 1; k <= c.lines; ++k)
      lines.push_back(c.header.empty() ? (k == 38501 ? "1.5" : "0")
                                       : std::to_string(k) + "\t2.5");
    const std::string path = temp.file(c.name);
    writeTextFile(path, crlf(lines));
    ui.clearBoxes();
    open(path);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text, c.name + ": " + std::to_string(c.notLoaded) +
                                     " line(s) could not be loaded (outside the spectrum range).");
    if (c.name == "long.cd.bil") {
      EXPECT_EQ(filledBins(store().ROTS, 1), (std::vector<std::pair<long, double>>{{40000, 1.5}}));
      EXPECT_EQ(store().CDACTIVE[1], "calc");
    }
  }
  // The last reader's slot holds every row it had room for.
  EXPECT_DOUBLE_EQ(store().IR(4000, 1, 1), 4001.0);
  EXPECT_EQ(store().IRACTIVE[1], "calc");
}

// Exactly as many lines as points load with no message: the limit is inclusive.
TEST_F(BilFiles, FullArraysAreLoadedCompletely) {
  std::vector<std::string> lines = {"Orvanix bil-file"};
  for (int k = 1; k <= 100; ++k) lines.push_back(std::to_string(k) + "\t1.0");
  const std::string path = temp.file("full.or.bil");
  writeTextFile(path, crlf(lines));
  open(path);
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(store().ORDDATAPTS[1], 100);
  EXPECT_DOUBLE_EQ(store().ORDCALCX(100, 1), 100.0);
}

// ---- Writers and the save flow ---------------------------------------------------

TEST_F(BilFiles, CdBilRoundTripKeepsTheLineSpectrumToSixDecimals) {
  open(fixture("bil/rounding.cd.bil"));
  // The preset drops ".bil" from the caption's name, giving "rounding.cd".
  const std::string path = save(Form1->SaveCD1, "copy.cd.bil");
  EXPECT_EQ(ui.lastBox().text, "File saved!");
  EXPECT_EQ(ui.dialogs().back().name, "SaveDialog1");
  EXPECT_EQ(ui.dialogs().back().presetFileName, "rounding.cd");
  // Lines follow the bins upward with one decimal for the wavelength and six for the value, so
  // 1.23456789 is written as 1.234568.
  EXPECT_EQ(readTextFile(path), crlf({cdHeader, "245.2\t1.500000", "245.8\t-2.500000",
                                      "250.0\t4.000000", "300.0\t1.234568"}));
  open(path);
  // Reading the copy back shows the six-decimal rounding on bin 3000; the other values survive
  // unchanged.
  EXPECT_EQ(filledBins(store().ROTS, 1),
            (std::vector<std::pair<long, double>>{
                {2452, 1.5}, {2458, -2.5}, {2500, 4.0}, {3000, 1.234568}}));
}

TEST_F(BilFiles, CdBilWriterFollowsTheEcdBoxesAndTheFormalism) {
  open(fixture("bil/headerless.cd.bil"));
  const std::vector<std::string> asComputed = {"150.0\t1.000000", "150.1\t2.000000",
                                               "150.2\t3.000000"};
  const std::vector<std::string> negated = {"150.0\t-1.000000", "150.1\t-2.000000",
                                            "150.2\t-3.000000"};
  auto expected = [&](const std::string& header, const std::vector<std::string>& body) {
    std::vector<std::string> lines = {header};
    lines.insert(lines.end(), body.begin(), body.end());
    return crlf(lines);
  };
  // With both boxes ticked the values are written as computed; with only the mirror box left they
  // are negated.
  ui.tick(Form1->CheckBox2);  // both ticked: as computed
  EXPECT_EQ(readTextFile(save(Form1->SaveCD1, "both.cd.bil")), expected(cdHeader, asComputed));
  ui.untick(Form1->CheckBox3);  // mirror image only
  EXPECT_EQ(readTextFile(save(Form1->SaveCD1, "mirror.cd.bil")), expected(cdHeader, negated));

  // The formalism changes only the header text; the body stays negated because the boxes are
  // unchanged.
  ui.act([] { Form2->RadioButton1->SetChecked(true); });  // velocity formalism
  EXPECT_EQ(readTextFile(save(Form1->SaveCD1, "velocity.cd.bil")),
            expected("Orvanix bil-file (velocity formalism) wavelength (nm)       rotational "
                     "strength (10**-40 esu**2-cm**2)",
                     negated));
}

TEST_F(BilFiles, UvOrVcAndIrWritersWriteSlotOne) {
  open(fixture("bil/headed.uv.bil"));
  // The uv.bil writer uses its own header and SaveDialog2.
  EXPECT_EQ(readTextFile(save(Form1->SaveUV1, "copy.uv.bil")),
            crlf({"Orvanix bil-file (length formalism) wavelength (nm)       oscillator strength",
                  "200.0\t0.250000", "300.6\t0.125000"}));
  EXPECT_EQ(ui.dialogs().back().name, "SaveDialog2");

  open(fixture("bil/mol.or.bil"));
  ui.act([] { Form1->ORD1->SetEnabled(true); });  // as optical rotations from an output do
  EXPECT_EQ(readTextFile(save(Form1->Saveorbil1, "copy.or.bil")),
            crlf({"Orvanix bil-file", "589.3\t-45.500000", "365.0\t120.250000"}));
  EXPECT_EQ(ui.dialogs().back().presetFileName, "mol.or");
  // With CheckBox12 ticked and CheckBox11 unticked, every or.bil value is written negated.
  ui.tick(Form1->CheckBox12);
  ui.untick(Form1->CheckBox11);
  EXPECT_EQ(readTextFile(save(Form1->Saveorbil1, "mirror.or.bil")),
            crlf({"Orvanix bil-file", "589.3\t45.500000", "365.0\t-120.250000"}));

  open(fixture("bil/mol.vc.bil"));
  // A row of strength 0 is kept while its wavenumber is not 0.
  EXPECT_EQ(readTextFile(save(Form1->MenuItem4, "copy.vc.bil")),
            crlf({vcdHeader, "1000.50\t-12.500000", "1500.25\t0.000000", "1700.00\t3.250000"}));
  EXPECT_EQ(ui.dialogs().back().name, "SaveDialog7");
  ui.tick(Form1->CheckBox9);
  // CheckBox6's state at this point is not fixed by the steps above, so it is unticked only when
  // ticked.
  if (Form1->CheckBox6->Checked()) ui.untick(Form1->CheckBox6);
  EXPECT_EQ(readTextFile(save(Form1->MenuItem4, "mirror.vc.bil")),
            crlf({vcdHeader, "1000.50\t12.500000", "1500.25\t0.000000", "1700.00\t-3.250000"}));

  open(fixture("bil/mol.ir.bil"));
  EXPECT_EQ(readTextFile(save(Form1->saveIRBIL, "copy.ir.bil")),
            crlf({irHeader, "1000.50\t120.000000", "1650.25\t45.500000"}));
  EXPECT_EQ(ui.dialogs().back().name, "SaveDialog9");
}

TEST_F(BilFiles, WritersRefuseWithoutASelectedSpectrumBeforeAnyDialog) {
  open(fixture("bil/rounding.cd.bil"));
  const size_t dialogsBefore = ui.dialogs().size();
  // Each refusal names its own kind and comes before any dialog opens.
  ui.untick(Form1->CheckBox3);
  ui.act([] { Form1->SaveCD1Click(); });
  EXPECT_EQ(ui.lastBox().text, "No CD spectrum selected");

  ui.untick(Form1->CheckBox11);
  ui.act([] { Form1->Saveorbil1Click(); });
  EXPECT_EQ(ui.lastBox().text, "No spectrum selected");

  ui.untick(Form1->CheckBox19);
  ui.act([] { Form1->saveIRBILClick(); });
  EXPECT_EQ(ui.lastBox().text, "No IR spectrum selected");

  // Neither VCD box ticked, a state the view controls never leave: reached
  // with the boxes' handlers held back.
  for (CheckBox* box : {Form1->CheckBox6, Form1->CheckBox9}) {
    // Handlers are parked and put back so that the boxes' own reactions cannot re-tick the other
    // box.
    Notify change = box->OnChange, click = box->OnClick;
    box->OnChange = box->OnClick = nullptr;
    box->SetChecked(false);
    box->OnChange = change;
    box->OnClick = click;
  }
  ui.act([] { Form1->MenuItem4Click(); });
  EXPECT_EQ(ui.lastBox().text, "No VCD spectrum selected");

  // No dialog opened and nothing was logged for any of the four refusals.
  EXPECT_EQ(ui.dialogs().size(), dialogsBefore);
  EXPECT_TRUE(Form1->Memo2->Lines().empty());
  EXPECT_TRUE(ui.errorBoxes().empty());
}

TEST_F(BilFiles, CancelledDialogsShowTheirWritersWording) {
  struct Case {
    MenuItem* TForm1::*item;
    std::string message;
  };
  // The uv.bil writer's cancel text has no exclamation mark; all the others do.
  const std::vector<Case> cases = {
      {&TForm1::SaveCD1, "File not saved!"},   {&TForm1::SaveUV1, "File not saved"},
      {&TForm1::Saveorbil1, "File not saved!"}, {&TForm1::MenuItem4, "File not saved!"},
      {&TForm1::saveIRBIL, "File not saved!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((Form1->*c.item)->Name());
    // A cancel is queued before each click so that every writer meets a cancelled dialog.
    ui.willCancel();
    ui.act([&] { (Form1->*c.item)->Click(); });
    EXPECT_EQ(ui.lastBox().kind, BoxKind::Message);
    EXPECT_EQ(ui.lastBox().text, c.message);
  }
}

TEST_F(BilFiles, AnExistingFileIsReplacedOnlyAfterYes) {
  open(fixture("bil/headerless.cd.bil"));
  const std::string path = temp.file("old.cd.bil");
  writeTextFile(path, "old\r\n");

  ui.willChooseFile(path);
  ui.willAnswer(Answer::No);
  ui.menu(Form1->SaveCD1);
  const std::vector<Box>& boxes = ui.boxes();
  ASSERT_GE(boxes.size(), 2u);
  // The question is the second-to-last box; the last one reports that nothing was saved.
  const Box question = boxes[boxes.size() - 2];
  EXPECT_EQ(question.kind, BoxKind::Question);
  EXPECT_EQ(question.caption, " ");
  EXPECT_EQ(question.text, "Overwrite File \"old.cd.bil\"?");
  EXPECT_EQ(ui.lastBox().text, "File not saved!");
  // Answering No leaves the old content untouched.
  EXPECT_EQ(readTextFile(path), "old\r\n");

  ui.willChooseFile(path);
  ui.willAnswer(Answer::Yes);
  ui.menu(Form1->SaveCD1);
  EXPECT_EQ(ui.lastBox().text, "File saved!");
  // Only the new header is checked; it proves the file was replaced.
  EXPECT_EQ(readTextFile(path).substr(0, cdHeader.size()), cdHeader);

  // The same refusal after a uv.bil dialog, whose cancel wording differs
  // (its "all files" filter keeps the name as typed).
  ui.willChooseFile(path, 2);
  ui.willAnswer(Answer::No);
  ui.act([] { Form1->SaveUV1Click(); });
  EXPECT_EQ(ui.lastBox().text, "File not saved!");
}

TEST_F(BilFiles, ANameWithoutTheFiltersEndingGetsIt) {
  open(fixture("measured/mol.cd.bil"));
  struct Case {
    MenuItem* TForm1::*item;
    const char* typed;
    int filter;  // the dialog keeps the filter chosen last
    const char* written;
  };
  // A bare name gets the ending of the chosen filter, even a uv.bil ending from the CD menu; a
  // name that already carries it is not extended again; the last filter keeps "typed.txt" as is.
  for (const Case& c : std::vector<Case>{
           {&TForm1::SaveCD1, "plain", 1, "plain.cd.bil"},
           // The preset drops the last four characters of the caption.
           {&TForm1::SaveCD1, "mol.cd", 0, "mol.cd.bil"},
           {&TForm1::SaveCD1, "given.cd.bil", 1, "given.cd.bil"},
           {&TForm1::SaveCD1, "as-uv", 2, "as-uv.uv.bil"},
           {&TForm1::SaveCD1, "typed.txt", 3, "typed.txt"},
           {&TForm1::Savexy1, "curve", 0, "curve.cd.xy"},
       }) {
    SCOPED_TRACE(c.typed);
    ui.willChooseFile(temp.file(c.typed), c.filter);
    ui.menu(Form1->*c.item);
    EXPECT_EQ(ui.lastBox().text, "File saved!");
    EXPECT_TRUE(FileExists(temp.file(c.written)));
  }
  // Exactly these six files exist, so no name got its ending twice.
  EXPECT_EQ(folderNames(temp.path()),
            (std::vector<std::string>{"as-uv.uv.bil", "curve.cd.xy", "given.cd.bil", "mol.cd.bil",
                                      "plain.cd.bil", "typed.txt"}));

  // The name with its ending is the one the overwrite question asks about.
  ui.willChooseFile(temp.file("plain"), 1);
  ui.willAnswer(Answer::No);
  ui.menu(Form1->SaveCD1);
  // The question names "plain.cd.bil", not the "plain" that was typed.
  EXPECT_EQ(ui.boxes()[ui.boxes().size() - 2].text, "Overwrite File \"plain.cd.bil\"?");

  // The file written opens again.
  open(temp.file("plain.cd.bil"));
  EXPECT_EQ(store().ROTS(2500, 1), 10.0);
}

TEST_F(BilFiles, DialogsStartInTheFolderOfTheFileLastOpened) {
  // Two folders let the start folder show which of them was used last.
  TempFolder first, second;
  writeTextFile(first.file("a.cd.bil"), readTextFile(fixture("measured/mol.cd.bil")));
  writeTextFile(second.file("b.cd.bil"), readTextFile(fixture("measured/mol.cd.bil")));
  open(first.file("a.cd.bil"));
  ui.willChooseFile(second.file("b.cd.bil"));
  ui.menu(Form1->BilFile1);
  // The start folder is the last opened file's folder with a trailing "/".
  EXPECT_EQ(ui.dialogs().back().startFolder, first.path() + "/") << "the Compare dialog";
  ui.willCancel();
  ui.menu(Form1->SaveCD1);
  // Choosing a file for comparison counts as opening it, so the next save dialog starts in the
  // second folder.
  EXPECT_EQ(ui.dialogs().back().startFolder, second.path() + "/") << "the file compared came last";

  // A dropped file counts as opened.
  ui.drop(Form1, {first.file("a.cd.bil")});
  ui.willCancel();
  ui.menu(Form1->SaveCD1);
  EXPECT_EQ(ui.dialogs().back().startFolder, first.path() + "/");
}

TEST_F(BilFiles, AnUnwritableTargetEndsInTheErrorBoxWithoutFileSaved) {
  open(fixture("bil/headerless.cd.bil"));
  // The folder is never created, so writing fails and an error box appears instead of "File
  // saved!".
  save(Form1->SaveCD1, "no-such-folder/x.cd.bil");
  ASSERT_EQ(ui.errorBoxes().size(), 1u);
  EXPECT_EQ(ui.lastBox().caption, "File error");
  for (const Box& box : ui.boxes()) EXPECT_NE(box.text, "File saved!");
}

TEST_F(BilFiles, AFailedWriteLeavesTheOldFileByteForByte) {
  open(fixture("bil/headerless.cd.bil"));
  const std::string path = temp.file("old.cd.bil");
  const std::string old = "Orvanix bil-file\r\n245.3\t-12.345678\r\n";
  writeTextFile(path, old);
  {
    // The limit holds only inside this block; the header alone is longer than 20 bytes, so the
    // write fails part way.
    const FileSizeLimit diskFull(20);
    ui.willChooseFile(path);
    ui.willAnswer(Answer::Yes);
    ui.menu(Form1->SaveCD1);
  }
  ASSERT_EQ(ui.errorBoxes().size(), 1u);
  EXPECT_EQ(ui.lastBox().caption, "File error");
  for (const Box& box : ui.boxes()) EXPECT_NE(box.text, "File saved!");
  // The old content survives byte for byte, and no partial or temporary file remains in the
  // folder.
  EXPECT_EQ(readTextFile(path), old);
  EXPECT_EQ(folderNames(temp.path()), std::vector<std::string>{"old.cd.bil"});
}

TEST(SaveFlow, PresetIsTheNameWithoutFolderLessFourCharacters) {
  // Both backslash and slash end the folder part; then the last four characters are dropped.
  EXPECT_EQ(SavePresetName(R"(C:\data\mol7.cd.bil)"), "mol7.cd");
  EXPECT_EQ(SavePresetName("/home/a/b/mol.vc.bil"), "mol.vc");
  EXPECT_EQ(SavePresetName("mol.or.bil"), "mol.or");
  // A name of four characters or fewer yields "".
  EXPECT_EQ(SavePresetName("abcd"), "");
  EXPECT_EQ(SavePresetName(""), "");
}

}  // namespace
