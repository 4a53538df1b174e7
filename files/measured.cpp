// Measured spectra and chromatograms: the plain parsing.
#include "files/measured.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/numbers.h"

const char* const MolarCdAxisTitle = "{/Symbol De} [M^{-1}{/Symbol \\327}cm^{-1}]";
const char* const MdegCdAxisTitle = "CD[mdeg]";

namespace {


bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The lines of a file with the last line read, as the readers walk them. A
// read past the end gives an empty line.
class LineCursor {
 public:
  explicit LineCursor(TextFileLines& file) : file_(file) {}
  bool atEnd() { return file_.eof(); }
  const std::string& read() {
    file_.readLine(last_);
    return last_;
  }
  const std::string& last() const { return last_; }
  // Not one line was read: the file is empty.
  bool nothingRead() const { return file_.lineNumber() == 0; }
  // Back to line 1; the last line read stays what it was.
  void rewind() { file_.rewind(); }
  // The number of the line read last, counted from 1.
  long lineNumber() const { return file_.lineNumber(); }

 private:
  TextFileLines& file_;
  std::string last_;
};

// The text after the first `separator`, or all of it when there is none.
std::string afterFirst(const std::string& text, char separator) {
  const size_t at = text.find(separator);
  return at == std::string::npos ? text : text.substr(at + 1);
}
// The text before the first `separator`, or all of it when there is none.
std::string beforeFirst(const std::string& text, char separator) {
  const size_t at = text.find(separator);
  return at == std::string::npos ? text : text.substr(0, at);
}

// The second TAB field: a run of TABs with white space around it separates
// like one TAB.
std::string secondTabField(const std::string& line) {
  return Trim(beforeFirst(TrimLeft(afterFirst(line, '\t')), '\t'));
}
std::string thirdTabField(const std::string& line) {
  return secondTabField(TrimLeft(afterFirst(line, '\t')));
}

// A decimal comma reads as a point.
void commaToPoint(std::string& field) {
  for (char& c : field)
    if (c == ',') c = '.';
}

std::optional<double> numberField(std::string field) {
  commaToPoint(field);
  return DecimalNumberField(field);
}

double strictNumber(std::string field) {
  commaToPoint(field);
  return StrToFloat(field);
}

void clear(std::span<double> xs, std::span<double> ys) {
  std::fill(xs.begin(), xs.end(), 0.0);
  std::fill(ys.begin(), ys.end(), 0.0);
}

// Walks the header. Returns false for a headed file that has no "XYDATA"
// line; the cursor then stands at the end of the file.
bool skipHeader(LineCursor& cursor, MeasuredKind kind, bool& headed,
                std::optional<std::string>& cdAxisTitle, bool& emptyFile) {
  cursor.read();
  emptyFile = cursor.nothingRead();
  headed = contains(cursor.last(), "TITLE");
  if (headed && kind == MeasuredKind::Uv) {
    // Eighteen header lines, whatever they hold.
    for (int line = 2; line <= 18; ++line) cursor.read();
  } else if (headed) {
    while (!contains(cursor.last(), "XYDATA")) {
      if (cursor.atEnd()) return false;
      const std::string& line = cursor.read();
      if (kind == MeasuredKind::Ecd) {
        if (contains(line, "Mol. CD")) cdAxisTitle = MolarCdAxisTitle;
        if (contains(line, "CD[mdeg]") || contains(line, "CD/DC[mdeg]"))
          cdAxisTitle = MdegCdAxisTitle;
      }
    }
  } else if (kind == MeasuredKind::Ecd || kind == MeasuredKind::Uv) {
    // No header: line 1 is data. VCD and IR files always begin with a
    // header line.
    cursor.rewind();
  }
  return true;
}

}  // namespace

// ---- Plain parsing -------------------------------------------------------------

MeasuredRead ReadMeasuredSpectrum(TextFileLines& file, MeasuredKind kind, std::span<double> xs,
                                  std::span<double> ys) {
  clear(xs, ys);
  MeasuredRead result;
  LineCursor cursor(file);
  bool headed = false;
  if (!skipHeader(cursor, kind, headed, result.cdAxisTitle, result.emptyFile)) {
    result.noDataMarker = true;
    return result;
  }
  // JASCO files (headed VCD and IR) carry the value in a TAB column of
  // their own.
  const bool jasco = headed && (kind == MeasuredKind::Vcd || kind == MeasuredKind::Ir);

  char separator = '\t';
  if (contains(cursor.last(), ";")) {
    separator = ';';
    cursor.read();
    if (contains(cursor.last(), ";;")) cursor.read();
  }

  const size_t capacity = std::min(xs.size(), ys.size());
  size_t point = 0;  // index of the next point
  while (!cursor.atEnd() && !cursor.last().empty()) {
    const std::string& raw = cursor.read();
    if (raw.empty()) break;
    if (point == capacity) {
      // A slot is full: the rest of the file, however long, stays unread.
      result.full = true;
      break;
    }
    const std::string line = TrimLeft(raw);
    const std::string xField = Trim(beforeFirst(line, separator));
    const std::string rest = afterFirst(line, separator);
    std::string yField;
    if (jasco && kind == MeasuredKind::Vcd)
      yField = thirdTabField(line);
    else if (jasco)
      yField = secondTabField(line);
    else if (kind == MeasuredKind::Uv)
      yField = separator == '\t' ? Trim(rest) : beforeFirst(rest, ';');
    else
      yField = separator == '\t' ? Trim(beforeFirst(TrimLeft(rest), '\t'))
                                 : beforeFirst(rest, ';');

    // A line that is not two numbers is counted and gives no point: a point
    // made up of a 0 in place of a number, or of one number twice, would be
    // drawn where the sample has none and would turn the curve's order.
    const bool separated = line.find(separator) != std::string::npos;
    const std::optional<double> x = separated ? numberField(xField) : std::nullopt;
    // UV lines off the wavelength grid are left out without a count.
    if (x && kind == MeasuredKind::Uv && (*x < 100.0 || *x > 4000.0)) {
      ++result.outsideRange;
      continue;
    }
    const std::optional<double> y = x ? numberField(yField) : std::nullopt;
    if (!x || !y) {
      if (result.errors++ == 0) result.firstErrorLine = cursor.lineNumber();
      if (!separated) ++result.withoutSeparator;
      continue;
    }
    xs[point] = *x;
    ys[point] = *y;
    ++point;
  }
  result.points = static_cast<int>(point);
  return result;
}

