// The entry of a bil file, measured spectrum or chromatogram: parse, then
// the value the slot will hold.
#include "files/file_entries.h"

#include <stdexcept>

#include "files/bilfiles.h"
#include "files/measured.h"
#include "platform/files.h"
#include "readers/entering.h"
#include "store/Store.h"

namespace {

// A cd.bil or uv.bil: the bins as the parse left them, each once.
FileEntry wavelengthEntry(FileEntry entry, readers::Kind kind, const WavelengthBil& bil) {
  // Builds the readers::Entry that an output reading of this kind would give, so that
  // WriteFileEntry enters it the same way. The parsed (bin, value) pairs are copied unchanged.
  readers::Entry lines;
  lines.kind = kind;
  lines.slot = entry.slot;
  lines.bins = bil.lines;
  lines.computed = true;
  entry.lines = std::move(lines);
  // Lines the parse could not place become one box naming the bare file name. These are lines off
  // the grid, or past bin MAXLAMBDA in a headerless file.
  if (bil.notLoaded > 0)
    entry.boxes.push_back(LinesNotLoadedMessage(ExtractFileName(entry.fileName), bil.notLoaded));
  // Taken from the parse, not from the entry; none means the file draws, which is all that Draws
  // tests.
  entry.whyNothing = WhyNothingDrawn(bil);
  return entry;
}

// An or.bil (the ORD curve's rotations), a vc.bil or ir.bil (the line list
// from row 0).
FileEntry pointEntry(FileEntry entry, std::optional<readers::Kind> listKind, const PointBil& bil) {
  readers::Entry lines;
  lines.slot = entry.slot;
  lines.computed = true;
  // A line list keeps each point as a (wavenumber, strength) mode pair. Without a list kind the
  // file is an or.bil, and its points become the ORD curve's rotations.
  if (listKind) {
    lines.kind = *listKind;
    for (const BilPoint& point : bil.points) lines.modes.push_back({point.x, point.y});
  } else {
    // Cleared so that WriteFileEntry takes the rotation path and skips the slot title that the
    // writeEntry path sets.
    lines.entersLines = false;
    std::vector<std::pair<double, double>> rotations;
    for (const BilPoint& point : bil.points) rotations.emplace_back(point.x, point.y);
    lines.rotations = std::move(rotations);
  }
  entry.lines = std::move(lines);
  if (bil.notLoaded > 0)
    entry.boxes.push_back(LinesNotLoadedMessage(ExtractFileName(entry.fileName), bil.notLoaded));
  entry.whyNothing = WhyNothingDrawn(bil);
  return entry;
}

FileEntry pointsEntry(FileEntry entry, readers::PointsKind kind, MeasuredPoints points,
                      int capacity) {
  // A measured file can give two boxes: one counting the lines that failed to convert, naming the
  // first, and one when the slot filled at `capacity` points.
  const MeasuredRead& read = points.read;
  if (read.errors > 0)
    entry.boxes.push_back(MeasuredErrorsMessage(entry.fileName, read.errors, read.firstErrorLine));
  if (read.full)
    entry.boxes.push_back(MeasuredFullMessage(ExtractFileName(entry.fileName), capacity));
  entry.cdAxisTitle = read.cdAxisTitle;
  entry.whyNothing = WhyNothingDrawn(points);
  readers::PointsEntry stored;
  stored.kind = kind;
  stored.slot = entry.slot;
  // Measured spectra are kept with x descending; ORD and chromatograms as
  // read.
  if (kind != readers::PointsKind::Ord && kind != readers::PointsKind::UvTrace &&
      kind != readers::PointsKind::CdTrace)
    StoreDescending(points.xs, points.ys, read.points);
  stored.xs = std::move(points.xs);
  stored.ys = std::move(points.ys);
  entry.points = std::move(stored);
  return entry;
}

}  // namespace

