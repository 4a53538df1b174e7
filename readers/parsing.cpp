// Bins and range tests, the notes of a load and the bounded state table.
#include "readers/parsing.h"

#include <cmath>

#include "platform/files.h"
#include "platform/numbers.h"
#include "readers/decision.h"
#include "store/constants.h"

namespace readers {

// ---- Bins -------------------------------------------------------------------------------

std::optional<long> binOf(double wavelength, RangeTest test) {
  if (!std::isfinite(wavelength)) return std::nullopt;
  const double tenfold = wavelength * 10.0;
  switch (test) {
    case RangeTest::Inclusive:
      if (wavelength < 100.0 || wavelength > MAXLAMBDA / 10.0) return std::nullopt;
      break;
    case RangeTest::Strict:
      if (!(tenfold > MINLAMBDA && tenfold < MAXLAMBDA)) return std::nullopt;
      break;
    case RangeTest::GridOnly:
      // Far outside the grid the rounding itself could overflow.
      if (tenfold < MINLAMBDA - 1.0 || tenfold > MAXLAMBDA + 1.0) return std::nullopt;
      break;
  }
  const long long bin = nint(tenfold);
  if (bin < MINLAMBDA || bin > MAXLAMBDA) return std::nullopt;
  return static_cast<long>(bin);
}

double BinSum::value() const {
  // Every line is a printed decimal, rounded once when it is read (twice
  // where a unit factor scales it), and each addition rounds once more: the
  // sum of n lines lies within (n + 1) 2^-53 times their magnitude of the
  // exact sum of the printed values. A sum within twice that bound of 0 is
  // of lines that cancel at the digits they print; lines that miss
  // cancelling by one printed digit (of at most 13 significant ones) sum far
  // outside it. The bound is a product and the test a comparison, which no
  // compiler fuses: the same bins on every processor.
  if (lines_ < 2 || !std::isfinite(magnitude_)) return sum_;
  const double bound = static_cast<double>(lines_ + 2) * 0x1p-52 * magnitude_;
  return std::fabs(sum_) <= bound ? 0.0 : sum_;
}

// ---- Bounded tables ----------------------------------------------------------------------------

void LoadNotes::note(const std::string& what) {
  for (const std::string& known : notes_)
    if (known == what) return;
  notes_.push_back(what);
}

namespace {
std::string leftOutText(const std::string& shownName, const std::vector<std::string>& notes) {
  std::string text = "Not everything of " + shownName + " was loaded: ";
  for (size_t i = 0; i < notes.size(); ++i) text += (i == 0 ? "" : "; ") + notes[i];
  return text + ".";
}
}  // namespace

std::string LoadNotes::message(const std::string& fileName, const std::vector<std::string>& notes) {
  return leftOutText(ExtractFileName(fileName), notes);
}

std::string stateCountText(int read, int announced) {
  std::string text = std::to_string(read);
  if (announced > 0) text += " of " + std::to_string(announced);
  return text + ((announced > 0 ? announced : read) == 1 ? " state" : " states");
}

void LoadNotes::endsInsideTable(const std::string& read, bool earlierTableLoaded) {
  cut_ = " ends inside a table (" + read + " read); " +
         (earlierTableLoaded ? "the last complete table was loaded."
                             : "the rows it prints whole were loaded.");
}

void LoadNotes::finalStatesLack(const std::string& table, const std::string& spectrum) {
  finalStates_ = " prints no " + table + " for its final states; " + spectrum + " is left empty.";
}

std::string LoadNotes::message(const std::string& fileName) const {
  return messageNaming(ExtractFileName(fileName));
}

std::string LoadNotes::messageNaming(const std::string& shownName) const {
  std::string text;
  if (!finalStates_.empty()) text = "\"" + shownName + "\"" + finalStates_;
  if (!cut_.empty()) {
    if (!text.empty()) text += ' ';
    text += "The file \"" + shownName + "\"" + cut_;
  }
  if (!notes_.empty()) {
    if (!text.empty()) text += ' ';
    text += leftOutText(shownName, notes_);
  }
  return text;
}

void LoadNotes::report(const std::string& fileName) const {
  if (!empty()) tellOnce(message(fileName));
}

void StateTable::clear() {
  for (StateRow& row : rows_) row = StateRow{};
}

StateRow* StateTable::row(int i) {
  if (i >= 1 && i <= capacity) return &rows_[static_cast<size_t>(i - 1)];
  if (!noted_) {
    notes_.note("the states after the first " + std::to_string(capacity) + " of a table");
    noted_ = true;
  }
  return nullptr;
}

}  // namespace readers
