// TURBOMOLE escf and ricc2 outputs. escf prints one block per excited state
// whose values stand at fixed distances from its wavelength line; ricc2
// prints its one-photon absorption strengths state by state. In both the
// last table of the file is the one that counts.
#include <string>
#include <string_view>

#include "readers/parse.h"
#include "readers/reader_core.h"
#include "readers/readers.h"

namespace {

using readers::LineSource;
using readers::Spectrum;
using readers::StateRow;
using readers::StateTable;
using readers::TurbomoleProgram;

constexpr std::string_view escfState = "Excitation energy / nm:";
constexpr std::string_view escfDone = "****  escf : all done  ****";
constexpr std::string_view ricc2Table = "ONE-PHOTON ABSORPTION STRENGTHS";
constexpr std::string_view ricc2Done = "****  ricc2 : all done  ****";
constexpr std::string_view ricc2Densities = "Exporting transition densities";
constexpr std::string_view ricc2Frequency = "|    frequency :";
constexpr std::string_view ricc2ElectronVolts = "e.V.";
constexpr std::string_view ricc2RotatoryUnit = "*erg*cm^3";
// ricc2 heads each section " *<<<<<<<<  EXCITED STATE PROPERTIES  >>>>>>>>*".
constexpr std::string_view ricc2HeadingOpen = "<<<<<";
constexpr std::string_view ricc2HeadingClose = ">>>>>";

bool opensRicc2State(const LineSource& source) {
  return source.has(ricc2Frequency) && source.has(ricc2ElectronVolts);
}

// The end of the one-photon table: "all done", for UV the transition
// densities that follow it, or the next section. The sections after it
// (the excited states' properties, the transition moments between excited
// states, which ricc2 7.8 prints with no line of transition densities
// before them) repeat the frequency lines and print oscillator strengths
// of their own: none of them is a state of the table.
bool endsRicc2Table(const LineSource& source, Spectrum spectrum) {
  if (source.has(ricc2Done)) return true;
  if (spectrum == Spectrum::Uv && source.has(ricc2Densities)) return true;
  return source.has(ricc2HeadingOpen) && source.has(ricc2HeadingClose) && !source.has(ricc2Table);
}


// One parse of a TURBOMOLE output.
class TurbomoleRun {
 public:
  TurbomoleRun(const std::string& fileName, Spectrum spectrum, readers::Formalism formalism)
      : fileName_(fileName), spectrum_(spectrum), formalism_(formalism), table_(notes_) {
    table_.clear();
  }

  // ---- escf: the wavelength from the marker line, the strengths from the
  // lines of the formalism below it.
  void readEscf() {
    LineSource source(fileName_);
    while (!source.eof()) {
      source.next();
      if (!source.has(escfState)) continue;
      int count = 0;
      while (!source.pastEnd() && !source.has(escfDone)) {
        if (source.has(escfState)) readEscfState(source, ++count);
        source.next();
      }
      states_ = count;
    }
  }

  // ---- ricc2: a frequency line opens a state, the gauge line of the
  // formalism gives its value.
  void readRicc2() {
    LineSource source(fileName_);
    while (!source.eof()) {
      source.next();
      if (!source.has(ricc2Table)) continue;
      int count = 0;
      while (!source.pastEnd() && !endsRicc2Table(source, spectrum_)) {
        // A header inside the table starts it again.
        if (source.has(ricc2Table)) count = 0;
        if (opensRicc2State(source)) {
          if (ricc2State(source, count + 1)) ++count;
          // A block without its gauge line leaves the line that ended it
          // to the table.
          if (!source.has(ricc2Gauge())) continue;
        }
        source.next();
      }
      states_ = count;
    }
  }

  // The last table read: its states and their count.
  readers::StateParse result() const {
    readers::StateParse parse;
    const int held = StateTable::held(states_);
    parse.found = states_ > 0;
    parse.count = held;
    for (int i = 1; i <= held; ++i) parse.states.push_back(table_.at(i));
    parse.notes = notes_;
    return parse;
  }

