// The load decision: what the readers of one load would draw and the boxes
// their reading would show, kept until the load decides whether anything is
// entered; the settings a load reads for its parses.
#pragma once

#include <any>
#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "readers/parsing.h"

namespace readers {

// ---- Settings -----------------------------------------------------------------

// The formalism ticked in the settings window, read at each use. Without the
// settings window (start-up order, benchmarks) the length formalism holds.
bool velocityFormalism();
bool lengthFormalism();
// The buttons of the settings window now.
Formalism chosenFormalism();

// ---- Messages -------------------------------------------------------------------------

// Every box a reader shows goes through here.
void tell(const std::string& text);
// `tell`, but within a TellEachTextOnce a text already shown is not shown
// again.
void tellOnce(const std::string& text);

// While one lives, `tellOnce` shows each text once: the readers of one
// output file, each reading it for its own spectrum, tell the person once
// what they all found about the file.
class TellEachTextOnce {
 public:
  TellEachTextOnce();
  ~TellEachTextOnce();
  TellEachTextOnce(const TellEachTextOnce&) = delete;
  TellEachTextOnce& operator=(const TellEachTextOnce&) = delete;

 private:
  friend void tellOnce(const std::string& text);
  std::vector<std::string> told_;
  TellEachTextOnce* outer_;
};

// "File handling error occurred. Details: " with the error's class and
// message, once per open though each detector meets it.
void showFileHandlingError(const Exception& error);

// ---- The boxes of a reading --------------------------------------------------------

// The boxes a reading would show, in order, kept until the load decides
// whether anything is entered.
class Boxes {
 public:
  void tell(const std::string& text) { boxes_.push_back({text, false}); }
  // Shown once within one open, as `tellOnce` does.
  void tellOnce(const std::string& text) { boxes_.push_back({text, true}); }
  // The box of the notes, as LoadNotes::report shows it.
  void report(const LoadNotes& notes, const std::string& fileName);
  // The box of a caught file error, as showFileHandlingError shows it.
  void fileError(const Exception& error);
  bool empty() const { return boxes_.empty(); }
  void show() const;
  void append(const Boxes& later);

 private:
  struct Box {
    std::string text;
    bool once;
  };
  std::vector<Box> boxes_;
};

// Runs the reading part of a reader: a file error ends the reading with one
// box, and the reader goes on with what it had read.
void readGuarded(Boxes& boxes, const std::function<void()>& reading);

// ---- The parse value of a reader ------------------------------------------------------

// What one reader read of a file for one spectrum: the value the load
// decides from and the reader then enters, so that what a reader draws is
// said once, by this value.
struct Reading {
  // UV and ECD: the lines the reader enters, wavelength (nm) and value,
  // through the range test `test`.
  std::vector<std::pair<double, double>> lines;
  RangeTest test = RangeTest::GridOnly;
  // A table of the kind was met: the slot-1 labels tell its states.
  bool found = false;
  // The slot becomes computed.
  bool computed = false;
  // The states of the table that counts, the wavelengths of its first and
  // last row in file order, and the states the reader left out itself as
  // lying off its range (they are not among `lines`).
  int states = 0;
  double first = 0.0;
  double last = 0.0;
  int offGrid = 0;
  // Optical rotations (Gaussian ECD): wavelength (nm) and rotation (degrees)
  // of the last block; `rotationsFound` when there was one.
  std::vector<std::pair<double, double>> rotations;
  bool rotationsFound = false;
  // IR and VCD: the modes of the analysis that counts, in file order, the
  // slot `computed` when a strength line of the kind was read; and whether
  // the file is a frequency job that prints no strengths at all.
  std::vector<Mode> modes;
  bool frequenciesWithoutStrengths = false;
  // What the load could not take; the boxes the reading shows before the
  // reader enters it (a file error met while reading, a formalism refused);
  // and the error the reading ended in, which the reader raises again where
  // its reading stopped.
  LoadNotes notes;
  Boxes boxes;
  std::exception_ptr failure;
};

// The reading ended in a file error (the detectors' guard reports those).
bool endedInFileError(const Reading& reading);

// Runs a parse; an error it raises is kept in the reading it gives instead,
// for the reader to raise where its reading stopped.
template <class Parsing>
Reading keepingItsError(Parsing&& parsing) {
  try {
    return parsing();
  } catch (...) {
    Reading reading;
    reading.failure = std::current_exception();
    return reading;
  }
}

// ---- What a load would draw --------------------------------------------------------

// What the readers of one file would enter: per spectrum the states offered
// to its grid and those on the grid, whether one of non-zero strength lands
// there, the IR/VCD modes and the optical rotations. A file that puts nothing
// on the plots is told apart from a reader that fails: the drawing says why.
class Drawing {
 public:
  // What a reading of `spectrum` enters: its lines through its range test,
  // the states it left out, its optical rotations.
  void add(const Reading& reading, Spectrum spectrum);
  // What a reading of an IR or VCD line list enters.
  void add(const Reading& reading, LineList list);
  // One UV or ECD state offered to the grid of `spectrum`.
  void state(Spectrum spectrum, bool onGrid, double value);
  // Lines offered to the grid of `spectrum` through the range test `test`.
  void lines(Spectrum spectrum, const std::vector<std::pair<double, double>>& lines, RangeTest test);
  // States a reader left out itself as lying off its range.
  void statesOffGrid(Spectrum spectrum, int count);
  void modes(long count);
  void rotations(long count);
  bool drewSomething() const;
  // Why nothing was drawn, as the end of a sentence: "all 5 states lie
  // outside 100-4000 nm" (`range` names the grid).
  std::string whyNothing(const std::string& range = "100-4000 nm") const;
  // The box of a file that drew nothing, naming the file and the reason; a
  // Gaussian frequency output without dipole and rotational strengths gets
  // the hint where such spectra come from.
  std::string nothingDrawnMessage(const std::string& fileName) const;

