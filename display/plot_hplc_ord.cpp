// The HPLC page (chromatograms of up to five slots) and the ORD page (the two
// ORD slots, computed as point markers or measured as curves in percent).
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/Main.h"
#include "display/plot_geometry.h"
#include "display/plot_painting.h"
#include "display/ranges.h"
#include "platform/numbers.h"

namespace {

// Pixel row handed to valueY as the zero of every chromatogram. Because drawTrace subtracts the
// slot's minimum first, a point equal to that minimum lands on this row, 10 px above the time axis
// drawn at y = 460.
constexpr int HPLC_BASE = 450;
// Row of the horizontal zero line that ordAxes draws across the frame, and the zero every ORD
// curve is placed against; ordScaleLabels writes "0" just above it at y = 253.
constexpr int ORD_ZERO = 260;

// A slot counts as a chromatogram only when its UV or CD flag is set and at least one point is
// stored; drawTrace draws nothing for any other slot.
bool holdsChromatogram(const Store& store, int slot) {
  return (store.HPLC_UV[slot] || store.HPLC_CD[slot]) && store.HPLCDATAPTS[slot] >= 1;
}

// The trace of one chromatogram slot: from the left axis at the height of its
// first point, then through every later point inside the time window.
void drawTrace(OffscreenPlot& plot, const Store& store, int slot, double x1, double x2, double fullScale) {
  // An empty time window and a slot without data both leave the picture untouched.
  if (!holdsChromatogram(store, slot) || x1 == x2) return;
  // Subtracting the slot's own minimum makes its lowest point the baseline, so the trace rises
  // from HPLC_BASE whatever the absolute values are.
  const double minimum = store.HPLCMIN[slot];
  auto y = [&](int k) { return valueY(HPLC_BASE, fullScale, store.HPLCY(k, slot) - minimum, 390); };
  // If the first point cannot be placed, the whole trace is skipped; the later points are passed
  // on without this check.
  if (!y(1)) return;
  plot.moveTo(50, y(1));
  // The count is clipped to the grid's upper index, so k never runs past the stored columns even
  // when HPLCDATAPTS holds a larger number.
  const int count = std::min<int>(store.HPLCDATAPTS[slot], static_cast<int>(store.HPLCX.high));
  // Starts at 2 because point 1 was only moved to, and always at the left axis whatever its time.
  // Points outside the window are skipped without lifting the pen, so the line joins the last
  // point inside to the next point inside.
  for (int k = 2; k <= count; ++k) {
    const double time = store.HPLCX(k, slot);
    if (x1 <= time && time <= x2) plot.lineTo(*hplcX(x1, x2, time), y(k));
  }
}

// The extra tenth leaves headroom above the highest point. Example: max 80, min 20, factor 2
// without auto scaling gives a range of 120 and a full scale of 132; with auto scaling the factor
// is ignored, giving 60 and 66.
double hplcFullScale(const Store& store, int slot, bool autoScaling) {
  const double scaling = autoScaling ? 1.0 : store.HPLCFACTOR[slot];
  const double range = (store.HPLCMAX[slot] - store.HPLCMIN[slot]) * scaling;
  return range + range / 10;
}

// Slots 2, 3 and 4 get red, green and blue; slot 5 and any other number fall to purple. Slot 1 is
// drawn black by DrawHPLC.
TColor hplcSlotColour(int slot) {
  switch (slot) {
    case 2:
      return clRed;
    case 3:
      return clGreen;
    case 4:
      return clBlue;
    default:
      return clPurple;
  }
}

// The points of one ORD slot as the painters see them.
struct OrdPoints {
  // Both spans cover the slot's whole column in the grid; only the first count entries hold
  // points. Computed and measured data take that count from the same ORDDATAPTS array.
  std::span<const double> x;
  std::span<const double> y;
  int count = 0;
};

// Views the computed ORD columns (ORDCALCX/ORDCALCY) of one slot.
OrdPoints computedOrd(const Store& store, int slot) {
  return {{store.ORDCALCX.slotData(slot), static_cast<size_t>(store.ORDCALCX.size)},
          {store.ORDCALCY.slotData(slot), static_cast<size_t>(store.ORDCALCY.size)},
          store.ORDDATAPTS[slot]};
}

// Views the measured ORD columns (EXPORDX/EXPORDY) of one slot, with the same point count as the
// computed ones.
OrdPoints measuredOrd(const Store& store, int slot) {
  return {{store.EXPORDX.slotData(slot), static_cast<size_t>(store.EXPORDX.size)},
          {store.EXPORDY.slotData(slot), static_cast<size_t>(store.EXPORDY.size)},
          store.ORDDATAPTS[slot]};
}

// How one ORD curve is drawn: which wavelengths of the stored points fall in
// the window (low..high), how far they are moved right (shift, nm), and with
// lines and/or markers.
struct OrdCurve {
  // low and high are stored wavelengths, before the shift. DrawORD sets them to the window minus
  // the shift, so a point at low is drawn at x1. Example: window 200..400 with shift 5 selects
  // stored points from 195 to 395.
  double low = 0;
  double high = 0;
  int shift = 0;
  bool lines = true;
  // Markers are 6 px circles filled with whatever brush colour the caller set.
  bool markers = false;
  // Negates every y value, drawing the curve upside down about the zero line.
  bool mirrored = false;
};

void drawOrdCurve(OffscreenPlot& plot, const OrdPoints& points, int x1, int x2, double fullScale,
                  const OrdCurve& curve) {
  // Probing valueY with 0 checks the scale before any point is placed; the y lambda below
  // dereferences its results directly.
  if (x1 == x2 || !valueY(ORD_ZERO, fullScale, 0.0)) return;
  // The indices are 1-based, hence the k - 1 when reading the spans.
  const std::vector<int> inWindow = ordPointsInWindow(points.x, points.count, curve.low, curve.high);
  if (inWindow.empty()) return;
  const double sign = curve.mirrored ? -1.0 : 1.0;
  auto y = [&](int k) { return *valueY(ORD_ZERO, fullScale, sign * points.y[static_cast<size_t>(k - 1)]); };
  // A horizontal lead-in from the left edge (moved by the shift) to the first point.
  plot.canvas().MoveTo(*ordX(x1, x2, static_cast<double>(x1) + curve.shift), y(inWindow.front()));
  // The MoveTo above sits at the height of the first point in the window, so the first LineTo
  // draws a flat lead-in from the left edge.
  for (int k : inWindow) {
    // Adding the shift back maps a stored wavelength of low to the window's left end x1.
    const int x = *ordX(x1, x2, points.x[static_cast<size_t>(k - 1)] + curve.shift);
    const int py = y(k);
    // Lines and markers are switched separately; DrawORD and AddORD always set markers, while the
    // measured painters keep the defaults (lines only).
    if (curve.lines) plot.canvas().LineTo(x, py);
    if (curve.markers) plot.canvas().Ellipse(x - 3, py - 3, x + 3, py + 3);
  }
}

// Draws the bottom axis and the left side of the frame; ordClosingFrameAndLegend adds the other
// two sides.
void ordAxes(OffscreenPlot& plot, int x1, int x2, bool measured) {
  plot.line(500, 460, 50, 460);
  plot.canvas().LineTo(50, 60);
  // Both layouts span the same 450 px: computed pages get 11 ticks 45 px apart, measured pages 10
  // ticks 50 px apart.
  const int divisions = measured ? 9 : 10;
  const int spacing = measured ? 50 : 45;
  for (int k = 0; k <= divisions; ++k) {
    plot.line(50 + spacing * k, 460, 50 + spacing * k, 465);
    plot.text(42 + spacing * k, 467, IntToStr(ordTickLabel(x1, x2, k, divisions)));
  }
  plot.line(500, ORD_ZERO, 50, ORD_ZERO);
  plot.text(460, 480, "Wavelength in nm");
}

// Draws the right side and top of the frame, then slot 1's red legend stroke at y = 200 with its
// title; AddORD and AddXYORD put slot 2's entry at 14 * 2 + 276 = 304.
void ordClosingFrameAndLegend(OffscreenPlot& plot, const std::string& title) {
  plot.line(500, 460, 500, 60);
  plot.canvas().LineTo(50, 60);
  plot.canvas().Pen.Color = clRed;
  plot.line(530, 200, 550, 200);
  plot.canvas().Pen.Color = clBlack;
  plot.text(553, 194, title);
}

// Writes five labels 7 px above the ticks at 60, 160, 260, 360 and 460: full scale, half, zero and
// their negatives. x is 20 on the left axis or 510 beside the right axis in AddORD.
void ordScaleLabels(OffscreenPlot& plot, int x, double fullScale) {
  plot.text(x, 53, FloatToStrF(fullScale, 0));
  plot.text(x, 153, FloatToStrF(0.5 * fullScale, 0));
  plot.text(x, 253, "0");
  plot.text(x, 353, FloatToStrF(-0.5 * fullScale, 0));
  plot.text(x, 453, FloatToStrF(-fullScale, 0));
}

}  // namespace

