// Measured spectra (exp.xy files) and chromatograms (cuv, ccd files): the
// line rules of the readers, and what a load does to its slot and to the
// main window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Main.h"
#include "files/file_kinds.h"
#include "files/measured.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/testing/session.h"
#include "plots/cdplotting.h"
#include "store/Store.h"

namespace {

// The readers over lines held in memory, as the text of a file.
TextFileLines linesInMemory(const std::vector<std::string>& lines) {
  // Every entry, the last one too, gets a trailing newline, so the reader sees one line per entry
  // and an empty entry as an empty line; no file name is given, so these in-memory files carry
  // none.
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return TextFileLines(TextInMemory{"", std::move(text)});
}

// These overloads let a test pass a list of lines. Each builds the in-memory file first and then
// calls the reader that takes a TextFileLines, so a test can check each reader's line rules
// without writing a file.
MeasuredRead ReadMeasuredSpectrum(const std::vector<std::string>& lines, MeasuredKind kind,
                                  std::span<double> xs, std::span<double> ys) {
  TextFileLines file = linesInMemory(lines);
  return ReadMeasuredSpectrum(file, kind, xs, ys);
}

MeasuredRead ReadMeasuredOrd(const std::vector<std::string>& lines, std::span<double> xs,
                             std::span<double> ys) {
  TextFileLines file = linesInMemory(lines);
  return ReadMeasuredOrd(file, xs, ys);
}

MeasuredRead ReadChromatogram(const std::vector<std::string>& lines, std::span<double> times,
                              std::span<double> signals) {
  TextFileLines file = linesInMemory(lines);
  return ReadChromatogram(file, times, signals);
}


using Points = std::vector<std::pair<double, double>>;

// The parse of `lines` into a small slot.
struct Parsed {
  MeasuredRead read;
  Points points;
};
// Both slots are prefilled with -1.0 and only the first read.points entries are collected. A
// reader that writes past its count, or skips a line, leaves nothing in points beyond what it
// counted. The default capacity of 50 is far above any case in the table, so the slot never fills
// here.
Parsed parse(MeasuredKind kind, const std::vector<std::string>& lines, size_t capacity = 50) {
  std::vector<double> xs(capacity, -1.0), ys(capacity, -1.0);
  Parsed parsed;
  parsed.read = ReadMeasuredSpectrum(lines, kind, xs, ys);
  for (int p = 0; p < parsed.read.points; ++p) parsed.points.emplace_back(xs[p], ys[p]);
  return parsed;
}

// Names the kind in failure messages. The "?" after the switch is reached only for a value outside
// the four enumerators.
const char* kindName(MeasuredKind kind) {
  switch (kind) {
    case MeasuredKind::Ecd: return "ECD";
    case MeasuredKind::Uv: return "UV";
    case MeasuredKind::Vcd: return "VCD";
    case MeasuredKind::Ir: return "IR";
  }
  return "?";
}

// VCD and IR files always begin with a header line; "head" stands for it.
const std::string head = "x\ty";

TEST(MeasuredLines, FieldsSeparatorsAndErrorCounts) {
  struct Case {
    const char* what;
    MeasuredKind kind;
    std::vector<std::string> lines;
    Points points;
    int errors;
  };
  const std::vector<Case> cases = {
      {"commas become points", MeasuredKind::Ecd, {"250,5\t-3,2"}, {{250.5, -3.2}}, 0},
      {"headerless ';' file loses its line 1", MeasuredKind::Ecd,
       {"260,0;9,9", "250,5;-3,2"}, {{250.5, -3.2}}, 0},
      {"a line with \";;\" after the separator line is skipped too", MeasuredKind::Ecd,
       {"TITLE", "XYDATA;", "a;;b", "skipped too", "250;1"}, {{250, 1}}, 0},
      {"';' y field is not trimmed", MeasuredKind::Ecd, {"x;y", "250;1 "}, {}, 1},
      {"a bad x gives no point", MeasuredKind::Ecd, {"abc\t1.0", "300\t2"}, {{300, 2}}, 1},
      {"a bad y gives no point", MeasuredKind::Ecd, {"310\t1,0.5", "300\t2"}, {{300, 2}}, 1},
      {"a bad x gives no point in VCD", MeasuredKind::Vcd, {head, "abc\t1.0", "1000\t2"},
       {{1000, 2}}, 1},
      {"a bad y gives no point in IR", MeasuredKind::Ir, {head, "1000\t-", "900\t2"},
       {{900, 2}}, 1},
      {"UV drops a line whose x is bad", MeasuredKind::Uv, {"abc\t1.0", "300\t2"}, {{300, 2}}, 1},
      {"UV drops x outside 100..4000 without a count", MeasuredKind::Uv,
       {"50\t1", "4000.01\t1", "4000\t2", "100\t3"}, {{4000, 2}, {100, 3}}, 0},
      {"UV y is all text after the first TAB", MeasuredKind::Uv, {"300\t1.0\t2.0"}, {}, 1},
      {"UV outside 100..4000 is dropped uncounted, bad y or not", MeasuredKind::Uv,
       {"50\tabc", "300\t1"}, {{300, 1}}, 0},
      {"ECD y is the second TAB field", MeasuredKind::Ecd, {"300\t1.0\t2.0"}, {{300, 1}}, 0},
      {"two TABs separate like one", MeasuredKind::Ecd, {"300\t\t1.5"}, {{300, 1.5}}, 0},
      {"blanks only: no separator, no point", MeasuredKind::Ecd, {"300 1.5"}, {}, 1},
      {"blanks only in UV", MeasuredKind::Uv, {"300 1.5"}, {}, 1},
      {"blanks only in VCD", MeasuredKind::Vcd, {head, "300 1.5"}, {}, 1},
      {"blanks only in IR", MeasuredKind::Ir, {head, "300 1.5"}, {}, 1},
      {"one number alone is no point", MeasuredKind::Ecd, {"  42", "300\t1"}, {{300, 1}}, 1},
      {"comma-separated columns hold no separator", MeasuredKind::Ecd, {"750,0", "700,1.5"}, {},
       2},
      {"an empty field is no number", MeasuredKind::Ecd, {"300\t"}, {}, 1},
      {"an empty line ends the data", MeasuredKind::Ecd, {"300\t1", "", "290\t2"}, {{300, 1}}, 0},
      {"an empty first line reads nothing", MeasuredKind::Ecd, {"", "300\t1"}, {}, 0},
      {"headed JASCO VCD takes the third column", MeasuredKind::Vcd,
       {"TITLE", "XYDATA", "1000\t0.1\t0.2"}, {{1000, 0.2}}, 0},
      {"headed JASCO IR takes the second column", MeasuredKind::Ir,
       {"TITLE", "XYDATA", "1000\t0.1\t0.2"}, {{1000, 0.1}}, 0},
      {"headerless VCD never reads line 1", MeasuredKind::Vcd,
       {"1000\t0.1\t0.2", "1100\t0.3\t0.4"}, {{1100, 0.3}}, 0},
      {"headerless IR never reads line 1", MeasuredKind::Ir,
       {"1000\t0.1\t0.2", "1100\t0.3\t0.4"}, {{1100, 0.3}}, 0},
      {"JASCO with ';' finds no TAB for y", MeasuredKind::Ir,
       {"TITLE", "XYDATA;", "skipped", "1000;0.1"}, {}, 1},
      {"the XYDATA line itself may be line 1", MeasuredKind::Ecd,
       {"TITLE XYDATA", "300\t1"}, {{300, 1}}, 0},
      {"UV header is 18 lines, XYDATA or not", MeasuredKind::Uv,
       {"TITLE", "XYDATA", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
        "16", "17", "18", "300\t1"},
       {{300, 1}}, 0},
      {"UV header shorter than 18 lines reads nothing", MeasuredKind::Uv,
       {"TITLE", "XYDATA", "300\t1"}, {}, 0},
  };
  // Both checks run for every case, and each failure names the kind and the case, so a single
  // broken rule shows up without hiding the others.
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.kind, c.lines);
    EXPECT_EQ(parsed.points, c.points) << kindName(c.kind) << ": " << c.what;
    EXPECT_EQ(parsed.read.errors, c.errors) << kindName(c.kind) << ": " << c.what;
  }
}

