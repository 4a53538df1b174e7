// The table of file kinds, the one load every way in takes, and the main
// window's readers of each kind, which are loads into a slot with nothing
// to do before.
#include "files/file_kinds.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "app/Main.h"
#include "files/bilfiles.h"
#include "files/measured.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "app/reader_edge.h"
#include "readers/entering.h"
#include "readers/readers.h"

namespace {

using Load = bool (*)(TForm1& form, const std::string& fileName, int slot,
                      const BeforeEntering& before);

// A file the program reads itself: parse into a value, decide from it, then
// enter that same value.
template <auto parse, auto enter>
bool parseDecideEnter(TForm1& form, const std::string& fileName, int slot,
                      const BeforeEntering& before) {
  const auto parsed = parse(fileName);
  if (const std::optional<std::string> why = WhyNothingDrawn(parsed)) {
    ShowMessage(NothingLoadedMessage(fileName, *why));
    return false;
  }
  if (before) before();
  enter(form, fileName, parsed, slot);
  return true;
}

template <MeasuredKind kind>
MeasuredPoints parseMeasured(const std::string& fileName) {
  return ParseMeasuredSpectrum(fileName, kind);
}

// One row of the table. A file the program reads itself has its load; an
// output file is read by the readers its picks give (a detector's, or the
// reader its ending names), whose readings then decide and are entered.
struct Row {
  FileKind kind;
  std::vector<std::string> endings;  // the endings File > Open takes it by
  Load load;
  std::vector<readers::Pick> picks;
  // The kind that reads the file with every reader it offers: the reason a
  // file draws nothing is that of the whole file, whichever way it came in.
  FileKind whole;
};

Row readHere(FileKind kind, std::vector<std::string> endings, Load load) {
  return {kind, std::move(endings), load, {}, kind};
}

Row output(FileKind kind, std::vector<std::string> endings, std::vector<readers::Pick> picks) {
  return {kind, std::move(endings), nullptr, std::move(picks), kind};
}

// A kind that reads part of what `whole` reads.
Row partOf(FileKind kind, FileKind whole, std::vector<readers::Pick> picks) {
  return {kind, {}, nullptr, std::move(picks), whole};
}

const std::vector<Row>& table() {
  using namespace readers;
  using K = MeasuredKind;
  static const std::vector<Row> rows = {
      readHere(FileKind::CdBil, {"cd.bil"}, parseDecideEnter<ParseWavelengthBil, EnterCdBil>),
      readHere(FileKind::UvBil, {"uv.bil"}, parseDecideEnter<ParseWavelengthBil, EnterUvBil>),
      readHere(FileKind::OrdBil, {"or.bil"}, parseDecideEnter<ParseOrdBil, EnterOrdBil>),
      readHere(FileKind::VcdBil, {"vc.bil"}, parseDecideEnter<ParseLineListBil, EnterVcdBil>),
      readHere(FileKind::IrBil, {"ir.bil"}, parseDecideEnter<ParseLineListBil, EnterIrBil>),
      readHere(FileKind::CdXy, {"cd.exp.xy"}, parseDecideEnter<parseMeasured<K::Ecd>, EnterCdXy>),
      readHere(FileKind::UvXy, {"uv.exp.xy"}, parseDecideEnter<parseMeasured<K::Uv>, EnterUvXy>),
      readHere(FileKind::OrdXy, {"or.exp.xy"}, parseDecideEnter<ParseMeasuredOrd, EnterOrdXy>),
      readHere(FileKind::VcdXy, {"vc.exp.xy"}, parseDecideEnter<parseMeasured<K::Vcd>, EnterVcdXy>),
      readHere(FileKind::IrXy, {"ir.exp.xy"}, parseDecideEnter<parseMeasured<K::Ir>, EnterIrXy>),
      readHere(FileKind::UvChromatogram, {"cuv"},
               parseDecideEnter<ParseChromatogram, EnterUvChromatogram>),
      readHere(FileKind::CdChromatogram, {"ccd"},
               parseDecideEnter<ParseChromatogram, EnterCdChromatogram>),
      output(FileKind::Output, {"out", "log", "OUT", "LOG"}, everyDetector()),
      partOf(FileKind::UvOutput, FileKind::Output, {detector(Kind::Uv)}),
      partOf(FileKind::EcdOutput, FileKind::Output, {detector(Kind::Ecd)}),
      partOf(FileKind::IrOutput, FileKind::Output, {detector(Kind::Ir)}),
      partOf(FileKind::VcdOutput, FileKind::Output, {detector(Kind::Vcd)}),
      output(FileKind::DftMrciCd, {".cd"}, {dftMrciReader(Kind::Ecd)}),
      output(FileKind::DftMrciUv, {".uv"}, {dftMrciReader(Kind::Uv)}),
      output(FileKind::Stda, {"dat"}, {stdaReader(Kind::Uv), stdaReader(Kind::Ecd)}),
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

std::optional<FileKind> KindOfFileName(const std::string& name) {
  for (const Row& row : table())
    for (const std::string& ending : row.endings)
      if (LastCharacters(name, ending.size()) == ending) return row.kind;
  return std::nullopt;
}

readers::OutputLoad ReadOutputFile(FileKind kind, const std::string& fileName,
                                   const readers::Formalism& formalism, int slot) {
  return readers::readForLoad(fileName, rowOf(kind).picks, formalism, slot);
}

namespace {

// The box of an output that draws nothing the way it came in: the readers
// of the whole file it has not read yet read on, as for the main curve, so
// that the box says why in the same words on every way in, or what the file
// holds instead.
std::string whyOutputDrawsNothing(const Row& row, const readers::OutputLoad& load,
                                  const std::string& fileName, int slot,
                                  const readers::Formalism& formalism) {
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

bool LoadFileKind(TForm1& form, FileKind kind, const std::string& fileName, int slot,
                  const BeforeEntering& before) {
  const Row& row = rowOf(kind);
  if (row.load != nullptr) return row.load(form, fileName, slot, before);
  // The settings the parses depend on are read once, here.
  const readers::Formalism formalism = readers::chosenFormalism();
  const readers::OutputLoad load = ReadOutputFile(kind, fileName, formalism, slot);
  return readers::decideAndEnter(form, load, fileName, slot, before, [&] {
    return whyOutputDrawsNothing(row, load, fileName, slot, formalism);
  });
}

std::string NothingLoadedMessage(const std::string& fileName, const std::string& reason) {
  return "\"" + ExtractFileName(fileName) + "\" draws nothing and was not loaded: " + reason + ".";
}

// ---- Readers of the main window ---------------------------------------------------

void TForm1::CdBilFile(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::CdBil, fileName, slot);
}
void TForm1::UvBilFile(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::UvBil, fileName, slot);
}
void TForm1::BilOrdFile(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::OrdBil, fileName, slot);
}
void TForm1::VcdBilFile(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::VcdBil, fileName, slot);
}
void TForm1::IrBilFile(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::IrBil, fileName, slot);
}
void TForm1::CDXY(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::CdXy, fileName, slot);
}
void TForm1::UVXY(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::UvXy, fileName, slot);
}
void TForm1::ORDXY(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::OrdXy, fileName, slot);
}
void TForm1::VCDXY(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::VcdXy, fileName, slot);
}
void TForm1::IRXY(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::IrXy, fileName, slot);
}
void TForm1::HPLCUV(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::UvChromatogram, fileName, slot);
}
void TForm1::HPLCCD(const std::string& fileName, int slot) {
  LoadFileKind(*this, FileKind::CdChromatogram, fileName, slot);
}
