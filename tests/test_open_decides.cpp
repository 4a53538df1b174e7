// Every way a file comes in decides first whether it draws anything: after
// work is on screen, a file of any kind the way accepts that draws nothing
// (0 bytes, a header only, letters only, a folder named like a file, a
// named pipe) leaves every slot, curve, caption, title, menu, edit, memo
// and the page shown as they were, with exactly one box that names the
// file. A file with some bad points among good ones still loads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/testing/file_checks.h"
#include "platform/testing/session.h"
#include "tests/reader_test_support.h"
#include "tests/window_snapshot.h"

namespace {

std::string m(const std::string& name) { return fixture("measured/" + name); }

void choose(Session& ui, const std::string& path, MenuItem* item) {
  ui.willChooseFile(path);
  ASSERT_TRUE(ui.menu(item)) << item->Name();
}

// ---- The work on screen before each file ----------------------------------------

// A TD output with measured ECD and UV beside it and a typed band width.
void tdOutputWithMeasuredCurves(Session& ui) {
  choose(ui, fixture("readers/orca/v42.out"), Form1->Open1);
  ui.type(Form1->Edit3, "0.2");
  choose(ui, m("sample.cd.exp.xy"), Form1->BilFile1);
  choose(ui, m("sample.uv.exp.xy"), Form1->xyFile1);
}

// A TD output with optical rotations, measured ORD beside them and a typed
// wavelength window.
void opticalRotations(Session& ui) {
  choose(ui, fixture("readers/g16_td_optrot.log"), Form1->Open1);
  choose(ui, m("sample.cd.exp.xy"), Form1->BilFile1);
  choose(ui, m("gap.or.exp.xy"), Form1->ORDwithORDCDSpectrum1);
  ui.type(Form1->Edit20, "300");
}

// A bil file with a measured curve of its kind beside it and a typed band
// width: the Add item of the companion kind is enabled.
void bilWithMeasuredCurve(Session& ui, const std::string& bil, MenuItem* compare,
                          const std::string& measured, Edit* bandWidth, const std::string& width) {
  choose(ui, m(bil), Form1->Open1);
  ui.type(bandWidth, width);
  choose(ui, m(measured), compare);
}

void chromatograms(Session& ui) {
  choose(ui, m("tab.cuv"), Form1->OpenHPLC1);
  choose(ui, m("trace.ccd"), Form1->withchromatogram1);
}

// ---- Ways in ---------------------------------------------------------------------

struct Way {
  std::string name;
  std::function<void(Session&)> work;
  // Brings `path` in as a person would.
  std::function<void(Session&, const std::string&)> bringIn;
  std::vector<std::string> kinds;  // the endings of the files it takes
};

const std::vector<std::string> everyKind = {
    "cd.bil",    "uv.bil",    "or.bil", "vc.bil", "ir.bil", "cd.exp.xy", "uv.exp.xy", "or.exp.xy",
    "vc.exp.xy", "ir.exp.xy", "cuv",    "ccd",    "cd",     "uv",        "log",       "dat"};
const std::vector<std::string> everyMeasured = {"cd.exp.xy", "uv.exp.xy", "or.exp.xy", "vc.exp.xy",
                                                "ir.exp.xy"};

std::vector<std::string> plus(std::vector<std::string> kinds,
                              const std::vector<std::string>& more) {
  kinds.insert(kinds.end(), more.begin(), more.end());
  return kinds;
}

std::function<void(Session&, const std::string&)> throughMenu(MenuItem* TForm1::*item) {
  return [item](Session& ui, const std::string& path) {
    ui.willChooseFile(path);
    ui.menu(Form1->*item);
  };
}

std::vector<Way> ways() {
  const auto uvEcdWork = tdOutputWithMeasuredCurves;
  const auto ecdBilWork = [](Session& ui) {
    bilWithMeasuredCurve(ui, "mol.cd.bil", Form1->BilFile1, "sample.cd.exp.xy", Form1->Edit3,
                         "0.2");
  };
  const auto uvBilWork = [](Session& ui) {
    bilWithMeasuredCurve(ui, "mol.uv.bil", Form1->xyFile1, "sample.uv.exp.xy", Form1->Edit3, "0.2");
  };
  const auto vcdBilWork = [](Session& ui) {
    bilWithMeasuredCurve(ui, "mol.vc.bil", Form1->MenuItem5, "sample.vc.exp.xy", Form1->Edit17,
                         "8");
  };
  const auto irBilWork = [](Session& ui) {
    bilWithMeasuredCurve(ui, "mol.ir.bil", Form1->cpwithIR, "sample.ir.exp.xy", Form1->Edit17, "8");
  };
  return {
      {"File > Open", uvEcdWork, throughMenu(&TForm1::Open1), everyKind},
      {"a drop", vcdBilWork, [](Session& ui, const std::string& path) { ui.drop(Form1, {path}); },
       everyKind},
      {"File > Open HPLC data", chromatograms, throughMenu(&TForm1::OpenHPLC1), everyKind},
      {"Compare ECD", uvEcdWork, throughMenu(&TForm1::BilFile1),
       plus({"cd.bil", "uv.bil", "log", "dat"}, everyMeasured)},
      {"Compare UV", uvEcdWork, throughMenu(&TForm1::xyFile1),
       plus({"uv.bil", "log", "dat"}, everyMeasured)},
      {"Compare VCD", vcdBilWork, throughMenu(&TForm1::MenuItem5),
       plus({"vc.bil", "ir.bil", "log"}, everyMeasured)},
      {"Compare IR", irBilWork, throughMenu(&TForm1::cpwithIR),
       plus({"ir.bil", "log"}, everyMeasured)},
      {"Compare ORD",
       opticalRotations,
       throughMenu(&TForm1::ORDwithORDCDSpectrum1),
       {"or.bil", "or.exp.xy"}},
      {"Compare chromatogram",
       chromatograms,
       throughMenu(&TForm1::withchromatogram1),
       {"cuv", "ccd"}},
      {"Add UV Spectrum",
       ecdBilWork,
       throughMenu(&TForm1::AddUVSpectrum1),
       {"uv.bil", "uv.exp.xy"}},
      {"Add CD spectrum", uvBilWork, throughMenu(&TForm1::AddCDspectrum1), {"cd.bil", "cd.exp.xy"}},
      {"Add IR spectrum", vcdBilWork, throughMenu(&TForm1::AddIrSpectrum), {"ir.bil", "ir.exp.xy"}},
      {"Add VCD Spectrum",
       irBilWork,
       throughMenu(&TForm1::AddVCDSpectrum),
       {"vc.bil", "vc.exp.xy"}},
  };
}

// ---- Files that draw nothing -----------------------------------------------------

enum class EmptyForm { Empty, HeaderOnly, Letters, Folder, Pipe };

// A header and nothing after it, as each kind writes its header.
std::string headerOnly(const std::string& kind) {
  if (kind.size() >= 4 && kind.compare(kind.size() - 4, 4, ".bil") == 0)
    return "Orvanix bil-file\r\n";
  if (kind == "uv.exp.xy") {
    std::string text = "##TITLE=sample\r\n";
    for (int line = 2; line <= 18; ++line) text += "##header line\r\n";
    return text;
  }
  if (kind.find("exp.xy") != std::string::npos) return "##TITLE=sample\r\n##XYDATA=(X++(Y..Y))\r\n";
  if (kind == "cuv" || kind == "ccd") return "Time\tValue\r\n";
  if (kind == "cd" || kind == "uv") return "DATAX\r\nDATAY\r\n";
  if (kind == "dat") return "DATXY\r\n";
  return " Entering Gaussian System\r\n Gaussian 16:  ES64L-G16RevA.03 25-Dec-2016\r\n";
}

// The file at `path` in the form given.
void make(const std::string& path, const std::string& kind, EmptyForm form) {
  switch (form) {
    case EmptyForm::Empty: writeTextFile(path, ""); break;
    case EmptyForm::HeaderOnly: writeTextFile(path, headerOnly(kind)); break;
    case EmptyForm::Letters: writeTextFile(path, "abc\r\ndefg\r\nxyz\r\n"); break;
    case EmptyForm::Folder: ASSERT_EQ(mkdir(path.c_str(), 0755), 0); break;
    case EmptyForm::Pipe: makePipe(path); break;
  }
}

const char* formName(EmptyForm form) {
  switch (form) {
    case EmptyForm::Empty: return "0 bytes";
    case EmptyForm::HeaderOnly: return "header only";
    case EmptyForm::Letters: return "letters only";
    case EmptyForm::Folder: return "a folder";
    case EmptyForm::Pipe: return "a named pipe";
  }
  return "";
}

class NothingDrawn : public ::testing::TestWithParam<size_t> {};

TEST_P(NothingDrawn, LeavesTheWindowAsItWasWithOneBoxNamingTheFile) {
  const Way way = ways()[GetParam()];
  Session ui;
  TempFolder folder;
  way.work(ui);
  ASSERT_TRUE(ui.errorBoxes().empty()) << way.name << ": " << ui.lastBox().text;
  const std::vector<std::string> before = windowSnapshot(ui);
  int made = 0;
  for (const std::string& kind : way.kinds)
    for (const EmptyForm form : {EmptyForm::Empty, EmptyForm::HeaderOnly, EmptyForm::Letters,
                                 EmptyForm::Folder, EmptyForm::Pipe}) {
      const std::string name =
          std::string(formName(form)).substr(0, 1) + std::to_string(++made) + "." + kind;
      SCOPED_TRACE(way.name + ", " + name + " (" + formName(form) + ")");
      const std::string path = folder.file(name);
      make(path, kind, form);
      ui.clearBoxes();
      ASSERT_TRUE(EndsInTime({path}, [&] { way.bringIn(ui, path); })) << "held by the pipe";
      ASSERT_EQ(ui.boxes().size(), 1u);
      const std::string box = ui.lastBox().text;
      EXPECT_NE(box.find(name), std::string::npos) << box;
      // A folder or a pipe is named for what it is; the detectors of
      // outputs report it in their own words around the reason.
      const std::string guard =
          kind == "log" ? "File handling error occurred. Details: EInOutError/" : "";
      if (form == EmptyForm::Empty) {
        // The same reason for every kind of file of 0 bytes.
        EXPECT_EQ(box, "\"" + name + "\" draws nothing and was not loaded: the file is empty.");
      } else if (form == EmptyForm::Folder) {
        EXPECT_EQ(box, guard + "Is a folder (" + path + ")");
      } else if (form == EmptyForm::Pipe) {
        EXPECT_EQ(box, guard + "Not a regular file (" + path + ")");
      }
      const std::vector<std::string> after = windowSnapshot(ui);
      EXPECT_TRUE(after == before) << firstChange(before, after);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, NothingDrawn, ::testing::Range<size_t>(0, ways().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           const std::string way = ways()[info.param].name;
                           std::string name;
                           for (const char c : way)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

// ---- Files with a bad point among good ones ----------------------------------------

// The measured kinds count unreadable fields and load the rest; a bil line
// off the grid is left out with its count; where a number is read strictly
// (chromatograms, measured ORD, bil files) a bad one ends the read, and
// nothing is loaded.
TEST(BadPointAmongGoodOnes, LoadsAsItsKindSays) {
  struct Case {
    std::string name;
    std::string text;
    std::string box;  // the one box
    bool loads;
  };
  const std::string bilHeader = "Orvanix bil-file\r\n";
  const std::vector<Case> cases = {
      {"a.cd.exp.xy", "300\t1.5\r\n290\tx\r\n280\t2.5\r\n",
       "1 Error(s) occured, please check the file! (a.cd.exp.xy, line 2)", true},
      {"a.uv.exp.xy", "300\t0.5\r\nabc\t0.1\r\n280\t0.7\r\n",
       "1 Error(s) occured, please check the file! (a.uv.exp.xy, line 2)", true},
      {"a.vc.exp.xy", "x\ty\r\n1500\t0.5\r\n1400\t-\r\n1300\t0.7\r\n",
       "1 Error(s) occured, please check the file! (a.vc.exp.xy, line 3)", true},
      {"a.ir.exp.xy", "x\ty\r\n1500\t5\r\n14o0\t6\r\n1300\t7\r\n",
       "1 Error(s) occured, please check the file! (a.ir.exp.xy, line 3)", true},
      {"a.cd.bil", bilHeader + "250.0\t1.5\r\n50.0\t2.0\r\n300.0\t-1.0\r\n",
       "a.cd.bil: 1 line(s) could not be loaded (outside the spectrum range).", true},
      {"a.uv.bil", bilHeader + "250.0\t0.5\r\n4000.1\t0.2\r\n",
       "a.uv.bil: 1 line(s) could not be loaded (outside the spectrum range).", true},
      {"a.ir.bil", bilHeader + "1000\t5\r\n1200\tabc\r\n",
       "\"abc\" is an invalid float (a.ir.bil, line 3)", false},
      {"a.or.exp.xy", "500\t10\r\n450\tx\r\n", "\"x\" is an invalid float (a.or.exp.xy, line 2)",
       false},
      {"a.cuv", "Time\tValue\r\n0.5\t12\r\n0.6\t1e\r\n",
       "\"1e\" is an invalid float (a.cuv, line 3)", false},
  };
  Session ui;
  tdOutputWithMeasuredCurves(ui);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = ui.path(c.name);
    writeTextFile(path, c.text);
    const std::vector<std::string> before = windowSnapshot(ui);
    ui.clearBoxes();
    choose(ui, path, Form1->Open1);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text, c.box);
    if (c.loads) {
      EXPECT_EQ(Application::Title(), path);
      EXPECT_NE(windowSnapshot(ui), before);
    } else {
      EXPECT_TRUE(windowSnapshot(ui) == before) << firstChange(before, windowSnapshot(ui));
    }
  }
}

}  // namespace
