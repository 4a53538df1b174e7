// The program's own line-spectrum files (bil files): parsing and formatting
// over plain arrays, for the loads (files/file_entries.h), the main window's
// writers (files/bil_saving.cpp), the tests and the tools that read or write
// the same files.
//
// A bil file is a header line that holds the marker "Orvanix bil-file",
// then one line per spectrum line: x, a TAB, y. A cd.bil or uv.bil without
// the marker is a bare column of values from 150.0 nm on in 0.1-nm steps.
//
// Index conventions (as the store hands out one slot):
// - wavelength grid: a span of MAXLAMBDA - MINLAMBDA + 1 values, element k
//   holding bin MINLAMBDA + k (bin b stands for b / 10 nm);
// - ORD points: spans of ORD point capacity, element k holding point k + 1;
// - IR/VCD line list: two spans (wavenumber, strength), element k = row k.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class TextFileLines;

// ---- Header lines ------------------------------------------------------------

// What makes the first line a header.
extern const char* const BilMarker;
// The header lines the main window's writers put first.
extern const char* const CdBilHeaderLength;
extern const char* const CdBilHeaderVelocity;
extern const char* const UvBilHeaderLength;
extern const char* const UvBilHeaderVelocity;
extern const char* const VcdBilHeader;
extern const char* const IrBilHeader;
// The or.bil header is the marker itself.
// The shorter header lines of the bil files the spectra extraction writes
// (its vc.bil header is VcdBilHeader).
extern const char* const ExtractedCdBilHeaderLength;
extern const char* const ExtractedCdBilHeaderVelocity;
extern const char* const ExtractedUvBilHeaderLength;
extern const char* const ExtractedUvBilHeaderVelocity;
extern const char* const ExtractedOrdBilHeader;
extern const char* const ExtractedIrBilHeader;

bool IsBilHeader(const std::string& firstLine);

// ---- Lines -----------------------------------------------------------------

// The x and y texts of a body line: before and after its first TAB, white
// space trimmed at both ends; a line without TAB gives the whole line for
// both.
struct BilFields {
  std::string x;
  std::string y;
};
BilFields SplitBilLine(const std::string& line);

struct BilPoint {
  double x = 0.0;
  double y = 0.0;
};
// Both fields converted strictly: a comma, an empty field or stray text
// raises EConvertError.
BilPoint ParseBilLine(const std::string& line);

// The grid bin of a wavelength in nm: nint(10 x), halves to even (245.25 nm
// gives 2452, 245.75 nm gives 2458); none when it falls outside the grid.
std::optional<long> WavelengthBin(double wavelength);

// ---- Reading -----------------------------------------------------------------

// What one read did: lines stored, and lines the arrays had no room for
// (outside the grid, or beyond the last point or row).
struct BilReadCount {
  int loaded = 0;
  int notLoaded = 0;
};

// The first bin of a headerless cd.bil or uv.bil (150.0 nm).
constexpr long HeaderlessFirstBin = 1500;
// Points of an ORD slot and rows of an IR/VCD line list.
constexpr size_t OrdBilCapacity = 100;
constexpr size_t LineListBilCapacity = 4001;

// A cd.bil or uv.bil as read, before any slot changes: each line as the bin
// of its wavelength and its value, in file order (a later line of the same
// bin replaces an earlier one in its place, so that each bin is one line).
// Headed: the bin of each line's wavelength; a
// line outside the grid is not kept but counted. Headerless: line 1 is bin
// 1500, each further line the next bin; the lines after bin MAXLAMBDA are
// counted. A conversion error ends the read with EConvertError naming the
// file and line.
struct WavelengthBil {
  bool emptyFile = false;  // not one line
  bool headed = false;
  std::vector<std::pair<long, double>> lines;
  int notLoaded = 0;
};
WavelengthBil ParseWavelengthBilLines(TextFileLines& file);
WavelengthBil ParseWavelengthBil(const std::string& path);

// An or.bil (wavelength, rotation) or a vc.bil or ir.bil (wavenumber,
// strength) as read: line k of the body is point k, as many as `capacity`;
// the lines beyond are counted. Without the marker nothing is read.
struct PointBil {
  bool emptyFile = false;
  bool headed = false;
  std::vector<BilPoint> points;
  int notLoaded = 0;
};
PointBil ParsePointBil(TextFileLines& file, size_t capacity);
PointBil ParseOrdBil(const std::string& path);
PointBil ParseLineListBil(const std::string& path);

// Why a parsed file puts nothing on the plots, as the end of a sentence
// ("it holds only its header line"); nothing when it draws. A cd.bil or
// uv.bil draws when a line of non-zero value lies on the grid, an or.bil,
// vc.bil or ir.bil when it holds a line.
std::optional<std::string> WhyNothingDrawn(const WavelengthBil& bil);
std::optional<std::string> WhyNothingDrawn(const PointBil& bil);

// The same reads into the arrays of one slot, which are cleared first.
BilReadCount ReadWavelengthBil(TextFileLines& file, std::span<double> bins);
BilReadCount ReadPointBil(TextFileLines& file, std::span<double> wavelengths,
                          std::span<double> rotations);
BilReadCount ReadLineListBil(TextFileLines& file, std::span<double> wavenumbers,
                             std::span<double> strengths);

// The one message for lines a read could not store.
std::string LinesNotLoadedMessage(const std::string& fileName, int count);

// ---- Writing -----------------------------------------------------------------

// Body lines of a cd.bil or uv.bil: every bin whose value is not 0, ascending,
// as F1 of the wavelength, TAB, F6 of the value (negated when `mirrored`).
std::vector<std::string> WavelengthBilLines(std::span<const double> bins, bool mirrored);
// Body lines of an or.bil: points 1 to `count`, F1 / F6 (y negated when
// `mirrored`).
std::vector<std::string> PointBilLines(std::span<const double> wavelengths,
                                       std::span<const double> rotations, int count,
                                       bool mirrored);
// Body lines of a vc.bil or ir.bil: every row whose wavenumber or strength is
// not 0, in row order, F2 / F6 (strength negated when `mirrored`).
std::vector<std::string> LineListBilLines(std::span<const double> wavenumbers,
                                          std::span<const double> strengths, bool mirrored);

// ---- Messages of the writers --------------------------------------------------
// Shared with the xy exports, which refuse in the same words.
extern const char* const NoVcdSpectrumSelectedText;
// The VCD curve the writers take is chosen by ChosenVcdSpectrum
// (app/bil_saving.h).
extern const char* const NoIrSpectrumSelectedText;
