// The IR/VCD page: its redraw and the eight painters of its two panels (IR
// above, VCD below), over the wavenumber window with the high wavenumbers on
// the left.
#include <array>
#include <optional>
#include <span>
#include <string>

#include "app/Main.h"
#include "display/blank_plot.h"
#include "display/plot_geometry.h"
#include "display/plot_painting.h"
#include "display/ranges.h"
#include "platform/numbers.h"

namespace {

// Row of the upper (IR) panel's zero. That panel is framed from 60 to 310, and irFrame writes its
// "0" label at y = 253.
constexpr int IR_ZERO = 260;
// Row of the lower (VCD) panel's zero, midway between the panel's top tick at 360 and its bottom
// at 760.
constexpr int VCD_ZERO = 560;

struct IrVcdWindow {
  // The wavenumber axis runs right to left, so x1 maps to x = 500 and x2 to the left axis at x =
  // 50.
  int x1 = 0;  // low end, at the right
  int x2 = 0;  // high end, at the left
};

// Example: maximum 200 with scaling 1.5 gives 300, and the added tenth makes a full scale of 330.
double irVcdFullScale(double maximum, double scaling) {
  const double m = maximum * scaling;
  return m + m / 10;
}

// The band of a computed slot, from the right end at the height of index 0.
void drawComputedCurve(OffscreenPlot& plot, const LineGrid& grid, int slot, const IrVcdWindow& window,
                       double xScale, int zero, double fullScale, bool mirrored) {
  // Mirroring negates every value, giving the enantiomer's curve.
  const double sign = mirrored ? -1.0 : 1.0;
  // The band of a slot is read from column 3 of the grid.
  const double* band = grid.columnData(3, slot);
  const auto points = irVcdComputedPoints(window.x1, window.x2, xScale);
  // Nothing is drawn when irVcdComputedPoints finds no point in the window, or when the scale
  // cannot place a zero value.
  if (points.empty() || !valueY(zero, fullScale, 0.0)) return;
  // The pen starts at the right end (x = 500) at the height of band index 0, then visits each
  // point, whose index selects its band value.
  plot.moveTo(500, valueY(zero, fullScale, sign * band[0]));
  for (const IndexPoint& point : points) plot.lineTo(point.x, valueY(zero, fullScale, sign * band[point.index]));
}

// A measured slot, stored with the wavenumber falling: drawn from the lowest
// wavenumber in the window (right) to the highest (left).
void drawMeasuredCurve(OffscreenPlot& plot, const Grid2<1, 10000, 5>& xGrid, const Grid2<1, 10000, 5>& yGrid,
                       int slot, int count, const IrVcdWindow& window, int zero, double fullScale) {
  // Both spans cover the slot's whole column; n clips the stored count to that length.
  const std::span<const double> xs{xGrid.slotData(slot), static_cast<size_t>(xGrid.size)};
  const std::span<const double> ys{yGrid.slotData(slot), static_cast<size_t>(yGrid.size)};
  const int n = std::min<int>(count, static_cast<int>(xs.size()));
  // Needs at least two points, stored with the wavenumber falling (last below first); rising or
  // flat data draws nothing.
  if (n < 2 || !(xs[static_cast<size_t>(n - 1)] < xs[0])) return;
  if (window.x1 == window.x2 || !valueY(zero, fullScale, 0.0)) return;
  // The walk is given predicates for points below X1 (off the right end) and above X2 (off the
  // left end). With falling storage, higher indices are lower wavenumbers, so the loop below runs
  // from walk->from down to walk->to and draws from right to left.
  const auto walk = fallingPointWalk(
      xs, n, [&](double x) { return x < window.x1; }, [&](double x) { return x > window.x2; });
  if (!walk) return;
  // Every walk index lies inside the window, so the x mapping is dereferenced without a check.
  auto x = [&](int k) { return *irVcdMeasuredX(window.x1, window.x2, xs[static_cast<size_t>(k - 1)]); };
  auto y = [&](int k) { return valueY(zero, fullScale, ys[static_cast<size_t>(k - 1)]); };
  // The first lineTo repeats this point, so the first segment has zero length.
  plot.moveTo(x(walk->from), y(walk->from));
  for (int k = walk->from; k >= walk->to; --k) plot.lineTo(x(k), y(k));
}

// Eleven ticks of the computed panels or ten of the measured ones, from X1
// at the right end to X2 at the left.
void xTicks(OffscreenPlot& plot, const IrVcdWindow& window, int axisY, bool measured) {
  // Both layouts span 450 px leftward from x = 500: 11 ticks 45 px apart for computed curves, 10
  // ticks 50 px apart for measured ones. The measured layout matches the ORD page.
  const int divisions = measured ? 9 : 10;
  const int spacing = measured ? 50 : 45;
  for (int k = 0; k <= divisions; ++k) {
    const int x = 500 - spacing * k;
    plot.line(x, axisY, x, axisY + 5);
    plot.text(x - 8, axisY + 7, IntToStr(irVcdTickLabel(window.x1, window.x2, k, divisions)));
  }
}

// Percent labels for the VCD panel only: ticks at 360..760 labelled 100 down to -100, with "in %"
// under the Symbol title.
void percentTicks(OffscreenPlot& plot) {
  static const std::array<const char*, 5> labels = {"100", "50", "0", "-50", "-100"};
  plot.text(23, 417, "in %");
  for (int i = 0; i < 5; ++i) {
    const int y = 360 + 100 * i;
    plot.line(50, y, 45, y);
    plot.text(20, y - 7, labels[static_cast<size_t>(i)]);
  }
}

// Labels 7 px above the VCD ticks. DrawVCD passes the full scale times 10000, so a full scale of
// 0.003 is labelled 30, 15, 0, -15 and -30.
void vcdLabels(OffscreenPlot& plot, double scaled) {
  plot.text(20, 353, FloatToStrF(scaled, 0));
  plot.text(20, 453, FloatToStrF(0.5 * scaled, 0));
  plot.text(20, 553, "0");
  plot.text(20, 653, FloatToStrF(-0.5 * scaled, 0));
  plot.text(20, 753, FloatToStrF(-scaled, 0));
}

// The frame of the VCD panel up to its y labels; the x ticks follow.
void vcdAxes(OffscreenPlot& plot) {
  // After the frame, the Symbol font prints the letters of "De" as Greek; the font is reset to the
  // default at size 8 so that later text is not Greek.
  panelAxes(plot, 760, 360);
  plot.font("Symbol", 12);
  plot.text(2, 412, "De");
  plot.font("default", 8);
}

// Draws the zero line across the VCD panel, the x title and slot 1's legend entry at y = 500.
void vcdFrameEnd(OffscreenPlot& plot, const std::string& title) {
  plot.line(500, VCD_ZERO, 50, VCD_ZERO);
  plot.text(460, 780, "Wavenumber in 1/cm");
  firstLegendEntry(plot, 500, title);
}

void irFrame(OffscreenPlot& plot, const IrVcdWindow& window, double fullScale, bool measured,
             const std::string& title) {
  // The IR panel carries only the positive half: three ticks at 60, 160 and 260, labelled full
  // scale, half and 0, with "e" in the Symbol font as the title.
  panelAxes(plot, 310, 60);
  for (int y : {60, 160, 260}) plot.line(50, y, 45, y);
  plot.font("Symbol", 12);
  plot.text(2, 12, "e");
  plot.font("default", 8);
  plot.text(20, 53, FloatToStrF(fullScale, 0));
  plot.text(20, 153, FloatToStrF(0.5 * fullScale, 0));
  plot.text(20, 253, "0");
  xTicks(plot, window, 310, measured);
  plot.text(460, 330, "Wavenumber in 1/cm");
  firstLegendEntry(plot, 120, title);
}

// The x window of the page's edits.
IrVcdWindow pageWindow(const TForm1& form) {
  // Edit8 is the low end and Edit9 the high end; RedrawIRVCD checks both with TryStrToInt before
  // it calls any painter.
  return {StrToInt(form.Edit8->Text()), StrToInt(form.Edit9->Text())};
}

// Counts the used slots among 1..5; the VCD painters switch to percent labels when more than one
// is in use.
int usedSlots(const SlotTexts& states) {
  int count = 0;
  for (int s = 1; s <= 5; ++s)
    if (slotUsed(states[s])) ++count;
  return count;
}

}  // namespace