// Starts from a blank framed picture and draws the time axis, the labels and slot 1. AddHPLC
// paints slots 2 to 5 onto a copy of this picture, so DrawHPLC has to run first. With a reversed
// window, only the blank frame is shown.
void TForm1::DrawHPLC() {
  const double x1 = StrToFloat(Edit1->Text());
  const double x2 = StrToFloat(Edit10->Text());
  OffscreenPlot plot(*Image3, OffscreenPlot::Start::BlankFramed);
  plot.colour(clBlack);
  if (x1 <= x2) {
    // The time axis runs 550 px, from x = 50 to 600, with 12 ticks 50 px apart.
    plot.line(600, 460, 50, 460);
    plot.canvas().LineTo(50, 60);
    // hplcTickLabels returns an optional label per tick; a tick without a label is still drawn.
    const auto labels = hplcTickLabels(x1, x2);
    for (int k = 0; k <= 11; ++k) {
      plot.line(50 + 50 * k, 460, 50 + 50 * k, 465);
      if (labels[static_cast<size_t>(k)]) plot.text(42 + 50 * k, 467, IntToStr(*labels[static_cast<size_t>(k)]));
    }
    plot.text(600, 480, "RT in min");
    // Slot 1's title sits at y = 20, and AddHPLC puts slot s at 14 * s + 6 (slot 2 at 34, slot 5
    // at 76), so the titles stack below it.
    plot.text(378, 20, store.HPLCTITLE[1]);
    for (int y : {60, 160, 260}) plot.line(50, y, 45, y);
    plot.text(1, 12, "rel. Int.");
    plot.text(1, 28, "  in %");
    // Auto scaling replaces HPLCFACTOR by 1, both for the trace and for the range edits below.
    const bool autoScaling = CheckBox4->Checked();
    drawTrace(plot, store, 1, x1, x2, hplcFullScale(store, 1, autoScaling));
    const double scaling = autoScaling ? 1.0 : store.HPLCFACTOR[1];
    // The edits show the scaled minimum and maximum, without the tenth of headroom that
    // hplcFullScale adds.
    Edit18->SetText(rangeText(store.HPLCMIN[1] * scaling));
    Edit19->SetText(rangeText(store.HPLCMAX[1] * scaling));
  }
  plot.finish();
  Image3->SetVisible(true);
}

