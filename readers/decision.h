// The load decision: the value each reader's parse gives, what the readers
// of one load would draw and the boxes their reading would show, kept until
// the load decides whether anything is entered. The settings a parse
// depends on come in as values.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "readers/parsing.h"

namespace readers {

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

// ---- The boxes of a reading --------------------------------------------------------

// The boxes a reading would show, in order, kept until the load decides
// whether anything is entered.
class Boxes {
 public:
  void tell(const std::string& text) { boxes_.push_back({text, Shown::Always}); }
  // Shown once within one open, as `tellOnce` does.
  void tellOnce(const std::string& text) { boxes_.push_back({text, Shown::Once}); }
  // The box of the notes, as LoadNotes::report shows it.
  void report(const LoadNotes& notes, const std::string& fileName);
  // A caught file error: "File handling error occurred. Details: " with the
  // error's class and message.
  void fileError(const Exception& error);
  // A box about a curve the load enters, shown only when it does.
  void whenEntered(const std::string& text) { boxes_.push_back({text, Shown::WhenEntered}); }
  bool empty() const { return boxes_.empty(); }
  bool holdsFileError() const;
  // Shows the boxes in order, the file errors as one box at the place of
  // the first, ended by `afterFileErrors`; the boxes about entered curves
  // only when `entering`. False when no box was shown.
  bool show(bool entering = true, const std::string& afterFileErrors = "") const;
  void append(const Boxes& later);

 private:
  enum class Shown { Always, Once, FileError, WhenEntered };
  struct Box {
    std::string text;
    Shown shown;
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
  // load enters it (a file error met while reading, a formalism refused);
  // and the error the reading ended in, which the load decides on: a file
  // error behind a detector's guard becomes a box, any other is raised
  // before anything changes.
  LoadNotes notes;
  Boxes boxes;
  std::exception_ptr failure;
};

// The reading ended in a file error (the detectors' guard reports those).
bool endedInFileError(const Reading& reading);

// The spectrum a reader fills.
enum class Kind { Uv, Ecd, Ir, Vcd };

// The ORD page holds curves 1 and 2.
inline constexpr int ordSlots = 2;

// What a reading puts into one slot, exactly as the slot will hold it: the
// decision reads it and the store takes it, so that what a load draws is
// said once.
struct Entry {
  Kind kind = Kind::Uv;
  int slot = 1;
  // UV and ECD: the line spectrum of the slot, bin and value, each bin once
  // (the lines of one bin added), after the reader's range test.
  std::vector<std::pair<long, double>> bins;
  // IR and VCD: the rows of the line list from row 0.
  std::vector<Mode> modes;
  // The slot becomes computed.
  bool computed = false;
  // The optical rotations (wavelength, rotation) where the slot has an ORD
  // curve; none for a later slot, whose rotations the load leaves out.
  std::optional<std::vector<std::pair<double, double>>> rotations;
  bool rotationsLeftOut = false;
  // The load enters the slot's line spectrum. A Compare whose file has no
  // line for the slot leaves its curve, and enters only the rotations.
  bool entersLines = true;
};

// The curves a file of measured points fills: a measured spectrum, a
// measured ORD curve, or a chromatogram of either detector.
enum class PointsKind { Ecd, Uv, Vcd, Ir, Ord, UvTrace, CdTrace };

// What a file of measured points puts into one slot, exactly as the slot
// will hold it: the points in the stored order (x descending for a
// spectrum, as read for ORD and chromatograms). A spectrum's or ORD curve's
// slot becomes "exp"; a chromatogram's slot holds the trace of its detector
// only.
struct PointsEntry {
  PointsKind kind = PointsKind::Ecd;
  int slot = 1;
  std::vector<double> xs;
  std::vector<double> ys;
};

// The entry of a reading of `kind` into `slot`.
Entry entryOf(const Reading& reading, Kind kind, int slot);
// The entry puts a line of non-zero strength on the grid, or a computed
// line list with a mode.
bool linesDraw(const Entry& entry);
// The entry puts optical rotations on an ORD curve.
bool rotationsDraw(const Entry& entry);
bool draws(const Entry& entry);

// ---- What a load would draw --------------------------------------------------------

// What the readers of one file would enter: per spectrum the states offered
// to its grid and those on the grid, whether one of non-zero strength lands
// there, the IR/VCD modes and the optical rotations. A file that puts nothing
// on the plots is told apart from a reader that fails: the drawing says why.
class Drawing {
 public:
  // What a reading enters into a slot: the states it offers, for the
  // reason a file draws nothing, and what its entry draws.
  void add(const Reading& reading, const Entry& entry);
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
  // What was drawn, as a box names it: "UV and ECD", "IR, VCD and
  // optical-rotation".
  std::string drawnText() const;
  // The box of a computed UV or ECD entry of the main curve that puts no
  // line on the grid while the load draws something else: "" unless every
  // state offered to the grid of `kind` lies off it.
  std::string flatCurveMessage(const std::string& fileName, Kind kind) const;

