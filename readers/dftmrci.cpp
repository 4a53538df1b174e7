// DFT/MRCI spectrum files (.cd for rotatory, .uv for oscillator strengths).
// A table is the block of energies (eV, from column 8) between the lines
// "DATAX" and "DATAY", followed by one value line per state: the length value
// from column 6, the velocity value from column 17. A file may hold several
// tables; they add up.
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "readers/parse.h"
#include "readers/reader_core.h"
#include "readers/readers.h"

namespace {

using readers::Spectrum;

constexpr int tableRows = 250;


// One table: its count of states, the first and last wavelength, and the
// lines of the values read.
struct DftMrciTable {
  int states = 0;
  double first = 0.0, last = 0.0;
  std::vector<std::pair<double, double>> lines;
};

// Every table of the file, as far as it was read: cut files end in the
// conversion error of the empty line past the end, kept in `failure` with
// the tables read up to it.
struct DftMrciParse {
  std::vector<DftMrciTable> tables;
  readers::LoadNotes notes;
  std::exception_ptr failure;
};

DftMrciParse parseDftMrci(const std::string& fileName, readers::Formalism formalism) {
  DftMrciParse parse;
  readers::LineSource source(fileName);
  const size_t valueColumn = formalism.velocity ? 17 : 6;
  try {
    while (!source.eof()) {
      source.next();
      if (!source.has("DATAX")) continue;
      DftMrciTable table;
      std::vector<double> wavelengths;
      for (source.next(); !source.has("DATAY"); source.next()) {
        const double wavelength =
            readers::wavelengthOfEnergy(readers::toReal(readers::fromColumn(source.line(), 8)));
        ++table.states;
        if (table.states == 1) table.first = wavelength;
        table.last = wavelength;
        if (table.states <= tableRows)
          wavelengths.push_back(wavelength);
        else
          parse.notes.note("the states after the first " + std::to_string(tableRows) +
                           " of a table");
      }
      parse.tables.push_back(std::move(table));
      DftMrciTable& read = parse.tables.back();
      for (int i = 0; i < read.states; ++i) {
        const std::string& row = source.next();
        const double value =
            readers::toReal(readers::firstWord(readers::fromColumn(row, valueColumn)));
        if (i < tableRows) read.lines.emplace_back(wavelengths[static_cast<size_t>(i)], value);
      }
    }
  } catch (const EInOutError&) {
    throw;
  } catch (...) {
    parse.failure = std::current_exception();
  }
  return parse;
}

// Every table's lines (tables add up), the count and wavelengths of the
// last one for the labels; the slot is computed whatever was read. A cut
// file keeps the tables read up to its error.
readers::Reading readDftMrci(const std::string& fileName, readers::Formalism formalism) {
  DftMrciParse parse = parseDftMrci(fileName, formalism);
  readers::Reading reading;
  reading.test = readers::RangeTest::Inclusive;
  reading.computed = true;
  for (const DftMrciTable& table : parse.tables)
    reading.lines.insert(reading.lines.end(), table.lines.begin(), table.lines.end());
  if (!parse.tables.empty()) {
    const DftMrciTable& last = parse.tables.back();
    reading.found = true;
    reading.states = last.states;
    reading.first = last.first;
    reading.last = last.last;
  }
  reading.notes = std::move(parse.notes);
  reading.failure = parse.failure;
  return reading;
}

template <Spectrum spectrum>
constexpr readers::Reader dftMrciReaderOf(const char* name) {
  return {name, spectrum == Spectrum::Ecd ? readers::Kind::Ecd : readers::Kind::Uv, false,
          [](const std::string& fileName, const readers::Formalism& formalism) {
            return readDftMrci(fileName, formalism);
          },
          readers::Closing::DftMrci};
}

}  // namespace

const readers::Reader readers::dftMrciCd = dftMrciReaderOf<Spectrum::Ecd>("CD_DFTMRCI");
const readers::Reader readers::dftMrciUv = dftMrciReaderOf<Spectrum::Uv>("UV_DFTMRCI");