// Seven lines run 300 down to 294 into slots of 5, so the slots hold 300..296 and xs.back() is
// 296. The lineNumber check shows that the reader reads one line past the fifth point before it
// stops. The chromatogram's count is one higher because of its header line. xs and ys are reused
// across the calls, and each read overwrites them.
TEST(MeasuredLines, AFullSlotStopsReadingTheFile) {
  std::string text;
  for (int k = 0; k < 7; ++k) text += std::to_string(300 - k) + "\t1\n";
  std::vector<double> xs(5, 0.0), ys(5, 0.0);
  for (MeasuredKind kind : {MeasuredKind::Ecd, MeasuredKind::Uv}) {
    TextFileLines file(TextInMemory{"long.cd.exp.xy", text});
    const MeasuredRead read = ReadMeasuredSpectrum(file, kind, xs, ys);
    EXPECT_EQ(read.points, 5);
    EXPECT_TRUE(read.full);
    EXPECT_EQ(xs.back(), 296.0);
    EXPECT_EQ(file.lineNumber(), 6) << "the line after the fifth point is the last one read";
  }
  TextFileLines ord(TextInMemory{"long.or.exp.xy", text});
  EXPECT_TRUE(ReadMeasuredOrd(ord, xs, ys).full);
  EXPECT_EQ(ord.lineNumber(), 6);
  TextFileLines trace(TextInMemory{"long.cuv", "Time\tValue\n" + text});
  EXPECT_TRUE(ReadChromatogram(trace, xs, ys).full);
  EXPECT_EQ(trace.lineNumber(), 7);
}

