// The folder walk of the extraction windows: which files are read in either
// mode, the names results are written under, and how a bad file is logged
// while the walk goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_spectra_extraction_support.h"
#include "tools/folder_walk.h"

namespace {

namespace fs = std::filesystem;

// Drives the heat and spectra extraction windows through a Session harness over temporary folders
// filled with copied fixture outputs. It then checks the log lines, the allheats.txt list and the
// heat files written. The walk gets its folder and mode through extractHeat and extractSpectra, or
// through the window's own fields, and each test reads back what a run wrote. WalkFile and
// WalkFolder are checked on their own for how a file's path, shown name, slashed name and stem are
// put together. The log lines and heat file names in the other tests are built from these.
std::string gaussianFixture() { return fixture("conformers/g09_backslash.log"); }
// The energy each copy of the gaussianFixture file is listed with in allheats.txt.
const char* const energy = "-113.2218203";

TEST(ConformerWalk, NamesStemsAndFolders) {
  struct Case {
    WalkFile file;
    std::string path, shown, slashed, stem;
  };
  // Each WalkFile is a folder, a subfolder and a file name. The stem joins subfolder and name with
  // '_' and drops the name's ending but keeps the dot, e.g. conf_a and job.log give conf_a_job.
  const std::vector<Case> cases = {
      {{"/d/", "", "conf1.log"}, "/d/conf1.log", "conf1.log", "/conf1.log", "conf1."},
      {{"/d/", "conf_a", "job.log"}, "/d/conf_a/job.log", "conf_a/job.log", "conf_a/job.log",
       "conf_a_job."},
      {{"C:\\d\\", "sub", "x.out"}, "C:\\d\\sub/x.out", "sub/x.out", "sub/x.out", "sub_x."},
      // A name too short for its ending loses all of it.
      {{"/d/", "", "ab"}, "/d/ab", "ab", "/ab", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.file.path(), c.path);
    EXPECT_EQ(c.file.shownName(), c.shown);
    EXPECT_EQ(c.file.slashedName(), c.slashed);
    EXPECT_EQ(c.file.stem(), c.stem);
  }
  // WalkFolder adds '/' only when the folder lacks a final separator, keeps a final backslash, and
  // turns an empty folder into the current one.
  EXPECT_EQ(WalkFolder("/data/calc"), "/data/calc/");
  EXPECT_EQ(WalkFolder("/data/calc/"), "/data/calc/");
  EXPECT_EQ(WalkFolder("C:\\calc\\"), "C:\\calc\\");
  EXPECT_EQ(WalkFolder(""), GetCurrentDir() + "/");
  // JoinFolder adds no '/' after a folder that already ends in a backslash.
  EXPECT_EQ(JoinFolder("/d", "x"), "/d/x");
  EXPECT_EQ(JoinFolder("/d\\", "x"), "/d\\x");
}

// Subfolder mode: one level down, never the folder itself, never a folder
// whose name begins with "."; "*.log" over "*.out", in any case.
TEST(ConformerWalk, SubfolderModeReadsEachSubfolderOnce) {
  Session ui;
  TempFolder root;
  // top.log sits in the walked folder itself, .snapshot starts with a dot, and conf_f/deeper is
  // two levels down, so none of these may be read.
  copyFile(gaussianFixture(), root.file("top.log"));
  copyFile(gaussianFixture(), root.file("conf_a/job.log"));
  copyFile(gaussianFixture(), root.file("conf_b/job.log"));
  // conf_c holds both endings, so only its .log file is read; conf_d has only an .out file, which
  // is then read.
  copyFile(gaussianFixture(), root.file("conf_c/first.out"));
  copyFile(gaussianFixture(), root.file("conf_c/second.log"));
  copyFile(gaussianFixture(), root.file("conf_d/only.out"));
  copyFile(gaussianFixture(), root.file("conf_e/UPPER.LOG"));
  copyFile(gaussianFixture(), root.file(".snapshot/job.log"));
  copyFile(gaussianFixture(), root.file("conf_f/deeper/job.log"));
  extractHeat(ui, root.path(), /*subfolders*/ true, /*gibbs*/ false);

  const std::vector<std::string> found = {"conf_a/job.log", "conf_b/job.log", "conf_c/second.log",
                                          "conf_d/only.out", "conf_e/UPPER.LOG"};
  std::vector<std::string> log, list;
  for (const std::string& shown : found) {
    // The identification line names the file alone; the energy line names subfolder and file.
    log.push_back(shown.substr(shown.find('/') + 1) + " is a Gaussian09 File");
    log.push_back("Energy found in " + shown);
    list.push_back(shown + "\t" + energy);
  }
  // The passed-over first.out is named, not read.
  log.push_back("conf_c: 1 *.out file not read: the folder holds *.log files, and a folder's *.out files "
                "are read only when it holds none");
  EXPECT_EQ(heatLog(), log);
  EXPECT_EQ(writtenLines(root.file("heat/allheats.txt")), list);
  std::vector<std::string> heatFiles;
  for (const auto& entry : fs::directory_iterator(root.file("heat")))
    heatFiles.push_back(entry.path().filename().string());
  std::sort(heatFiles.begin(), heatFiles.end());
  // One heat file for each file read, named from its stem, plus the list; the skipped files leave
  // none.
  EXPECT_EQ(heatFiles, (std::vector<std::string>{"allheats.txt", "conf_a_job.heat", "conf_b_job.heat",
                                                  "conf_c_second.heat", "conf_d_only.heat",
                                                  "conf_e_UPPER.heat"}));
}

TEST(ConformerWalk, FolderModeReadsTheFolderItselfAndLogsSlashedNames) {
  Session ui;
  TempFolder root;
  copyFile(gaussianFixture(), root.file("conf1.log"));
  copyFile(gaussianFixture(), root.file("conf2.out"));
  // A fixture of another program, given a .log name, with no energy in it.
  copyFile(fixture("conformers/orca_neither.out"), root.file("conf3.log"));
  copyFile(gaussianFixture(), root.file("sub/conf4.log"));
  extractHeat(ui, root.path(), false, false);

  // Folder-mode lines use the shown name, but the missing-energy line uses the slashed name
  // /conf3.log.
  EXPECT_EQ(heatLog(), (std::vector<std::string>{"conf1.log is a Gaussian09 File", "Energy found in conf1.log",
                                                  "conf3.log is an ORCA File",
                                                  "No energy found in /conf3.log",
                                                  "1 *.out file not read: the folder holds *.log files, and a "
                                                  "folder's *.out files are read only when it holds none"}));
  EXPECT_EQ(writtenLines(root.file("heat/conf1.heat")), (std::vector<std::string>{heatLine("-71047.824456453")}));
  // sub/conf4.log lies one level down and conf2.out is passed over for the .log files, so neither
  // leaves a heat file.
  EXPECT_FALSE(fs::exists(root.file("heat/conf4.heat")));
  EXPECT_FALSE(fs::exists(root.file("heat/conf2.heat")));
}

// Two outputs whose stems meet write one heat file: the first, and a line
// for the second.
TEST(ConformerWalk, AStemMetTwiceInOneRunIsNotOverwritten) {
  {
    Session ui;
    TempFolder root;
    // Both names give the stem conf1., so both map to conf1.heat, and only the first one read is
    // written.
    copyFile(fixture("conformers/g16_pipe.log"), root.file("conf1.LOG"));
    copyFile(gaussianFixture(), root.file("conf1.log"));
    extractHeat(ui, root.path(), false, false);
    EXPECT_EQ(heatLog(), (std::vector<std::string>{
                             "conf1.LOG is a Gaussian16 File", "Energy found in conf1.LOG",
                             "conf1.log is a Gaussian09 File",
                             "conf1.log: conf1.heat was already written in this run; not overwritten"}));
    EXPECT_EQ(writtenLines(root.file("heat/conf1.heat")),
              (std::vector<std::string>{heatLine("-71047.874406249")}));
    // The second file is left out of the list as well.
    EXPECT_EQ(writtenLines(root.file("heat/allheats.txt")),
              (std::vector<std::string>{"conf1.LOG\t-113.2218999"}));
  }
  {
    Session ui;
    TempFolder root;
    // a/b_c.log and a_b/c.log differ as paths, but both give the stem a_b_c.
    copyFile(fixture("conformers/g16_pipe.log"), root.file("a/b_c.log"));
    copyFile(gaussianFixture(), root.file("a_b/c.log"));
    extractHeat(ui, root.path(), true, false);
    EXPECT_EQ(heatLog().back(), "a_b/c.log: a_b_c.heat was already written in this run; not overwritten");
    EXPECT_EQ(writtenLines(root.file("heat/a_b_c.heat")),
              (std::vector<std::string>{heatLine("-71047.874406249")}));
  }
}

// A second Start of the same folder writes the same files again.
TEST(ConformerWalk, EachStartIsARunOfItsOwn) {
  Session ui;
  TempFolder root;
  copyFile(gaussianFixture(), root.file("conf1.log"));
  // A second run over the same folder must not find conf1.heat marked as already written by the
  // first run.
  extractHeat(ui, root.path(), false, false);
  extractHeat(ui, root.path(), false, false);
  // The log holds one run's lines and the list holds one line, so the list is rewritten, not
  // appended to.
  EXPECT_EQ(heatLog(), (std::vector<std::string>{"conf1.log is a Gaussian09 File", "Energy found in conf1.log"}));
  EXPECT_EQ(writtenLines(root.file("heat/allheats.txt")), (std::vector<std::string>{std::string("conf1.log\t") + energy}));
}

// A binary file, an output of another program, a number that does not
// convert and a file that cannot be read: each gets its line, and the next
// file is still read.
TEST(ConformerWalk, BadFilesAreLoggedAndTheWalkGoesOn) {
  Session ui;
  TempFolder root;
  // 20 bytes with a NUL inside, so the text test rejects the file.
  writeNewFile(root.file("conf_a/job.log"), std::string("Gaussian 09: \0binary", 20));
  writeNewFile(root.file("conf_b/job.log"), " TURBOMOLE escf output\n");
  writeNewFile(root.file("conf_c/job.log"),
                " MOPAC2012\n          FINAL HEAT OF FORMATION =    ********* KCAL/MOL\n");
  copyFile(gaussianFixture(), root.file("conf_d/job.log"));
  copyFile(gaussianFixture(), root.file("conf_e/job.log"));
  const bool canLock = geteuid() != 0;  // root reads every file
  // Mode 0 makes the file unreadable. The mode is put back after the run so the folder can be
  // removed.
  if (canLock) chmod(root.file("conf_d/job.log").c_str(), 0);
  extractHeat(ui, root.path(), true, false);
  if (canLock) chmod(root.file("conf_d/job.log").c_str(), 0644);

  const std::vector<std::string>& log = heatLog();
  // Seven lines when the locked file fails, eight when it is read normally under root.
  ASSERT_GE(log.size(), 7u);
  EXPECT_EQ(log[0], "conf_a/job.log is not a text file");
  EXPECT_EQ(log[1], "conf_b/job.log was not recognised");
  EXPECT_EQ(log[2], "job.log is a MOPAC File");
  EXPECT_EQ(log[3], "File handling error occurred. Details: EConvertError/\"*********\" is an invalid float in conf_c/job.log");
  if (canLock) {
    EXPECT_EQ(log[4], "File handling error occurred. Details: EInOutError/Access denied (" +
                          root.file("conf_d/job.log") + ") in conf_d/job.log");
  }
  EXPECT_EQ(log.back(), "Energy found in conf_e/job.log");
  // Every failure goes to the log only; no error box stops the walk.
  EXPECT_TRUE(ui.errorBoxes().empty());
  EXPECT_FALSE(fs::exists(root.file("heat/conf_c_job.heat")));
  EXPECT_TRUE(fs::exists(root.file("heat/conf_e_job.heat")));
}

// The folder field may use "\" or lack its last separator; Start leaves it
// ending with one. An empty field walks the current folder.
TEST(ConformerWalk, TheFolderFieldTakesEitherSeparatorOrNone) {
  TempFolder root;
  copyFile(gaussianFixture(), root.file("conf1.log"));
  const std::string path = root.path();
  // Replaces the last '/' of the path with a backslash, so the folder field mixes both separators.
  const std::string backslashed = path.substr(0, path.rfind('/')) + "\\" + path.substr(path.rfind('/') + 1);
  for (const std::string& field : {path, backslashed, path + "\\"}) {
    SCOPED_TRACE(field);
    // Each field starts without a heat folder, so the file checked below comes from this run.
    fs::remove_all(root.file("heat"));
    Session ui;
    extractHeat(ui, field, false, false);
    EXPECT_TRUE(Form5->Edit1->Text().ends_with("/") || Form5->Edit1->Text().ends_with("\\"));
    EXPECT_EQ(writtenLines(root.file("heat/conf1.heat")), (std::vector<std::string>{heatLine("-71047.824456453")}));
  }

  const std::string before = GetCurrentDir();
  // The empty field walks the current folder, so the test first moves into the temporary folder.
  ASSERT_TRUE(SetCurrentDir(root.path()));
  fs::remove_all(root.file("heat"));
  {
    Session ui;
    ui.onModal(Form5, [&] {
      ui.type(Form5->Edit1, "");
      // Unticked, the folder itself is walked, and conf1.log lies there.
      ui.untick(Form5->CheckBox1);
      ui.click(Form5->Button2);
    });
    ui.menu(Form1->heatextraction1);
    EXPECT_EQ(Form5->Edit1->Text(), root.path() + "/");
  }
  // The current folder is put back before the check, which uses an absolute path.
  SetCurrentDir(before);
  EXPECT_TRUE(fs::exists(root.file("heat/conf1.heat")));
}

// A walk that meets no output file says so in one line, in both windows: a
// missing folder, or none where the walk looks, with the hint to the other
// mode when that mode would find some.
TEST(ConformerWalk, AWalkThatMeetsNoOutputFileSaysSo) {
  TempFolder root;
  writeNewFile(root.file("top/job.log"), " Gaussian 16:\n");
  writeNewFile(root.file("deep/conf_a/job.out"), " Gaussian 16:\n");
  // empty has one subfolder with nothing in it, so neither mode finds an output file and neither
  // line gets a hint.
  fs::create_directories(root.file("empty/sub"));
  const std::string untick = "; the folder itself holds output files, which are read with \"search in "
                             "subfolder(s) only\" unticked";
  const std::string tick = "; its subfolders hold output files, which \"search in subfolder(s) only\" reads";
  struct Case {
    std::string folder;
    bool subfolders;
    std::string line;
  };
  const std::vector<Case> cases = {
      {root.file("none"), true, "Folder not found: " + root.file("none") + "/"},
      {root.file("none"), false, "Folder not found: " + root.file("none") + "/"},
      {root.file("top"), true, "No output file found in the subfolders of " + root.file("top") + "/" + untick},
      {root.file("deep"), false, "No output file found in " + root.file("deep") + "/" + tick},
      {root.file("empty"), true, "No output file found in the subfolders of " + root.file("empty") + "/"},
      {root.file("empty"), false, "No output file found in " + root.file("empty") + "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + (c.subfolders ? " in subfolder mode" : " in folder mode"));
    Session ui;
    extractHeat(ui, c.folder, c.subfolders, false);
    // The heat and spectra windows log the same single line for each case.
    EXPECT_EQ(heatLog(), std::vector<std::string>{c.line});
    extractSpectra(ui, c.folder, c.subfolders);
    EXPECT_EQ(spectraLog(), std::vector<std::string>{c.line});
    EXPECT_TRUE(ui.errorBoxes().empty());
  }
  EXPECT_FALSE(fs::exists(root.file("none"))) << "Start makes no folder";
}

// A session that counts how often the program asked to show its changes.
class PaintCountingSession : public Session {
 public:
  // Counts instead of painting, so the test sees how often the walk asked for a repaint.
  void ProcessPaint() override { ++paints; }
  int paints = 0;
};

// A long walk is never a frozen window: every log line shows as it comes.
TEST(ConformerWalk, EachLogLineShowsAtOnce) {
  PaintCountingSession ui;
  TempFolder root;
  for (const char* name : {"a", "b", "c"}) copyFile(gaussianFixture(), root.file(std::string(name) + "/job.log"));
  extractHeat(ui, root.path(), true, false);
  // Three files with two log lines each, and at least one paint per line.
  EXPECT_EQ(heatLog().size(), 6u);
  EXPECT_GE(ui.paints, 6);
}

TEST(ConformerWalk, SelectDirCreatesTheChosenFolder) {
  Session ui;
  TempFolder root;
  const std::string chosen = root.file("new/deeper");
  ui.onModal(Form5, [&] {
    // The folder picker returns a path that does not exist yet.
    ui.willChooseFolder(chosen);
    ui.click(Form5->Button1);
  });
  ui.menu(Form1->heatextraction1);
  EXPECT_EQ(Form5->Edit1->Text(), chosen);
  // Choosing the path creates the folder, both levels of it.
  EXPECT_TRUE(fs::is_directory(chosen));
}

TEST(ConformerWalk, TextTestLooksAtTheFirst64KiB) {
  TempFolder root;
  // The NUL byte sits at index TextTestLength, just past the bytes the test looks at, so the file
  // still counts as text.
  writeTextFile(root.file("late.log"), std::string(TextTestLength, 'x') + std::string(1, '\0'));
  // Here the NUL is the last byte the test looks at.
  writeTextFile(root.file("early.log"), std::string(TextTestLength - 1, 'x') + std::string(1, '\0'));
  writeTextFile(root.file("empty.log"), "");
  EXPECT_TRUE(IsTextFile(root.file("late.log")));
  EXPECT_FALSE(IsTextFile(root.file("early.log")));
  // An empty file counts as text, and a missing one throws.
  EXPECT_TRUE(IsTextFile(root.file("empty.log")));
  EXPECT_THROW(IsTextFile(root.file("missing.log")), EInOutError);
}

}  // namespace
