// Errors a load meets. A number that does not convert: the error box names
// the file and the line, whatever kind of file was opened. A read that
// fails (an input/output error of a network share or a removable drive):
// one box names the file, before anything changes, and when the rest of
// the file draws it is stored and the box says what was not read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/files.h"
#include "platform/testing/file_checks.h"
#include "platform/testing/session.h"
#include "tests/reader_test_support.h"
#include "tests/window_snapshot.h"

namespace {

// The fixture's text with its first `from` replaced by `to`.
std::string edited(const std::string& fixtureName, const std::string& from, const std::string& to) {
  std::string text = readTextFile(fixture(fixtureName));
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(LoadErrors, AConversionErrorNamesTheFileAndItsLine) {
  struct Case {
    std::string name;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"x.cd.bil", "Orvanix bil-file\n245.0\t1.0\n250.0\tabc\n",
       "\"abc\" is an invalid float (x.cd.bil, line 3)"},
      {"x.ir.bil", "Orvanix bil-file\r\n1000\t1\r\n1200\t2\r\n1x00\t3\r\n",
       "\"1x00\" is an invalid float (x.ir.bil, line 4)"},
      {"x.or.exp.xy", "500\t10\n450\t12\n\n400\tabc\n", "\"abc\" is an invalid float (x.or.exp.xy, line 4)"},
      {"x.cuv", "Time\tValue\n0.5\t12\n0.6\t1e\n", "\"1e\" is an invalid float (x.cuv, line 3)"},
      {"x.log", edited("readers/g03_td.log", "209.85 nm", "209.8x nm"),
       "\"209.8x\" is an invalid float (x.log, line 41)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session ui;
    writeTextFile(ui.path(c.name), c.text);
    ui.willChooseFile(ui.path(c.name));
    ui.menu(c.name == "x.cuv" ? Form1->OpenHPLC1 : Form1->Open1);
    const std::vector<Box> errors = ui.errorBoxes();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, "Unreadable number");
    EXPECT_EQ(errors[0].text, c.message);
  }
}

// ---- A read that fails ---------------------------------------------------------------

enum class Spectrum { Uv, Ecd, Ir, Vcd, Ord };

const char* nameOf(Spectrum spectrum) {
  static const char* const names[] = {"UV", "ECD", "IR", "VCD", "ORD"};
  return names[static_cast<int>(spectrum)];
}

// What slot `slot` of a spectrum holds: state, title and a digest of its
// lines or rotations.
std::vector<std::string> held(const Store& store, Spectrum spectrum, int slot) {
  using window_snapshot::digest;
  using window_snapshot::slotDigest;
  auto modes = [&](const LineGrid& grid) {
    return digest(grid.columnData(1, slot), static_cast<size_t>(LineGrid::size) * sizeof(double)) +
           digest(grid.columnData(2, slot), static_cast<size_t>(LineGrid::size) * sizeof(double));
  };
  switch (spectrum) {
    case Spectrum::Uv: return {store.UVACTIVE[slot], store.UVTITLE[slot], slotDigest(store.OSC, slot)};
    case Spectrum::Ecd: return {store.CDACTIVE[slot], store.CDTITLE[slot], slotDigest(store.ROTS, slot)};
    case Spectrum::Ir: return {store.IRACTIVE[slot], store.IRTITLE[slot], modes(store.IR)};
    case Spectrum::Vcd: return {store.VCDACTIVE[slot], store.VCDTITLE[slot], modes(store.VCD)};
    case Spectrum::Ord:
      return {store.ORDACTIVE[slot], store.ORDTITLE[slot], std::to_string(store.ORDDATAPTS[slot]),
              slotDigest(store.ORDCALCX, slot) + slotDigest(store.ORDCALCY, slot)};
  }
  return {};
}

std::string ioErrorText(const std::string& path) {
  return "File handling error occurred. Details: EInOutError/Input/output error (" + path + ")";
}

// File > Open of a Gaussian output reads it eight times: the detector and
// the reader of UV, ECD, IR and VCD, in this order. Each failing in turn,
// at its open or at the read that finds the end of the file: the spectra
// read are stored as a sound open stores them, the one that failed is not,
// and one box names the file and what was not read.
TEST(LoadErrors, EachOfTheEightReadsOfAGaussianOutputFailingIsOneBox) {
  struct Output {
    const char* fixture;
    // What a sound open draws.
    std::vector<Spectrum> draws;
    // Shown before the open, so that a failed spectrum cannot keep it.
    const char* before;
  };
  const std::vector<Output> outputs = {
      {"readers/g09_freq_vcd.log", {Spectrum::Ir, Spectrum::Vcd}, "readers/g16_td_optrot.log"},
      {"readers/g16_td_optrot.log", {Spectrum::Uv, Spectrum::Ecd, Spectrum::Ord},
       "readers/g09_freq_vcd.log"},
  };
  const Spectrum readOf[8] = {Spectrum::Uv, Spectrum::Uv, Spectrum::Ecd, Spectrum::Ecd,
                              Spectrum::Ir, Spectrum::Ir, Spectrum::Vcd, Spectrum::Vcd};
  for (const Output& output : outputs) {
    Session sound;
    const std::string path = sound.path(ExtractFileName(output.fixture));
    writeTextFile(path, readTextFile(fixture(output.fixture)));
    {
      const FailingRead counting(path, 0);
      open(sound, path);
      ASSERT_EQ(counting.opens(), 8);
    }
    for (int failing = 1; failing <= 8; ++failing)
      for (const int read : {0, 2}) {
        SCOPED_TRACE(std::string(output.fixture) + ", open " + std::to_string(failing) +
                     " failing at read " + std::to_string(read));
        Session ui;
        open(ui, fixture(output.before));
        ui.clearBoxes();
        {
          const FailingRead failure(path, failing, read);
          open(ui, path);
          // A detector stops at the banner and never finds the end.
          if (!failure.failed()) continue;
        }
        const Spectrum lost = readOf[failing - 1];
        const bool ecdLost = lost == Spectrum::Ecd;
        for (const Spectrum spectrum : output.draws) {
          SCOPED_TRACE(nameOf(spectrum));
          if (spectrum == lost || (spectrum == Spectrum::Ord && ecdLost))
            EXPECT_NE(held(ui.store(), spectrum, 1)[0], "calc");
          else
            EXPECT_EQ(held(ui.store(), spectrum, 1), held(sound.store(), spectrum, 1));
        }
        EXPECT_EQ(boxTexts(ui), std::vector<std::string>{
                                    ioErrorText(path) + " The " + nameOf(lost) + " data of \"" +
                                    ExtractFileName(path) + "\" were not read."});
      }
  }
}

// A Compare reads the file twice, with the detector and the reader of its
// spectrum. Either failing, nothing is read: the window stays as it was and
// one box names the file.
TEST(LoadErrors, AComparedFileWhoseReadFailsChangesNothing) {
  struct Way {
    const char* fixture;
    MenuItem* TForm1::*compare;
  };
  const std::vector<Way> ways = {{"readers/g09_freq_vcd.log", &TForm1::MenuItem5},
                                 {"readers/g16_td_optrot.log", &TForm1::BilFile1},
                                 {"readers/g16_td_optrot.log", &TForm1::xyFile1}};
  for (const Way& way : ways)
    for (int failing = 1; failing <= 2; ++failing)
      for (const int read : {0, 2}) {
        SCOPED_TRACE(std::string(way.fixture) + ", open " + std::to_string(failing) +
                     " failing at read " + std::to_string(read));
        Session ui;
        open(ui, fixture(way.fixture));
        const std::string path = ui.path("compared.log");
        writeTextFile(path, readTextFile(fixture(way.fixture)));
        const std::vector<std::string> before = windowSnapshot(ui);
        ui.clearBoxes();
        {
          const FailingRead failure(path, failing, read);
          ui.willChooseFile(path);
          ui.menu(Form1->*way.compare);
          if (!failure.failed()) continue;
        }
        EXPECT_EQ(boxTexts(ui), std::vector<std::string>{ioErrorText(path)});
        const std::vector<std::string> after = windowSnapshot(ui);
        EXPECT_TRUE(after == before) << firstChange(before, after);
      }
}

// The ORCA readers go on with what they had read when a read fails; the
// box says how far. The ECD reader is the fourth read of an open.
TEST(LoadErrors, AnOrcaReaderKeepsWhatItReadBeforeTheError) {
  const std::string original = fixture("readers/orca/v42.out");
  Session sound;
  open(sound, original);
  ASSERT_EQ(sound.store().CDACTIVE[1], "calc");
  struct Case {
    int read;
    bool ecdKept;
    const char* words;
  };
  const std::vector<Case> cases = {{0, false, "were not read"},
                                   {2, true, "were read only up to the error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    Session ui;
    const std::string path = ui.path("v42.out");
    writeTextFile(path, readTextFile(original));
    {
      const FailingRead failure(path, 4, c.read);
      open(ui, path);
      ASSERT_TRUE(failure.failed());
    }
    EXPECT_EQ(held(ui.store(), Spectrum::Uv, 1), held(sound.store(), Spectrum::Uv, 1));
    if (c.ecdKept)
      EXPECT_EQ(held(ui.store(), Spectrum::Ecd, 1), held(sound.store(), Spectrum::Ecd, 1));
    else
      EXPECT_NE(ui.store().CDACTIVE[1], "calc");
    EXPECT_EQ(boxTexts(ui), std::vector<std::string>{ioErrorText(path) +
                                                     " The ECD data of \"v42.out\" " + c.words +
                                                     "."});
  }
}

}  // namespace