// The picture is blanked before the check, so an invalid entry in the scale edit or a window edit
// leaves an empty plot. The VCD block runs before the IR block; each first determines its range,
// then paintPanel calls the four painters given to it.
void TForm1::RedrawIRVCD() {
  double scale = 0.0;
  int whole = 0;
  // Only the success of the parses matters; the parsed values are discarded, and `whole` is
  // overwritten by the second parse.
  const bool checked =
      TryStrToFloat(Edit26->Text(), scale) && TryStrToInt(Edit8->Text(), whole) && TryStrToInt(Edit9->Text(), whole);
  BlankPlot(*Image5);
  if (!checked) return;
  const bool autoScaling = CheckBox18->Checked();
  bool vcdBlock = false;
  if (slotUsed(store.VCDACTIVE[1])) {
    // Determining the range first fills VCDMAX, which every VCD painter reads for its full scale.
    DetermineVCDRange();
    Memo4->Clear();
    vcdBlock = true;
    paintPanel(*Memo4, "scaling factors (rotational strength):", store.VCDACTIVE, store.VCDFACTOR, autoScaling,
               {[this] { DrawXYVCD(); }, [this] { DrawVCD(); }, [this](int s) { AddXYVCD(s); },
                [this](int s) { AddVCD(s); }});
  }
  if (slotUsed(store.IRACTIVE[1])) {
    DetermineIRRange();
    // The memo is cleared only if the VCD block did not already do so, so the VCD factors stay
    // above the IR ones.
    if (!vcdBlock) Memo4->Clear();
    paintPanel(*Memo4, "scaling factors (epsilon):", store.IRACTIVE, store.IRFACTOR, autoScaling,
               {[this] { DrawXYIR(); }, [this] { DrawIR(); }, [this](int s) { AddXYIR(s); },
                [this](int s) { AddIR(s); }});
  }
}

