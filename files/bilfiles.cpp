// bil files: the plain parsing and formatting.
#include "files/bilfiles.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/files.h"
#include "platform/numbers.h"
#include "store/Store.h"
#include "store/constants.h"

// IsBilHeader looks for this text anywhere in a first line, and each header below contains it, so
// every one of them is recognised as a bil header.
const char* const BilMarker = "Orvanix bil-file";
const char* const CdBilHeaderLength =
    "Orvanix bil-file (length formalism) wavelength (nm)       rotational strength "
    "(10**-40 esu**2-cm**2)";
const char* const CdBilHeaderVelocity =
    "Orvanix bil-file (velocity formalism) wavelength (nm)       rotational strength "
    "(10**-40 esu**2-cm**2)";
const char* const UvBilHeaderLength =
    "Orvanix bil-file (length formalism) wavelength (nm)       oscillator strength";
const char* const UvBilHeaderVelocity =
    "Orvanix bil-file (velocity formalism) wavelength (nm)       oscillator strength";
const char* const VcdBilHeader =
    "Orvanix bil-file VCD (wavenumber (cm**-1)   rotational strength (10**-44 esu**2-cm**2))";
const char* const IrBilHeader =
    "Orvanix bil-file (wavenumber (cm**-1)           dipole strength (10**-40 esu**2-cm**2))";

const char* const ExtractedCdBilHeaderLength = "Orvanix bil-file (length formalism) ECD";
const char* const ExtractedCdBilHeaderVelocity = "Orvanix bil-file (velocity formalism) ECD";
const char* const ExtractedUvBilHeaderLength = "Orvanix bil-file (length formalism) UV";
const char* const ExtractedUvBilHeaderVelocity = "Orvanix bil-file (velocity formalism) UV";
const char* const ExtractedOrdBilHeader = "Orvanix bil-file ORD";
const char* const ExtractedIrBilHeader =
    "Orvanix bil-file IR (wavenumber (cm**-1)   dipole strength (10**-40 esu**2-cm**2))";

const char* const NoVcdSpectrumSelectedText = "No VCD spectrum selected";
const char* const NoIrSpectrumSelectedText = "No IR spectrum selected";

// A parse holds as many points as a slot.
static_assert(static_cast<size_t>(decltype(Store::ORDCALCX)::size) == OrdBilCapacity);
static_assert(static_cast<size_t>(LineGrid::size) == LineListBilCapacity);

namespace {

// Fixed-point texts of the writers: 10 significant digits at most.
constexpr int writerPrecision = 10;
std::string fixed(double value, int decimals) {
  return FloatToStrFixed(value, writerPrecision, decimals);
}

// The lines left in the file, the current one not included.
int countRemainingLines(TextFileLines& file) {
  int count = 0;
  while (!file.eof()) {
    // The line is read only to move on; callers add 1 for the line they already hold unparsed.
    file.readLineView();
    ++count;
  }
  return count;
}

}  // namespace

// ---- Plain parsing and formatting ----------------------------------------------

bool IsBilHeader(const std::string& firstLine) {
  return firstLine.find(BilMarker) != std::string::npos;
}

BilFields SplitBilLine(const std::string& line) {
  // Only the first tab splits the line, so any further tabs stay in the y field; a line without a
  // tab gives its whole trimmed text as both x and y, so "5" reads as x = 5, y = 5.
  const size_t tab = line.find('\t');
  if (tab == std::string::npos) {
    const std::string whole = Trim(line);
    return {whole, whole};
  }
  return {Trim(line.substr(0, tab)), Trim(line.substr(tab + 1))};
}

BilPoint ParseBilLine(const std::string& line) {
  const BilFields fields = SplitBilLine(line);
  BilPoint point;
  point.x = StrToFloat(fields.x);
  point.y = StrToFloat(fields.y);
  return point;
}

std::optional<long> WavelengthBin(double wavelength) {
  // The bin is the wavelength in tenths of a nm: 250.04 nm gives 2500.4, which rounds to bin 2500;
  // the negated comparison also refuses NaN and infinities.
  const double tenths = 10.0 * wavelength;
  // Far outside the grid, and beyond what nint can take.
  if (!(std::fabs(tenths) < 1e9)) return std::nullopt;
  const long bin = static_cast<long>(nint(tenths));
  // Both grid ends are bins that can be taken.
  if (bin < MINLAMBDA || bin > MAXLAMBDA) return std::nullopt;
  return bin;
}