 private:
  struct Tally {
    int states = 0;
    int onGrid = 0;
  };
  // What a box names: UV, ECD, IR, VCD, optical rotations.
  enum Drawn { UvDrawn, EcdDrawn, IrDrawn, VcdDrawn, RotationsDrawn, drawnKinds };
  Tally tallies_[2];
  bool drawn_ = false;
  bool kinds_[drawnKinds] = {};
  bool frequenciesWithoutStrengths_ = false;
};

// ---- Readers and the reading of a load ---------------------------------------------

// How the window closes a reader's entry once it is in the store: the
// labels, menus, page and redraw each family of readers runs.
enum class Closing {
  GaussianEcd09,
  GaussianEcd03,
  GaussianUv09,
  GaussianUv03,
  GaussianModes,
  Orca,
  Turbomole,
  AdfUv,
  AdfEcd,
  NwchemUv,
  NwchemEcd,
  Dalton,
  DftMrci,
  Stda,
};

// One reader of quantum-chemistry output for one kind: its parse, a plain
// value with the settings it depends on passed in, and how the window
// closes the entry made from it, which has no way back to the file.
struct Reader {
  // The reader's name in the program's documents ("GAUSSIAN09CD").
  const char* name;
  Kind kind;
  // Called through a detector, whose guard turns a file error into one box.
  bool detected;
  Reading (*parse)(const std::string& fileName, const Formalism& formalism);
  Closing closing;
};

// The name of a kind in a box: "UV", "ECD", "IR", "VCD".
const char* kindName(Kind kind);

// The box of a load of `kinds` that draws nothing, naming the file. `whole`
// is what every reader the file offers would draw: when that is nothing
// either, the box says why, in the same words whatever way the file came in;
// otherwise it says what the file holds instead.
std::string nothingDrawnMessage(const std::string& fileName, const std::vector<Kind>& kinds,
                                const Drawing& whole);

// A reader's parse; an error it raises is kept in the reading it gives
// instead, for the reader's enter to raise where its reading stopped.
Reading parseWith(const Reader& reader, const std::string& fileName, const Formalism& formalism);

// How a load picks the reader of one kind for a file: a detector reads the
// file's banner, a file kind read without one names its reader. None when the
// file gives no such spectrum.
struct Pick {
  Kind kind;
  const Reader* (*reader)(const std::string& fileName);
};

// What the readers of one load read of a file, before anything is entered:
// each reader picked with its reading, in the order of the picks, what they
// would draw and the boxes their reading shows.
struct OutputLoad {
  struct Read {
    const Reader* reader;
    Reading reading;
    Entry entry;
  };
  std::vector<Read> reads;
  Drawing drawing;
  Boxes boxes;
  // The spectra a file error kept the load from reading (a detector or a
  // reader that stops at one), and those read only up to one (a reader
  // that goes on with what it had read).
  std::vector<Kind> notRead;
  std::vector<Kind> readUpToError;
  // A reading ended by an error that is not a file error met behind a
  // detector's guard: the load raises it again, before anything changes.
  std::exception_ptr failure;
};

// Reads the file with the reader of each pick, in order, as the load would
// enter it: a file error behind a detector's guard is a box, any other
// error ends the reading with what was read before it. A reader that stops
// at a file error gives an entry that draws nothing; one that catches it
// itself (ORCA, ADF, NWChem, Dalton) gives what it had read. Touches
// neither the store nor a window.
OutputLoad readForLoad(const std::string& fileName, const std::vector<Pick>& picks,
                       const Formalism& formalism, int slot = 1);
// One reader's reading added to `load`; false when it ended the load in
// an error.
bool readOne(OutputLoad& load, const Reader& reader, const std::string& fileName,
             const Formalism& formalism, int slot);
// The same, adding to what `load` has read.
void readMore(OutputLoad& load, const std::string& fileName, const std::vector<Pick>& picks,
              const Formalism& formalism, int slot = 1);

// Shows the boxes of a load once each, before anything changes: the file
// errors it met as one box naming the file, which, when the load enters
// (`entering`), also says what was not read. False when no box was shown.
bool showBoxes(const OutputLoad& load, const std::string& fileName, bool entering);

}  // namespace readers