 private:
  struct Tally {
    int states = 0;
    int onGrid = 0;
  };
  Tally tallies_[2];
  bool drawn_ = false;
  bool frequenciesWithoutStrengths_ = false;
};

// What the readers of one load parsed, before anything is entered.
struct OutputReading {
  Drawing drawing;
  Boxes boxes;
  // A reading ended by an error other than a file error: the load raises it
  // again, as the reader does.
  std::exception_ptr failure;

  // What the trials found, kept for the readers of the same load so that
  // the file is not read twice: the reader each detector chose (by the
  // order of the kinds UV, ECD, IR, VCD) and parses by name.
  std::array<std::any, 4> chosen;
  void keep(const std::string& key, std::any parse) { parses_.emplace_back(key, std::move(parse)); }
  // The parse kept under `key`, handed over once.
  template <class Parse>
  std::optional<Parse> take(const std::string& key) {
    for (auto& [known, parse] : parses_) {
      if (known != key || !parse.has_value()) continue;
      Parse* kept = std::any_cast<Parse>(&parse);
      if (kept == nullptr) return std::nullopt;
      std::optional<Parse> result(std::move(*kept));
      parse.reset();
      return result;
    }
    return std::nullopt;
  }

 private:
  std::vector<std::pair<std::string, std::any>> parses_;
};

// A reader's parse as its trial kept it: the parse, or the error it ended in.
template <class Parse>
struct KeptParse {
  std::optional<Parse> parse;
  std::exception_ptr failure;
};

// The name a trial keeps its parse under: the reader (with the program,
// version or layout it reads) and what else changes the parse, the spectrum
// and the formalism ticked.
std::string parseKey(std::string_view reader, Spectrum spectrum);
std::string parseKey(std::string_view reader, LineList list);

// A trial's parse: runs `parsing` and keeps what it gives, or the error it
// ends in (raised again), under `key` for the reader of the same load.
template <class Parsing>
auto keepParse(OutputReading& reading, const std::string& key, Parsing&& parsing)
    -> decltype(parsing()) {
  using Parse = decltype(parsing());
  try {
    Parse parse = parsing();
    reading.keep(key, KeptParse<Parse>{parse, nullptr});
    return parse;
  } catch (...) {
    reading.keep(key, KeptParse<Parse>{std::nullopt, std::current_exception()});
    throw;
  }
}

// A reader's parse: the one the trial of this load kept under `key` (its
// error raised again), or `parsing()` now when there is none (a batch
// extraction, a reader called on its own), so that a load reads the file
// once.
template <class Parsing>
auto keptOrParsed(OutputReading* reading, const std::string& key, Parsing&& parsing)
    -> decltype(parsing()) {
  using Parse = decltype(parsing());
  if (reading != nullptr)
    if (std::optional<KeptParse<Parse>> kept = reading->take<KeptParse<Parse>>(key)) {
      if (kept->failure) std::rethrow_exception(kept->failure);
      if (kept->parse) return std::move(*kept->parse);
    }
  return parsing();
}

// The parse of one reader for a load into `slot`, without touching the store
// or a window.
using Trial = void (*)(const std::string& fileName, int slot, OutputReading& reading);

// The trials of the readers the detectors would hand the file to.
void trialUv(const std::string& fileName, int slot, OutputReading& reading);
void trialEcd(const std::string& fileName, int slot, OutputReading& reading);
void trialIr(const std::string& fileName, int slot, OutputReading& reading);
void trialVcd(const std::string& fileName, int slot, OutputReading& reading);
// sTDA and DFT/MRCI files, read without a detector.
void trialStdaUv(const std::string& fileName, int slot, OutputReading& reading);
void trialStdaEcd(const std::string& fileName, int slot, OutputReading& reading);
void trialDftMrciUv(const std::string& fileName, int slot, OutputReading& reading);
void trialDftMrciEcd(const std::string& fileName, int slot, OutputReading& reading);

// Runs the trials in order as the load would run its readers: a file error
// is one box, another error ends the reading. A trial whose reader has no
// guard of its own keeps any error in `failure`.
OutputReading readForLoad(const std::string& fileName, int slot, const std::vector<Trial>& trials);

// ---- Watching the readers ------------------------------------------------------------

// Tests watch which reader a detector hands a file to; nothing else does.
using ReaderWatcher = std::function<void(const std::string& readerName)>;
void watchReaders(ReaderWatcher watcher);
void announceReader(const std::string& readerName);

}  // namespace readers
