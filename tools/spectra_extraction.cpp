/*
 * Reads one program's output file into the spectra it holds and turns them into bil-file lines.
 * ExtractSpectra parses the ECD and UV transitions and sums them onto two zero-filled wavelength
 * grids through a window chosen by program and formalism. It also collects optical rotations and,
 * for Gaussian09, the VCD and IR mode lists, and records in a Drawing whether any line would be
 * drawn. ExtractedBilFiles then works only from the resulting ExtractedSpectra: it writes nothing
 * when nothingDrawn is set, a bare message when only the transition pair is empty, and otherwise
 * each bil file whose found flag is set.
 */
#include "tools/spectra_extraction.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "files/bilfiles.h"
#include "readers/parse.h"
#include "readers/reader_core.h"
#include "store/constants.h"

const char* const NoSpectralDataFoundText = "No Spectral Data found in ";
// ExtractedBilFiles puts this text first in the entry it returns when transitions were found but
// the pair would hold no line.
const char* const NoTransitionBilFilesText = "No cd.bil or uv.bil written for ";

namespace {

using readers::Spectrum;

// The bin cap that UpToBin11000 and StdaBins test. UpTo1100 tests the wavelength against
// extractionLastWavelength instead, and OrcaRows has no cap here.
constexpr long extractionLastBin = 11000;  // 1100 nm
constexpr double extractionLastWavelength = 1100.0;

// ---- The readers' parse --------------------------------------------------------------

readers::Formalism readerFormalism(ExtractionFormalism formalism) {
  // The first flag is velocity and the second is length, so None passes both as false.
  return {formalism == ExtractionFormalism::Velocity, formalism == ExtractionFormalism::Length};
}

// The transitions of one kind as the reader of the program takes them, the
// same reading a load decides from: the lines (wavelength in nm, value) of
// the table that counts in file order, its states (also those a reader left
// out as off its range), its notes and, of Gaussian ECD, the optical
// rotations.
using Transitions = readers::Reading;

// Gaussian files are parsed for every formalism. Every other program returns an empty Reading when
// the formalism is None, and so does any program not listed.
Transitions parseTransitions(const std::string& path, SpectraProgram program, Spectrum spectrum,
                             ExtractionFormalism formalism) {
  const readers::Formalism gauge = readerFormalism(formalism);
  switch (program) {
    case SpectraProgram::Gaussian09:
    case SpectraProgram::Gaussian03:
      // Without a formalism no table is read, but the optical rotations are.
      return readers::readingOfStates(
          readers::parseGaussianStates(path, spectrum,
                                       program == SpectraProgram::Gaussian09 ? readers::GaussianLayout::G09
                                                                             : readers::GaussianLayout::G03,
                                       gauge),
          spectrum);
    default:
      break;
  }
  if (formalism == ExtractionFormalism::None) return {};
  switch (program) {
    case SpectraProgram::Stda:
      return readers::readingOfLines(readers::parseStda(path, spectrum, gauge));
    case SpectraProgram::Orca: {
      // Without a recognised ORCA version the file is not parsed at all.
      const std::optional<readers::OrcaVersion> version = readers::orcaVersionOf(path);
      if (!version) return {};
      readers::LineParse parse;
      readers::parseOrca(path, spectrum, *version, gauge, parse);
      return readers::readingOfLines(std::move(parse));
    }
    case SpectraProgram::Escf:
    case SpectraProgram::Ricc2:
      return readers::readingOfStates(
          readers::parseTurbomole(path,
                                  program == SpectraProgram::Escf ? readers::TurbomoleProgram::Escf
                                                                  : readers::TurbomoleProgram::Ricc2,
                                  spectrum, gauge),
          spectrum);
    default:
      return {};
  }
}

// The UV and ECD parses of one file often note the same: one line for both.
void keepNotes(const readers::LoadNotes& notes, ExtractedSpectra& spectra) {
  // Duplicates are found by comparing messages rendered with an empty name, so two parses giving
  // the same message keep only the first note.
  if (notes.empty()) return;
  const ExtractionNote note(notes);
  for (const ExtractionNote& known : spectra.notes)
    if (known.line("") == note.line("")) return;
  spectra.notes.push_back(note);
}

// ---- The extraction's windows ---------------------------------------------------------

enum class Window {
  UpTo1100,      // 100 <= λ <= 1100 nm
  UpToBin11000,  // λ >= 100 nm and bin <= 11000 (Gaussian 09/16, velocity gauge)
  OrcaRows,      // 100 < λ < 4000 nm
  StdaBins,      // bins 1000 to 11000
};

// Only Gaussian09 in the velocity gauge gets UpToBin11000; Gaussian03, Escf and Ricc2 fall to
// UpTo1100.
Window windowOf(SpectraProgram program, ExtractionFormalism formalism) {
  switch (program) {
    case SpectraProgram::Orca:
      return Window::OrcaRows;
    case SpectraProgram::Stda:
      return Window::StdaBins;
    case SpectraProgram::Gaussian09:
      return formalism == ExtractionFormalism::Velocity ? Window::UpToBin11000 : Window::UpTo1100;
    default:
      return Window::UpTo1100;
  }
}

// Gives the grid bin of a wavelength, or nullopt when the window rejects it. The negated tests
// also reject NaN. For example, 1100.2 nm fails the wavelength test of UpTo1100 outright, while
// UpToBin11000 rejects it only if binOf places it past bin 11000. StdaBins has no lower wavelength
// test and relies on binOf alone for the low end.
std::optional<long> extractionBin(double wavelength, Window window) {
  switch (window) {
    case Window::OrcaRows:
      return readers::binOf(wavelength, readers::RangeTest::Strict);
    case Window::UpTo1100:
      if (!(wavelength >= 100.0 && wavelength <= extractionLastWavelength)) return std::nullopt;
      return readers::binOf(wavelength, readers::RangeTest::Inclusive);
    case Window::UpToBin11000:
    case Window::StdaBins: {
      if (window == Window::UpToBin11000 && !(wavelength >= 100.0)) return std::nullopt;
      const std::optional<long> bin = readers::binOf(wavelength, readers::RangeTest::GridOnly);
      if (!bin || *bin > extractionLastBin) return std::nullopt;
      return bin;
    }
  }
  // Reached only for a Window value outside the enumerators.
  return std::nullopt;
}

// The lines of one bin add up as a load adds them.
void enter(const Transitions& transitions, Window window, std::vector<double>& grid) {
  const auto inWindow = [window](double wavelength) { return extractionBin(wavelength, window); };
  // binSums gives one summed value per accepted bin, and it is assigned, not added, into the
  // zero-filled grid. The index presumes each accepted bin lies in MINLAMBDA..MAXLAMBDA, the range
  // the constructor sizes the grids for.
  for (const auto& [bin, value] : readers::binSums(transitions.lines, inWindow))
    grid[static_cast<size_t>(bin - MINLAMBDA)] = value;
}

// The states as the bil file would hold them, each with the value of its
// bin: a file whose bil file would hold no line of non-zero strength writes
// none.
void account(const Transitions& transitions, Window window, const std::vector<double>& grid,
             Spectrum spectrum, readers::Drawing& drawn) {
  for (const auto& line : transitions.lines) {
    const std::optional<long> bin = extractionBin(line.first, window);
    // Each line is reported with its bin's summed value, not its own, so lines that cancel within
    // one bin count as a zero line.
    drawn.state(spectrum, bin.has_value(), bin ? grid[static_cast<size_t>(*bin - MINLAMBDA)] : 0.0);
  }
  // States the reader counted but gave no line for are reported as off the grid: 12 states with 10
  // lines report 2.
  drawn.statesOffGrid(spectrum, transitions.states - static_cast<int>(transitions.lines.size()));
}

// The wavelengths a bil file of the window holds, as the log names them.
const char* windowRange(Window window) {
  // Only the log text changes with the window; the OrcaRows bound itself lives in binOf's strict
  // test.
  return window == Window::OrcaRows ? "100-4000 nm" : "100-1100 nm";
}

void extractTransitions(const std::string& path, SpectraProgram program,
                        ExtractionFormalism formalism, ExtractedSpectra& spectra,
                        readers::Drawing& drawn) {
  const Window window = windowOf(program, formalism);
  const Transitions rotatory = parseTransitions(path, program, Spectrum::Ecd, formalism);
  const Transitions oscillator = parseTransitions(path, program, Spectrum::Uv, formalism);
  // Set when either parse found its table, even if every line falls outside the window.
  spectra.transitions = rotatory.found || oscillator.found;
  // Both grids are filled before account runs, because account reads the summed bin values from
  // them.
  enter(rotatory, window, spectra.rotatory);
  enter(oscillator, window, spectra.oscillator);
  account(rotatory, window, spectra.rotatory, Spectrum::Ecd, drawn);
  account(oscillator, window, spectra.oscillator, Spectrum::Uv, drawn);
  // The pair is judged on its own too: beside IR, VCD or ORD data it would
  // be written with no line.
  readers::Drawing states;
  account(rotatory, window, spectra.rotatory, Spectrum::Ecd, states);
  account(oscillator, window, spectra.oscillator, Spectrum::Uv, states);
  if (spectra.transitions && !states.drewSomething()) spectra.transitionsEmpty = states.whyNothing(windowRange(window));
  keepNotes(rotatory.notes, spectra);
  keepNotes(oscillator.notes, spectra);
  // Rotations come only from the ECD parse; the UV parse's rotations are ignored.
  spectra.ord = rotatory.rotationsFound;
  drawn.rotations(static_cast<long>(rotatory.rotations.size()));
  // Wavelengths and rotations are kept as two parallel vectors of equal length.
  for (const auto& [wavelength, rotation] : rotatory.rotations) {
    spectra.ordWavelengths.push_back(wavelength);
    spectra.ordRotations.push_back(rotation);
  }
}

// The IR and VCD line lists of a Gaussian 09/16 frequency output.
void extractLineLists(const std::string& path, ExtractedSpectra& spectra,
                      readers::Drawing& drawn) {
  // VCD is parsed before IR; the ternaries route each list to its own flag and vectors.
  for (const readers::LineList list : {readers::LineList::Vcd, readers::LineList::Ir}) {
    const readers::ModeParse parse = readers::parseGaussianModes(path, list);
    const bool ir = list == readers::LineList::Ir;
    (ir ? spectra.ir : spectra.vcd) = parse.strengthsFound;
    // Modes are reported to the Drawing only when the strengths table was found.
    if (parse.strengthsFound) drawn.modes(static_cast<long>(parse.modes.size()));
    for (const readers::Mode& mode : parse.modes) {
      (ir ? spectra.irWavenumbers : spectra.vcdWavenumbers).push_back(mode.wavenumber);
      (ir ? spectra.dipoleStrengths : spectra.rotationalStrengths).push_back(mode.strength);
    }
    keepNotes(parse.notes, spectra);
  }
}

// A null header leaves the body unchanged; this is what happens for formalism None.
std::vector<std::string> withHeader(const char* header, std::vector<std::string> body) {
  if (header != nullptr) body.insert(body.begin(), header);
  return body;
}

}  // namespace

