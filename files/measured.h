// Measured spectra (exp.xy files) and HPLC chromatograms (cuv, ccd files):
// parsing over plain arrays, for the loads (files/file_entries.h) and the
// tests.
//
// An exp.xy file holds one point per line, x, then y, separated by a TAB or
// by ';'. A first line that holds "TITLE" opens a header, which ends with
// the first line holding "XYDATA" (the UV reader: the first 18 lines). The
// last header line (line 1 in a file without header) decides the separator:
// with a ';' in it the separator is ';' and one more line is skipped (two
// when that one holds ";;"). The data end at the first empty line.
//
// A chromatogram's line 1 names the separator ("Time<TAB>Value", "Time;Value"
// or else a comma); every later line of three characters or more is a point.
//
// Index conventions: point p (counted from 1) is element p - 1 of a span;
// a span's size is the slot's capacity.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

enum class MeasuredKind { Ecd, Uv, Vcd, Ir };

// Points one slot holds.
constexpr int MeasuredSpectrumCapacity = 10000;
constexpr int MeasuredOrdCapacity = 2500;
constexpr int ChromatogramCapacity = 15000;

// The CD y-axis titles a measured ECD file sets for the gnuplot plots.
extern const char* const MolarCdAxisTitle;  // a header line with "Mol. CD"
extern const char* const MdegCdAxisTitle;   // "CD[mdeg]"

struct MeasuredRead {
  bool emptyFile = false;  // not one line
  int points = 0;     // points 1..points were stored
  // Data lines that gave no point, not being two numbers, and the first of
  // them (its line number in the file); of them, lines without the
  // separator.
  int errors = 0;
  long firstErrorLine = 0;
  int withoutSeparator = 0;
  int outsideRange = 0;  // UV lines dropped as lying outside 100..4000 nm
  bool full = false;  // the slot was full with data lines left: reading stopped
  // A headed file without a line holding "XYDATA": nothing was read.
  bool noDataMarker = false;
  // ECD only: the y1 title the header asks for (the last matching line).
  std::optional<std::string> cdAxisTitle;
};

// An exp.xy file of ECD, UV, VCD or IR into two spans, which are cleared
// first. A data line gives a point when it holds the separator and both its
// fields are numbers; any other data line counts as an error and gives none
// (the UV reader also drops, silently, a line whose x lies outside
// 100..4000 nm). Points keep the file's order.
// The file is read line by line and only as far as the spans hold points.
MeasuredRead ReadMeasuredSpectrum(TextFileLines& file, MeasuredKind kind, std::span<double> xs,
                                  std::span<double> ys);

// Measured curves are kept with x descending: reverses points 1..count when
// the last x is greater than the first.
void StoreDescending(std::span<double> xs, std::span<double> ys, int count);

// A measured ORD file (TAB separated, empty lines skipped) into two spans,
// which are cleared first. Numbers are converted strictly: a bad one raises
// EConvertError, naming the file and line, with the points read so far in
// place.
MeasuredRead ReadMeasuredOrd(TextFileLines& file, std::span<double> xs, std::span<double> ys);

// A cuv or ccd file into times and signals, which are cleared first; strict
// conversion as for ORD. `errors` and `noDataMarker` stay unused.
MeasuredRead ReadChromatogram(TextFileLines& file, std::span<double> times,
                              std::span<double> signals);

// A measured spectrum, measured ORD or chromatogram as read, before any slot
// changes: point p is element p - 1.
struct MeasuredPoints {
  std::vector<double> xs;
  std::vector<double> ys;
  MeasuredRead read;
};
MeasuredPoints ParseMeasuredSpectrum(const std::string& path, MeasuredKind kind);
MeasuredPoints ParseMeasuredOrd(const std::string& path);
MeasuredPoints ParseChromatogram(const std::string& path);

// Why a parsed file puts nothing on the plots, as the end of a sentence
// ("it holds no point"); nothing when a point was read.
std::optional<std::string> WhyNothingDrawn(const MeasuredPoints& points);

// The one box after a file with data lines that gave no point: their count,
// the file's name and the first such line, as in "3 Error(s) occured, please
// check the file! (x.cd.exp.xy, first at line 12)".
std::string MeasuredErrorsMessage(const std::string& fileName, int count, long firstLine);
// The one box after a file with more points than a slot holds.
std::string MeasuredFullMessage(const std::string& fileName, int capacity);
