// sTDA and sTD-DFT spectrum tables: after the line "DATXY" every line is a
// state: number, energy (eV), f(length), f(velocity), R(length), R(velocity).
#include <string>

#include "readers/parse.h"
#include "readers/reader_core.h"
#include "readers/readers.h"

namespace {

using readers::Spectrum;
using readers::LineSource;


// Every row a line; degenerate states share a bin and both count, energies
// without a bin on the grid are left out. The slot is computed whatever was
// read.
readers::Reading readStda(const std::string& fileName, Spectrum spectrum,
                          readers::Formalism formalism) {
  readers::Reading reading = readers::readingOfLines(readers::parseStda(fileName, spectrum, formalism));
  reading.computed = true;
  return reading;
}

template <Spectrum spectrum>
constexpr readers::Reader stdaReaderOf(const char* name) {
  return {name, spectrum == Spectrum::Ecd ? readers::Kind::Ecd : readers::Kind::Uv, false,
          [](const std::string& fileName, const readers::Formalism& formalism) {
            return readStda(fileName, spectrum, formalism);
          },
          readers::Closing::Stda};
}

}  // namespace

readers::LineParse readers::parseStda(const std::string& fileName, Spectrum spectrum,
                                      Formalism formalism) {
  const bool ecd = spectrum == Spectrum::Ecd;
  const int valueField = ecd ? (formalism.velocity ? 6 : 5) : (formalism.velocity ? 4 : 3);
  LineParse parse;
  LineSource source(fileName);
  while (!source.eof() && !source.has("DATXY")) source.next();
  parse.found = source.has("DATXY");
  while (!source.eof()) {
    const std::string& row = source.next();
    const double energy = toReal(word(row, 2));
    parse.lines.emplace_back(wavelengthOfEnergy(energy), toReal(word(row, valueField)));
    ++parse.count;
  }
  return parse;
}

const readers::Reader readers::stdaCd = stdaReaderOf<Spectrum::Ecd>("STDA_CD");
const readers::Reader readers::stdaUv = stdaReaderOf<Spectrum::Uv>("STDA_UV");
