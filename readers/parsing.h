// What the parses of the readers share: the spectrum kinds and the formalism
// a parse is read for, the bin of a wavelength with its range tests, the
// notes of what a load could not take, the bounded state table and the last
// complete table of a file.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace readers {

enum class Spectrum { Ecd, Uv };
enum class LineList { Vcd, Ir };

// The formalism as the settings window holds it: each button is tested on
// its own, as the readers do (with neither ticked nothing of a gauge is read).
struct Formalism {
  bool velocity = false;
  bool length = true;
};

// One normal mode: wavenumber (cm-1) and strength as printed.
struct Mode {
  double wavenumber;
  double strength;
};

// ---- Bins and range tests -----------------------------------------------------

enum class RangeTest {
  Inclusive,  // 100 <= λ <= 4000
  Strict,     // 1000 < 10 λ < 40000 on the unrounded product
  GridOnly,   // no test of the reader's own; the grid's ends still hold
};

// nint(10 λ) when it lies on the grid (1000 to 40000) and λ passes the test.
std::optional<long> binOf(double wavelength, RangeTest test);

// The lines of one bin added up in the order they come. Lines whose printed
// values cancel give a bin of exactly 0, where the rounding of their sum
// would leave a line of 1e-21 standing (an achiral molecule's degenerate
// states); a sum of lines that do not cancel is kept bit for bit.
class BinSum {
 public:
  void add(double value) {
    sum_ += value;
    magnitude_ += value < 0.0 ? -value : value;
    ++lines_;
  }
  double value() const;

 private:
  double sum_ = 0.0;
  double magnitude_ = 0.0;
  int lines_ = 0;
};

// The lines (wavelength in nm, value) added up bin by bin: each bin once, in
// the order of its first line; `binOfWavelength` gives a line's bin, or none
// for a line the reader leaves out.
template <class BinOfWavelength>
std::vector<std::pair<long, double>> binSums(const std::vector<std::pair<double, double>>& lines,
                                             BinOfWavelength binOfWavelength) {
  std::vector<std::pair<long, BinSum>> sums;
  std::unordered_map<long, size_t> placeOfBin;
  for (const auto& [wavelength, value] : lines) {
    const std::optional<long> bin = binOfWavelength(wavelength);
    if (!bin) continue;
    const auto [place, first] = placeOfBin.emplace(*bin, sums.size());
    if (first) sums.emplace_back(*bin, BinSum{});
    sums[place->second].second.add(value);
  }
  std::vector<std::pair<long, double>> bins;
  bins.reserve(sums.size());
  for (const auto& [bin, sum] : sums) bins.emplace_back(bin, sum.value());
  return bins;
}

// ---- Bounded tables ---------------------------------------------------------------

// What a load could not take (a fixed table was full, values Gaussian could
// not print) and whether the file ended inside a table; shown once, at the
// end of the load, naming the file.
class LoadNotes {
 public:
  void note(const std::string& what);
  // The file ends inside a table; `read` says what was read of it ("3 of 5
  // states"), `loaded` what was loaded instead or in its place.
  void endsInsideTable(const std::string& read, bool earlierTableLoaded);
  // The table of the kind belongs to earlier states than the last the file
  // prints (`table`: "velocity rotatory strengths"), so `spectrum` ("the
  // velocity ECD") is left empty.
  void finalStatesLack(const std::string& table, const std::string& spectrum);
  bool empty() const { return notes_.empty() && cut_.empty() && finalStates_.empty(); }
  // One message box naming the file, the table cut by its end and
  // everything left out.
  void report(const std::string& fileName) const;
  // The text of that box, "" when there is nothing to tell.
  std::string message(const std::string& fileName) const;
  // The same text naming the file as `shownName` stands (a folder walk's
  // "conf_a/job.log").
  std::string messageNaming(const std::string& shownName) const;
  static std::string message(const std::string& fileName, const std::vector<std::string>& notes);

 private:
  std::vector<std::string> notes_;
  std::string cut_;
  std::string finalStates_;
};

// One excited state: wavelength (nm), oscillator strength, rotatory strength.
struct StateRow {
  double wavelength = 0.0;
  double oscillator = 0.0;
  double rotatory = 0.0;
};

// The transition table of one reader run: rows 1 to 350. A row past the end
// is refused (nullptr) and noted once.
class StateTable {
 public:
  static constexpr int capacity = 350;
  explicit StateTable(LoadNotes& notes) : notes_(notes) {}
  void clear();
  // Row i (from 1) to fill, or nullptr past the end of the table.
  StateRow* row(int i);
  const StateRow& at(int i) const { return rows_.at(static_cast<size_t>(i - 1)); }
  // The number of rows a table of `count` entries really holds.
  static int held(int count) { return count < 0 ? 0 : (count > capacity ? capacity : count); }

 private:
  std::vector<StateRow> rows_ = std::vector<StateRow>(capacity);
  LoadNotes& notes_;
  bool noted_ = false;
};

// ---- The last complete table --------------------------------------------------------

// "1 state", "3 states", "3 of 5 states" (`announced` > 0).
std::string stateCountText(int read, int announced = 0);

// A file may print a table of one kind several times (the steps of an
// optimisation, the guess before the final method, the right, left and
// left-right moments): the last complete one is the result. A table cut by
// the end of the file counts only when no complete one came before it.
// `Table` has the members `bool cut`, `int states` (those read) and `int
// announced` (the count the file printed for it, 0 when none).
template <class Table>
class LastTable {
 public:
  void offer(Table table) {
    endsCut_ = table.cut;
    if (table.cut) cutCount_ = stateCountText(table.states, table.announced);
    if (table.cut && kept_ && !kept_->cut) return;
    kept_ = std::move(table);
  }
  // The one note of a file that ends inside the last table offered.
  void noteCut(LoadNotes& notes) const {
    if (endsCut_) notes.endsInsideTable(cutCount_, earlierKept());
  }
  const Table* kept() const { return kept_ ? &*kept_ : nullptr; }
  // The last table offered was cut by the end of the file.
  bool endsCut() const { return endsCut_; }
  // Of that cut table, an earlier complete one was kept.
  bool earlierKept() const { return endsCut_ && kept_ && !kept_->cut; }

 private:
  std::optional<Table> kept_;
  bool endsCut_ = false;
  std::string cutCount_;
};

// A table given as its lines (wavelength in nm and value), the number of
// its states and whether the file ended inside it.
struct LineTable {
  std::vector<std::pair<double, double>> lines;
  int states = 0;
  int announced = 0;
  bool cut = false;
};

}  // namespace readers
