/*
 * Builds the file lists that the extraction windows walk, and the log lines they write. The
 * template `walk` drives both public walks. It visits either the chosen folder alone, as a
 * subfolder with an empty name, or each of its non-dot subfolders. In every visited folder it
 * lists names through the caller's lambda, then appends the entries from ListOtherEntryNames,
 * flagged as not regular. The WalkOutputFiles lambda also fills `leftOut` as a side effect while
 * the walk runs. NothingToReadLine walks again in the other mode to decide whether to add its
 * hint.
 */
#include "tools/folder_walk.h"

#include <algorithm>
#include <vector>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

bool endsWithSeparator(const std::string& text) {
  return !text.empty() && (text.back() == '/' || text.back() == '\\');
}

std::vector<std::string> visitedFolders(const std::string& folder, bool subfolders) {
  // Folder mode visits a single subfolder with an empty name, so JoinFolder(folder, "") gives the
  // folder itself, and shownName and stem carry no prefix.
  if (!subfolders) return {""};
  return WalkSubfolders(folder);
}

// Each visited folder's files, then the entries of that folder that are no
// regular files but carry one of `otherMasks`, so the log can say why they
// are not read.
template <class ListNames>
std::vector<WalkFile> walk(const std::string& folder, bool subfolders, ListNames listNames,
                           const std::string& otherMasks) {
  std::vector<WalkFile> files;
  for (const std::string& subfolder : visitedFolders(folder, subfolders)) {
    const std::string visited = JoinFolder(folder, subfolder);
    for (std::string& name : listNames(visited, subfolder)) files.push_back({folder, subfolder, std::move(name)});
    for (std::string& name : ListOtherEntryNames(visited, otherMasks))
      files.push_back({folder, subfolder, std::move(name), /*regular*/ false});
  }
  return files;
}

}  // namespace

std::string WalkFolder(const std::string& field) {
  const std::string folder = field.empty() ? GetCurrentDir() : field;
  // For example, "C:\runs" becomes "C:\runs/", while "data/" is kept as it is. Callers such as
  // saveEnergies append result-folder names straight onto this text, so the trailing separator
  // matters.
  return endsWithSeparator(folder) ? folder : folder + "/";
}

std::string LessLast(const std::string& text, size_t count) {
  // For example, LessLast("job.log", 3) gives "job.", and a name of three characters or fewer
  // gives "".
  return text.size() > count ? text.substr(0, text.size() - count) : std::string();
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
  // For example, "a/" with "b" and "a" with "b" both give "a/b", and an empty folder gives "b".
  if (folder.empty() || endsWithSeparator(folder)) return folder + name;
  return folder + "/" + name;
}

std::vector<std::string> WalkSubfolders(const std::string& folder) {
  std::vector<std::string> names = ListFolderNames(folder);
  // Names beginning with "." are removed here, so a walk never visits such folders.
  std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
  return names;
}

namespace {

bool hasLogEnding(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  // Only ASCII A to Z are lowered, so "JOB.LOG" matches; a name shorter than four characters was
  // already rejected.
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ending == ".log";
}

// One listing of the folder: its "*.log" files, or its "*.out" files when
// there is none, and how many "*.out" files that leaves out.
std::vector<std::string> outputFileNames(const std::string& folder, size_t& outFilesLeftOut) {
  std::vector<std::string> names = ListFileNames(folder, OutputFileMasks);
  // Moves the ".log" names to the front while keeping name order; from `outFiles` on are the other
  // names the masks matched. For example, [a.log, b.out, c.LOG] becomes [a.log, c.LOG, b.out],
  // with `outFiles` at b.out.
  const auto outFiles = std::stable_partition(names.begin(), names.end(), hasLogEnding);
  outFilesLeftOut = 0;
  // With no ".log" name the partition point is at the start, so every name is kept and the count
  // stays 0; an empty listing also ends here.
  if (outFiles == names.begin()) return names;
  outFilesLeftOut = static_cast<size_t>(names.end() - outFiles);
  names.erase(outFiles, names.end());
  return names;
}

}  // namespace