// Each added slot is scaled to its own minimum and maximum, not to slot 1's, and is drawn on a
// copy of the current picture.
void TForm1::AddHPLC(int slot) {
  if (slot < 2 || slot > 5) return;
  const double x1 = StrToFloat(Edit1->Text());
  const double x2 = StrToFloat(Edit10->Text());
  // A reversed window returns before the picture is copied, leaving Image3 as it was.
  if (x1 > x2) return;
  OffscreenPlot plot(*Image3, OffscreenPlot::Start::CopyOfPicture);
  plot.colour(hplcSlotColour(slot));
  plot.text(378, 14 * slot + 6, store.HPLCTITLE[slot]);
  drawTrace(plot, store, slot, x1, x2, hplcFullScale(store, slot, CheckBox4->Checked()));
  plot.finish();
}

namespace {
// The shift of computed ORD slot 1: the whole-nm correction UV/ECD curve 1 is
// drawn with, which is an x scale factor instead in the wavenumber unit.
int ordShift(const TForm1& form) {
  // Uses the correction that slot 1 of the UV/ECD page was drawn with, as stored in drawnWith, not
  // the current edit text.
  return uvEcdCorrectionOf(form.uvEcdUnit(), form.store.drawnWith.uvEcdCorrection[1].value).shift;
}
}  // namespace