// Draws the frame and labels of the VCD panel and slot 1's computed band on a copy of the current
// picture. The x scale is the one slot 1 was computed with, taken from drawnWith.
void TForm1::DrawVCD() {
  const IrVcdWindow window = pageWindow(*this);
  const double xScale = store.drawnWith.irVcdScale[1].value;
  if (window.x1 > window.x2) return;
  OffscreenPlot plot(*Image5, OffscreenPlot::Start::CopyOfPicture);
  const bool autoScaling = CheckBox18->Checked();
  const double fullScale = irVcdFullScale(store.VCDMAX[1], autoScaling ? 1.0 : store.VCDFACTOR[1]);
  vcdAxes(plot);
  // Percent labels are used only with auto scaling and more than one used slot. Otherwise the
  // labels are absolute, multiplied by 10^4, with the "4" placed as a raised exponent after "x10".
  if (autoScaling && usedSlots(store.VCDACTIVE) > 1) {
    percentTicks(plot);
  } else {
    plot.text(23, 417, "x10");
    plot.text(40, 412, "4");
    vcdLabels(plot, fullScale * 10000);
  }
  xTicks(plot, window, 760, /*measured*/ false);
  vcdFrameEnd(plot, store.VCDTITLE[1]);
  // The range edits show the same 10^4-multiplied full scale as the labels.
  showSymmetricRange(*Edit11, *Edit16, fullScale * 10000);
  if (CheckBox6->Checked()) {
    plot.colour(clRed);
    drawComputedCurve(plot, store.VCD, 1, window, xScale, VCD_ZERO, fullScale, false);
  }
  // CheckBox6 shows the band as computed in red and CheckBox9 its mirror in blue, with an
  // "Enantiomer" legend entry at y = 520.
  if (CheckBox9->Checked()) {
    plot.colour(clBlue);
    drawComputedCurve(plot, store.VCD, 1, window, xScale, VCD_ZERO, fullScale, true);
    plot.line(530, 520, 550, 520);
    // The legend text is written in black, while the stroke above keeps the blue of the mirrored
    // curve.
    plot.canvas().Font.Color = clBlack;
    plot.text(553, 514, "Enantiomer");
  }
  plot.finish();
  Image5->SetVisible(true);
}

