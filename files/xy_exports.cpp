// The lines of the xy exports. ECD and UV cover the shown wavelength range in
// steps of the settings' step size; VCD and IR the whole wavenumber grid.
#include "files/xy_exports.h"

#include <algorithm>

#include "platform/numbers.h"

const char* const NoCdSpectrumSelectedText = "No CD-Spectrum selected";
const char* const StepTooSmallText = "The step size must be more than 0.05 nm!";

namespace {
// Between the two columns of the ECD and UV files.
const char* const columnGap = "          ";
}  // namespace

std::string UvOverwriteQuestion(const std::string& fileName) {
  return "Datei \"" + fileName + "\" Overwrite File?";
}

void AddWavelengthLines(Memo& buffer, const Grid2<MINLAMBDA, MAXLAMBDA, 5>& band,
                        long long firstBin, double lastBin, long long step, bool mirrored,
                        UvEcdUnit unit) {
  long long bin = firstBin;
  if (bin < MINLAMBDA) bin += (MINLAMBDA - bin + step - 1) / step * step;
  const double end = std::min(lastBin, static_cast<double>(MAXLAMBDA));
  for (; static_cast<double>(bin) <= end; bin += step) {
    const double value = band(static_cast<long>(bin), 1);
    // The number texts carry no comma, so no comma needs turning into a point.
    const std::string x = unit == UvEcdUnit::Wavelength
                              ? FloatToStr(static_cast<double>(bin) / 10.0)
                              : IntToStr(nint(1e8 / static_cast<double>(bin)));
    buffer.Add(x + columnGap + FloatToStrF(mirrored ? -value : value, 6));
  }
}

void AddVcdLines(Memo& buffer, const Store& store, bool mirrored) {
  if (!mirrored)
    buffer.Add("wavenumber\trotational strength\tgamma = " + store.drawnWith.irVcdBandWidth.text);
  else
    buffer.Add("wavenumber\trotational strength");
  for (long w = LineGrid::low; w <= LineGrid::high; ++w) {
    const double value = store.VCD(w, 3, 1);
    buffer.Add(IntToStr(w) + "\t" + FloatToStrE(mirrored ? -value : value, 5));
  }
}

void AddIrLines(Memo& buffer, const Store& store) {
  buffer.Add("wavenumber\tIR intensity\tgamma = " + store.drawnWith.irVcdBandWidth.text);
  for (long w = LineGrid::low; w <= LineGrid::high; ++w)
    buffer.Add(IntToStr(w) + "\t" + FloatToStrF(store.IR(w, 3, 1), 6));
}
