/*
 * Predicts the tics gnuplot draws on an axis and how their labels read, and writes the texts of
 * ranges, steps and label formats. An AxisModel holds the bounds, the step and the label form.
 * AxisOfTexts and WrittenAxis build it, AxisTics lists the tic values through DrawnStep, and
 * TicLabel writes each label as the matching gnuplot format would. WidestTicLabel and
 * LongestReckonedTicLabel measure those labels, and AxisFormatLines and PowerLabelLines write the
 * "set format" commands that make gnuplot print them that way. The range helpers return
 * "lower:upper" texts and YRange values whose numbers are rounded like the text, and a range of
 * zero width is widened by 1 on each side.
 */
#include "plots/plot_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/numbers.h"
#include "plots/plot_text.h"

namespace {

// gnuplot draws a tic of a series up to this share of a step past either end.
constexpr double TicTolerance = 0.01;
// More tics than this are no axis a person reads; the labels are judged by
// the first ones.
constexpr int MostTics = 400;

// Bounds that are not finite, or are reversed, give no tics.
bool usable(const AxisModel& axis) {
  return std::isfinite(axis.lower) && std::isfinite(axis.upper) && axis.lower <= axis.upper;
}

// gnuplot's "% h" form: %g with six significant digits, an exponent shown as
// a raised power of ten.
std::string gnuplotLabel(double value) {
  // Example: 123456789 prints as "1.23457e+08" and becomes "1.23457" followed by the raised form
  // of 10^{8}; atoi reads "+08" as 8.
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  const char* e = std::strchr(text, 'e');
  if (e == nullptr) return text;
  const int exponent = std::atoi(e + 1);
  return std::string(text, static_cast<size_t>(e - text)) + "{/Symbol \\327}10^{" + std::to_string(exponent) + "}";
}

// "1" and "1.0" count as equal; a text that does not parse is never equal to anything.
bool numericallyEqual(const std::string& a, const std::string& b) {
  const std::optional<double> x = TryStrToFloat(a);
  const std::optional<double> y = TryStrToFloat(b);
  return x && y && *x == *y;
}

// %g switches to exponent form for magnitudes of 1e6 and up or below 1e-4.
bool exponentForm(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return std::strchr(text, 'e') != nullptr;
}

}  // namespace

// Example: a range of 7 gives power 1, normal 7 and 20/7 ≈ 2.86 positions, so the step is 1. A
// range of 250 gives normal 2.5 and 8 positions, so the step is 0.5·100 = 50. A zero or non-finite
// range returns 0, which gives no tics.
double GnuplotAutomaticStep(double lower, double upper) {
  const double range = std::abs(upper - lower);
  if (!(range > 0) || !std::isfinite(range)) return 0;
  // gnuplot's quantize_normal_tics with its guide of 20 tics.
  const double power = std::pow(10.0, std::floor(std::log10(range)));
  const double normal = range / power;
  const double positions = 20 / normal;
  double tics = 0;
  if (positions > 40) tics = 0.05;
  else if (positions > 20) tics = 0.1;
  else if (positions > 10) tics = 0.2;
  else if (positions > 4) tics = 0.5;
  else if (positions > 2) tics = 1;
  else if (positions > 0.5) tics = 2;
  else tics = std::ceil(normal);
  return tics * power;
}

// The sign of a written step is ignored; a zero or invalid step falls back to gnuplot's automatic
// step.
double DrawnStep(const AxisModel& axis) {
  const double step = std::abs(axis.step);
  if (step > 0 && std::isfinite(step)) return step;
  return GnuplotAutomaticStep(axis.lower, axis.upper);
}

std::vector<double> AxisTics(const AxisModel& axis) {
  std::vector<double> tics;
  const double step = DrawnStep(axis);
  if (!usable(axis) || !(step > 0)) return tics;
  // Example of the tolerance: with an upper bound of 1.996 and a step of 0.5, 3.992 + 0.01 floors
  // to 4, so a tic at 2.0 is listed, as gnuplot draws it.
  const double first = std::ceil(axis.lower / step - TicTolerance);
  const double last = std::floor(axis.upper / step + TicTolerance);
  for (double k = first; k <= last && tics.size() < MostTics; ++k)
    tics.push_back(std::abs(k) < 0.5 ? 0.0 : k * step);
  return tics;
}

