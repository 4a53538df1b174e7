// Reading the lines of an output file: the line source, the three ways of
// taking a value out of a line (words, the drop/take walk, fixed columns)
// and the strict conversion of the readers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace readers {

// ---- Line source ---------------------------------------------------------

// The lines of one output file. "Reading a line" replaces the current line by
// the next one; past the end the current line is empty and pastEnd() holds,
// so every loop of a reader can end at the end of the file. CR LF and LF both
// end a line; a carriage return never reaches a field.
class LineSource {
 public:
  explicit LineSource(const std::string& path);
  ~LineSource();
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;
  // True when no line is left to read.
  bool eof() { return file_.eof(); }
  // Reads the next line and returns it.
  const std::string& next();
  // Reads `count` lines; the last one is current.
  const std::string& skip(int count);
  const std::string& line() const { return line_; }
  // The last read found no line.
  bool pastEnd() const { return pastEnd_; }
  bool has(std::string_view marker) const { return line_.find(marker) != std::string::npos; }
  // The fast walk for large files: the next line as a view, valid until the
  // next read; nullopt at the end. The current line is not changed.
  std::optional<std::string_view> nextView();

 private:
  friend double toReal(std::string_view text);
  TextFileLines file_;
  std::string line_;
  bool pastEnd_ = false;
  const LineSource* outer_;  // the source read before this one opened
};

inline bool contains(std::string_view text, std::string_view marker) {
  return text.find(marker) != std::string_view::npos;
}

// ---- Field models -----------------------------------------------------------

// Blank-separated words: word n (from 1) once leading blanks are gone; "" when
// the line has fewer words. Every character of code 32 or below separates.
std::string_view word(std::string_view line, int n);
// The words of a text, at most `limit` of them.
std::vector<std::string_view> words(std::string_view text, size_t limit);

// The drop/take walk over the fields of a row: dropping removes the leading
// blanks and then everything up to and including the first blank (nothing
// when no blank is left); taking gives the text up to the first blank.
class FieldWalk {
 public:
  explicit FieldWalk(std::string_view text) : text_(text) {}
  void drop();
  void drop(int count) {
    for (int i = 0; i < count; ++i) drop();
  }
  std::string_view take() const;
  std::string_view rest() const { return text_; }

 private:
  std::string_view text_;
};

// Fixed character columns: the text from column `column` (from 1) on,
// trimmed ("from column 26 on" drops the first 25 characters).
std::string_view fromColumn(std::string_view line, size_t column);
// The text before the first blank (all of it when there is none).
std::string_view firstWord(std::string_view text);
// The text after the first `marker` ("" when it is missing).
std::string_view after(std::string_view text, std::string_view marker);
// The text with every blank removed.
std::string withoutBlanks(std::string_view text);
std::string_view trimmed(std::string_view text);

// ---- Numbers ----------------------------------------------------------------

// The strict conversion of the readers: a point as decimal separator, the
// exponent letter E or, as Fortran writes it, D ("0.946E-01", "1.0D-02");
// raises EConvertError.
double toReal(std::string_view text);
// The same without raising.
std::optional<double> tryReal(std::string_view text);

// A number of the current line of a table. The last line of a file may be
// cut inside its fields: there a text that does not convert raises
// RowCutByEndOfFile (the row was not printed whole, the file ends inside its
// table); on any other line it raises EConvertError.
struct RowCutByEndOfFile {};
double tableReal(LineSource& source, std::string_view text);

// λ in nm of an excitation energy in eV (0 for an energy of 0).
double wavelengthOfEnergy(double electronVolts);

}  // namespace readers
