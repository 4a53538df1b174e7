// The load decision: what a load's readers would draw and the boxes their
// reading shows.
#include "readers/decision.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "readers/parse.h"

namespace readers {

// ---- Messages -----------------------------------------------------------------------------

namespace {
// The innermost live TellEachTextOnce, or null when there is none.
TellEachTextOnce*& onceScope() {
  static TellEachTextOnce* scope = nullptr;
  return scope;
}
}  // namespace

// Scopes nest. Each scope remembers the one it covers, and its destructor restores that one, so
// scopes must end in the reverse order they began.
TellEachTextOnce::TellEachTextOnce() : outer_(onceScope()) { onceScope() = this; }
TellEachTextOnce::~TellEachTextOnce() { onceScope() = outer_; }

void tell(const std::string& text) { ShowMessage(text); }

// Inside a scope, a text equal to one already told is dropped. Outside any scope, every text is
// shown. Only the innermost scope records texts, so an outer scope never learns what an inner one
// told.
void tellOnce(const std::string& text) {
  if (TellEachTextOnce* scope = onceScope()) {
    for (const std::string& told : scope->told_)
      if (told == text) return;
    scope->told_.push_back(text);
  }
  tell(text);
}


// ---- What a load would draw ----------------------------------------------------------

namespace {
// "its one state", "all 5 states".
std::string allStates(int count) {
  // A count of 0 would give "all 0 states"; whyNothing and flatCurveMessage return before calling
  // this with 0.
  return count == 1 ? "its one state" : "all " + std::to_string(count) + " states";
}

std::string fileHandlingErrorText(const Exception& error) {
  return std::string("File handling error occurred. Details: ") + error.ClassName() + "/" +
         error.Message();
}
}  // namespace

// Tally 0 is ECD and tally 1 is UV. A zero-valued state on the grid still raises onGrid, which
// leads whyNothing to the zero-strength text.
void Drawing::state(Spectrum spectrum, bool onGrid, double value) {
  Tally& counts = tallies_[spectrum == Spectrum::Ecd ? 0 : 1];
  ++counts.states;
  if (!onGrid) return;
  ++counts.onGrid;
  if (value == 0.0) return;
  drawn_ = true;
  kinds_[spectrum == Spectrum::Ecd ? EcdDrawn : UvDrawn] = true;
}

Entry entryOf(const Reading& reading, Kind kind, int slot) {
  Entry entry;
  entry.kind = kind;
  entry.slot = slot;
  entry.computed = reading.computed;
  if (kind == Kind::Uv || kind == Kind::Ecd) {
    // UV and ECD lines are summed into bins by the reading's own range test; other kinds keep
    // their modes.
    entry.bins = binSums(reading.lines,
                         [&reading](double wavelength) { return binOf(wavelength, reading.test); });
  } else {
    entry.modes = reading.modes;
  }
  // Rotations of a slot past ordSlots are dropped and marked as left out, and account turns that
  // mark into a note.
  if (reading.rotationsFound) {
    if (slot <= ordSlots)
      entry.rotations = reading.rotations;
    else
      entry.rotationsLeftOut = true;
  }
  return entry;
}

// IR and VCD draw when computed and holding at least one mode. UV and ECD draw when any bin sum is
// nonzero, whatever computed says.
bool linesDraw(const Entry& entry) {
  if (entry.kind == Kind::Ir || entry.kind == Kind::Vcd)
    return entry.computed && !entry.modes.empty();
  for (const auto& bin : entry.bins)
    if (bin.second != 0.0) return true;
  return false;
}

bool rotationsDraw(const Entry& entry) { return entry.rotations && !entry.rotations->empty(); }

bool draws(const Entry& entry) { return linesDraw(entry) || rotationsDraw(entry); }

// Each line of a UV or ECD reading is one state, counted on the grid when binOf accepts it under
// the reading's test.
void Drawing::add(const Reading& reading, const Entry& entry) {
  switch (entry.kind) {
    case Kind::Uv:
    case Kind::Ecd: {
      Tally& counts = tallies_[entry.kind == Kind::Ecd ? 0 : 1];
      for (const auto& line : reading.lines) {
        ++counts.states;
        if (binOf(line.first, reading.test)) ++counts.onGrid;
      }
      // offGrid counts states that have no line; they raise states but never onGrid.
      if (reading.offGrid > 0) counts.states += reading.offGrid;
      if (linesDraw(entry)) kinds_[entry.kind == Kind::Ecd ? EcdDrawn : UvDrawn] = true;
      break;
    }
    case Kind::Ir:
    case Kind::Vcd:
      if (linesDraw(entry)) kinds_[entry.kind == Kind::Vcd ? VcdDrawn : IrDrawn] = true;
      frequenciesWithoutStrengths_ =
          frequenciesWithoutStrengths_ || reading.frequenciesWithoutStrengths;
      break;
  }
  if (rotationsDraw(entry)) kinds_[RotationsDrawn] = true;
  // drawn_ only ever turns true, so one drawing reading keeps the whole load drawn.
  drawn_ = drawn_ || draws(entry);
}

void Drawing::lines(Spectrum spectrum, const std::vector<std::pair<double, double>>& lines,
                    RangeTest test) {
  for (const auto& [wavelength, value] : lines)
    state(spectrum, binOf(wavelength, test).has_value(), value);
}

void Drawing::statesOffGrid(Spectrum spectrum, int count) {
  if (count > 0) tallies_[spectrum == Spectrum::Ecd ? 0 : 1].states += count;
}

// Modes set drawn_ but mark no kind, so drawnText does not name them.
void Drawing::modes(long count) { drawn_ = drawn_ || count > 0; }

void Drawing::rotations(long count) {
  if (count <= 0) return;
  drawn_ = true;
  kinds_[RotationsDrawn] = true;
}

bool Drawing::drewSomething() const { return drawn_; }

// The largest count over both tallies is taken, not the sum. For example, UV with 3 states and 0
// on the grid plus ECD with 3 states and 2 on the grid gives states 3 and onGrid 2, so the
// zero-strength text reads "all 2 states within ... have zero strength".
std::string Drawing::whyNothing(const std::string& range) const {
  int states = 0, onGrid = 0;
  for (const Tally& counts : tallies_) {
    states = std::max(states, counts.states);
    onGrid = std::max(onGrid, counts.onGrid);
  }
  if (states == 0) return "it prints no excited state, or none in a table the program reads";
  if (onGrid == 0) return allStates(states) + (states == 1 ? " lies" : " lie") + " outside " + range;
  return allStates(onGrid) + " within " + range + " " + (onGrid == 1 ? "has" : "have") +
         " zero strength";
}

std::string Drawing::nothingDrawnMessage(const std::string& fileName) const {
  std::string text = "No UV/ECD, IR/VCD or optical-rotation data were found in \"" +
                     ExtractFileName(fileName) + "\": " + whyNothing() + ".";
  // Only IR and VCD readings raise this flag, through add.
  if (frequenciesWithoutStrengths_)
    text += " IR and VCD spectra are read from frequency jobs run with VCD (freq=VCD), which "
            "print both.";
  return text;
}

namespace {
// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& names, const std::string& last) {
  // Nothing goes before the first name, `last` goes before the final one, and ", " goes before the
  // others. An empty list gives "" and one name gives that name alone.
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
  return text;
}
}  // namespace