// With "a.out" and "x" the line is "No Spectral Data found in a.out: x."; an empty reason leaves
// the bare prefix.
std::string NoSpectralDataLine(const std::string& shownName, const std::string& nothingDrawn) {
  std::string line = NoSpectralDataFoundText + shownName;
  if (!nothingDrawn.empty()) line += ": " + nothingDrawn + ".";
  return line;
}

// The notes are held in a shared pointer to a const copy, so copies of an ExtractionNote share one
// LoadNotes.
ExtractionNote::ExtractionNote(const readers::LoadNotes& notes)
    : notes_(std::make_shared<const readers::LoadNotes>(notes)) {}

std::string ExtractionNote::line(const std::string& shownName) const {
  return notes_->messageNaming(shownName);
}

// Both grids get one zero per bin from MINLAMBDA to MAXLAMBDA.
ExtractedSpectra::ExtractedSpectra()
    : rotatory(static_cast<size_t>(MAXLAMBDA - MINLAMBDA + 1), 0.0),
      oscillator(rotatory.size(), 0.0) {}

ExtractedSpectra ExtractSpectra(const std::string& path, SpectraProgram program,
                                ExtractionFormalism formalism) {
  ExtractedSpectra spectra;
  // One Drawing is shared by the transitions and the line lists, so nothingDrawn reflects
  // everything the file yields.
  readers::Drawing drawn;
  extractTransitions(path, program, formalism, spectra, drawn);
  if (program == SpectraProgram::Gaussian09) extractLineLists(path, spectra, drawn);
  // A file with no transitions never gets nothingDrawn, even if nothing else was found.
  if (spectra.transitions && !drawn.drewSomething())
    spectra.nothingDrawn = drawn.whyNothing(windowRange(windowOf(program, formalism)));
  return spectra;
}

