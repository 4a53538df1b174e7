// Reading the lines of an output file, its fields and numbers.
#include "readers/lines.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "store/constants.h"

namespace readers {

namespace {
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// The file being read, whose line a conversion error names.
thread_local const LineSource* readingNow = nullptr;
}  // namespace

// ---- Line source -----------------------------------------------------------

LineSource::LineSource(const std::string& path) : file_(path), outer_(readingNow) {
  // The newest source becomes the one a conversion error names; the one it replaces is kept in
  // outer_.
  readingNow = this;
}

// Restoring outer_ keeps the chain right only when sources end in reverse order of opening, as
// scoped locals do.
LineSource::~LineSource() { readingNow = outer_; }

const std::string& LineSource::next() {
  // pastEnd_ reflects only the latest read, so a loop tests it straight after next().
  pastEnd_ = !file_.readLine(line_);
  return line_;
}

const std::string& LineSource::skip(int count) {
  for (int i = 0; i < count; ++i) next();
  return line_;
}

// Unlike next(), this leaves line_ alone and sets pastEnd_ only when the file is already at its
// end.
std::optional<std::string_view> LineSource::nextView() {
  if (file_.eof()) {
    pastEnd_ = true;
    return std::nullopt;
  }
  return file_.readLineView();
}

// ---- Field models --------------------------------------------------------------

std::string_view trimmed(std::string_view text) {
  // Any character of code 32 or below is trimmed, so "  1.5\r" gives "1.5".
  size_t begin = 0;
  while (begin < text.size() && isBlank(text[begin])) ++begin;
  size_t end = text.size();
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string_view word(std::string_view line, int n) {
  size_t position = 0;
  // k counts the words passed; for n of 0 or less it never matches, so the loop runs to the end
  // and returns "".
  for (int k = 1;; ++k) {
    while (position < line.size() && isBlank(line[position])) ++position;
    if (position >= line.size()) return {};
    size_t end = position;
    while (end < line.size() && !isBlank(line[end])) ++end;
    if (k == n) return line.substr(position, end - position);
    position = end;
  }
}

std::vector<std::string_view> words(std::string_view text, size_t limit) {
  std::vector<std::string_view> result;
  size_t position = 0;
  while (result.size() < limit) {
    while (position < text.size() && isBlank(text[position])) ++position;
    if (position >= text.size()) break;
    size_t end = position;
    while (end < text.size() && !isBlank(text[end])) ++end;
    result.push_back(text.substr(position, end - position));
    position = end;
  }
  return result;
}

// Only spaces count here, not tabs: dropping from "  a b" leaves "b", and dropping from "b" leaves
// "b" unchanged.
void FieldWalk::drop() {
  size_t begin = 0;
  while (begin < text_.size() && text_[begin] == ' ') ++begin;
  text_.remove_prefix(begin);
  const size_t blank = text_.find(' ');
  if (blank != std::string_view::npos) text_.remove_prefix(blank + 1);
}

std::string_view FieldWalk::take() const {
  std::string_view text = text_;
  size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  text.remove_prefix(begin);
  return text.substr(0, text.find(' '));
}

std::string_view fromColumn(std::string_view line, size_t column) {
  // Column 0, or a column past the line's end, gives "" instead of an out-of-range substr.
  if (column < 1 || column - 1 >= line.size()) return {};
  return trimmed(line.substr(column - 1));
}

std::string_view firstWord(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && !isBlank(text[end])) ++end;
  return text.substr(0, end);
}

std::string_view after(std::string_view text, std::string_view marker) {
  const size_t at = text.find(marker);
  if (at == std::string_view::npos) return {};
  return text.substr(at + marker.size());
}

std::string withoutBlanks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text)
    if (c != ' ') result += c;
  return result;
}

// ---- Numbers ------------------------------------------------------------------------

double toReal(std::string_view text) {
  // Outside any open source the text is converted as is; inside one, NamingTheLine gets the
  // innermost open file.
  if (readingNow == nullptr) return StrToFloatFortran(std::string(text));
  return NamingTheLine(readingNow->file_, [&] { return StrToFloatFortran(std::string(text)); });
}

std::optional<double> tryReal(std::string_view text) {
  double value = 0.0;
  if (TryStrToFloatFortran(std::string(text), value)) return value;
  return std::nullopt;
}

double tableReal(LineSource& source, std::string_view text) {
  // A row counts as cut only when no line follows it; earlier, a bad number raises through toReal.
  if (!source.eof()) return toReal(text);
  const std::optional<double> value = tryReal(text);
  if (!value) throw RowCutByEndOfFile{};
  return *value;
}

double wavelengthOfEnergy(double electronVolts) {
  // An energy of 0 would divide by zero, so it maps to 0.
  if (electronVolts == 0.0) return 0.0;
  return ENERGY_WAVELENGTH_FACTOR / electronVolts;
}

}  // namespace readers