// Draws only when slot 1 is in the computed state; otherwise the blank framed picture is still
// shown. The edits of the second scale are reset to 0, since AddORD fills them only when slot 2 is
// added.
void TForm1::DrawORD() {
  OffscreenPlot plot(*Image4, OffscreenPlot::Start::BlankFramed);
  plot.colour(clBlack);
  if (slotStateOf(store.ORDACTIVE[1]) == SlotState::Calc) {
    const int x1 = StrToInt(Edit20->Text());
    const int x2 = StrToInt(Edit21->Text());
    const int shift = ordShift(*this);
    if (x1 <= x2) {
      Edit24->SetText("0");
      Edit25->SetText("0");
      ordAxes(plot, x1, x2, /*measured*/ false);
      for (int y : {60, 160, 260, 360, 460}) plot.line(50, y, 45, y);
      plot.text(2, 12, "ORD");
      plot.text(2, 28, "in [°]");
      ordClosingFrameAndLegend(plot, store.ORDTITLE[1]);
      const OrdPoints points = computedOrd(store, 1);
      // Stores slot 1's scale value; AddORD reuses ORDMAX[1] when CheckBox20 is off, so this has
      // to run before AddORD.
      store.ORDMAX[1] = ordScaleValue(points.x, points.y, points.count, x1, x2);
      // Example: ORDMAX 50 gives a full scale of 55, so the top tick means 55 and the quarter
      // ticks mean 27.5 and -27.5.
      const double fullScale = 1.1 * store.ORDMAX[1];
      ordScaleLabels(plot, 20, fullScale);
      OrdCurve curve;
      // The window is moved back by the shift, so that the shifted points fill exactly x1..x2 (see
      // OrdCurve).
      curve.low = static_cast<double>(x1) - shift;
      curve.high = static_cast<double>(x2) - shift;
      curve.shift = shift;
      curve.lines = CheckBox13->Checked();
      // Computed points always get markers; CheckBox13 adds connecting lines.
      curve.markers = true;
      // CheckBox11 draws the curve as computed in red and CheckBox12 draws its mirror in blue;
      // both can be shown together.
      if (CheckBox11->Checked()) {
        plot.colour(clRed);
        plot.canvas().Brush.Color = clRed;
        drawOrdCurve(plot, points, x1, x2, fullScale, curve);
      }
      if (CheckBox12->Checked()) {
        plot.colour(clBlue);
        plot.canvas().Brush.Color = clBlue;
        curve.mirrored = true;
        drawOrdCurve(plot, points, x1, x2, fullScale, curve);
        // Puts pen and brush back to red after the mirrored curve.
        plot.colour(clRed);
        plot.canvas().Brush.Color = clRed;
      }
      // The edits show the symmetric range, -full scale to +full scale.
      Edit22->SetText("-" + rangeText(fullScale));
      Edit23->SetText(rangeText(fullScale));
    }
  }
  plot.finish();
  Image4->SetVisible(true);
}