std::string TicLabel(const AxisModel& axis, double value) {
  char text[64];
  switch (axis.form) {
    case TicForm::Fixed:
      // Decimals are clamped to 0 through 20 to keep the format valid.
      std::snprintf(text, sizeof text, "%.*f", std::clamp(axis.decimals, 0, 20), value);
      return text;
    case TicForm::Power: {
      if (value == 0) return "0";
      // The small nudge keeps exact powers such as 1000 at exponent 3 when log10 lands just below.
      // With 1 decimal, 2500 becomes "2.5", a times sign and 10^{3}.
      const int exponent = static_cast<int>(std::floor(std::log10(std::abs(value)) + 1e-9));
      std::snprintf(text, sizeof text, "%.*f", std::clamp(axis.decimals, 0, 20), value / std::pow(10.0, exponent));
      return std::string(text) + "{/Symbol \\327}10^{" + std::to_string(exponent) + "}";
    }
    case TicForm::Gnuplot: break;
  }
  return gnuplotLabel(value);
}

// Label widths come from TextWidth for the picture and font size; an axis without tics gives 0.
double WidestTicLabel(const AxisModel& axis, Picture picture, double size) {
  double widest = 0;
  for (double tic : AxisTics(axis)) widest = std::max(widest, TextWidth(picture, TicLabel(axis, tic), size));
  return widest;
}

int LongestReckonedTicLabel(const AxisModel& axis) {
  int longest = 0;
  for (double tic : AxisTics(axis)) {
    // gnuplot's own "% h" writes a blank where a minus would stand.
    const int blank = axis.form == TicForm::Gnuplot && tic >= 0 ? 1 : 0;
    longest = std::max(longest, ReckonedLength(TicLabel(axis, tic)) + blank);
  }
  return longest;
}

// Keeps gnuplot's own labels unless they would mix plain and exponent forms. For 0..2e6 with step
// 5e5, 500000 is plain and 1e+06 is exponent form, so the axis turns to fixed form with
// SignificantDecimals(5e5, 0) = 0 decimals. Zero is skipped because it prints the same either way.
AxisModel OneFormAxis(double lower, double upper, double step) {
  AxisModel axis{lower, upper, step, TicForm::Gnuplot, 0};
  bool plain = false, powers = false;
  for (double tic : AxisTics(axis)) {
    if (tic == 0) continue;
    (exponentForm(tic) ? powers : plain) = true;
  }
  // A step below 1E-4 is printed with fixed decimals in any case: its
  // labels read alike on every axis of the picture.
  if (!(plain && powers) && !(DrawnStep(axis) < 1e-4)) return axis;
  axis.form = TicForm::Fixed;
  axis.decimals = SignificantDecimals(DrawnStep(axis), 0);
  return axis;
}

AxisModel PowerAxis(double lower, double upper, double step) {
  AxisModel axis{lower, upper, step, TicForm::Power, 0};
  axis.decimals = MantissaDecimals(lower, upper, DrawnStep(axis));
  return axis;
}

// Removes the first '[' and the first ']' and splits at the colon; the bounds are put in ascending
// order. If either bound fails to parse, both keep AxisModel's defaults. A step that fails to
// parse becomes 0, which means the automatic step.
AxisModel AxisOfTexts(const std::string& range, const std::string& step) {
  std::string bounds = range;
  for (char bracket : {'[', ']'})
    if (const size_t at = bounds.find(bracket); at != std::string::npos) bounds.erase(at, 1);
  AxisModel axis;
  const std::optional<double> lower = TryStrToFloat(Trim(bounds.substr(0, bounds.find(':'))));
  const std::optional<double> upper = TryStrToFloat(Trim(bounds.find(':') == std::string::npos ? std::string() : bounds.substr(bounds.find(':') + 1)));
  if (lower && upper) {
    axis.lower = std::min(*lower, *upper);
    axis.upper = std::max(*lower, *upper);
  }
  axis.step = std::abs(TryStrToFloat(step).value_or(0));
  return axis;
}