std::string Drawing::drawnText() const {
  // Indexed by the drawn-kind enumerators, so this order and count must match them.
  static const char* const names[drawnKinds] = {"UV", "ECD", "IR", "VCD", "optical-rotation"};
  std::vector<std::string> drawn;
  for (int kind = 0; kind < drawnKinds; ++kind)
    if (kinds_[kind]) drawn.push_back(names[kind]);
  return listed(drawn, " and ");
}

std::string Drawing::flatCurveMessage(const std::string& fileName, Kind kind) const {
  if (kind != Kind::Uv && kind != Kind::Ecd) return "";
  const Tally& counts = tallies_[kind == Kind::Ecd ? 0 : 1];
  // A curve counts as flat only when its tally holds states and none of them lies on the grid.
  if (counts.states == 0 || counts.onGrid > 0) return "";
  return std::string("The ") + kindName(kind) + " of \"" + ExtractFileName(fileName) +
         "\" is flat: " + allStates(counts.states) + (counts.states == 1 ? " lies" : " lie") +
         " outside 100-4000 nm.";
}

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Uv: return "UV";
    case Kind::Ecd: return "ECD";
    case Kind::Ir: return "IR";
    case Kind::Vcd: return "VCD";
  }
  return "";
}

std::string nothingDrawnMessage(const std::string& fileName, const std::vector<Kind>& kinds,
                                const Drawing& whole) {
  // When nothing drew, the reason comes from whole. Otherwise the file drew other kinds. For
  // example, kinds {IR, VCD} with only UV drawn give "No IR or VCD data were found in "x.log"; it
  // holds UV data."
  if (!whole.drewSomething()) return whole.nothingDrawnMessage(fileName);
  std::vector<std::string> names;
  for (const Kind kind : kinds) names.push_back(kindName(kind));
  return "No " + listed(names, " or ") + " data were found in \"" + ExtractFileName(fileName) +
         "\"; it holds " + whole.drawnText() + " data.";
}