TEST(MeasuredLines, AStrictConversionNamesTheFileAndLine) {
  std::vector<double> xs(10), ys(10);
  struct Case {
    std::function<void()> read;
    std::string message;
  };
  TextFileLines ord(TextInMemory{"/data/x.or.exp.xy", "500\t10\n\n400\tabc\n"});
  TextFileLines trace(TextInMemory{"/data/x.ccd", "Time;Value\n0.5;1\n0,7;1.2.3\n"});
  for (const Case& c : std::vector<Case>{
           {[&] { ReadMeasuredOrd(ord, xs, ys); }, "\"abc\" is an invalid float (x.or.exp.xy, line 3)"},
           {[&] { ReadChromatogram(trace, xs, ys); },
            "\"1.2.3\" is an invalid float (x.ccd, line 3)"}}) {
    // ADD_FAILURE records the case if no exception comes. Only EConvertError is caught, so any
    // other exception escapes and fails the test.
    try {
      c.read();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
}

// A first line of TITLE marks a headed file. Without an XYDATA line the reader sets noDataMarker
// and reads none of the following lines, even though they hold valid points. UV is left out
// because its header is a fixed 18 lines.
TEST(MeasuredLines, AHeadedFileWithoutXydataReadsNothing) {
  for (MeasuredKind kind : {MeasuredKind::Ecd, MeasuredKind::Vcd, MeasuredKind::Ir}) {
    const Parsed parsed = parse(kind, {"TITLE", "300\t1", "290\t2"});
    EXPECT_TRUE(parsed.read.noDataMarker) << kindName(kind);
    EXPECT_TRUE(parsed.points.empty()) << kindName(kind);
  }
}

// The cases show a reversal, not a sort. {200, 400, 300, 250} starts below its end, so the whole
// array is reversed to {250, 300, 400, 200}. A falling, equal-ended or one-point array stays as it
// is.
TEST(MeasuredLines, RisingFilesAreStoredDescending) {
  struct Case {
    std::vector<double> xs;
    std::vector<double> expected;
  };
  for (const Case& c : std::vector<Case>{{{200, 300, 400}, {400, 300, 200}},
                                         {{400, 300, 200}, {400, 300, 200}},
                                         {{200, 400, 300, 250}, {250, 300, 400, 200}},
                                         {{300, 300}, {300, 300}},
                                         {{5}, {5}}}) {
    // ys starts as a copy of xs, so equal vectors afterwards prove that every y moved with its x.
    std::vector<double> xs = c.xs, ys = c.xs;
    StoreDescending(xs, ys, static_cast<int>(xs.size()));
    EXPECT_EQ(xs, c.expected);
    EXPECT_EQ(ys, c.expected) << "y moves with its x";
  }
}

// Unlike the spectrum reader, the ord reader reads on past the empty line and keeps the file
// order, giving 500, 400, 450 unsorted. "2,5" reads as 2.5, but a non-number throws instead of
// being counted.
TEST(MeasuredLines, OrdReadsOnOverEmptyLinesAndConvertsStrictly) {
  std::vector<double> xs(10), ys(10);
  const MeasuredRead read = ReadMeasuredOrd({"500\t10", "", "400\t2,5", "450\t30"}, xs, ys);
  EXPECT_EQ(read.points, 3);
  EXPECT_EQ((std::vector<double>{xs[0], xs[1], xs[2]}), (std::vector<double>{500, 400, 450}));
  EXPECT_EQ(ys[1], 2.5);
  EXPECT_THROW(ReadMeasuredOrd({"500\t10", "400\tabc"}, xs, ys), EConvertError);
}

TEST(MeasuredLines, ChromatogramSeparatorsComeFromLine1) {
  struct Case {
    std::vector<std::string> lines;
    Points points;
  };
  const std::vector<Case> cases = {
      {{"Time\tValue", "0,5\t12", "1\t1,5"}, {{0.5, 12}, {1, 1.5}}},
      {{"Time;Value", "0,5;12"}, {{0.5, 12}}},
      {{"Retention", "0.5,12", "1.5,1,5"}, {{0.5, 12}, {1.5, 1.5}}},
      {{"Time\tValue", "", "12", "1\t2"}, {{1, 2}}},  // short lines are skipped
  };
  for (const Case& c : cases) {
    std::vector<double> times(10), signals(10);
    const MeasuredRead read = ReadChromatogram(c.lines, times, signals);
    Points points;
    for (int p = 0; p < read.points; ++p) points.emplace_back(times[p], signals[p]);
    EXPECT_EQ(points, c.points) << c.lines[0];
  }
  std::vector<double> times(10), signals(10);
  EXPECT_THROW(ReadChromatogram({"Time\tValue", "1\tpeak"}, times, signals), EConvertError);
}

// ---- Loads through the main window ------------------------------------------------

class MeasuredLoads : public ::testing::Test {
 protected:
  // The session drives the main window and records message boxes. The temp folder holds files that
  // the tests write. Each TEST_F gets fresh ones.
  Session ui;
  TempFolder temp;

  // The chosen path is queued before the menu click, so the open dialog returns it. ASSERT_TRUE
  // inside a void helper only returns from the helper, so the calling test goes on after a failed
  // click.
  void open(const std::string& path) {
    ui.willChooseFile(path);
    ASSERT_TRUE(ui.menu(Form1->Open1));
  }
  void openHplc(const std::string& path) {
    ui.willChooseFile(path);
    ASSERT_TRUE(ui.menu(Form1->OpenHPLC1));
  }
  Store& store() { return ui.store(); }
  // Store points are indexed from 1 to CDDATAPTS[slot], so the loop runs 1..count inclusive.
  std::vector<double> cdX(int slot) {
    std::vector<double> xs;
    for (int p = 1; p <= store().CDDATAPTS[slot]; ++p) xs.push_back(store().EXPCDX(p, slot));
    return xs;
  }
};

// The rising file is stored falling, 400 down to 200. Slot 6 reads 0, so the slot is cleared past
// the count. A clean load shows no box, enables the spectrum menus, disables the computed-only
// controls and selects the first page. Reopening with the falling file gives the same order.
TEST_F(MeasuredLoads, EcdIntoSlot1StoresDescendingAndSetsTheMainWindow) {
  open(fixture("measured/rising.cd.exp.xy"));
  EXPECT_EQ(store().CDACTIVE[1], "exp");
  EXPECT_EQ(store().CDTITLE[1], "rising.cd.exp.xy");
  EXPECT_EQ(Form1->Caption(), "rising.cd.exp.xy");
  EXPECT_EQ(cdX(1), (std::vector<double>{400, 350, 300, 250, 200}));
  EXPECT_EQ(store().EXPCDY(1, 1), 5.0);
  EXPECT_EQ(store().EXPCDX(6, 1), 0.0) << "points past the count are cleared";
  EXPECT_TRUE(ui.boxes().empty());

  EXPECT_TRUE(Form1->CDspectra1->Enabled());
  EXPECT_TRUE(Form1->N2ndSpectrum1->Enabled());
  EXPECT_TRUE(Form1->AddUVSpectrum1->Enabled());
  for (Control* off : std::vector<Control*>{Form1->CheckBox1, Form1->CheckBox2, Form1->CheckBox3,
                                            Form1->CheckBox5, Form1->Edit2, Form1->Edit3,
                                            Form1->SaveCD1, Form1->Savexy1})
    EXPECT_FALSE(off->Enabled()) << off->Name();
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet1);

  open(fixture("measured/falling.cd.exp.xy"));
  EXPECT_EQ(cdX(1), (std::vector<double>{400, 350, 300, 250, 200}));
}

TEST_F(MeasuredLoads, CommasAndTheSemicolonFile) {
  open(fixture("measured/comma.cd.exp.xy"));
  EXPECT_EQ(cdX(1), (std::vector<double>{250.5, 240.0}));
  EXPECT_DOUBLE_EQ(store().EXPCDY(1, 1), -3.2);
  open(fixture("measured/semicolon.cd.exp.xy"));
  EXPECT_EQ(cdX(1), (std::vector<double>{250.5, 240.0})) << "line 1 is skipped";
}

// All three bad lines share one box, which gives the count and the first bad line. The good line
// at 320 still loads and the slot is marked as measured.
TEST_F(MeasuredLoads, BadLinesShowOneBoxWithTheirCountAndGiveNoPoint) {
  open(fixture("measured/errors.cd.exp.xy"));
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.lastBox().text,
            "3 Error(s) occured, please check the file! (errors.cd.exp.xy, first at line 2)");
  EXPECT_EQ(cdX(1), (std::vector<double>{320}));
  EXPECT_EQ(store().CDACTIVE[1], "exp");
}