namespace {
// More tics than this are no axis to label with a step.
constexpr double MostSteppedTics = 100;
}  // namespace

// A written step is kept only if it is positive and the range holds at most 100 such steps. For
// 0..1000 with step "5" that is 200 steps, so the text is cleared and the model uses gnuplot's
// automatic step.
HeadAxis WrittenAxis(double lower, double upper, const std::string& step, TicForm form) {
  HeadAxis axis{step, {}};
  const double value = std::abs(TryStrToFloat(step).value_or(0));
  const bool shown = value > 0 && std::isfinite(value) && (upper - lower) / value <= MostSteppedTics;
  if (!shown) axis.step.clear();
  const double drawn = shown ? value : 0;
  axis.model = form == TicForm::Power ? PowerAxis(lower, upper, drawn) : OneFormAxis(lower, upper, drawn);
  return axis;
}

// Fixed form gives a line such as set format y "%.2f". Power form uses gnuplot's %L for the
// exponent. Gnuplot form writes no line and keeps gnuplot's default labels.
std::vector<std::string> AxisFormatLines(const AxisModel& axis, const std::string& name, char quote) {
  switch (axis.form) {
    case TicForm::Fixed: {
      const std::string q(1, quote);
      return {"set format " + name + " " + q + "%." + IntToStr(axis.decimals) + "f" + q};
    }
    case TicForm::Power: return PowerLabelLines(name, axis.decimals, "%L", quote);
    case TicForm::Gnuplot: break;
  }
  return {};
}

// ---- The texts of ranges and steps ---------------------------------------------

std::string TicStepText(double step) {
  // A step that nint turns into a positive whole number is written as that number. Smaller or
  // negative steps go on by magnitude, and zero gives an empty text, so TicsLine writes the prefix
  // alone.
  const long long whole = nint(step);
  if (whole > 0) return IntToStr(whole);
  const double magnitude = std::abs(step);
  if (magnitude == 0) return std::string();
  // Two significant digits; below the fifteen decimals of the fixed form,
  // from the exponent form, so that no step is ever written as 0.
  const int decimals = 1 - static_cast<int>(std::floor(std::log10(magnitude)));
  // Here the magnitude is below 1e-14. Example for the branch below: 0.0234 gives floor(log10) =
  // -2 and 3 decimals, so the text is "0.023".
  if (decimals > 15) return FloatToStr(StrToFloat(FloatToStrE(magnitude, 2)));
  return FloatToStr(StrToFloat(FloatToStrF(magnitude, SignificantDecimals(magnitude, 0))));
}

std::string TicsLine(const std::string& prefix, double step) {
  const std::string text = TicStepText(step);
  return text.empty() ? prefix : prefix + " " + text;
}

// The decimals that show two significant digits of scale, never fewer than `decimals` and at most
// 15 unless `decimals` is higher. 0.0042 needs 4; 250 needs -1, which is raised to the 2 asked
// for.
int SignificantDecimals(double scale, int decimals) {
  const double magnitude = std::abs(scale);
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return decimals;
  // Beyond 15 decimals the value is noise of a curve of zeros.
  const int needed = 1 - static_cast<int>(std::floor(std::log10(magnitude)));
  return std::clamp(needed, decimals, std::max(decimals, 15));
}

std::string RangeBoundText(double bound, double scale, int decimals) {
  return FloatToStrF(bound, SignificantDecimals(scale, decimals));
}

// Bounds that parse as equal are spread by 1 each way so that the range never has zero width: "0"
// and "-0.00" become "-1.00:1.00". Texts that do not parse are joined as they stand.
std::string RangeText(const std::string& lower, const std::string& upper) {
  if (!numericallyEqual(lower, upper)) return lower + ":" + upper;
  const double bound = StrToFloat(upper);
  return FloatToStrF(bound - 1, 2) + ":" + FloatToStrF(bound + 1, 2);
}

