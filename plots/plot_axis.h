// One y axis of a picture as gnuplot will draw it: its range, its tic step,
// the one number form its labels are printed in, and every tic label,
// including a top tic that a rounded step puts a hair past the range's end
// (gnuplot draws a tic up to a hundredth of a step beyond it).
//
// The exporters work the axes out from the curves' numbers, size their
// margins from the labels, and write the axis lines from the same model.
#pragma once

#include <string>
#include <vector>

#include "plots/plot_text.h"

enum class TicForm {
  Gnuplot,  // gnuplot's own "% h": plain decimals throughout
  Fixed,    // every label with `decimals` decimals
  Power,    // every label a mantissa of `decimals` decimals times a power of ten, zero as "0"
};

struct AxisModel {
  double lower = 0;
  double upper = 0;
  double step = 0;  // 0: gnuplot chooses the step
  TicForm form = TicForm::Gnuplot;
  int decimals = 0;
};

// The step gnuplot takes for a range when none is given.
double GnuplotAutomaticStep(double lower, double upper);

// The step the tics are drawn at: the model's, or gnuplot's own.
double DrawnStep(const AxisModel& axis);

// Every tic value gnuplot labels, from the bottom up; none for an empty or
// non-finite range, and at most a few hundred.
std::vector<double> AxisTics(const AxisModel& axis);

// The label of one tic as gnuplot prints it, in enhanced markup ("2.5",
// "1.1{/Symbol \327}10^{6}", "-0.00044", "0").
std::string TicLabel(const AxisModel& axis, double value);

// The widest tic label drawn at `size` on `picture`'s terminal.
double WidestTicLabel(const AxisModel& axis, Picture picture, double size);
// The longest tic label as gnuplot reckons it (ReckonedLength).
int LongestReckonedTicLabel(const AxisModel& axis);

// An axis over lower..upper with tics every `step` (0: gnuplot's own),
// printed in gnuplot's own form when that gives every label the same form,
// else with fixed decimals enough for the step: gnuplot would write
// "550000" beside "1.1x10^6", or "0.00016" beside "8x10^-5". A step below
// 1E-4 always takes fixed decimals.
AxisModel OneFormAxis(double lower, double upper, double step);

// An axis labelled as powers of ten, with the mantissa decimals that tell
// every tic's value to within 1 %.
AxisModel PowerAxis(double lower, double upper, double step);

// The y axis a range text "lower:upper" (brackets allowed) and a step text
// hold, as gnuplot reads them; bounds that are no numbers give an axis of
// 0..0, a step that is none 0.
AxisModel AxisOfTexts(const std::string& range, const std::string& step);

// An axis as a head writes it: its step as written ("" lets gnuplot choose)
// and the model of the tics and labels gnuplot draws from it.
struct HeadAxis {
  std::string step;
  AxisModel model;
};

// The axis over lower..upper with the step `step` as written, its labels in
// `form` (Gnuplot: one form for all, OneFormAxis; Power: PowerAxis). A step
// that would draw more tics than an axis holds (a range widened around a
// curve of zeros) is left to gnuplot.
HeadAxis WrittenAxis(double lower, double upper, const std::string& step, TicForm form);

// The lines that make gnuplot print `name`'s ("y", "y2") labels in the
// model's form (none for gnuplot's own); `quote` is the quote the format
// string is written in.
std::vector<std::string> AxisFormatLines(const AxisModel& axis, const std::string& name, char quote = '"');

// ---- The texts of ranges and steps -------------------------------------------

// A tic step: the whole number when it is above 0; otherwise its magnitude
// with two significant digits in the general form, so that a small or
// negative step still gives a few tidy tics; "" (no step at all) for a step
// of exactly 0.
std::string TicStepText(double step);
// `prefix` followed by one blank and the step, or `prefix` alone without one.
std::string TicsLine(const std::string& prefix, double step);

// The decimals that show `scale` with at least two significant digits, and
// never fewer than `decimals`: 2 for 0.88 or 13.75, 5 for 0.00088.
int SignificantDecimals(double scale, int decimals);
// A range bound in the fixed form with `decimals` decimals, or with as many
// more as the range's largest magnitude `scale` needs to keep two
// significant digits: a curve of height 0.0008 fills its panel as one of
// height 50 does.
std::string RangeBoundText(double bound, double scale, int decimals);

// A range "lower:upper" from the texts of its bounds; bounds of equal value
// (a curve of zeros) become b-1:b+1 with two decimals, which gnuplot accepts.
std::string RangeText(const std::string& lower, const std::string& upper);
// -H:H and 0:H with two decimals (more for a small H), guarded as RangeText.
std::string SymmetricRangeText(double half);
std::string FromZeroRangeText(double half);

// A y range as the script writes it and the bounds that text holds.
struct YRange {
  std::string text;
  double lower = 0;
  double upper = 0;
};
YRange SymmetricRange(double half);
YRange FromZeroRange(double half);
// lower:upper for a curve that dips below 0, both bounds shown to two
// significant digits of the larger; a lower bound of 0 as FromZeroRange.
YRange SpanRange(double lower, double upper);
// `value` in the exponent form with two digits, as a number: 1.2346E-2 is 1.2E-2.
double TwoDigitValue(double value);

// Tic labels as a mantissa times a power of ten ("2.6x10^4"). The step such
// labels show exactly: rounded down to two significant digits (a step of
// 26497 becomes 26000; 28 or 0.44 stay).
double PowerLabelStep(double step);
// The mantissa decimals (0 to 3) with which every tic k * step from lower to
// upper shows its value to within 1 %.
int MantissaDecimals(double lower, double upper, double step);
// The lines that make `axis` ("y", "y2") label its tics so, with the zero
// tic labelled "0" rather than "0x10^0". `quote` is the quote gnuplot's
// format string is written in.
std::vector<std::string> PowerLabelLines(const std::string& axis, int decimals, const std::string& exponent,
                                         char quote);