std::vector<std::string> OutputFileNames(const std::string& folder) {
  size_t leftOut = 0;
  return outputFileNames(folder, leftOut);
}

std::string WalkFile::path() const { return JoinFolder(JoinFolder(folder, subfolder), name); }

std::string WalkFile::shownName() const {
  return subfolder.empty() ? name : subfolder + "/" + name;
}

std::string WalkFile::slashedName() const { return subfolder + "/" + name; }

std::string WalkFile::stem() const {
  const std::string withoutEnding = LessLast(name, 3);
  return subfolder.empty() ? withoutEnding : subfolder + "_" + withoutEnding;
}

std::vector<WalkFile> WalkOutputFiles(const std::string& folder, bool subfolders,
                                      std::vector<LeftOutOutputs>* leftOut) {
  // Cleared first, so the vector holds only this walk's folders, pushed in visit order.
  if (leftOut != nullptr) leftOut->clear();
  const auto listNames = [leftOut](const std::string& visited, const std::string& subfolder) {
    size_t count = 0;
    std::vector<std::string> names = outputFileNames(visited, count);
    if (leftOut != nullptr && count > 0) leftOut->push_back({subfolder, count});
    return names;
  };
  // The pass over other entries uses both masks, so a non-regular x.out is listed even where the
  // folder's ".out" files are left out.
  return walk(folder, subfolders, listNames, OutputFileMasks);
}

std::vector<WalkFile> WalkMatchingFiles(const std::string& folder, bool subfolders,
                                        const std::string& masks) {
  return walk(
      folder, subfolders,
      [&masks](const std::string& visited, const std::string&) { return ListFileNames(visited, masks); },
      masks);
}

bool IsTextFile(const std::string& path) {
  // Only the first TextTestLength bytes are read, and a single NUL byte among them makes the
  // result false.
  return ReadFileHead(path, TextTestLength).find('\0') == std::string::npos;
}

void AddLogLine(Memo& log, const std::string& line) {
  log.Add(line);
  // The repaint lets each line appear while the walk is still running.
  Application::backend().ProcessPaint();
}

std::string FileHandlingErrorLine(const Exception& error, const std::string& shownName) {
  return std::string("File handling error occurred. Details: ") + error.ClassName() + "/" +
         error.Message() + " in " + shownName;
}

std::string NotATextFileLine(const std::string& shownName) {
  return shownName + " is not a text file";
}

std::string NotARegularFileLine(const std::string& shownName) {
  return shownName + " is not a regular file";
}

std::string NothingToReadLine(const std::string& folder, bool subfolders, const std::string& masks) {
  if (!DirectoryExists(folder)) return "Folder not found: " + folder;
  if (!subfolders) {
    const std::string line = "No output file found in " + folder;
    // Folder mode found nothing, so the same masks are tried in subfolder mode. Non-regular
    // entries count too, so a subfolder holding only a pipe named x.log still triggers the hint.
    if (WalkMatchingFiles(folder, true, masks).empty()) return line;
    return line + "; its subfolders hold output files, which \"search in subfolder(s) only\" reads";
  }
  const std::string line = "No output file found in the subfolders of " + folder;
  if (WalkMatchingFiles(folder, false, masks).empty()) return line;
  return line + "; the folder itself holds output files, which are read with \"search in "
                "subfolder(s) only\" unticked";
}

std::string LeftOutOutputsLine(const LeftOutOutputs& leftOut) {
  // For example, a count of 2 in "conf_a" gives "conf_a: 2 *.out files not read: ...", and folder
  // mode has no prefix.
  const std::string files = leftOut.count == 1 ? "1 *.out file" : std::to_string(leftOut.count) + " *.out files";
  const std::string where = leftOut.subfolder.empty() ? "" : leftOut.subfolder + ": ";
  return where + files + " not read: the folder holds *.log files, and a folder's *.out files are read "
                          "only when it holds none";
}

std::string NotRecognisedLine(const std::string& shownName) {
  return shownName + " was not recognised";
}

std::string AlreadyWrittenLine(const std::string& shownName, const std::string& fileName) {
  return shownName + ": " + fileName + " was already written in this run; not overwritten";
}