void Boxes::report(const LoadNotes& notes, const std::string& fileName) {
  // Empty notes show no box; the rest are shown once per TellEachTextOnce scope.
  if (!notes.empty()) tellOnce(notes.message(fileName));
}

void Boxes::fileError(const Exception& error) {
  // Only recorded here; show joins every distinct file error into one box.
  boxes_.push_back({fileHandlingErrorText(error), Shown::FileError});
}

bool Boxes::holdsFileError() const {
  return std::any_of(boxes_.begin(), boxes_.end(),
                     [](const Box& box) { return box.shown == Shown::FileError; });
}

bool Boxes::show(bool entering, const std::string& afterFileErrors) const {
  // However many readers met a file error, the person reads of it once.
  std::vector<std::string> errors;
  for (const Box& box : boxes_)
    if (box.shown == Shown::FileError &&
        std::find(errors.begin(), errors.end(), box.text) == errors.end())
      errors.push_back(box.text);
  std::string fileErrors;
  for (const std::string& error : errors) fileErrors += (fileErrors.empty() ? "" : "\n") + error;
  // Only the first FileError box tells, carrying every distinct error text followed by
  // afterFileErrors; later FileError boxes are skipped. WhenEntered boxes are skipped when not
  // entering.
  bool shown = false;
  bool fileErrorsShown = false;
  for (const Box& box : boxes_) {
    switch (box.shown) {
      case Shown::Always: readers::tell(box.text); break;
      case Shown::Once: readers::tellOnce(box.text); break;
      case Shown::WhenEntered:
        if (!entering) continue;
        readers::tellOnce(box.text);
        break;
      case Shown::FileError:
        if (fileErrorsShown) continue;
        fileErrorsShown = true;
        readers::tellOnce(fileErrors + afterFileErrors);
        break;
    }
    shown = true;
  }
  // True once any box was passed on, even if tellOnce then dropped it as already told.
  return shown;
}

void Boxes::append(const Boxes& later) {
  // Later boxes are shown after the ones already held.
  boxes_.insert(boxes_.end(), later.boxes_.begin(), later.boxes_.end());
}