std::string SymmetricRangeText(double half) {
  return RangeText(RangeBoundText(-half, half, 2), RangeBoundText(half, half, 2));
}

std::string FromZeroRangeText(double half) { return RangeText("0", RangeBoundText(half, half, 2)); }

namespace {

double roundedTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// The range lower:upper of bounds shown with `decimals` decimals, guarded as
// RangeText.
YRange rangeOf(double lower, double upper, int decimals, const std::string& text) {
  // The numbers are rounded to the decimals of the text, so that YRange matches what gnuplot
  // reads, and they are widened by 1 like RangeText when they coincide.
  const double low = roundedTo(lower, decimals), high = roundedTo(upper, decimals);
  if (low != high) return {text, low, high};
  return {text, high - 1, high + 1};
}

}  // namespace

YRange SymmetricRange(double half) {
  return rangeOf(-half, half, SignificantDecimals(half, 2), SymmetricRangeText(half));
}

YRange FromZeroRange(double half) { return rangeOf(0, half, SignificantDecimals(half, 2), FromZeroRangeText(half)); }

// A range starting at 0 goes through FromZeroRange; otherwise the decimals follow the larger
// bound's magnitude.
YRange SpanRange(double lower, double upper) {
  if (lower == 0) return FromZeroRange(upper);
  const int decimals = SignificantDecimals(std::max(std::abs(lower), std::abs(upper)), 2);
  return rangeOf(lower, upper, decimals, RangeText(FloatToStrF(lower, decimals), FloatToStrF(upper, decimals)));
}

// Rounds to two significant digits: 0.0347 gives power 0.01 and round(34.7) = 35, so the result is
// 0.035.
double TwoDigitValue(double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  const double power = std::pow(10.0, std::floor(std::log10(std::abs(value))));
  return std::round(value / power * 10) / 10 * power;
}

// Cuts to two significant digits toward zero and keeps the sign: 26700 has unit 1000, and
// floor(26.7) gives 26000.
double PowerLabelStep(double step) {
  const double magnitude = std::abs(step);
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return step;
  const double unit = std::pow(10.0, std::floor(std::log10(magnitude)) - 1);
  // A hair of tolerance, so that 2.6E4 stays 2.6E4 in binary.
  const double rounded = std::floor(magnitude / unit + 1e-9) * unit;
  return std::copysign(rounded, step);
}

// The fewest decimals (0 to 2) at which every mantissa, written in fixed form, stays within 1% of
// its value; tics near zero are skipped. Tics of step 2500 have mantissa 2.5, which fails at 0
// decimals and passes at 1. A bad step or reversed bounds give 0.
int MantissaDecimals(double lower, double upper, double step) {
  step = std::abs(step);
  if (!(step > 0) || !std::isfinite(step) || !(lower <= upper)) return 0;
  const double first = std::ceil(lower / step - 1e-9);
  const double last = std::floor(upper / step + 1e-9);
  // Enough tics to judge by; a range of thousands of tics is no axis to label.
  const double end = std::min(last, first + 100);
  for (int decimals = 0; decimals < 3; ++decimals) {
    bool close = true;
    for (double k = first; k <= end && close; ++k) {
      const double value = k * step;
      if (std::abs(value) < step * 1e-6) continue;
      const double power = std::pow(10.0, std::floor(std::log10(std::abs(value))));
      const double mantissa = value / power;
      const double shown = StrToFloat(FloatToStrF(mantissa, decimals));
      close = std::abs(shown - mantissa) <= 0.01 * std::abs(mantissa);
    }
    if (close) return decimals;
  }
  return 3;
}

// %t writes the mantissa and the exponent text its power of ten. The added tic labels zero as
// plain "0", as TicLabel's power form does.
std::vector<std::string> PowerLabelLines(const std::string& axis, int decimals, const std::string& exponent,
                                         char quote) {
  const std::string q(1, quote);
  return {"set format " + axis + " " + q + "%." + IntToStr(decimals) + "t{/Symbol \\327}10^{" + exponent +
              "}" + q,
          "set " + axis + "tics add (\"0\" 0)"};
}
