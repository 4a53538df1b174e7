// sTDA and sTD-DFT spectrum tables: after the line "DATXY" every line is a
// state: number, energy (eV), f(length), f(velocity), R(length), R(velocity).
#include <string>

#include "app/Main.h"
#include "readers/parse.h"
#include "readers/reader_core.h"

namespace {

using readers::Spectrum;
using readers::LineSource;


std::string tableKey(Spectrum spectrum) { return readers::parseKey("sTDA", spectrum); }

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

void readInto(TForm1& form, const std::string& fileName, int slot, Spectrum spectrum) {
  const readers::Reading reading = readers::keepingItsError([&] {
    return readers::keptOrParsed(form.LoadReading, tableKey(spectrum), [&] {
      return readStda(fileName, spectrum, readers::chosenFormalism());
    });
  });
  enterStda(form, reading, fileName, slot, spectrum);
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

// The sTDA readers have no guard: a file error ends the load as any other.
void readers::trialStda(const std::string& fileName, Spectrum spectrum, OutputReading& load) {
  try {
    trialReading(fileName, spectrum, tableKey(spectrum),
                 [&] { return readStda(fileName, spectrum, chosenFormalism()); }, load);
  } catch (...) {
    load.failure = std::current_exception();
  }
}

void TForm1::STDA_CD(const std::string& fileName, int slot) {
  readInto(*this, fileName, slot, Spectrum::Ecd);
}

void TForm1::STDA_UV(const std::string& fileName, int slot) {
  readInto(*this, fileName, slot, Spectrum::Uv);
}