// Draws the IR panel's frame and slot 1's computed band, in red when CheckBox19 is checked; Edit30
// shows the full scale.
void TForm1::DrawIR() {
  const IrVcdWindow window = pageWindow(*this);
  const double xScale = store.drawnWith.irVcdScale[1].value;
  if (window.x1 > window.x2) return;
  OffscreenPlot plot(*Image5, OffscreenPlot::Start::CopyOfPicture);
  const double fullScale = irVcdFullScale(store.IRMAX[1], CheckBox18->Checked() ? 1.0 : store.IRFACTOR[1]);
  irFrame(plot, window, fullScale, /*measured*/ false, store.IRTITLE[1]);
  Edit30->SetText(rangeText(fullScale));
  if (CheckBox19->Checked()) {
    plot.colour(clRed);
    drawComputedCurve(plot, store.IR, 1, window, xScale, IR_ZERO, fullScale, false);
  }
  plot.finish();
  Image5->SetVisible(true);
}

namespace {
// The y title, labels and edit texts of the measured VCD panel outside
// percent mode: the exponent of the title follows the size of the full scale.
struct MeasuredVcdScale {
  // Nonzero values also mean that labels and edits are multiplied by 10^exponent.
  int exponent = 0;  // 0: no "x10" in the title
  double multiplier = 1.0;
};

MeasuredVcdScale measuredVcdScale(double fullScale) {
  static const std::array<double, 6> limits = {0.0001, 0.001, 0.01, 0.1, 1, 10};
  for (size_t i = 0; i < limits.size(); ++i)
    if (fullScale < limits[i]) {
      const int exponent = 6 - static_cast<int>(i);
      double multiplier = 1.0;
      for (int e = 0; e < exponent; ++e) multiplier *= 10;
      return {exponent, multiplier};
    }
  return {};
}
}  // namespace

// The measured counterpart of DrawVCD: the same panel, with a molar unit title in absolute mode
// and 10 ticks 50 px apart.
void TForm1::DrawXYVCD() {
  const IrVcdWindow window = pageWindow(*this);
  if (window.x1 > window.x2) return;
  OffscreenPlot plot(*Image5, OffscreenPlot::Start::CopyOfPicture);
  const bool autoScaling = CheckBox18->Checked();
  const double fullScale = irVcdFullScale(store.VCDMAX[1], autoScaling ? 1.0 : store.VCDFACTOR[1]);
  vcdAxes(plot);
  double shown = fullScale;
  if (autoScaling && usedSlots(store.VCDACTIVE) > 1) {
    percentTicks(plot);
  } else {
    const MeasuredVcdScale scale = measuredVcdScale(fullScale);
    if (scale.exponent > 0) {
      // The gaps in the unit text leave room for the exponents, which are written 5 px higher at x
      // = 41, 72 and 100.
      plot.text(23, 417, "x10   / [M     cm    ]");
      plot.text(41, 412, IntToStr(scale.exponent));
      plot.text(72, 412, "-1");
      plot.text(100, 412, "-1");
    } else {
      plot.text(23, 417, "/ [M     cm     ]");
      plot.text(45, 412, "-1");
      plot.text(74, 412, "-1");
    }
    // Only the labels and the edits use the multiplied value; the curve below is still placed with
    // the unmultiplied full scale.
    shown = fullScale * scale.multiplier;
    vcdLabels(plot, shown);
  }
  xTicks(plot, window, 760, /*measured*/ true);
  vcdFrameEnd(plot, store.VCDTITLE[1]);
  showSymmetricRange(*Edit11, *Edit16, shown);
  plot.colour(clRed);
  drawMeasuredCurve(plot, store.EXPVCDX, store.EXPVCDY, 1, store.VCDDATAPTS[1], window, VCD_ZERO, fullScale);
  plot.finish();
  Image5->SetVisible(true);
}

