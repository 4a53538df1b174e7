/*
 * Turns the texts of the band-width and x-correction edits into the values the curves can be drawn
 * with, or none when the text is refused. TakeEntry then records an accepted value with its
 * trimmed text, and the Refused… functions word the box shown for a text that was refused. A band
 * width must be finite and at least the narrowest the grid draws. A scale factor must be finite
 * and above 0, and a shift must be a whole number.
 */
#include "display/taken_entries.h"

#include <cmath>

#include "display/broadening.h"
#include "platform/numbers.h"

namespace {
std::optional<double> bandWidthEntry(const std::string& text, double narrowest) {
  const std::optional<double> width = TryStrToFloat(text);
  // The negated comparison refuses anything below the narrowest width and also NaN; a width equal
  // to the narrowest is accepted.
  if (!width || !std::isfinite(*width) || !(*width >= narrowest)) return std::nullopt;
  return width;
}
}  // namespace

std::optional<double> UvEcdBandWidthEntry(const std::string& text) {
  return bandWidthEntry(text, narrowestUvEcdBandWidth());
}

std::optional<double> IrVcdBandWidthEntry(const std::string& text) {
  return bandWidthEntry(text, narrowestIrVcdBandWidth());
}

std::optional<double> ShiftEntry(const std::string& text) {
  // Converting as an integer refuses "3.5" or "8.0" as a shift; an accepted shift is handed on as
  // a double.
  const std::optional<int> shift = TryStrToInt(text);
  if (!shift) return std::nullopt;
  return static_cast<double>(*shift);
}

std::optional<double> ScaleFactorEntry(const std::string& text) {
  const std::optional<double> factor = TryStrToFloat(text);
  if (!factor || !std::isfinite(*factor) || !(*factor > 0)) return std::nullopt;
  return factor;
}

std::optional<double> UvEcdCorrectionEntry(UvEcdUnit unit, const std::string& text) {
  return unit == UvEcdUnit::Wavelength ? ShiftEntry(text) : ScaleFactorEntry(text);
}

bool TakeEntry(TakenEntry& taken, const std::string& text, std::optional<double> value) {
  if (!value) return false;
  const std::string shown = Trim(text);
  // A change counts only when the value or the trimmed text differs, so retyping "0.2" as "0.20"
  // is still taken, because the shown text changed.
  if (taken.value == *value && taken.text == shown) return false;
  taken = {*value, shown};
  return true;
}

std::string RefusedBandWidthText(const std::string& typed, const std::string& kept, bool lorentzian) {
  // Only the name switches between sigma and gamma; the quoted lower bound is always
  // narrowestUvEcdBandWidth.
  const std::string name = lorentzian ? "gamma" : "sigma";
  return "\"" + typed + "\" is no band width: " + name + " is a number of at least " +
         FloatToStr(narrowestUvEcdBandWidth()) + " eV, written with a point, such as 0.2. The curves keep " + name +
         " = " + kept + " eV.";
}

std::string RefusedGammaText(const std::string& typed, const std::string& kept) {
  return "\"" + typed + "\" is no band width: gamma is a number of at least " +
         FloatToStr(narrowestIrVcdBandWidth()) +
         " cm^-1, written with a point, such as 4. The curves keep gamma = " + kept + " cm^-1.";
}

std::string RefusedCorrectionText(const std::string& typed, const std::string& kept, int curve, bool scaleFactor) {
  const std::string curveName = "curve " + IntToStr(curve);
  if (scaleFactor)
    return "\"" + typed + "\" is no x scale factor: " + curveName +
           " is scaled by a number above 0, written with a point, such as 0.97. It keeps the factor " + kept + ".";
  return "\"" + typed + "\" is no shift: " + curveName +
         " is shifted by a whole number of nm, such as 8 or -8. It keeps its shift of " + kept + " nm.";
}
