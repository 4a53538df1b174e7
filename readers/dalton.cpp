// Dalton ABACUS results: the table "Oscillator and Scalar Rotational
// Strengths" under "FINAL RESULTS from ABACUS". A row reads symmetry, mode,
// energy (eV), oscillator strength (velocity, length), rotational strength
// (velocity, length, London); newer versions begin each line with "@",
// which is no field. Dashed lines part the symmetries.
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

constexpr std::string_view resultsStart = "FINAL RESULTS from ABACUS";
constexpr std::string_view strengthsTable = "Oscillator and Scalar Rotational Strengths";
constexpr std::string_view separator = "-----------------";


// Field n of a result line, counted after its "@" prefix when it has one.
std::string_view resultField(std::string_view line, int n) {
  return readers::word(line, readers::word(line, 1) == "@" ? n + 1 : n);
}

// The rows of one table, from the 9th line after its header to a line of
// five characters or fewer; the ECD table holds 350 rows.
readers::LineTable readTable(LineSource& source, int valueField, StateTable* ecdTable) {
  readers::LineTable table;
  source.skip(9);
  for (;;) {
    while (source.has(separator)) source.next();
    if (source.pastEnd() || source.line().size() <= 5) break;
    const double energy = readers::toReal(resultField(source.line(), 3));
    const double value = readers::toReal(resultField(source.line(), valueField));
    ++table.states;
    if (ecdTable == nullptr || ecdTable->row(table.states) != nullptr)
      table.lines.emplace_back(readers::wavelengthOfEnergy(energy), value);
    source.next();
  }
  table.cut = source.pastEnd();
  return table;
}

// The last complete table of the ABACUS results: its lines and its count,
// entered once the file is read to its end.
void parseStrengths(const std::string& fileName, Spectrum spectrum, readers::Formalism formalism,
                    StateTable& table,
                    readers::Reading& reading) {
  const bool ecd = spectrum == Spectrum::Ecd;
  const bool velocity = formalism.velocity;
  const int valueField = ecd ? (velocity ? 6 : 7) : (velocity ? 4 : 5);
  LineSource source(fileName);
  readers::LastTable<readers::LineTable> tables;
  bool results = false;
  while (!source.eof()) {
    source.next();
    results = results || source.has(resultsStart);
    if (!results || !source.has(strengthsTable)) continue;
    readers::LineTable rows = readTable(source, valueField, ecd ? &table : nullptr);
    tables.offer(std::move(rows));
  }
  const readers::LineTable* kept = tables.kept();
  if (kept == nullptr) return;
  tables.noteCut(reading.notes);
  reading.lines = kept->lines;
  reading.states = kept->states;
}

// The slot is computed whatever the file holds; a file error keeps nothing
// of the tables read before it.
readers::Reading parseDalton(const std::string& fileName, Spectrum spectrum,
                             readers::Formalism formalism) {
  readers::Reading reading;
  reading.computed = true;
  StateTable table(reading.notes);
  table.clear();
  readers::readGuarded(reading.boxes,
                       [&] { parseStrengths(fileName, spectrum, formalism, table, reading); });
  return reading;
}

}  // namespace

const readers::Reader readers::daltonUv = {
    "DALTONUV", readers::Kind::Uv, true,
    [](const std::string& fileName, const readers::Formalism& formalism) {
      return parseDalton(fileName, Spectrum::Uv, formalism);
    },
    readers::Closing::Dalton};

const readers::Reader readers::daltonCd = {
    "DALTONCD", readers::Kind::Ecd, true,
    [](const std::string& fileName, const readers::Formalism& formalism) {
      return parseDalton(fileName, Spectrum::Ecd, formalism);
    },
    readers::Closing::Dalton};