// Draws the IR panel for measured slot 1, with the same frame as DrawIR but 10 ticks 50 px apart.
void TForm1::DrawXYIR() {
  const IrVcdWindow window = pageWindow(*this);
  if (window.x1 > window.x2) return;
  OffscreenPlot plot(*Image5, OffscreenPlot::Start::CopyOfPicture);
  const double fullScale = irVcdFullScale(store.IRMAX[1], CheckBox18->Checked() ? 1.0 : store.IRFACTOR[1]);
  irFrame(plot, window, fullScale, /*measured*/ true, store.IRTITLE[1]);
  Edit30->SetText(rangeText(fullScale));
  plot.colour(clRed);
  drawMeasuredCurve(plot, store.EXPIRX, store.EXPIRY, 1, store.IRDATAPTS[1], window, IR_ZERO, fullScale);
  plot.finish();
  Image5->SetVisible(true);
}

// Each added slot is scaled to its own maximum and factor. Its legend entry sits at 576 + 14 *
// slot (604 for slot 2, 646 for slot 5), below slot 1's entry at 500.
void TForm1::AddVCD(int slot) {
  if (slot < 2 || slot > 5) return;
  const IrVcdWindow window = pageWindow(*this);
  const double xScale = store.drawnWith.irVcdScale[slot].value;
  if (window.x1 > window.x2) return;
  const double fullScale = irVcdFullScale(store.VCDMAX[slot], CheckBox18->Checked() ? 1.0 : store.VCDFACTOR[slot]);
  paintSlotCurve(*Image5, slotColour(slot), 576 + 14 * slot, store.VCDTITLE[slot], [&](OffscreenPlot& plot) {
    drawComputedCurve(plot, store.VCD, slot, window, xScale, VCD_ZERO, fullScale, false);
  });
}

// IR legend rows run from 198 for slot 2 to 240 for slot 5, below slot 1's entry at 120.
void TForm1::AddIR(int slot) {
  if (slot < 2 || slot > 5) return;
  const IrVcdWindow window = pageWindow(*this);
  const double xScale = store.drawnWith.irVcdScale[slot].value;
  if (window.x1 > window.x2) return;
  const double fullScale = irVcdFullScale(store.IRMAX[slot], CheckBox18->Checked() ? 1.0 : store.IRFACTOR[slot]);
  paintSlotCurve(*Image5, slotColour(slot), 170 + 14 * slot, store.IRTITLE[slot], [&](OffscreenPlot& plot) {
    drawComputedCurve(plot, store.IR, slot, window, xScale, IR_ZERO, fullScale, false);
  });
}

// Adds a measured VCD slot from 2 to 5 in its slot colour, on its own full scale.
void TForm1::AddXYVCD(int slot) {
  if (slot < 2 || slot > 5) return;
  const IrVcdWindow window = pageWindow(*this);
  if (window.x1 > window.x2) return;
  const double fullScale = irVcdFullScale(store.VCDMAX[slot], CheckBox18->Checked() ? 1.0 : store.VCDFACTOR[slot]);
  paintSlotCurve(*Image5, slotColour(slot), 576 + 14 * slot, store.VCDTITLE[slot], [&](OffscreenPlot& plot) {
    drawMeasuredCurve(plot, store.EXPVCDX, store.EXPVCDY, slot, store.VCDDATAPTS[slot], window, VCD_ZERO,
                      fullScale);
  });
}

// Adds a measured IR slot from 2 to 5 in its slot colour, on its own full scale.
void TForm1::AddXYIR(int slot) {
  if (slot < 2 || slot > 5) return;
  const IrVcdWindow window = pageWindow(*this);
  if (window.x1 > window.x2) return;
  const double fullScale = irVcdFullScale(store.IRMAX[slot], CheckBox18->Checked() ? 1.0 : store.IRFACTOR[slot]);
  paintSlotCurve(*Image5, slotColour(slot), 170 + 14 * slot, store.IRTITLE[slot], [&](OffscreenPlot& plot) {
    drawMeasuredCurve(plot, store.EXPIRX, store.EXPIRY, slot, store.IRDATAPTS[slot], window, IR_ZERO,
                      fullScale);
  });
}
