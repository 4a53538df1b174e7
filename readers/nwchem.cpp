// NWChem TDDFT outputs: after "Ground state" each root is a line
// "Root   1 singlet bu   0.196071264 a.u.   5.3354 eV" (NWChem 6.0: "Root   1
// singlet a   0.330989099 a.u. (  9.0066755 eV)"; an unrestricted run prints
// no spin label: "Root   1   a   0.099673201 a.u.   2.7122 eV") followed by
// its block, which holds the oscillator strength and, where computed, the
// rotatory strength. The list ends at "Target root".
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "readers/parse.h"
#include "readers/reader_core.h"
#include "readers/readers.h"

namespace {

using readers::LineSource;
using readers::Spectrum;
using readers::StateRow;
using readers::StateTable;

constexpr std::string_view oscillatorMarker = "Dipole Oscillator Strength";
constexpr std::string_view rotatoryMarker = "Rotatory Strength (1E-40 esu**2cm**2):";
constexpr std::string_view listStart = "Ground state";
constexpr std::string_view listEnd = "Target root";


// The text after the first `count` words of a line, trimmed.
std::string_view afterWords(std::string_view line, int count) {
  readers::FieldWalk walk(line);
  walk.drop(count);
  return readers::trimmed(walk.rest());
}

// The excitation energy in eV that a root line prints: the number before
// its "eV", also where NWChem 6.0 puts it in parentheses; field 7 of a line
// that names no eV.
double rootEnergy(std::string_view line) {
  const std::vector<std::string_view> fields = readers::words(line, 16);
  for (size_t i = 1; i < fields.size(); ++i) {
    if (fields[i] != "eV" && fields[i] != "eV)") continue;
    std::string_view number = fields[i - 1];
    if (number.starts_with('(')) number.remove_prefix(1);
    return readers::toReal(number);
  }
  return readers::toReal(readers::word(line, 7));
}

bool opensPass(const LineSource& source) {
  return source.has("Root") || source.has("singlet") || source.has(listEnd);
}

// A root is a state of the spectrum unless it is a triplet: a restricted
// run labels its roots singlet or triplet, an unrestricted one labels none,
// its roots being states of the run's own multiplicity.
bool rootIsState(const LineSource& source) {
  return source.has("Root") && !source.has("triplet");
}

// One reading of a file: the number of roots counted, and for the ECD reader
// the table of their bins and strengths.
class NwchemRun {
 public:
  NwchemRun(const std::string& fileName, Spectrum spectrum, readers::Formalism formalism,
            StateTable& table, readers::LoadNotes& notes, readers::Boxes& boxes)
      : fileName_(fileName),
        spectrum_(spectrum),
        formalism_(formalism),
        table_(table),
        notes_(notes),
        boxes_(boxes) {}

  void read() {
    const bool ecd = spectrum_ == Spectrum::Ecd;
    const std::string_view marker = ecd ? rotatoryMarker : oscillatorMarker;
    {
      LineSource source(fileName_);
      while (!source.has(marker) && !source.eof()) source.next();
      if (!source.has(marker)) return;
    }
    // The UV and ECD readers of one open both meet the marker: one box.
    if (formalism_.velocity) boxes_.tellOnce("Velocity formalism not supported for NWChem");
    if (!formalism_.length) return;
    computed_ = true;

    // A file lists its roots once per TDDFT run (singlets and triplets
    // apart, one run per geometry of an optimisation): the last complete
    // list that holds a state is the result, or, in a file without one
    // (triplets only), the last list.
    LineSource source(fileName_);
    readers::LastTable<readers::LineTable> stateLists, otherLists;
    while (!source.eof()) {
      source.next();
      if (!source.has(listStart)) continue;
      bool states = false;
      readers::LineTable list = readList(source, marker, states);
      // "Ground state energy" after a list opens none.
      if (list.states == 0) continue;
      (states ? stateLists : otherLists).offer(std::move(list));
    }
    const readers::LastTable<readers::LineTable>& lists =
        stateLists.kept() != nullptr ? stateLists : otherLists;
    const readers::LineTable* list = lists.kept();
    if (list == nullptr) return;
    states_ = list->states;
    lists.noteCut(notes_);
    lines_ = list->lines;
  }

  int states() const { return states_; }
  // A table of the kind was met in the length formalism.
  bool computed() const { return computed_; }
  const std::vector<std::pair<double, double>>& lines() const { return lines_; }

 private:
  // The roots from the current line to "Target root" (or the end of the
  // file), each state with its value; `states` tells whether any root was
  // one.
  readers::LineTable readList(LineSource& source, std::string_view marker, bool& states) {
    const bool ecd = spectrum_ == Spectrum::Ecd;
    readers::LineTable list;
    for (;;) {
      while (!opensPass(source) && !source.pastEnd()) source.next();
      if (source.has(listEnd) || source.pastEnd()) break;
      ++list.states;
      if (rootIsState(source)) {
        states = true;
        const double energy = rootEnergy(source.line());
        while (!source.has(marker) && !source.pastEnd()) source.next();
        if (source.pastEnd()) break;
        const double value = readers::toReal(afterWords(source.line(), ecd ? 4 : 3));
        // The ECD table holds 350 roots; the UV reader keeps every root.
        if (!ecd || table_.row(list.states) != nullptr)
          list.lines.emplace_back(readers::wavelengthOfEnergy(energy), value);
      }
      if (source.has(listEnd)) break;
      source.next();
    }
    list.cut = source.pastEnd();
    return list;
  }

  const std::string& fileName_;
  Spectrum spectrum_;
  readers::Formalism formalism_;
  StateTable& table_;
  readers::LoadNotes& notes_;
  readers::Boxes& boxes_;
  int states_ = 0;
  bool computed_ = false;
  std::vector<std::pair<double, double>> lines_;
};

// The roots of the list that counts, the count and whether the slot is computed.
readers::Reading parseNwchem(const std::string& fileName, Spectrum spectrum,
                             readers::Formalism formalism) {
  readers::Reading reading;
  StateTable table(reading.notes);
  table.clear();
  NwchemRun run(fileName, spectrum, formalism, table, reading.notes, reading.boxes);
  readers::readGuarded(reading.boxes, [&] { run.read(); });
  reading.lines = run.lines();
  reading.states = run.states();
  reading.computed = run.computed();
  return reading;
}

}  // namespace

const readers::Reader readers::nwchemUv = {
    "NWCHEMUV", readers::Kind::Uv, true,
    [](const std::string& fileName, const readers::Formalism& formalism) {
      return parseNwchem(fileName, Spectrum::Uv, formalism);
    },
    readers::Closing::NwchemUv};

const readers::Reader readers::nwchemCd = {
    "NWCHEMCD", readers::Kind::Ecd, true,
    [](const std::string& fileName, const readers::Formalism& formalism) {
      return parseNwchem(fileName, Spectrum::Ecd, formalism);
    },
    readers::Closing::NwchemEcd};