namespace {
WavelengthBil parseWavelengthBil(TextFileLines& file) {
  WavelengthBil bil;
  std::string line;
  // A file without even one line is flagged empty and has no lines and no count of lines not
  // loaded.
  if (!file.readLine(line)) {
    bil.emptyFile = true;
    return bil;
  }
  bil.headed = IsBilHeader(line);
  if (bil.headed) {
    // Where each bin stands among the lines: a later line of a bin takes
    // the earlier one's place, so the lines are those the slot will hold.
    std::unordered_map<long, size_t> placeOfBin;
    // Every line after the header is an x and y pair; a line whose x has no bin adds one to
    // notLoaded and is otherwise dropped.
    while (file.readLine(line)) {
      const BilPoint point = ParseBilLine(line);
      const std::optional<long> bin = WavelengthBin(point.x);
      if (!bin) {
        ++bil.notLoaded;
        continue;
      }
      const auto [place, first] = placeOfBin.emplace(*bin, bil.lines.size());
      if (first)
        bil.lines.emplace_back(*bin, point.y);
      else
        bil.lines[place->second].second = point.y;
    }
    return bil;
  }
  // A bare column of values; line 1 is the first value.
  long bin = HeaderlessFirstBin;
  bool more = true;
  while (more) {
    // Once the bins pass MAXLAMBDA, the line in hand and every line after it count as not loaded.
    if (bin > MAXLAMBDA) {
      bil.notLoaded = 1 + countRemainingLines(file);
      break;
    }
    bil.lines.emplace_back(bin, StrToFloat(Trim(line)));
    ++bin;
    more = file.readLine(line);
  }
  return bil;
}

// The body of an ORD or line-list file, from point 0.
PointBil parsePointBil(TextFileLines& file, size_t capacity) {
  PointBil bil;
  std::string line;
  if (!file.readLine(line)) {
    bil.emptyFile = true;
    return bil;
  }
  bil.headed = IsBilHeader(line);
  // A file without a header yields no points and headed false, which WhyNothingDrawn reports.
  if (!bil.headed) return bil;
  while (file.readLine(line)) {
    // Once capacity points are held, the line in hand and all remaining lines count as not loaded;
    // with a capacity of 0, every line after the header does.
    if (bil.points.size() == capacity) {
      bil.notLoaded = 1 + countRemainingLines(file);
      break;
    }
    bil.points.push_back(ParseBilLine(line));
  }
  return bil;
}

void clear(std::span<double> values) { std::fill(values.begin(), values.end(), 0.0); }

// The parsed lines into the bins of one slot (element k is bin MINLAMBDA +
// k), which are cleared first.
BilReadCount fillBins(const WavelengthBil& bil, std::span<double> bins) {
  // Clearing first leaves every bin the file does not name at 0 instead of keeping the slot's
  // earlier values.
  clear(bins);
  BilReadCount count{0, bil.notLoaded};
  for (const auto& [bin, value] : bil.lines) {
    // A bin below MINLAMBDA wraps to a huge size_t, so it counts as not loaded just like a bin
    // past the end of a short span.
    const size_t at = static_cast<size_t>(bin - MINLAMBDA);
    if (at >= bins.size()) {
      ++count.notLoaded;
      continue;
    }
    bins[at] = value;
    ++count.loaded;
  }
  return count;
}

BilReadCount fillPoints(const PointBil& bil, std::span<double> xs, std::span<double> ys) {
  clear(xs);
  clear(ys);
  // Lines refused by the parse are carried over, and lines that do not fit the spans are added to
  // them.
  BilReadCount count{0, bil.notLoaded};
  for (const BilPoint& point : bil.points) {
    // Points fill the elements from 0 in file order; once either span is full, the remaining
    // points count as not loaded.
    const size_t at = static_cast<size_t>(count.loaded);
    if (at >= xs.size() || at >= ys.size()) {
      ++count.notLoaded;
      continue;
    }
    xs[at] = point.x;
    ys[at] = point.y;
    ++count.loaded;
  }
  return count;
}

// "its one line lies", "all 3 lines lie".
std::string linesThat(size_t count, const char* singular, const char* plural) {
  // A count of 1 takes the singular words; for example, 3 and "lie" give "all 3 lines lie".
  return count == 1 ? std::string("its one line ") + singular
                    : "all " + std::to_string(count) + " lines " + plural;
}
}  // namespace

// A number that does not convert names the file and its line.
WavelengthBil ParseWavelengthBilLines(TextFileLines& file) {
  return NamingTheLine(file, [&] { return parseWavelengthBil(file); });
}

WavelengthBil ParseWavelengthBil(const std::string& path) {
  TextFileLines file(path);
  return ParseWavelengthBilLines(file);
}

PointBil ParsePointBil(TextFileLines& file, size_t capacity) {
  return NamingTheLine(file, [&] { return parsePointBil(file, capacity); });
}

