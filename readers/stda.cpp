// sTDA and sTD-DFT spectrum tables: after the line "DATXY" every line is a
// state: number, energy (eV), f(length), f(velocity), R(length), R(velocity).
#include <string>

#include "app/Main.h"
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
  readers::LineParse parse = readers::parseStda(fileName, spectrum, formalism);
  readers::Reading reading;
  reading.lines = std::move(parse.lines);
  reading.test = readers::RangeTest::GridOnly;
  reading.found = parse.found;
  reading.computed = true;
  reading.states = parse.count;
  return reading;
}

void enterStda(TForm1& form, const readers::Reading& reading, const std::string& fileName, int slot,
               Spectrum spectrum) {
  const CalculatingShown calculating(*form.Label4);
  form.SetCaption(fileName);
  auto& grid = spectrum == Spectrum::Ecd ? form.store.ROTS : form.store.OSC;
  grid.clearSlot(slot);
  readers::raiseFailure(reading);
  readers::enterLines(grid, slot, reading);
  readers::UvEcdClosing closing{spectrum};
  closing.alwaysComputed = true;
  closing.titleEveryLoad = true;
  closing.disableIrVcdEdits = false;
  closing.kindMenuAndAddItem = true;
  closing.redrawAlways = true;
  readers::finishUvEcd(form, closing, fileName, slot);
}

template <Spectrum spectrum>
constexpr readers::Reader stdaReaderOf(const char* name) {
  return {name, spectrum == Spectrum::Ecd ? readers::Kind::Ecd : readers::Kind::Uv, false,
          [](const std::string& fileName, const readers::Formalism& formalism) {
            return readStda(fileName, spectrum, formalism);
          },
          [](TForm1& form, const readers::Reading& reading, const std::string& fileName,
             int slot) { enterStda(form, reading, fileName, slot, spectrum); }};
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

void TForm1::STDA_CD(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::stdaCd, fileName, slot, readers::chosenFormalism());
}

void TForm1::STDA_UV(const std::string& fileName, int slot) {
  readers::readWith(*this, readers::stdaUv, fileName, slot, readers::chosenFormalism());
}
