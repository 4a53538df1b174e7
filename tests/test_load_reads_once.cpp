// A load decides from the entries of its reading and stores exactly those
// entries. For every reader fixture cut after each of its lines, with each
// of its reads failing in turn, and for every real output, in both
// formalisms, through File > Open and every Compare into slots 2 and 3:
// what the decision says is drawn is what the slot then holds (bins,
// modes, rotations, state), a Compare leaves a slot the file has nothing
// for as it was, and a load that draws nothing (or ends in an error) leaves
// the whole window as it was. The same for every bil file, measured
// spectrum and chromatogram among the fixtures, cut after each of its
// lines, through File > Open, a drop, every Compare and every Add.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Main.h"
#include "app/multiloadcd.h"
#include "app/reader_edge.h"
#include "files/file_entries.h"
#include "files/file_kinds.h"
#include "platform/testing/file_checks.h"
#include "platform/testing/session.h"
#include "readers/reader_core.h"
#include "store/constants.h"
#include "tests/reader_test_support.h"
#include "tests/window_snapshot.h"

namespace {

using readers::Kind;

// The sanitizer build runs every ninth cut: the same paths, a tenth of the
// time.
#ifdef ORVANIX_SANITIZED
constexpr size_t everyNthCut = 9;
#else
constexpr size_t everyNthCut = 1;
#endif

// ---- Ways in --------------------------------------------------------------------

struct WayIn {
  const char* name;
  // None: File > Open.
  std::optional<Kind> compared;
  int slot;
};

const std::vector<WayIn>& waysIn() {
  static const std::vector<WayIn> ways = {
      {"File > Open", std::nullopt, 1},   {"Compare ECD", Kind::Ecd, 2},
      {"Compare ECD", Kind::Ecd, 3},      {"Compare UV", Kind::Uv, 2},
      {"Compare UV", Kind::Uv, 3},        {"Compare VCD", Kind::Vcd, 2},
      {"Compare VCD", Kind::Vcd, 3},      {"Compare IR", Kind::Ir, 2},
      {"Compare IR", Kind::Ir, 3},
  };
  return ways;
}

bool vibrational(const WayIn& way) {
  return way.compared == Kind::Vcd || way.compared == Kind::Ir;
}

MenuItem* compareMenu(Kind kind) {
  switch (kind) {
    case Kind::Uv: return Form1->xyFile1;
    case Kind::Ecd: return Form1->BilFile1;
    case Kind::Ir: return Form1->cpwithIR;
    case Kind::Vcd: return Form1->MenuItem5;
  }
  return nullptr;
}

// The kind the way reads the file as; none when it refuses the file's name.
std::optional<FileKind> readAs(const WayIn& way, const std::string& path) {
  const std::string name = ExtractFileName(path);
  if (!way.compared) return KindOfFileName(name);
  const std::string ending = LastCharacters(name, 4);
  if (ending == ".dat") {
    if (way.compared == Kind::Ecd) return FileKind::StdaCd;
    if (way.compared == Kind::Uv) return FileKind::StdaUv;
    return std::nullopt;
  }
  if (ending != ".log" && ending != ".out") return std::nullopt;
  switch (*way.compared) {
    case Kind::Uv: return FileKind::UvOutput;
    case Kind::Ecd: return FileKind::EcdOutput;
    case Kind::Ir: return FileKind::IrOutput;
    case Kind::Vcd: return FileKind::VcdOutput;
  }
  return std::nullopt;
}

// Brings the file in through the way.
void bringIn(Session& ui, const WayIn& way, const std::string& path) {
  ui.willChooseFile(path);
  ui.menu(way.compared ? compareMenu(*way.compared) : Form1->Open1);
}

// Work on screen with a curve in the way's slot, so that what a load keeps
// shows: a TD output with optical rotations, or a frequency output, in slot
// 1 and compared into slot 2 or 3.
void work(Session& ui, const WayIn& way) {
  const std::string main =
      fixture(vibrational(way) ? "readers/g09_freq_vcd.log" : "readers/g16_td_optrot.log");
  open(ui, main);
  if (!way.compared) return;
  if (way.slot == 3) {
    ui.tick(vibrational(way) ? Form1->CheckBox17 : Form1->CheckBox16);
    // The third slot is chosen once; later Compares load into it again.
    ui.onModal(Form7, [&ui] { ui.click(Form7->Button2); });
  }
  bringIn(ui, way, main);
  ui.clearBoxes();
}

// ---- What is stored --------------------------------------------------------------------

using Grid = Grid2<MINLAMBDA, MAXLAMBDA, 5>;

// The slot's grid holds the entry's bins and nothing else.
void expectBins(const Grid& grid, const readers::Entry& entry) {
  std::vector<double> expected(static_cast<size_t>(MAXLAMBDA - MINLAMBDA + 1), 0.0);
  for (const auto& [bin, value] : entry.bins) expected[static_cast<size_t>(bin - MINLAMBDA)] = value;
  for (long bin = MINLAMBDA; bin <= MAXLAMBDA; ++bin)
    if (grid(bin, entry.slot) != expected[static_cast<size_t>(bin - MINLAMBDA)]) {
      ADD_FAILURE() << "bin " << bin << " holds " << grid(bin, entry.slot) << ", its entry "
                    << expected[static_cast<size_t>(bin - MINLAMBDA)];
      return;
    }
}

void expectModes(const LineGrid& grid, const readers::Entry& entry) {
  for (long row = LineGrid::low; row <= LineGrid::high; ++row) {
    const size_t at = static_cast<size_t>(row - LineGrid::low);
    const readers::Mode mode = at < entry.modes.size() ? entry.modes[at] : readers::Mode{0.0, 0.0};
    if (grid(row, 1, entry.slot) != mode.wavenumber || grid(row, 2, entry.slot) != mode.strength) {
      ADD_FAILURE() << "row " << row << " is not its entry's";
      return;
    }
  }
}

const SlotTexts& stateOf(const Store& store, Kind kind) {
  switch (kind) {
    case Kind::Uv: return store.UVACTIVE;
    case Kind::Ecd: return store.CDACTIVE;
    case Kind::Ir: return store.IRACTIVE;
    case Kind::Vcd: return store.VCDACTIVE;
  }
  return store.UVACTIVE;
}

// A digest of what one slot holds of each kind, to tell a slot kept.
std::vector<std::string> slotLines(const Store& store, int slot) {
  using window_snapshot::slotDigest;
  std::vector<std::string> lines = {slotDigest(store.ROTS, slot), slotDigest(store.OSC, slot)};
  for (const Kind kind : {Kind::Uv, Kind::Ecd, Kind::Ir, Kind::Vcd})
    lines.push_back(stateOf(store, kind)[slot]);
  for (const LineGrid* grid : {&store.IR, &store.VCD})
    for (int column : {1, 2})
      lines.push_back(window_snapshot::digest(grid->columnData(column, slot),
                                              static_cast<size_t>(LineGrid::size) * sizeof(double)));
  return lines;
}

// What the load stored is what its decision read: every entry it entered,
// and of an entry it did not enter (a Compare into a slot the file has
// nothing for), the slot as it was.
void expectEntered(const Store& store, const readers::OutputLoad& load, int slot,
                   const std::vector<std::string>& slotBefore) {
  bool kept = false;
  for (const readers::OutputLoad::Read& read : load.reads) {
    const readers::Entry& entry = read.entry;
    SCOPED_TRACE(read.reader->name);
    if (slot == 1 || readers::linesDraw(entry)) {
      EXPECT_EQ(stateOf(store, entry.kind)[slot] == "calc", entry.computed);
      if (entry.kind == Kind::Uv || entry.kind == Kind::Ecd)
        expectBins(entry.kind == Kind::Ecd ? store.ROTS : store.OSC, entry);
      else
        expectModes(entry.kind == Kind::Vcd ? store.VCD : store.IR, entry);
    } else {
      kept = true;
    }
    if (readers::rotationsDraw(entry) || (slot == 1 && entry.rotations)) {
      ASSERT_EQ(store.ORDDATAPTS[slot], static_cast<int>(entry.rotations->size()));
      EXPECT_EQ(store.ORDACTIVE[slot], "calc");
      for (size_t k = 0; k < entry.rotations->size(); ++k) {
        EXPECT_EQ(store.ORDCALCX(static_cast<int>(k) + 1, slot), (*entry.rotations)[k].first);
        EXPECT_EQ(store.ORDCALCY(static_cast<int>(k) + 1, slot), (*entry.rotations)[k].second);
      }
    }
  }
  if (kept) {
    // Only the rotations went in: the line spectra of the slot are as they were.
    const std::vector<std::string> after = slotLines(store, slot);
    EXPECT_TRUE(after == slotBefore) << firstChange(slotBefore, after);
  }
}

// The load of one file through one way, given the decision it takes:
// what it stored or kept. `bring` brings the file in.
void expectAsDecided(Session& ui, const WayIn& way, const readers::OutputLoad& load,
                     const std::function<void()>& bring) {
  const bool enters = load.drawing.drewSomething() && !load.failure;
  std::vector<std::string> before;
  if (!enters) before = windowSnapshot(ui);
  const std::vector<std::string> slotBefore = slotLines(ui.store(), way.slot);
  ui.clearBoxes();
  bring();
  if (!enters) {
    EXPECT_FALSE(ui.boxes().empty());
    if (load.failure) {
      EXPECT_EQ(ui.errorBoxes().size(), 1u);
    }
    const std::vector<std::string> after = windowSnapshot(ui);
    EXPECT_TRUE(after == before) << firstChange(before, after);
    return;
  }
  EXPECT_TRUE(ui.errorBoxes().empty());
  expectEntered(ui.store(), load, way.slot, slotBefore);
}

// One file through one way in one session: the decision the load takes,
// then the load, then what it stored or kept.
void loadAndCompare(Session& ui, const WayIn& way, const std::string& path,
                    const readers::Formalism& formalism) {
  const std::optional<FileKind> kind = readAs(way, path);
  if (!kind) return;
  const readers::OutputLoad load = ReadOutputFile(*kind, path, formalism, way.slot);
  expectAsDecided(ui, way, load, [&] { bringIn(ui, way, path); });
}

// ---- Files ---------------------------------------------------------------------------

std::vector<std::string> readerFixtures() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture("readers")))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// The real outputs of every program the readers know, whole.
std::vector<std::string> corpusOutputs() {
  std::vector<std::string> files;
  if (!std::filesystem::is_directory(ORVANIX_CORPUS)) return files;
  for (const char* folder : {"gaussian", "orca", "turbomole", "nwchem", "dalton", "adf"}) {
    const std::string root = std::string(ORVANIX_CORPUS) + "/" + folder;
    if (!std::filesystem::is_directory(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The name a file is brought in under: its own, or for a corpus file of
// another ending, one the readers take it by (.adfout, .g09 read as .out).
std::string loadName(const std::string& path) {
  const std::string name = ExtractFileName(path);
  if (KindOfFileName(name)) return name;
  return name + ".out";
}

class EveryWayIn : public ::testing::TestWithParam<size_t> {};

// `run` in a session of each formalism with the way's work on screen; a
// fatal failure ends the test.
void inBothFormalisms(const WayIn& way,
                      const std::function<void(Session&, const readers::Formalism&, bool velocity)>& run) {
  for (const bool velocity : {false, true}) {
    Session ui;
    if (velocity) chooseVelocity(ui);
    work(ui, way);
    run(ui, readers::chosenFormalism(), velocity);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Every reader fixture cut after each of its lines, and whole.
TEST_P(EveryWayIn, ACutReaderFixtureStoresWhatItsDecisionRead) {
  const WayIn& way = waysIn()[GetParam()];
  TempFolder folder;
  inBothFormalisms(way, [&](Session& ui, const readers::Formalism& formalism, bool velocity) {
    size_t cutNumber = 0;
    for (const std::string& original : readerFixtures()) {
      const std::string text = readTextFile(original);
      const std::string path = folder.file(loadName(original));
      for (size_t end = text.find('\n'); end != std::string::npos;
           end = text.find('\n', end + 1)) {
        const bool whole = end + 1 == text.size();
        if (!whole && ++cutNumber % everyNthCut != 0) continue;
        SCOPED_TRACE(std::string(way.name) + " into slot " + std::to_string(way.slot) + ", " +
                     original + " cut after byte " + std::to_string(end) +
                     (velocity ? " (velocity)" : ""));
        writeTextFile(path, text.substr(0, end + 1));
        loadAndCompare(ui, way, path, formalism);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  });
}

TEST_P(EveryWayIn, ARealOutputStoresWhatItsDecisionRead) {
  const WayIn& way = waysIn()[GetParam()];
  const std::vector<std::string> outputs = corpusOutputs();
  if (outputs.empty()) GTEST_SKIP() << "corpus absent";
  TempFolder folder;
  inBothFormalisms(way, [&](Session& ui, const readers::Formalism& formalism, bool velocity) {
    for (const std::string& original : outputs) {
      SCOPED_TRACE(std::string(way.name) + " into slot " + std::to_string(way.slot) + ", " +
                   original + (velocity ? " (velocity)" : ""));
      const std::string path = folder.file(loadName(original));
      std::filesystem::copy_file(original, path,
                                 std::filesystem::copy_options::overwrite_existing);
      loadAndCompare(ui, way, path, formalism);
      std::filesystem::remove(path);
      if (::testing::Test::HasFatalFailure()) return;
    }
  });
}

// Every reader fixture, whole, with each open of its load failing in turn,
// at the open and at the read that finds the end of the file (after every
// line was read): the slot holds what the decision read, and the error is
// one box naming the file.
TEST_P(EveryWayIn, AFailingReadStoresWhatItsDecisionRead) {
  const WayIn& way = waysIn()[GetParam()];
  TempFolder folder;
  inBothFormalisms(way, [&](Session& ui, const readers::Formalism& formalism, bool velocity) {
    for (const std::string& original : readerFixtures()) {
      const std::string path = folder.file(loadName(original));
      const std::optional<FileKind> kind = readAs(way, path);
      if (!kind) continue;
      writeTextFile(path, readTextFile(original));
      int opens = 0;
      {
        const FailingRead counting(path, 0);
        ReadOutputFile(*kind, path, formalism, way.slot);
        opens = counting.opens();
      }
      for (int open = 1; open <= opens; ++open)
        for (const int read : {0, 2}) {
          SCOPED_TRACE(std::string(way.name) + " into slot " + std::to_string(way.slot) + ", " +
                       original + ", open " + std::to_string(open) + " failing at read " +
                       std::to_string(read) + (velocity ? " (velocity)" : ""));
          readers::OutputLoad load;
          {
            const FailingRead failing(path, open, read);
            load = ReadOutputFile(*kind, path, formalism, way.slot);
            // A reader that stops at its banner never finds the end.
            if (!failing.failed()) continue;
          }
          expectAsDecided(ui, way, load, [&] {
            const FailingRead failing(path, open, read);
            bringIn(ui, way, path);
            EXPECT_TRUE(failing.failed());
          });
          // Behind a detector the load's own box tells of it, else the
          // error box: either names the file's path.
          const std::string error = "Input/output error (" + path + ")";
          EXPECT_EQ(std::count_if(ui.boxes().begin(), ui.boxes().end(),
                                  [&](const Box& box) {
                                    return box.text.find(error) != std::string::npos;
                                  }),
                    1)
              << testing::PrintToString(boxTexts(ui));
          if (::testing::Test::HasFatalFailure()) return;
        }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(LoadReadsOnce, EveryWayIn, ::testing::Range<size_t>(0, waysIn().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           const WayIn& way = waysIn()[info.param];
                           std::string name;
                           for (const char c : std::string(way.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name + "IntoSlot" + std::to_string(way.slot);
                         });

// ---- Bil files, measured spectra and chromatograms ---------------------------------

// A way in for the program's own kinds: what is on screen before, how the
// file comes in, the slot it fills and the kind it reads each ending as.
struct OwnWayIn {
  const char* name;
  std::function<void(Session&)> work;
  std::function<void(Session&, const std::string&)> bringIn;
  int slot;
  std::vector<std::pair<const char*, FileKind>> reads;
  // An Add item, which disables itself once it has loaded: the work is
  // brought back before the next file.
  MenuItem* TForm1::*add = nullptr;
};

std::function<void(Session&, const std::string&)> through(MenuItem* TForm1::*item) {
  return [item](Session& ui, const std::string& path) {
    ui.willChooseFile(path);
    ui.menu(Form1->*item);
  };
}

std::function<void(Session&)> opening(const std::string& file) {
  return [file](Session& ui) { open(ui, fixture(file)); };
}

// A TD output with rotations compared into slot 3, the third slot chosen
// in the load/remove curves window; later Compares load into it again.
std::function<void(Session&)> comparedIntoSlot3(const std::string& file, CheckBox* TForm1::*multi,
                                                MenuItem* TForm1::*compare) {
  return [=](Session& ui) {
    open(ui, fixture(file));
    ui.tick(Form1->*multi);
    ui.onModal(Form7, [&ui] { ui.click(Form7->Button2); });
    ui.willChooseFile(fixture(file));
    ui.menu(Form1->*compare);
  };
}

const std::vector<OwnWayIn>& ownWaysIn() {
  using K = FileKind;
  static const std::vector<std::pair<const char*, FileKind>> byEnding = {
      {"cd.bil", K::CdBil},       {"uv.bil", K::UvBil},         {"or.bil", K::OrdBil},
      {"vc.bil", K::VcdBil},      {"ir.bil", K::IrBil},         {"cd.exp.xy", K::CdXy},
      {"uv.exp.xy", K::UvXy},     {"or.exp.xy", K::OrdXy},      {"vc.exp.xy", K::VcdXy},
      {"ir.exp.xy", K::IrXy},     {".cuv", K::UvChromatogram},  {".ccd", K::CdChromatogram}};
  const std::string td = "readers/g16_td_optrot.log";
  const std::string freq = "readers/g09_freq_vcd.log";
  // A Compare reads a bil file as its own kind and every measured spectrum
  // as a measured curve of its kind.
  auto compare = [&](const char* name, MenuItem* TForm1::*item, const std::string& main,
                     CheckBox* TForm1::*multi, std::vector<std::pair<const char*, FileKind>> bils,
                     FileKind xy) {
    bils.push_back({"exp.xy", xy});
    return std::vector<OwnWayIn>{
        {name, opening(main), through(item), 2, bils},
        {name, comparedIntoSlot3(main, multi, item), through(item), 3, bils}};
  };
  static const std::vector<OwnWayIn> ways = [&] {
    std::vector<OwnWayIn> all = {
        {"File > Open", opening(td), through(&TForm1::Open1), 1, byEnding},
        {"a drop", opening(freq),
         [](Session& ui, const std::string& path) { ui.drop(Form1, {path}); }, 1, byEnding},
        {"Compare ORD", opening(td), through(&TForm1::ORDwithORDCDSpectrum1), 2,
         {{"or.bil", K::OrdBil}, {"or.exp.xy", K::OrdXy}}},
        {"Compare chromatogram", opening("measured/tab.cuv"),
         through(&TForm1::withchromatogram1), 2,
         {{".cuv", K::UvChromatogram}, {".ccd", K::CdChromatogram}}},
        {"Add UV Spectrum", opening("measured/mol.cd.bil"), through(&TForm1::AddUVSpectrum1), 1,
         {{"uv.bil", K::UvBil}, {"uv.exp.xy", K::UvXy}}, &TForm1::AddUVSpectrum1},
        {"Add CD spectrum", opening("measured/mol.uv.bil"), through(&TForm1::AddCDspectrum1), 1,
         {{"cd.bil", K::CdBil}, {"cd.exp.xy", K::CdXy}}, &TForm1::AddCDspectrum1},
        {"Add IR spectrum", opening("measured/mol.vc.bil"), through(&TForm1::AddIrSpectrum), 1,
         {{"ir.bil", K::IrBil}, {"ir.exp.xy", K::IrXy}}, &TForm1::AddIrSpectrum},
        {"Add VCD Spectrum", opening("measured/mol.ir.bil"), through(&TForm1::AddVCDSpectrum), 1,
         {{"vc.bil", K::VcdBil}, {"vc.exp.xy", K::VcdXy}}, &TForm1::AddVCDSpectrum},
    };
    for (auto& way : compare("Compare ECD", &TForm1::BilFile1, td, &TForm1::CheckBox16,
                             {{"cd.bil", K::CdBil}, {"uv.bil", K::CdBil}}, K::CdXy))
      all.push_back(way);
    for (auto& way :
         compare("Compare UV", &TForm1::xyFile1, td, &TForm1::CheckBox16, {{"uv.bil", K::UvBil}}, K::UvXy))
      all.push_back(way);
    for (auto& way : compare("Compare VCD", &TForm1::MenuItem5, freq, &TForm1::CheckBox17,
                             {{"vc.bil", K::VcdBil}, {"ir.bil", K::VcdBil}}, K::VcdXy))
      all.push_back(way);
    for (auto& way : compare("Compare IR", &TForm1::cpwithIR, freq, &TForm1::CheckBox17,
                             {{"ir.bil", K::IrBil}}, K::IrXy))
      all.push_back(way);
    return all;
  }();
  return ways;
}

std::optional<FileKind> ownKindOf(const OwnWayIn& way, const std::string& name) {
  for (const auto& [ending, kind] : way.reads)
    if (name.size() > std::string(ending).size() &&
        name.compare(name.size() - std::string(ending).size(), std::string::npos, ending) == 0)
      return kind;
  return std::nullopt;
}

// Points 1..n of a slot hold the entry's points, the points after them 0.
template <class Grid>
void expectPoints(const Grid& xs, const Grid& ys, int slot, const std::vector<double>& xsWanted,
                  const std::vector<double>& ysWanted) {
  for (long k = 0; k < Grid::size; ++k) {
    const size_t at = static_cast<size_t>(k);
    const double x = at < xsWanted.size() ? xsWanted[at] : 0.0;
    const double y = at < ysWanted.size() ? ysWanted[at] : 0.0;
    if (xs(Grid::low + k, slot) != x || ys(Grid::low + k, slot) != y) {
      ADD_FAILURE() << "point " << Grid::low + k << " is not its entry's";
      return;
    }
  }
}

// The slot holds the entry: lines, modes, rotations or points, count, state
// and title.
void expectStored(const Store& store, const FileEntry& entry) {
  const int slot = entry.slot;
  const std::string title = ExtractFileName(entry.fileName);
  if (entry.lines && !entry.lines->entersLines) {
    std::vector<double> xs, ys;
    for (const auto& [x, y] : *entry.lines->rotations) {
      xs.push_back(x);
      ys.push_back(y);
    }
    EXPECT_EQ(store.ORDDATAPTS[slot], static_cast<int>(xs.size()));
    EXPECT_EQ(store.ORDACTIVE[slot], "calc");
    EXPECT_EQ(store.ORDTITLE[slot], title);
    expectPoints(store.ORDCALCX, store.ORDCALCY, slot, xs, ys);
    return;
  }
  if (entry.lines) {
    const readers::Entry& lines = *entry.lines;
    EXPECT_EQ(stateOf(store, lines.kind)[slot], "calc");
    if (lines.kind == Kind::Uv || lines.kind == Kind::Ecd)
      expectBins(lines.kind == Kind::Ecd ? store.ROTS : store.OSC, lines);
    else
      expectModes(lines.kind == Kind::Vcd ? store.VCD : store.IR, lines);
    const SlotTexts& titles = lines.kind == Kind::Uv    ? store.UVTITLE
                              : lines.kind == Kind::Ecd ? store.CDTITLE
                              : lines.kind == Kind::Ir  ? store.IRTITLE
                                                        : store.VCDTITLE;
    EXPECT_EQ(titles[slot], title);
    return;
  }
  ASSERT_TRUE(entry.points);
  const readers::PointsEntry& points = *entry.points;
  const int count = static_cast<int>(points.xs.size());
  using P = readers::PointsKind;
  auto spectrum = [&](const auto& xs, const auto& ys, const SlotCounts& counts,
                      const SlotTexts& states, const SlotTexts& titles) {
    EXPECT_EQ(counts[slot], count);
    EXPECT_EQ(states[slot], "exp");
    EXPECT_EQ(titles[slot], title);
    expectPoints(xs, ys, slot, points.xs, points.ys);
  };
  switch (points.kind) {
    case P::Ecd:
      spectrum(store.EXPCDX, store.EXPCDY, store.CDDATAPTS, store.CDACTIVE, store.CDTITLE);
      break;
    case P::Uv:
      spectrum(store.EXPUVX, store.EXPUVY, store.UVDATAPTS, store.UVACTIVE, store.UVTITLE);
      break;
    case P::Vcd:
      spectrum(store.EXPVCDX, store.EXPVCDY, store.VCDDATAPTS, store.VCDACTIVE, store.VCDTITLE);
      break;
    case P::Ir:
      spectrum(store.EXPIRX, store.EXPIRY, store.IRDATAPTS, store.IRACTIVE, store.IRTITLE);
      break;
    case P::Ord:
      EXPECT_EQ(store.ORDDATAPTS[slot], count);
      EXPECT_EQ(store.ORDACTIVE[slot], "exp");
      EXPECT_EQ(store.ORDTITLE[slot], title);
      expectPoints(store.EXPORDX, store.EXPORDY, slot, points.xs, points.ys);
      break;
    case P::UvTrace:
    case P::CdTrace:
      EXPECT_EQ(store.HPLCDATAPTS[slot], count);
      EXPECT_EQ(store.HPLCTITLE[slot], title);
      EXPECT_EQ(store.HPLC_UV[slot], points.kind == P::UvTrace);
      EXPECT_EQ(store.HPLC_CD[slot], points.kind == P::CdTrace);
      expectPoints(store.HPLCX, store.HPLCY, slot, points.xs, points.ys);
      break;
  }
}

// The bil files, measured spectra and chromatograms among the fixtures.
std::vector<std::string> ownKindFixtures() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture("")))
    if (entry.is_regular_file()) {
      const std::optional<FileKind> kind = KindOfFileName(entry.path().filename().string());
      if (kind && IsOwnFileKind(*kind)) files.push_back(entry.path().string());
    }
  std::sort(files.begin(), files.end());
  return files;
}

// One file through one way: the decision, then the load, then what it
// stored, or the window as it was.
void loadOwnKind(Session& ui, const OwnWayIn& way, FileKind kind, const std::string& path) {
  if (way.add != nullptr && !(Form1->*way.add)->Enabled()) way.work(ui);
  std::optional<FileEntry> entry;
  try {
    entry = ReadFileEntry(kind, path, way.slot);
  } catch (const Exception&) {
  }
  const bool enters = entry && Draws(*entry);
  std::vector<std::string> before;
  if (!enters) before = windowSnapshot(ui);
  ui.clearBoxes();
  way.bringIn(ui, path);
  if (!enters) {
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.errorBoxes().size(), entry ? 0u : 1u) << ui.lastBox().text;
    const std::vector<std::string> after = windowSnapshot(ui);
    EXPECT_TRUE(after == before) << firstChange(before, after);
    return;
  }
  std::vector<std::string> shown;
  for (const Box& box : ui.boxes()) shown.push_back(box.text);
  EXPECT_EQ(shown, entry->boxes);
  expectStored(ui.store(), *entry);
}

class OwnKindsEveryWayIn : public ::testing::TestWithParam<size_t> {};

TEST_P(OwnKindsEveryWayIn, ACutFileStoresWhatItsDecisionRead) {
  const OwnWayIn& way = ownWaysIn()[GetParam()];
  TempFolder folder;
  Session ui;
  way.work(ui);
  size_t cutNumber = 0;
  for (const std::string& original : ownKindFixtures()) {
    const std::string name = ExtractFileName(original);
    const std::optional<FileKind> kind = ownKindOf(way, name);
    if (!kind) continue;
    const std::string text = readTextFile(original);
    const std::string path = folder.file(name);
    // Each cut ends after a line; the first is the file of 0 bytes. The
    // header and first points of a file take every path a cut can take; of
    // a long run of points every 50th cut serves.
    std::vector<size_t> ends = {0};
    size_t line = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1))
      if (++line <= 12 || line % 50 == 0) ends.push_back(end + 1);
    if (ends.back() != text.size()) ends.push_back(text.size());
    for (const size_t end : ends) {
      const bool whole = end == text.size();
      if (!whole && ++cutNumber % everyNthCut != 0) continue;
      SCOPED_TRACE(std::string(way.name) + " into slot " + std::to_string(way.slot) + ", " +
                   original + " cut after byte " + std::to_string(end));
      writeTextFile(path, text.substr(0, end));
      loadOwnKind(ui, way, *kind, path);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(LoadReadsOnce, OwnKindsEveryWayIn,
                         ::testing::Range<size_t>(0, ownWaysIn().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           const OwnWayIn& way = ownWaysIn()[info.param];
                           std::string name;
                           for (const char c : std::string(way.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name + "IntoSlot" + std::to_string(way.slot);
                         });

}  // namespace