// An instrument export whose header is key<TAB>value lines without "TITLE":
// each header line is counted once and gives no point, and the curve keeps
// the order of its own data, whichever way they run.
TEST_F(MeasuredLoads, AHeaderWithoutTitleGivesNoPoints) {
  std::string header;
  for (const char* key : {"DATA TYPE", "ORIGIN", "OWNER", "DATE", "TIME", "SPECTROMETER",
                          "RESOLUTION", "DELTAX", "XUNITS", "YUNITS", "Y2UNITS", "FIRSTX",
                          "LASTX", "NPOINTS", "FIRSTY", "MAXY", "MINY", "XYDATA"})
    header += std::string(key) + "\tvalue\r\n";
  struct Case {
    std::string name;
    std::string data;
    std::vector<double> stored;  // x of the points, in stored order
    std::string box;
  };
  // The falling ECD data has a third column that ECD ignores, since its y is the second field. The
  // rising ECD data 650, 700, 750 is stored reversed as 750, 700, 650.
  const std::vector<Case> cases = {
      {"falling.cd.exp.xy", "750\t1.5\t250\r\n700\t-2\t251\r\n650\t3\t252\r\n",
       {750, 700, 650}, "18 Error(s) occured, please check the file! (falling.cd.exp.xy, first at line 1)"},
      {"rising.cd.exp.xy", "650\t3\r\n700\t-2\r\n750\t1.5\r\n", {750, 700, 650},
       "18 Error(s) occured, please check the file! (rising.cd.exp.xy, first at line 1)"},
      {"falling.uv.exp.xy", "750\t0.1\r\n700\t0.2\r\n", {750, 700},
       "18 Error(s) occured, please check the file! (falling.uv.exp.xy, first at line 1)"},
      {"falling.vc.exp.xy", "1700\t0.1\r\n1600\t0.2\r\n", {1700, 1600},
       "17 Error(s) occured, please check the file! (falling.vc.exp.xy, first at line 2)"},
      {"falling.ir.exp.xy", "1700\t0.1\r\n1600\t0.2\r\n1500\t0.3\r\n", {1700, 1600, 1500},
       "17 Error(s) occured, please check the file! (falling.ir.exp.xy, first at line 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTextFile(temp.file(c.name), header + c.data);
    ui.clearBoxes();
    open(temp.file(c.name));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text, c.box);
    // The kind is told by the infix of the file name. The grid and the count are picked to match,
    // and all four grids share the one Grid2 type.
    const bool uv = c.name.find(".uv.") != std::string::npos;
    const bool vcd = c.name.find(".vc.") != std::string::npos;
    const bool ir = c.name.find(".ir.") != std::string::npos;
    const Grid2<1, 10000, 5>& xs = uv    ? store().EXPUVX
                                   : vcd ? store().EXPVCDX
                                   : ir  ? store().EXPIRX
                                         : store().EXPCDX;
    const int count = uv    ? store().UVDATAPTS[1]
                      : vcd ? store().VCDDATAPTS[1]
                      : ir  ? store().IRDATAPTS[1]
                            : store().CDDATAPTS[1];
    std::vector<double> stored;
    for (int p = 1; p <= count; ++p) stored.push_back(xs(p, 1));
    EXPECT_EQ(stored, c.stored);
  }
}

