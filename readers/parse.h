// What the readers read from one output file, without touching a curve slot
// or a control: a state table with its count, ORCA's lines, optical
// rotations, a vibrational line list, and the notes of the load. The
// settings a parse depends on are its inputs. A reader of the main window
// makes its Reading from this parse; the batch extractors call the same
// parse, so a file extracted in a batch and one saved after File > Open hold
// the same lines.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "readers/decision.h"
#include "readers/lines.h"
#include "readers/parsing.h"

namespace readers {

// A table of excited states: the rows of the table that counts (the last
// complete one of the file) and its count. `found` tells that a table of the
// kind was met at all.
struct StateParse {
  bool found = false;
  std::vector<StateRow> states;
  int count = 0;
  // Optical rotations (Gaussian ECD): wavelength in nm and rotation in
  // degrees, of the last block of rotations; `rotationsFound` when there was one.
  std::vector<std::pair<double, double>> rotations;
  bool rotationsFound = false;
  LoadNotes notes;
};

// A table given as its lines (wavelength in nm, value) and its count of
// states: ORCA's table that counts, each line past the strict bin test; an
// sTDA table, every row.
struct LineParse {
  // A table marker of the kind was accepted.
  bool found = false;
  std::vector<std::pair<double, double>> lines;
  int count = 0;
  // CD tables refused because the velocity formalism was chosen.
  int refusedTables = 0;
  LoadNotes notes;
};

// A Gaussian frequency output: the modes of the analysis that counts, in
// file order; `strengthsFound` when a strength line of the kind was read.
struct ModeParse {
  std::vector<Mode> modes;
  bool strengthsFound = false;
  // The file prints frequency blocks, none with a "Dip. str." or "Rot. str."
  // line: a plain frequency job, which gives no IR or VCD spectrum.
  bool frequenciesWithoutStrengths = false;
  LoadNotes notes;
};

// The reading of a table of states for the load: each row a line of its
// kind on the inclusive grid, the rows' count and first and last
// wavelength, the optical rotations and the notes. Whether the slot becomes
// computed is the reader's to say.
Reading readingOfStates(StateParse parse, Spectrum spectrum);
// The reading of a table given as its lines: its lines on the whole grid,
// its count of states, whether it was found and its notes.
Reading readingOfLines(LineParse parse);

enum class GaussianLayout { G09, G03 };

// Gaussian UV (oscillator strengths) or ECD (rotatory strengths, and the
// optical rotations). Raises EInOutError when the file cannot be read.
StateParse parseGaussianStates(const std::string& fileName, Spectrum spectrum,
                               GaussianLayout layout, Formalism formalism);

enum class OrcaVersion { BeforeFour, FourOrLater };

// The version of an ORCA output as the detectors take it, for an output the
// extraction's walk recognised: the "Program Version" line from the first
// line that holds ORCA's banner of the extraction on; none when the file
// lacks either. Raises EConvertError when the version is no number.
std::optional<OrcaVersion> orcaVersionOf(const std::string& fileName);

// ORCA CD (ECD) or absorption (UV) tables, and from version 4 the state
// table. Fills `into` as it reads, so that what was read before a file
// error stands. Raises EInOutError when the file cannot be read.
void parseOrca(const std::string& fileName, Spectrum spectrum, OrcaVersion version,
               Formalism formalism, LineParse& into);

// Gaussian 09/16 frequency outputs: IR (dipole strengths) or VCD
// (rotational strengths). Raises EInOutError when the file cannot be read.
ModeParse parseGaussianModes(const std::string& fileName, LineList list);

// An sTDA table: the rows after "DATXY", each a state's wavelength (from its
// energy) and its value for the kind and formalism. Raises EConvertError at
// a row that is no row.
LineParse parseStda(const std::string& fileName, Spectrum spectrum, Formalism formalism);

enum class TurbomoleProgram { Escf, Ricc2 };

// TURBOMOLE escf or ricc2 state tables; `found` when a state was read.
// Raises EInOutError when the file cannot be read.
StateParse parseTurbomole(const std::string& fileName, TurbomoleProgram program,
                          Spectrum spectrum, Formalism formalism);

}  // namespace readers
