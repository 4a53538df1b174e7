// The table of file kinds and the one load every way in takes.
#include "files/file_kinds.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "files/file_entries.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "readers/entering.h"
#include "readers/readers.h"

// ---- Endings ----------------------------------------------------------------------

namespace {

// One ending of a kind. The order is that of the boxes and dialogs: UV
// before CD, "out" before "log".
struct EndingRow {
  FileKind kind;
  FileFamily family;
  const char* ending;
  bool capitalsToo;  // also accepted written all in capitals
};

const std::vector<EndingRow>& endingTable() {
  using K = FileKind;
  using F = FileFamily;
  static const std::vector<EndingRow> rows = {
      {K::UvBil, F::Bil, "uv.bil", false},
      {K::CdBil, F::Bil, "cd.bil", false},
      {K::OrdBil, F::Bil, "or.bil", false},
      {K::VcdBil, F::Bil, "vc.bil", false},
      {K::IrBil, F::Bil, "ir.bil", false},
      {K::UvXy, F::Measured, "uv.exp.xy", false},
      {K::CdXy, F::Measured, "cd.exp.xy", false},
      {K::OrdXy, F::Measured, "or.exp.xy", false},
      {K::VcdXy, F::Measured, "vc.exp.xy", false},
      {K::IrXy, F::Measured, "ir.exp.xy", false},
      {K::UvChromatogram, F::Chromatogram, "cuv", false},
      {K::CdChromatogram, F::Chromatogram, "ccd", false},
      {K::Output, F::Output, "out", true},
      {K::Output, F::Output, "log", true},
      {K::DftMrciCd, F::DftMrci, ".cd", false},
      {K::DftMrciUv, F::DftMrci, ".uv", false},
      {K::Stda, F::Stda, "dat", false},
  };
  return rows;
}

// A family's name in the boxes and the ending its kinds share.
struct FamilyRow {
  FileFamily family;
  const char* name;
  const char* sharedEnding;
};

const FamilyRow familyTable[] = {
    {FileFamily::Bil, "bil files", "bil"},
    {FileFamily::Measured, "measured spectra", "exp.xy"},
    {FileFamily::Chromatogram, "chromatograms", ""},
    {FileFamily::Output, "outputs", ""},
    {FileFamily::DftMrci, "DFT/MRCI files", ""},
    {FileFamily::Stda, "sTDA files", ""},
};

std::string capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The forms an ending is accepted in.
std::vector<std::string> writtenForms(const EndingRow& row) {
  if (!row.capitalsToo) return {row.ending};
  return {row.ending, capitals(row.ending)};
}

bool endsWith(const std::string& name, const std::string& ending) {
  return LastCharacters(name, ending.size()) == ending;
}

std::string maskOfEnding(const std::string& ending) {
  if (ending.empty()) return "";
  return ending.front() == '.' ? "*" + ending : "*." + ending;
}

}  // namespace

std::vector<std::string> EndingsOf(FileKind kind) {
  std::vector<std::string> endings;
  for (const EndingRow& row : endingTable())
    if (row.kind == kind) endings.push_back(row.ending);
  return endings;
}

std::string SharedEndingOf(FileFamily family) {
  for (const FamilyRow& row : familyTable)
    if (row.family == family) return row.sharedEnding;
  return "";
}

bool HasEndingOf(const std::string& name, FileKind kind) {
  for (const EndingRow& row : endingTable())
    if (row.kind == kind)
      for (const std::string& form : writtenForms(row))
        if (endsWith(name, form)) return true;
  return false;
}

bool HoldsEndingOf(const std::string& tail, FileKind kind) {
  for (const EndingRow& row : endingTable())
    if (row.kind == kind)
      for (const std::string& form : writtenForms(row)) {
        const std::string dotted = form[0] == '.' ? form : "." + form;
        if (tail.find(dotted) != std::string::npos) return true;
      }
  return false;
}

std::optional<FileKind> KindOfFileName(const std::string& name) {
  for (const EndingRow& row : endingTable())
    if (HasEndingOf(name, row.kind)) return row.kind;
  return std::nullopt;
}

std::string MaskOf(FileKind kind) {
  std::vector<std::string> masks;
  for (const std::string& ending : EndingsOf(kind)) masks.push_back(maskOfEnding(ending));
  return JoinMasks(masks);
}

std::string MaskOf(FileFamily family) { return maskOfEnding(SharedEndingOf(family)); }

std::string MaskOf(FileKind kind, size_t index) {
  return maskOfEnding(EndingsOf(kind).at(index));
}

std::string JoinMasks(const std::vector<std::string>& masks) {
  std::string joined;
  for (const std::string& mask : masks) joined += (joined.empty() ? "" : ";") + mask;
  return joined;
}

std::string ListMasks(const std::vector<std::string>& masks, const std::string& last) {
  std::string listed;
  for (size_t i = 0; i < masks.size(); ++i)
    listed += (i == 0 ? "" : i + 1 == masks.size() ? last : ", ") + masks[i];
  return listed;
}

std::string UnknownKindMessage(const std::string& name) {
  std::vector<std::string> families;
  for (const FamilyRow& family : familyTable) {
    std::vector<std::string> masks;
    for (const EndingRow& row : endingTable())
      if (row.family == family.family) masks.push_back(maskOfEnding(row.ending));
    families.push_back(std::string(family.name) + " (" + ListMasks(masks) + ")");
  }
  return "\"" + name + "\" was not opened: it is of no kind the program opens. These are " +
         ListMasks(families, " and ") + ".";
}