// Comma-separated columns are no layout the readers read: such a file
// gives no point and loads nothing, and the box says why.
TEST_F(MeasuredLoads, CommaSeparatedColumnsLoadNothing) {
  // A good curve is loaded first so the test can show that a file with no point leaves it in
  // place. The IR file, too, gives no point and leaves IR slot 1 inactive.
  open(fixture("measured/rising.cd.exp.xy"));
  for (const std::string name : {"columns.cd.exp.xy", "columns.ir.exp.xy"}) {
    SCOPED_TRACE(name);
    writeTextFile(temp.file(name), "750,0\r\n700,1.5\r\n650,-2.25\r\n");
    ui.clearBoxes();
    open(temp.file(name));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text,
              NothingLoadedMessage(name, "no line of it holds a TAB or ';' between its x and y"));
    EXPECT_EQ(store().CDTITLE[1], "rising.cd.exp.xy") << "the curve on screen stays";
    EXPECT_EQ(store().IRACTIVE[1], "false");
  }
}

// The x values fall from 20000, so no reversal moves the points. The slot holds exactly
// MeasuredSpectrumCapacity points, and one box names the file and the capacity.
TEST_F(MeasuredLoads, TooManyPointsLoadWhatFitsWithOneMessage) {
  const std::string path = temp.file("long.cd.exp.xy");
  std::string text;
  for (int k = 0; k < MeasuredSpectrumCapacity + 3; ++k)
    text += std::to_string(20000 - k) + "\t1\n";
  writeTextFile(path, text);
  open(path);
  EXPECT_EQ(store().CDDATAPTS[1], MeasuredSpectrumCapacity);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.lastBox().text, MeasuredFullMessage("long.cd.exp.xy", MeasuredSpectrumCapacity));
  EXPECT_NE(ui.lastBox().text.find("long.cd.exp.xy"), std::string::npos);
}