// Lists the same kinds as ReadFileEntry's switch, whose remaining kinds throw logic_error.
bool IsOwnFileKind(FileKind kind) {
  switch (kind) {
    case FileKind::CdBil:
    case FileKind::UvBil:
    case FileKind::OrdBil:
    case FileKind::VcdBil:
    case FileKind::IrBil:
    case FileKind::CdXy:
    case FileKind::UvXy:
    case FileKind::OrdXy:
    case FileKind::VcdXy:
    case FileKind::IrXy:
    case FileKind::UvChromatogram:
    case FileKind::CdChromatogram: return true;
    default: return false;
  }
}

// Each case parses the file and completes the entry begun here; a parse error propagates to the
// caller.
FileEntry ReadFileEntry(FileKind kind, const std::string& fileName, int slot) {
  using readers::Kind;
  using P = readers::PointsKind;
  FileEntry entry;
  entry.kind = kind;
  entry.slot = slot;
  entry.fileName = fileName;
  switch (kind) {
    // cd.bil and uv.bil share one parser; only the Ecd or Uv kind decides which spectrum the bins
    // enter.
    case FileKind::CdBil: return wavelengthEntry(entry, Kind::Ecd, ParseWavelengthBil(fileName));
    case FileKind::UvBil: return wavelengthEntry(entry, Kind::Uv, ParseWavelengthBil(fileName));
    // std::nullopt selects the rotation path in pointEntry; vc.bil and ir.bil share the line-list
    // parser and differ only in kind.
    case FileKind::OrdBil: return pointEntry(entry, std::nullopt, ParseOrdBil(fileName));
    case FileKind::VcdBil: return pointEntry(entry, Kind::Vcd, ParseLineListBil(fileName));
    case FileKind::IrBil: return pointEntry(entry, Kind::Ir, ParseLineListBil(fileName));
    case FileKind::CdXy:
      return pointsEntry(entry, P::Ecd, ParseMeasuredSpectrum(fileName, MeasuredKind::Ecd),
                         MeasuredSpectrumCapacity);
    case FileKind::UvXy:
      return pointsEntry(entry, P::Uv, ParseMeasuredSpectrum(fileName, MeasuredKind::Uv),
                         MeasuredSpectrumCapacity);
    case FileKind::VcdXy:
      return pointsEntry(entry, P::Vcd, ParseMeasuredSpectrum(fileName, MeasuredKind::Vcd),
                         MeasuredSpectrumCapacity);
    case FileKind::IrXy:
      return pointsEntry(entry, P::Ir, ParseMeasuredSpectrum(fileName, MeasuredKind::Ir),
                         MeasuredSpectrumCapacity);
    case FileKind::OrdXy:
      return pointsEntry(entry, P::Ord, ParseMeasuredOrd(fileName), MeasuredOrdCapacity);
    case FileKind::UvChromatogram:
      return pointsEntry(entry, P::UvTrace, ParseChromatogram(fileName), ChromatogramCapacity);
    case FileKind::CdChromatogram:
      return pointsEntry(entry, P::CdTrace, ParseChromatogram(fileName), ChromatogramCapacity);
    default: break;
  }
  // Reached by the output kinds, which ReadOutputFile reads instead.
  throw std::logic_error("an output file kind read as a file of the program's own");
}

bool Draws(const FileEntry& entry) { return !entry.whyNothing; }

void WriteFileEntry(Store& store, const FileEntry& entry) {
  // Points and lines are written independently; each case of ReadFileEntry fills just one of them.
  if (entry.points) readers::writePoints(store, *entry.points, entry.fileName);
  if (!entry.lines) return;
  // An or.bil's rotations get their own write and return early, so that slot's title is not
  // touched here.
  if (!entry.lines->entersLines) {
    readers::writeRotationCurve(store, *entry.lines, entry.fileName);
    return;
  }
  readers::writeEntry(store, *entry.lines, entry.fileName);
  readers::titleOf(store, entry.lines->kind, entry.slot) = ExtractFileName(entry.fileName);
}