 private:
  // Both strengths must convert; the current line is the rotatory one after.
  void readEscfState(LineSource& source, int i) {
    const double wavelength = readers::toReal(readers::fromColumn(source.line(), 26));
    const bool velocity = formalism_.velocity;
    const double oscillator =
        readers::toReal(readers::fromColumn(source.skip(velocity ? 7 : 9), 31));
    const double rotatory =
        readers::toReal(readers::fromColumn(source.skip(velocity ? 11 : 13), 40));
    if (StateRow* row = table_.row(i)) *row = StateRow{wavelength, oscillator, rotatory};
  }

  // The line of the formalism that gives a ricc2 state its value.
  std::string_view ricc2Gauge() const {
    const bool velocity = formalism_.velocity;
    if (spectrum_ == Spectrum::Ecd)
      return velocity ? "Rotator strength (velocity gauge)" : "Rotator strength (length gauge)";
    return velocity ? "oscillator strength (velocity gauge)" : "oscillator strength (length gauge)";
  }

  // Where a state's block ends: at the next state, a header or the end of
  // the table.
  bool endsRicc2Block(const LineSource& source) const {
    return opensRicc2State(source) || source.has(ricc2Table) || endsRicc2Table(source, spectrum_);
  }

  // True when the state counts. Its value is that of the gauge line in its
  // own block; the current line is then that gauge line, or the line that
  // ended the block without one.
  bool ricc2State(LineSource& source, int i) {
    const double energy =
        readers::toReal(readers::firstWord(readers::fromColumn(source.line(), 41)));
    const std::string_view gauge = ricc2Gauge();
    do source.next();
    while (!source.has(gauge) && !source.pastEnd() && !endsRicc2Block(source));
    if (!source.has(gauge)) return false;
    StateRow state{readers::wavelengthOfEnergy(energy), 0.0, 0.0};
    if (spectrum_ == Spectrum::Ecd) {
      if (!source.has(ricc2RotatoryUnit)) return false;
      state.rotatory =
          readers::toReal(readers::firstWord(readers::trimmed(readers::after(source.line(), ":"))));
      if (!formalism_.velocity && state.rotatory == 0.0) return false;
    } else {
      state.oscillator = readers::toReal(readers::trimmed(readers::after(source.line(), ":")));
    }
    if (StateRow* row = table_.row(i)) *row = state;
    return true;
  }

  const std::string& fileName_;
  Spectrum spectrum_;
  readers::Formalism formalism_;
  readers::LoadNotes notes_;
  StateTable table_;
  int states_ = 0;
};

// The last table's states; every reader but the ricc2 ECD one computes its
// slot also without a state.
readers::Reading readTurbomole(const std::string& fileName, TurbomoleProgram program,
                               Spectrum spectrum, readers::Formalism formalism) {
  readers::Reading reading = readers::readingOfStates(
      readers::parseTurbomole(fileName, program, spectrum, formalism), spectrum);
  reading.computed =
      reading.found || program == TurbomoleProgram::Escf || spectrum == Spectrum::Uv;
  return reading;
}

template <TurbomoleProgram program, Spectrum spectrum>
constexpr readers::Reader turbomoleReader(const char* name) {
  return {name, spectrum == Spectrum::Ecd ? readers::Kind::Ecd : readers::Kind::Uv, true,
          [](const std::string& fileName, const readers::Formalism& formalism) {
            return readTurbomole(fileName, program, spectrum, formalism);
          },
          readers::Closing::Turbomole};
}

}  // namespace

readers::StateParse readers::parseTurbomole(const std::string& fileName, TurbomoleProgram program,
                                            Spectrum spectrum, Formalism formalism) {
  TurbomoleRun run(fileName, spectrum, formalism);
  if (program == TurbomoleProgram::Escf)
    run.readEscf();
  else
    run.readRicc2();
  return run.result();
}

const readers::Reader readers::escfCd =
    turbomoleReader<TurbomoleProgram::Escf, Spectrum::Ecd>("ESCFCD");
const readers::Reader readers::escfUv =
    turbomoleReader<TurbomoleProgram::Escf, Spectrum::Uv>("ESCFUV");
const readers::Reader readers::ricc2Cd =
    turbomoleReader<TurbomoleProgram::Ricc2, Spectrum::Ecd>("RICC2CD");
const readers::Reader readers::ricc2Uv =
    turbomoleReader<TurbomoleProgram::Ricc2, Spectrum::Uv>("RICC2UV");