// Only slot 2 is handled. It adds a green legend entry, a second set of ticks and labels on the
// right side of the frame, and the slot's own curve without any shift.
void TForm1::AddORD(int slot) {
  if (slot != 2) return;
  const int x1 = StrToInt(Edit20->Text());
  const int x2 = StrToInt(Edit21->Text());
  if (x1 <= x2) {
    OffscreenPlot plot(*Image4, OffscreenPlot::Start::CopyOfPicture);
    plot.canvas().Pen.Color = clGreen;
    plot.line(530, 14 * slot + 276, 550, 14 * slot + 276);
    plot.colour(clBlack);
    plot.text(553, 14 * slot + 270, store.ORDTITLE[slot]);
    const OrdPoints points = computedOrd(store, slot);
    // Slot 2's scale value is always stored, whichever scale it is drawn with.
    const double own = ordScaleValue(points.x, points.y, points.count, x1, x2);
    store.ORDMAX[2] = own;
    // CheckBox20 picks slot 2's own scale; otherwise it shares slot 1's, which DrawORD stored.
    const double fullScale = CheckBox20->Checked() ? 1.1 * own : 1.1 * store.ORDMAX[1];
    for (int y : {60, 160, 260, 360, 460}) plot.line(500, y, 505, y);
    ordScaleLabels(plot, 510, fullScale);
    plot.colour(clGreen);
    plot.canvas().Brush.Color = clGreen;
    OrdCurve curve;
    curve.low = x1;
    curve.high = x2;
    curve.lines = CheckBox13->Checked();
    curve.markers = true;
    drawOrdCurve(plot, points, x1, x2, fullScale, curve);
    Edit24->SetText("-" + rangeText(fullScale));
    Edit25->SetText(rangeText(fullScale));
    plot.finish();
  }
  Image4->SetVisible(true);
}

// The measured counterpart of DrawORD: it draws only when slot 1 holds measured data, with fixed
// percent labels and 10 ticks 50 px apart.
void TForm1::DrawXYORD() {
  OffscreenPlot plot(*Image4, OffscreenPlot::Start::BlankFramed);
  plot.colour(clBlack);
  if (slotStateOf(store.ORDACTIVE[1]) == SlotState::Exp) {
    const int x1 = StrToInt(Edit20->Text());
    const int x2 = StrToInt(Edit21->Text());
    if (x1 <= x2) {
      Edit24->SetText("0");
      Edit25->SetText("0");
      ordAxes(plot, x1, x2, /*measured*/ true);
      // The labels are fixed text, while the curve is scaled by fullScale; "100" therefore marks
      // 1.1 times the value that ordScaleValue returns.
      static const std::array<const char*, 5> percent = {"100", "50", "0", "-50", "-100"};
      for (int i = 0; i < 5; ++i) {
        const int y = 60 + 100 * i;
        plot.line(50, y, 45, y);
        plot.text(20, y - 7, percent[static_cast<size_t>(i)]);
      }
      plot.text(1, 12, "rel. Rot.");
      plot.text(1, 28, "  in %");
      ordClosingFrameAndLegend(plot, store.ORDTITLE[1]);
      const OrdPoints points = measuredOrd(store, 1);
      const double fullScale = 1.1 * ordScaleValue(points.x, points.y, points.count, x1, x2);
      plot.colour(clRed);
      OrdCurve curve;
      curve.low = x1;
      curve.high = x2;
      // The default OrdCurve draws lines only, with no shift and no mirroring.
      drawOrdCurve(plot, points, x1, x2, fullScale, curve);
      Edit22->SetText("-" + rangeText(fullScale));
      Edit23->SetText(rangeText(fullScale));
    }
  }
  plot.finish();
  Image4->SetVisible(true);
}

// Adds measured slot 2 in black on its own scale, with no labels on the right side; the pen is set
// to black before the legend stroke and stays black for the curve.
void TForm1::AddXYORD(int slot) {
  if (slot != 2) return;
  const int x1 = StrToInt(Edit20->Text());
  const int x2 = StrToInt(Edit21->Text());
  if (x1 <= x2) {
    OffscreenPlot plot(*Image4, OffscreenPlot::Start::CopyOfPicture);
    plot.colour(clBlack);
    plot.line(530, 14 * slot + 276, 550, 14 * slot + 276);
    plot.text(553, 14 * slot + 270, store.ORDTITLE[slot]);
    const OrdPoints points = measuredOrd(store, slot);
    const double fullScale = 1.1 * ordScaleValue(points.x, points.y, points.count, x1, x2);
    OrdCurve curve;
    curve.low = x1;
    curve.high = x2;
    drawOrdCurve(plot, points, x1, x2, fullScale, curve);
    Edit24->SetText("-" + rangeText(fullScale));
    Edit25->SetText(rangeText(fullScale));
    plot.finish();
  }
  Image4->SetVisible(true);
}