std::vector<ExtractedKind> ExtractedBilFiles(const ExtractedSpectra& spectra, SpectraProgram program,
                                             ExtractionFormalism formalism) {
  std::vector<ExtractedKind> kinds;
  // A set nothingDrawn suppresses every file, ORD, VCD and IR included.
  if (!spectra.nothingDrawn.empty()) return kinds;
  // The pair gets only a message with no files, while the ORD, VCD and IR checks below still run.
  if (spectra.transitions && !spectra.transitionsEmpty.empty()) {
    kinds.push_back({NoTransitionBilFilesText, {}, ": " + spectra.transitionsEmpty + "."});
  } else if (spectra.transitions) {
    const bool length = formalism == ExtractionFormalism::Length;
    const bool velocity = formalism == ExtractionFormalism::Velocity;
    // Formalism None gives no header line in cd.bil or uv.bil.
    const char* cdHeader = length ? ExtractedCdBilHeaderLength
                                  : (velocity ? ExtractedCdBilHeaderVelocity : nullptr);
    const char* uvHeader = length ? ExtractedUvBilHeaderLength
                                  : (velocity ? ExtractedUvBilHeaderVelocity : nullptr);
    // Gaussian09 names the pair "ECD/UV"; other programs say "Spectra".
    kinds.push_back(
        {program == SpectraProgram::Gaussian09 ? "ECD/UV found in " : "Spectra found in ",
         {{"cd.bil", withHeader(cdHeader, WavelengthBilLines(spectra.rotatory, false))},
          {"uv.bil", withHeader(uvHeader, WavelengthBilLines(spectra.oscillator, false))}}});
  }
  // The point count passed is the number of rotation wavelengths collected.
  if (spectra.ord)
    kinds.push_back({"ORD-values found in ",
                     {{"or.bil", withHeader(ExtractedOrdBilHeader,
                                            PointBilLines(spectra.ordWavelengths, spectra.ordRotations,
                                                          static_cast<int>(spectra.ordWavelengths.size()),
                                                          false))}}});
  if (spectra.vcd)
    kinds.push_back(
        {"VCD found in ",
         {{"vc.bil", withHeader(VcdBilHeader, LineListBilLines(spectra.vcdWavenumbers,
                                                               spectra.rotationalStrengths, false))}}});
  if (spectra.ir)
    kinds.push_back(
        {"IR found in ",
         {{"ir.bil", withHeader(ExtractedIrBilHeader,
                                LineListBilLines(spectra.irWavenumbers, spectra.dipoleStrengths,
                                                 false))}}});
  return kinds;
}