// The rising file goes in first and its box is cleared. The no-marker file then fails before slot
// 1 changes, so its 5 points and its measured mark remain.
TEST_F(MeasuredLoads, AHeadedFileWithoutXydataLoadsNothing) {
  open(fixture("measured/rising.cd.exp.xy"));
  ui.clearBoxes();
  open(fixture("measured/no-marker.cd.exp.xy"));
  EXPECT_EQ(store().CDACTIVE[1], "exp");
  EXPECT_EQ(store().CDDATAPTS[1], 5) << "the curve on screen stays";
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.lastBox().text,
            NothingLoadedMessage("no-marker.cd.exp.xy",
                                 "its header has no line with XYDATA, after which the points begin"));
}

// A file from which no point was read (every line outside the reader's
// range, or no data line) says so once, naming the file, and loads nothing.
TEST_F(MeasuredLoads, AFileThatGivesNoPointSaysSoOnce) {
  struct Case {
    std::string name;
    std::string text;
    std::string reason;
  };
  std::string header;  // the 17 further header lines of a UV file
  for (int line = 2; line <= 18; ++line) header += "header line\n";
  const std::vector<Case> cases = {
      {"far.uv.exp.xy", "TITLE\n" + header + "50\t1\n4000.5\t2\n20\t3\n",
       "all 3 points lie outside 100-4000 nm"},
      {"empty.cd.exp.xy", "", "the file is empty"},
      {"blank.ir.exp.xy", "\n\n", "it holds no point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.clearBoxes();
    writeTextFile(temp.file(c.name), c.text);
    open(temp.file(c.name));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text, NothingLoadedMessage(c.name, c.reason));
    // CD slot 1 is left as the fresh session set it, because none of these files is loaded into
    // it.
    EXPECT_EQ(store().CDACTIVE[1], "") << "no reset, no load";
  }
}