Reading readingOfStates(StateParse parse, Spectrum spectrum) {
  Reading reading;
  // ECD lines carry the rotatory strength and UV lines the oscillator strength. first and last are
  // the wavelengths of the first and last parsed states, not the smallest and largest.
  reading.test = RangeTest::Inclusive;
  reading.found = parse.found;
  const bool ecd = spectrum == Spectrum::Ecd;
  for (const StateRow& row : parse.states)
    reading.lines.emplace_back(row.wavelength, ecd ? row.rotatory : row.oscillator);
  reading.states = static_cast<int>(parse.states.size());
  if (!parse.states.empty()) {
    reading.first = parse.states.front().wavelength;
    reading.last = parse.states.back().wavelength;
  }
  reading.rotations = std::move(parse.rotations);
  reading.rotationsFound = parse.rotationsFound;
  reading.notes = std::move(parse.notes);
  return reading;
}

Reading readingOfLines(LineParse parse) {
  Reading reading;
  // Tested against the grid only. The state count comes from the parse, not from the number of
  // lines kept.
  reading.test = RangeTest::GridOnly;
  reading.found = parse.found;
  reading.lines = std::move(parse.lines);
  reading.states = parse.count;
  reading.notes = std::move(parse.notes);
  return reading;
}

// Only an EInOutError counts as a file error; any other failure, or none, gives false.
bool endedInFileError(const Reading& reading) {
  if (!reading.failure) return false;
  try {
    std::rethrow_exception(reading.failure);
  } catch (const EInOutError&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Only file errors become a box. Any other exception passes out to parseWith.
void readGuarded(Boxes& boxes, const std::function<void()>& reading) {
  try {
    reading();
  } catch (const EInOutError& error) {
    boxes.fileError(error);
  }
}

// Never throws: any exception becomes the failure of an otherwise empty reading.
Reading parseWith(const Reader& reader, const std::string& fileName, const Formalism& formalism) {
  try {
    return reader.parse(fileName, formalism);
  } catch (...) {
    Reading reading;
    reading.failure = std::current_exception();
    return reading;
  }
}

namespace {

// The ORCA, ADF, NWChem and Dalton readers catch a file error themselves
// and go on with what they had read; the others stop at one, and only the
// detector's guard tells of it.
bool goesOnAfterFileError(Closing closing) {
  switch (closing) {
    case Closing::Orca:
    case Closing::AdfUv:
    case Closing::AdfEcd:
    case Closing::NwchemUv:
    case Closing::NwchemEcd:
    case Closing::Dalton: return true;
    default: return false;
  }
}

// What a reading adds to the load: its boxes, what its entry draws, the box
// of its notes unless it ended in an error other than a file error, and the
// boxes about the curve it enters.
void account(OutputLoad& load, const Reading& reading, const Entry& entry,
             const std::string& fileName) {
  // The boxes and tallies are taken even from a failed reading; only the notes and the curve boxes
  // depend on the failure check.
  load.boxes.append(reading.boxes);
  load.drawing.add(reading, entry);
  if (reading.failure && !endedInFileError(reading)) return;
  LoadNotes notes = reading.notes;
  // The ORD page holds curves 1 and 2 only: the rotations of a later
  // slot are left out, and the load says so.
  if (entry.rotationsLeftOut && linesDraw(entry))
    notes.note("the optical rotations (the ORD page holds curves 1 and 2 only)");
  load.boxes.report(notes, fileName);
  const std::string name = ExtractFileName(fileName);
  // The main curve of a spectrum whose every state lies off the grid is
  // flat beside what the file draws: say so.
  if (entry.slot == 1 && entry.computed && !linesDraw(entry)) {
    const std::string flat = load.drawing.flatCurveMessage(fileName, entry.kind);
    if (!flat.empty()) load.boxes.whenEntered(flat);
  }
  // A comparison curve the file has no line for keeps its curve: only the
  // rotations go in, and the box says where.
  if (entry.slot != 1 && !linesDraw(entry) && rotationsDraw(entry))
    load.boxes.whenEntered("No " + std::string(kindName(entry.kind)) + " data were found in \"" +
                           name + "\"; its optical rotations are ORD curve " +
                           std::to_string(entry.slot) + ".");
}

// "The UV and ECD data of "x.log" were not read."
std::string unreadText(const std::vector<Kind>& kinds, const std::string& fileName,
                       const std::string& how) {
  // Duplicate kinds are named once, and no kinds gives an empty text. The leading space joins the
  // sentence to the file-error texts it follows.
  std::vector<std::string> names;
  for (const Kind kind : kinds)
    if (std::find(names.begin(), names.end(), kindName(kind)) == names.end())
      names.push_back(kindName(kind));
  if (names.empty()) return "";
  return " The " + listed(names, " and ") + " data of \"" + ExtractFileName(fileName) +
         "\" were " + how + ".";
}

}  // namespace

OutputLoad readForLoad(const std::string& fileName, const std::vector<Pick>& picks,
                       const Formalism& formalism, int slot) {
  OutputLoad load;
  // A fresh load has no failure, so readMore reads every pick.
  readMore(load, fileName, picks, formalism, slot);
  return load;
}

// Returns false, with load.failure set, when the load must stop; an earlier failure stops it
// before any reading.
bool readOne(OutputLoad& load, const Reader& reader, const std::string& fileName,
             const Formalism& formalism, int slot) {
  if (load.failure) return false;
  Reading reading = parseWith(reader, fileName, formalism);
  const bool fileError = endedInFileError(reading);
  if (reading.failure && !(fileError && reader.detected)) {
    // Not a file error behind a detector's guard: the load ends in it.
    Entry entry = entryOf(reading, reader.kind, slot);
    account(load, reading, entry, fileName);
    load.failure = reading.failure;
    load.reads.push_back({&reader, std::move(reading), std::move(entry)});
    return false;
  }
  if (fileError) {
    // Rethrown only to recover the EInOutError and store it as a box.
    try {
      std::rethrow_exception(reading.failure);
    } catch (const EInOutError& error) {
      // A reader that stops at the error has read nothing the load can
      // enter: what the decision counts is what the store will hold.
      if (!goesOnAfterFileError(reader.closing)) reading = Reading{};
      reading.failure = nullptr;
      reading.boxes.fileError(error);
    }
  }
  Entry entry = entryOf(reading, reader.kind, slot);
  // A reader that met a file error counts as read up to the error when its entry still draws, and
  // as not read otherwise. showBoxes turns both lists into the sentences after the file errors.
  if (reading.boxes.holdsFileError())
    (draws(entry) ? load.readUpToError : load.notRead).push_back(reader.kind);
  account(load, reading, entry, fileName);
  load.reads.push_back({&reader, std::move(reading), std::move(entry)});
  return true;
}

void readMore(OutputLoad& load, const std::string& fileName, const std::vector<Pick>& picks,
              const Formalism& formalism, int slot) {
  if (load.failure) return;
  for (const Pick& pick : picks) {
    const Reader* reader = nullptr;
    try {
      // A file error while choosing the reader skips this pick as not read. Any other exception
      // ends the load, and a null reader means the pick has nothing to read.
      reader = pick.reader(fileName);
    } catch (const EInOutError& error) {
      load.boxes.fileError(error);
      load.notRead.push_back(pick.kind);
      continue;
    } catch (...) {
      load.failure = std::current_exception();
      break;
    }
    if (reader == nullptr) continue;
    // A false return leaves the remaining picks unread.
    if (!readOne(load, *reader, fileName, formalism, slot)) break;
  }
}

bool showBoxes(const OutputLoad& load, const std::string& fileName, bool entering) {
  std::string unread;
  // The unread sentences are built only when entering; otherwise the file errors show without
  // them.
  if (entering)
    unread = unreadText(load.notRead, fileName, "not read") +
             unreadText(load.readUpToError, fileName, "read only up to the error");
  return load.boxes.show(entering, unread);
}

}  // namespace readers