PointBil ParseOrdBil(const std::string& path) {
  TextFileLines file(path);
  return ParsePointBil(file, OrdBilCapacity);
}

PointBil ParseLineListBil(const std::string& path) {
  TextFileLines file(path);
  return ParsePointBil(file, LineListBilCapacity);
}

std::optional<std::string> WhyNothingDrawn(const WavelengthBil& bil) {
  // The checks run in order: an empty file, then any line of nonzero strength (nothing to report),
  // then in-range lines all of zero strength, then lines that all lay outside the grid, and last a
  // file holding only its header. A bare column of zeros therefore reports zero strength.
  if (bil.emptyFile) return "the file is empty";
  for (const auto& line : bil.lines)
    if (line.second != 0.0) return std::nullopt;
  if (!bil.lines.empty())
    return linesThat(bil.lines.size(), "within 100-4000 nm has", "within 100-4000 nm have") +
           " zero strength";
  if (bil.notLoaded > 0)
    return linesThat(static_cast<size_t>(bil.notLoaded), "lies", "lie") + " outside 100-4000 nm";
  return "it holds only its header line";
}

std::optional<std::string> WhyNothingDrawn(const PointBil& bil) {
  if (bil.emptyFile) return "the file is empty";
  // A file without a header has no points read, even if its lines hold numbers.
  if (!bil.headed)
    return std::string("its first line lacks \"") + BilMarker + "\", without which no line is read";
  if (bil.points.empty()) return "it holds only its header line";
  // Points whose values are all zero still count as drawn.
  return std::nullopt;
}

BilReadCount ReadWavelengthBil(TextFileLines& file, std::span<double> bins) {
  return fillBins(ParseWavelengthBilLines(file), bins);
}

BilReadCount ReadPointBil(TextFileLines& file, std::span<double> wavelengths,
                          std::span<double> rotations) {
  // The capacity is the shorter span, so the parse never holds more points than fillPoints can
  // place.
  return fillPoints(ParsePointBil(file, std::min(wavelengths.size(), rotations.size())),
                    wavelengths, rotations);
}

BilReadCount ReadLineListBil(TextFileLines& file, std::span<double> wavenumbers,
                             std::span<double> strengths) {
  return fillPoints(ParsePointBil(file, std::min(wavenumbers.size(), strengths.size())),
                    wavenumbers, strengths);
}

// The count is shown exactly as passed in, whatever its value.
std::string LinesNotLoadedMessage(const std::string& fileName, int count) {
  return fileName + ": " + std::to_string(count) +
         " line(s) could not be loaded (outside the spectrum range).";
}

std::vector<std::string> WavelengthBilLines(std::span<const double> bins, bool mirrored) {
  std::vector<std::string> lines;
  for (size_t k = 0; k < bins.size(); ++k) {
    // Only nonzero bins are written; reading the file back clears the slot, so the skipped bins
    // return as 0.
    if (bins[k] == 0.0) continue;
    const double bin = static_cast<double>(MINLAMBDA + static_cast<long>(k));
    // x is written with one decimal, so bin 2500 is written as 250.0; mirrored negates only the
    // strength.
    lines.push_back(fixed(bin / 10.0, 1) + "\t" + fixed(mirrored ? -bins[k] : bins[k], 6));
  }
  return lines;
}

std::vector<std::string> PointBilLines(std::span<const double> wavelengths,
                                       std::span<const double> rotations, int count,
                                       bool mirrored) {
  std::vector<std::string> lines;
  // A negative count writes nothing, and the count is capped by the shorter span.
  const size_t points =
      std::min({static_cast<size_t>(std::max(count, 0)), wavelengths.size(), rotations.size()});
  for (size_t k = 0; k < points; ++k)
    lines.push_back(fixed(wavelengths[k], 1) + "\t" +
                    fixed(mirrored ? -rotations[k] : rotations[k], 6));
  return lines;
}

std::vector<std::string> LineListBilLines(std::span<const double> wavenumbers,
                                          std::span<const double> strengths, bool mirrored) {
  std::vector<std::string> lines;
  const size_t rows = std::min(wavenumbers.size(), strengths.size());
  for (size_t k = 0; k < rows; ++k) {
    // Only rows where both values are zero are skipped; a zero wavenumber with a nonzero strength
    // is still written.
    if (wavenumbers[k] == 0.0 && strengths[k] == 0.0) continue;
    lines.push_back(fixed(wavenumbers[k], 2) + "\t" +
                    fixed(mirrored ? -strengths[k] : strengths[k], 6));
  }
  return lines;
}