// The header of the molar file sets the CD axis title of Form10. A file with both kinds of header
// line ends with the mdeg title, since the later line overrides the earlier.
TEST_F(MeasuredLoads, EcdHeaderSetsTheCdAxisTitles) {
  open(fixture("measured/molar.cd.exp.xy"));
  EXPECT_EQ(Form10->Edit10->Text(), "{/Symbol De} [M^{-1}{/Symbol \\327}cm^{-1}]");
  EXPECT_EQ(cdX(1), (std::vector<double>{300, 290}));
  open(fixture("measured/molar-then-mdeg.cd.exp.xy"));
  EXPECT_EQ(Form10->Edit10->Text(), "CD[mdeg]") << "the last matching header line wins";
}

// Slot 1 holds a computed curve. Loading a measured curve into slot 2 moves the user's title from
// Edit10 to Edit11 and puts "CD[mdeg]" in Edit10. When slot 1 holds a measured curve, the same
// slot 2 load leaves both titles as typed.
TEST_F(MeasuredLoads, AMeasuredCurveBesideAComputedOneMovesTheTitleToY2) {
  open(fixture("measured/mol.cd.bil"));
  ui.act([&] { Form10->Edit10->SetText("computed title"); });
  ui.act([&] { Form1->CDXY(fixture("measured/rising.cd.exp.xy"), 2); });
  EXPECT_EQ(Form10->Edit11->Text(), "computed title");
  EXPECT_EQ(Form10->Edit10->Text(), "CD[mdeg]");
  EXPECT_EQ(store().CDACTIVE[1], "calc") << "slot 1 stays";
  EXPECT_EQ(store().CDACTIVE[2], "exp");

  // Beside a measured main curve the titles stay.
  open(fixture("measured/falling.cd.exp.xy"));
  ui.act([&] { Form10->Edit10->SetText("y1"); });
  ui.act([&] { Form10->Edit11->SetText("y2"); });
  ui.act([&] { Form1->CDXY(fixture("measured/rising.cd.exp.xy"), 2); });
  EXPECT_EQ(Form10->Edit10->Text(), "y1");
  EXPECT_EQ(Form10->Edit11->Text(), "y2");
}

// The first 18 lines are header, so the first point is 350. Three points load, and the
// measured-only state disables the UV save items.
TEST_F(MeasuredLoads, UvSkipsItsEighteenHeaderLines) {
  open(fixture("measured/header18.uv.exp.xy"));
  EXPECT_EQ(store().UVACTIVE[1], "exp");
  ASSERT_EQ(store().UVDATAPTS[1], 3);
  EXPECT_EQ(store().EXPUVX(1, 1), 350.0);
  EXPECT_EQ(store().EXPUVY(3, 1), 1.2);
  EXPECT_TRUE(Form1->UVspectra1->Enabled());
  EXPECT_TRUE(Form1->AddCDspectrum1->Enabled());
  EXPECT_FALSE(Form1->SaveUV1->Enabled());
  EXPECT_FALSE(Form1->Savexy2->Enabled());
}

TEST_F(MeasuredLoads, JascoColumnsOfVcdAndIr) {
  open(fixture("measured/jasco.vc.exp.xy"));
  ASSERT_EQ(store().VCDDATAPTS[1], 2);
  EXPECT_EQ(store().EXPVCDX(1, 1), 1100.0) << "stored descending";
  EXPECT_EQ(store().EXPVCDY(1, 1), 0.4);
  EXPECT_EQ(store().EXPVCDY(2, 1), 0.2);
  EXPECT_FALSE(Form1->MenuItem6->Enabled());
  EXPECT_TRUE(Form1->Edit17->Enabled());
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet5);

  open(fixture("measured/jasco.ir.exp.xy"));
  ASSERT_EQ(store().IRDATAPTS[1], 2);
  EXPECT_EQ(store().EXPIRY(1, 1), 0.3);
  EXPECT_FALSE(Form1->CheckBox17->Enabled());
  EXPECT_TRUE(Form1->AddVCDSpectrum->Enabled());

  open(fixture("measured/plain.vc.exp.xy"));
  ASSERT_EQ(store().VCDDATAPTS[1], 1);
  EXPECT_EQ(store().EXPVCDY(1, 1), 0.3);
  open(fixture("measured/plain.ir.exp.xy"));
  ASSERT_EQ(store().IRDATAPTS[1], 1);
  EXPECT_EQ(store().EXPIRY(1, 1), 0.3);
}