void StoreDescending(std::span<double> xs, std::span<double> ys, int count) {
  const size_t n = std::min({static_cast<size_t>(std::max(count, 0)), xs.size(), ys.size()});
  if (n < 2 || !(xs[n - 1] > xs[0])) return;
  std::reverse(xs.begin(), xs.begin() + static_cast<long>(n));
  std::reverse(ys.begin(), ys.begin() + static_cast<long>(n));
}

MeasuredRead ReadMeasuredOrd(TextFileLines& file, std::span<double> xs, std::span<double> ys) {
  clear(xs, ys);
  MeasuredRead result;
  LineCursor cursor(file);
  bool headed = false;
  // The ORD header is walked as the ECD one (a file without header is read
  // from line 1); its axis titles are for ECD only, and ORD knows no ';'.
  std::optional<std::string> unusedTitle;
  if (!skipHeader(cursor, MeasuredKind::Ecd, headed, unusedTitle, result.emptyFile)) {
    result.noDataMarker = true;
    return result;
  }
  const size_t capacity = std::min(xs.size(), ys.size());
  size_t point = 0;
  while (!cursor.atEnd()) {
    const std::string& line = cursor.read();
    if (line.empty()) continue;
    if (point == capacity) {
      result.full = true;
      break;
    }
    NamingTheLine(file, [&] {
      xs[point] = strictNumber(Trim(beforeFirst(line, '\t')));
      ys[point] = strictNumber(secondTabField(line));
    });
    ++point;
  }
  result.points = static_cast<int>(point);
  return result;
}

MeasuredRead ReadChromatogram(TextFileLines& file, std::span<double> times,
                              std::span<double> signals) {
  clear(times, signals);
  MeasuredRead result;
  std::string line;
  if (!file.readLine(line)) {
    result.emptyFile = true;
    return result;
  }
  char separator = ',';
  if (contains(line, "Time\tValue"))
    separator = '\t';
  else if (contains(line, "Time;Value"))
    separator = ';';
  const size_t capacity = std::min(times.size(), signals.size());
  size_t point = 0;
  while (file.readLine(line)) {
    if (line.size() < 3) continue;
    if (point == capacity) {
      result.full = true;
      break;
    }
    // The signal is all text after the first separator.
    NamingTheLine(file, [&] {
      times[point] = strictNumber(beforeFirst(line, separator));
      signals[point] = strictNumber(afterFirst(line, separator));
    });
    ++point;
  }
  result.points = static_cast<int>(point);
  return result;
}

std::string MeasuredErrorsMessage(const std::string& fileName, int count, long firstLine) {
  return std::to_string(count) + " Error(s) occured, please check the file! (" +
         ExtractFileName(fileName) + ", " + (count == 1 ? "line " : "first at line ") +
         std::to_string(firstLine) + ")";
}

std::string MeasuredFullMessage(const std::string& fileName, int capacity) {
  return fileName + ": a curve holds at most " + std::to_string(capacity) +
         " points; the rest of the file was not loaded.";
}

namespace {
// The points of a parse: spans of a slot's capacity read into, then cut to
// the points read.
template <class Read>
MeasuredPoints parsed(const std::string& path, int capacity, Read&& read) {
  MeasuredPoints points;
  points.xs.resize(static_cast<size_t>(capacity));
  points.ys.resize(points.xs.size());
  {
    TextFileLines file(path);
    points.read = read(file, std::span<double>(points.xs), std::span<double>(points.ys));
  }
  points.xs.resize(static_cast<size_t>(points.read.points));
  points.ys.resize(points.xs.size());
  return points;
}

// "its one point lies", "all 3 points lie".
std::string pointsLie(int count) {
  return count == 1 ? "its one point lies" : "all " + std::to_string(count) + " points lie";
}
}  // namespace

MeasuredPoints ParseMeasuredSpectrum(const std::string& path, MeasuredKind kind) {
  return parsed(path, MeasuredSpectrumCapacity, [kind](TextFileLines& file, std::span<double> xs,
                                                       std::span<double> ys) {
    return ReadMeasuredSpectrum(file, kind, xs, ys);
  });
}

MeasuredPoints ParseMeasuredOrd(const std::string& path) {
  return parsed(path, MeasuredOrdCapacity, ReadMeasuredOrd);
}

MeasuredPoints ParseChromatogram(const std::string& path) {
  return parsed(path, ChromatogramCapacity, ReadChromatogram);
}

std::optional<std::string> WhyNothingDrawn(const MeasuredPoints& points) {
  const MeasuredRead& read = points.read;
  if (read.points > 0) return std::nullopt;
  if (read.emptyFile) return "the file is empty";
  if (read.noDataMarker) return "its header has no line with XYDATA, after which the points begin";
  if (read.errors > 0 && read.withoutSeparator == read.errors)
    return "no line of it holds a TAB or ';' between its x and y";
  if (read.errors > 0) return "no point of it has two readable numbers";
  if (read.outsideRange > 0) return pointsLie(read.outsideRange) + " outside 100-4000 nm";
  return "it holds no point";
}