std::string NotOpenedByMessage(const std::string& refusal, const std::string& item,
                               const std::vector<std::string>& masks,
                               const std::string& fileName) {
  return refusal + " " + item + " opens " + ListMasks(masks, " and ") + " files, not \"" +
         ExtractFileName(fileName) + "\".";
}

// ---- Loads ------------------------------------------------------------------------

namespace {

// One row of the table. A file the program reads itself gives its entry
// (files/file_entries.h); an output file is read by the readers its picks
// give (a detector's, or the reader its ending names), whose readings then
// decide and are entered.
struct Row {
  FileKind kind;
  bool ownKind;
  std::vector<readers::Pick> picks;
  // The kind that reads the file with every reader it offers: the reason a
  // file draws nothing is that of the whole file, whichever way it came in.
  FileKind whole;
};

Row readHere(FileKind kind) { return {kind, true, {}, kind}; }

Row output(FileKind kind, std::vector<readers::Pick> picks) {
  return {kind, false, std::move(picks), kind};
}

// A kind that reads part of what `whole` reads.
Row partOf(FileKind kind, FileKind whole, std::vector<readers::Pick> picks) {
  return {kind, false, std::move(picks), whole};
}

const std::vector<Row>& table() {
  using namespace readers;
  static const std::vector<Row> rows = {
      readHere(FileKind::CdBil),
      readHere(FileKind::UvBil),
      readHere(FileKind::OrdBil),
      readHere(FileKind::VcdBil),
      readHere(FileKind::IrBil),
      readHere(FileKind::CdXy),
      readHere(FileKind::UvXy),
      readHere(FileKind::OrdXy),
      readHere(FileKind::VcdXy),
      readHere(FileKind::IrXy),
      readHere(FileKind::UvChromatogram),
      readHere(FileKind::CdChromatogram),
      output(FileKind::Output, everyDetector()),
      partOf(FileKind::UvOutput, FileKind::Output, {detector(Kind::Uv)}),
      partOf(FileKind::EcdOutput, FileKind::Output, {detector(Kind::Ecd)}),
      partOf(FileKind::IrOutput, FileKind::Output, {detector(Kind::Ir)}),
      partOf(FileKind::VcdOutput, FileKind::Output, {detector(Kind::Vcd)}),
      output(FileKind::DftMrciCd, {dftMrciReader(Kind::Ecd)}),
      output(FileKind::DftMrciUv, {dftMrciReader(Kind::Uv)}),
      output(FileKind::Stda, {stdaReader(Kind::Uv), stdaReader(Kind::Ecd)}),
      partOf(FileKind::StdaUv, FileKind::Stda, {stdaReader(Kind::Uv)}),
      partOf(FileKind::StdaCd, FileKind::Stda, {stdaReader(Kind::Ecd)}),
  };
  return rows;
}

const Row& rowOf(FileKind kind) {
  for (const Row& row : table())
    if (row.kind == kind) return row;
  throw std::logic_error("a file kind without a row in the table");
}

}  // namespace

readers::OutputLoad ReadOutputFile(FileKind kind, const std::string& fileName,
                                   const readers::Formalism& formalism, int slot) {
  return readers::readForLoad(fileName, rowOf(kind).picks, formalism, slot);
}

namespace {

// A file of 0 bytes is empty, in the same words whatever its kind.
std::optional<std::string> emptyFileMessage(const std::string& fileName) {
  if (!ReadFileHead(fileName, 1).empty()) return std::nullopt;
  return NothingLoadedMessage(fileName, "the file is empty");
}

// The box of an output that draws nothing the way it came in: the readers
// of the whole file it has not read yet read on, as for the main curve, so
// that the box says why in the same words on every way in, or what the file
// holds instead.
std::string whyOutputDrawsNothing(const Row& row, const readers::OutputLoad& load,
                                  const std::string& fileName, int slot,
                                  const readers::Formalism& formalism) {
  if (const std::optional<std::string> empty = emptyFileMessage(fileName)) return *empty;
  // The readings of the load serve where their entries are those of the
  // main curve: all but the rotations are, and slots 1 and 2 have an ORD
  // curve.
  readers::OutputLoad whole;
  std::vector<readers::Pick> more = rowOf(row.whole).picks;
  if (slot <= readers::ordSlots) {
    whole = load;
    std::erase_if(more, [&row](const readers::Pick& pick) {
      for (const readers::Pick& known : row.picks)
        if (known.reader == pick.reader) return true;
      return false;
    });
  }
  readers::readMore(whole, fileName, more, formalism);
  std::vector<readers::Kind> kinds;
  for (const readers::Pick& pick : row.picks) kinds.push_back(pick.kind);
  return readers::nothingDrawnMessage(fileName, kinds, whole.drawing);
}

}  // namespace

bool IsOwnKind(FileKind kind) { return rowOf(kind).ownKind; }

std::string WhyOutputDrawsNothing(FileKind kind, const readers::OutputLoad& load,
                                  const std::string& fileName, int slot,
                                  const readers::Formalism& formalism) {
  return whyOutputDrawsNothing(rowOf(kind), load, fileName, slot, formalism);
}

std::string NothingLoadedMessage(const std::string& fileName, const std::string& reason) {
  return "\"" + ExtractFileName(fileName) + "\" draws nothing and was not loaded: " + reason + ".";
}