// The empty line does not end the read and no reordering happens, so point 1 is 500, point 2 is
// 400, and point 3's y is 30.
TEST_F(MeasuredLoads, OrdKeepsTheFileOrder) {
  open(fixture("measured/gap.or.exp.xy"));
  EXPECT_EQ(store().ORDACTIVE[1], "exp");
  ASSERT_EQ(store().ORDDATAPTS[1], 3);
  EXPECT_EQ(store().EXPORDX(1, 1), 500.0);
  EXPECT_EQ(store().EXPORDX(2, 1), 400.0);
  EXPECT_EQ(store().EXPORDY(3, 1), 30.0);
  EXPECT_FALSE(Form1->CheckBox11->Enabled());
  EXPECT_TRUE(Form1->N2ndSpectrum1->Enabled());
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet4);
}

// A valid ord file is loaded first. The bad file then throws during the read, and the window shows
// the conversion message in an error box captioned "Unreadable number". The title, the count and
// the points of slot 1 are unchanged, so the error ends the load before the slot is written.
TEST_F(MeasuredLoads, OrdWithABadNumberEndsInTheErrorBoxAndChangesNothing) {
  open(fixture("measured/gap.or.exp.xy"));
  ui.act([&] { Form1->ORDXY(fixture("measured/bad.or.exp.xy"), 1); });
  ASSERT_EQ(ui.errorBoxes().size(), 1u);
  EXPECT_EQ(ui.errorBoxes()[0].caption, "Unreadable number");
  EXPECT_EQ(ui.errorBoxes()[0].text, "\"abc\" is an invalid float (bad.or.exp.xy, line 2)");
  EXPECT_EQ(store().ORDTITLE[1], "gap.or.exp.xy");
  EXPECT_EQ(store().ORDDATAPTS[1], 3);
  EXPECT_EQ(store().EXPORDX(1, 1), 500.0);
  EXPECT_EQ(store().EXPORDY(3, 1), 30.0) << "the points on screen stay";
}

// A .cuv file sets the UV flag of slot 1 and not the CD flag. The time window runs from the first
// time to the last time, 0.5 to 2.5 here. Unlike the spectrum loads, the caption shows the whole
// path. The comma file then resets the window to 0.5..1.5.
TEST_F(MeasuredLoads, ChromatogramIntoSlot1SetsTheTimeWindow) {
  openHplc(fixture("measured/tab.cuv"));
  EXPECT_TRUE(store().HPLC_UV[1]);
  EXPECT_FALSE(store().HPLC_CD[1]);
  ASSERT_EQ(store().HPLCDATAPTS[1], 3);
  EXPECT_EQ(store().HPLCX(1, 1), 0.5);
  EXPECT_EQ(store().HPLCY(1, 1), 12.0);
  EXPECT_EQ(Form1->Edit1->Text(), "0.5");
  EXPECT_EQ(Form1->Edit10->Text(), "2.5");
  EXPECT_EQ(Form1->Caption(), fixture("measured/tab.cuv"));
  EXPECT_EQ(store().HPLCTITLE[1], "tab.cuv");
  EXPECT_TRUE(Form1->Button15->Enabled());
  EXPECT_FALSE(Form1->Edit4->Enabled());
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->TabSheet3);

  openHplc(fixture("measured/comma.cuv"));
  EXPECT_EQ(Form1->Edit1->Text(), "0.5");
  EXPECT_EQ(Form1->Edit10->Text(), "1.5");
}

// Loading slot 2 with the UV reader and then the CD reader leaves only the CD flag set, with the
// two points of the ccd file. Slot 1 keeps its UV flag and its time window, while the caption
// follows the last file loaded.
TEST_F(MeasuredLoads, AChromatogramReaderClearsTheOtherFlagOfItsSlot) {
  openHplc(fixture("measured/tab.cuv"));
  ui.act([&] { Form1->HPLCUV(fixture("measured/comma.cuv"), 2); });
  ui.act([&] { Form1->HPLCCD(fixture("measured/trace.ccd"), 2); });
  EXPECT_TRUE(store().HPLC_CD[2]);
  EXPECT_FALSE(store().HPLC_UV[2]);
  EXPECT_EQ(store().HPLCDATAPTS[2], 2);
  EXPECT_EQ(Form1->Edit1->Text(), "0.5") << "only slot 1 sets the time window";
  EXPECT_EQ(Form1->Caption(), fixture("measured/trace.ccd")) << "every slot sets the caption";
  EXPECT_TRUE(store().HPLC_UV[1]);
}

}  // namespace
