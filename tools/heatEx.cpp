/*
 * The heat-extraction window builds its controls, restores its subfolder box from the settings
 * file, and on Start hands the folder to StartWalk, which calls back ScanSubDirs or ScanDir.
 * `walk` resets the run state and passes each WalkFile to readOutput, which recognises the program
 * and dispatches to GAUSSIAN, MOPAC or ORCA; all three end in saveEnergies. saveEnergies writes
 * one heat file per output into "heat" or "Gibbs", appends list lines to the hidden Memo3, and
 * records in `listedUpTo_` how long the list was for each result folder. writeLists then writes
 * every allheats.txt file once, at the end of the walk.
 */
#include "tools/heatEx.h"

#include <vector>

#include "app/Main.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "settings/settings.h"
#include "tools/energy_readers.h"
#include "tools/walk_window.h"

TForm5* Form5 = nullptr;

TForm5::TForm5() : Form("Form5", "Heat Extraction", {0, 0, 520, 396}) {
  Edit1 = addEdit("Edit1", "", {16, 16, 360, 24});
  Button1 = addButton("Button1", "Select Dir", {384, 15, 120, 25});
  CheckBox1 = addCheck("CheckBox1", "search in subfolder(s) only", {16, 52, 488, 20}, nullptr, true);
  CheckBox2 = addCheck("CheckBox2", "extract Gibbs free energy (Gaussian09/16 and ORCA 4.x only)",
                       {16, 76, 488, 20});
  Memo1 = addMemo("Memo1", {16, 108, 488, 230});
  Button2 = addButton("Button2", "Start", {16, 352, 100, 28});
  Button3 = addButton("Button3", "Close", {404, 352, 100, 28});
  Memo2 = addMemo("Memo2", {132, 352, 120, 28});
  // Memo2 and Memo3 stay hidden: Memo2 stages a heat file's lines for SaveToFile, and Memo3
  // collects the run's list.
  Memo2->SetVisible(false);
  Memo3 = addMemo("Memo3", {268, 352, 120, 28});
  Memo3->SetVisible(false);
  SelectDirectoryDialog1 = addSelectDirectoryDialog("SelectDirectoryDialog1");

  OnCreate = [this] { FormCreate(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Button3->OnClick = [this] { Button3Click(); };
}

void TForm5::FormCreate() {
  // The box has no handler, so taking the stored state fires nothing.
  IniFile settings(SettingsFilePath());
  // Reads "subfolders" in section "ExtractHeat", and falls back to the box's current state when
  // the key is absent.
  CheckBox1->SetChecked(settings.ReadBool("ExtractHeat", "subfolders", CheckBox1->Checked()));
}

void TForm5::Button1Click() { SelectWalkFolder(*Edit1, *SelectDirectoryDialog1); }

void TForm5::Button2Click() {
  StartWalk(*Memo1, *Edit1, *CheckBox1, [this](const std::string& folder) { ScanSubDirs(folder); },
            [this](const std::string& folder) { ScanDir(folder); });
}

void TForm5::Button3Click() { Close(); }

void TForm5::ScanSubDirs(const std::string& DIRECTORY) { walk(DIRECTORY, /*subfolders*/ true); }

void TForm5::ScanDir(const std::string& DIRECTORY) { walk(DIRECTORY, /*subfolders*/ false); }

void TForm5::walk(const std::string& DIRECTORY, bool subfolders) {
  startRun();
  std::vector<LeftOutOutputs> leftOut;
  const std::vector<WalkFile> files = WalkOutputFiles(DIRECTORY, subfolders, &leftOut);
  // When nothing is listed, writeLists still runs, but `listedUpTo_` is empty, so no list is
  // written.
  if (files.empty()) AddLogLine(*Memo1, NothingToReadLine(DIRECTORY, subfolders, OutputFileMasks));
  for (const WalkFile& file : files) readOutput(file);
  // The lines about left-out ".out" files come after the lines of every file that was read.
  for (const LeftOutOutputs& folder : leftOut) AddLogLine(*Memo1, LeftOutOutputsLine(folder));
  writeLists();
}

void TForm5::startRun() {
  Memo3->Clear();
  // Clearing these per run limits both the duplicate check and the lists to this walk.
  written_.clear();
  listedUpTo_.clear();
}

// Each result folder gets the run's list as it stood when the last heat file
// went into that folder. Written once at the end: rewriting it after every
// output made a walk of a thousand conformers take seconds.
void TForm5::writeLists() {
  // For example, a Gaussian output adds 2 lines (Gibbs set to 2), then a MOPAC output adds 1 (heat
  // set to 3). Gibbs/allheats.txt gets the first 2 lines, and heat/allheats.txt gets all 3.
  for (const auto& [folder, count] : listedUpTo_) {
    const std::vector<std::string>& list = Memo3->Lines();
    // A count never exceeds the list size, because it was taken from that size and Memo3 is
    // cleared only at the start of a run.
    WriteLinesCRLF(JoinFolder(folder, "allheats.txt"),
                   std::vector<std::string>(list.begin(), list.begin() + static_cast<long>(count)));
  }
}

void TForm5::readOutput(const WalkFile& file) {
  // One bad output costs its own heat file, never the rest of the walk.
  ReadGuarded(*Memo1, *Memo2, file, [&] {
    const EnergyProgram program = RecognizeEnergyOutput(file.path());
    if (program == EnergyProgram::None) {
      AddLogLine(*Memo1, NotRecognisedLine(file.shownName()));
      return;
    }
    // This line uses the bare file name, so in subfolder mode the subfolder is not named here.
    AddLogLine(*Memo1, file.name + RecognitionText(program));
    // Any recognised program other than MOPAC or ORCA goes to the Gaussian reader.
    if (program == EnergyProgram::Mopac)
      MOPAC(file.folder, file.subfolder, file.name);
    else if (program == EnergyProgram::Orca)
      ORCA(file.folder, file.subfolder, file.name);
    else
      GAUSSIAN(file.folder, file.subfolder, file.name);
  });
}

void TForm5::GAUSSIAN(const std::string& DIRECTORY, const std::string& SR, const std::string& SR2) {
  const WalkFile file{DIRECTORY, SR, SR2};
  const bool gibbs = CheckBox2->Checked();
  saveEnergies(file, GaussianEnergies(file.path(), gibbs), gibbs, /*hartree*/ true);
}

void TForm5::MOPAC(const std::string& DIRECTORY, const std::string& SR, const std::string& SR2) {
  const WalkFile file{DIRECTORY, SR, SR2};
  // Heats of formation are no free energies: always the "heat" folder.
  saveEnergies(file, MopacEnergies(file.path()), /*gibbsRules*/ false, /*hartree*/ false);
}

void TForm5::ORCA(const std::string& DIRECTORY, const std::string& SR, const std::string& SR2) {
  const WalkFile file{DIRECTORY, SR, SR2};
  const bool gibbs = CheckBox2->Checked();
  EnergyTexts found = OrcaEnergies(file.path(), gibbs);
  // With `records` set to 0, the "Attention" branch in saveEnergies never fires for ORCA.
  found.records = 0;  // ORCA has no "Attention" line
  saveEnergies(file, found, gibbs, /*hartree*/ true);
}

void TForm5::saveEnergies(const WalkFile& file, const EnergyTexts& found, bool gibbsRules,
                          bool hartree) {
  if (found.energies.empty()) {
    AddLogLine(*Memo1, (gibbsRules ? "No Gibbs free energy found in " : "No energy found in ") +
                           file.slashedName());
    return;
  }
  // Every line is formed before anything is written: a value that is no
  // number leaves no half heat file behind.
  std::vector<std::string> heatLines;
  std::vector<std::string> listLines;
  for (const std::string& energy : found.energies) {
    heatLines.push_back(hartree ? HartreeHeatLine(energy) : KcalHeatLine(energy));
    listLines.push_back(file.shownName() + "\t" + energy);
  }
  // `file.folder` ends with a separator, so this gives, for example, "runs/heat", and a stem of
  // "conf_a_job." gives the file conf_a_job.heat.
  const std::string folder = file.folder + (gibbsRules ? "Gibbs" : "heat");
  const std::string heatName = file.stem() + "heat";
  const std::string heatPath = JoinFolder(folder, heatName);
  // A second output whose stem meets an earlier one in the same result folder is skipped, and its
  // list lines are never added.
  if (written_.contains(heatPath)) {
    AddLogLine(*Memo1, AlreadyWrittenLine(file.shownName(), heatName));
    return;
  }
  EnsureResultFolder(folder);
  Memo2->SetLines(heatLines);
  Memo2->SaveToFile(heatPath);
  written_.add(heatPath);
  for (const std::string& line : listLines) Memo3->Add(line);
  // The count is taken after the append, so it includes this output's lines.
  listedUpTo_[folder] = Memo3->Lines().size();

  std::string result;
  if (gibbsRules)
    result = "Gibbs free energy found in ";
  else if (found.records >= 2)
    result = "Attention, more than one energy found in ";
  else
    result = "Energy found in ";
  AddLogLine(*Memo1, result + file.shownName());
}

void TForm5::KommaZuPunkt(std::string& S) { TForm1::KommaZuPunkt(S); }
