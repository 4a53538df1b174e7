// What a file of the program's own kinds (bil files, measured spectra,
// measured ORD, chromatograms) puts into one slot, exactly as the slot will
// hold it: the load decides from this value and the store takes it. Nothing
// here knows a window; the window's edge is app/file_edge.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/file_kinds.h"
#include "readers/decision.h"

struct Store;

struct FileEntry {
  FileKind kind = FileKind::CdBil;
  int slot = 1;
  std::string fileName;
  // A cd.bil, uv.bil, vc.bil or ir.bil: the computed line spectrum or line
  // list, as an output's reading of the same kind enters it; an or.bil: the
  // computed ORD curve, as its rotations.
  std::optional<readers::Entry> lines;
  // A measured spectrum, measured ORD curve or chromatogram.
  std::optional<readers::PointsEntry> points;
  // The y1 title a measured ECD file's header asks for.
  std::optional<std::string> cdAxisTitle;
  // The boxes the load shows once the entry is in: lines left out, points
  // that did not read, a full slot.
  std::vector<std::string> boxes;
  // Why the file draws nothing, as the end of a sentence; none when it
  // draws.
  std::optional<std::string> whyNothing;
};

// Reads `fileName` as `kind` (one of the kinds the program reads itself)
// for `slot`. Touches neither the store nor a window; a file that cannot be
// read, or a number a kind reads strictly that does not convert, raises its
// error.
FileEntry ReadFileEntry(FileKind kind, const std::string& fileName, int slot);
// Whether the kind is one ReadFileEntry reads.
bool IsOwnFileKind(FileKind kind);

// The decision: the entry puts something on the plots.
bool Draws(const FileEntry& entry);

// The entry into its slot, all the store keeps of it: lines, modes,
// rotations or points, count, state and title. Never throws, never reads
// what the slot held.
void WriteFileEntry(Store& store, const FileEntry& entry);
