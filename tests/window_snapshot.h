// What a person sees and what the program keeps, as lines of text, to tell
// whether an action changed anything: the caption and task-bar title, every
// slot's state, title, count, maximum and scale factor, a digest of every
// slot's arrays, each control of the main window and of the CD gnuplot
// settings window (caption, enabled, visible, text, ticks, memo lines, page
// shown), and a digest of the four plots' pixels.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Main.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/testing/session.h"
#include "plots/cdplotting.h"
#include "store/Store.h"

namespace window_snapshot {

// Turns raw bytes into decimal text via std::hash over a string_view, so equal bytes give equal
// text. std::hash is only required to agree with itself within one run, so snapshots are compared
// within one test process.
inline std::string digest(const void* bytes, size_t size) {
  return std::to_string(
      std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(bytes), size)));
}

template <class Grid>
std::string slotDigest(const Grid& grid, int slot) {
  // Hashes all Grid::size doubles from slotData(slot), not just the slot's data count. For
  // example, a size of 1000 covers 8000 bytes.
  return digest(grid.slotData(slot), static_cast<size_t>(Grid::size) * sizeof(double));
}

// Emits one line per control, in AllControls order, prefixed with the form's name so the two
// windows' lines stay apart. Each type test below runs independently and appends its own field.
inline void describe(const Form& form, std::vector<std::string>& lines) {
  for (const Control* control : form.AllControls()) {
    std::string line = form.Name() + "." + control->Name() + "|" + control->Caption() + "|" +
                       (control->Enabled() ? "e" : "-") + (control->Visible() ? "v" : "-");
    if (const auto* edit = dynamic_cast<const Edit*>(control)) line += "|" + edit->Text();
    if (const auto* box = dynamic_cast<const CheckBox*>(control))
      line += box->Checked() ? "|x" : "|o";
    if (const auto* radio = dynamic_cast<const RadioButton*>(control))
      line += radio->Checked() ? "|x" : "|o";
    if (const auto* memo = dynamic_cast<const Memo*>(control))
      for (const std::string& text : memo->Lines()) line += "|" + text;
    if (const auto* pages = dynamic_cast<const PageControl*>(control))
      line += "|" + (pages->ActivePage() == nullptr ? std::string() : pages->ActivePage()->Name());
    if (const auto* image = dynamic_cast<const Image*>(control)) {
      const QImage& picture = image->Picture().image();
      // Hashes the image's raw bytes over sizeInBytes, so any pixel change alters the text.
      line += "|" + digest(picture.constBits(), static_cast<size_t>(picture.sizeInBytes()));
    }
    lines.push_back(line);
  }
}

}  // namespace window_snapshot

// The lines come in a fixed order: caption, title, then slots 1 to 5, then the two ORD slots, then
// the controls. Because of this, two snapshots can be compared position by position with
// firstChange.
inline std::vector<std::string> windowSnapshot(Session& ui) {
  using namespace window_snapshot;
  const Store& store = ui.store();
  std::vector<std::string> lines = {"caption|" + Form1->Caption(), "title|" + Application::Title()};
  // Holds references into the store, so one loop prints state, title, count, maximum and factor
  // alike for the four kinds. It must not outlive the store.
  struct Kind {
    const char* name;
    const SlotTexts& state;
    const SlotTexts& title;
    const SlotCounts& count;
    const SlotReals& maximum;
    const SlotReals& factor;
  };
  const Kind kinds[] = {
      {"ECD", store.CDACTIVE, store.CDTITLE, store.CDDATAPTS, store.CDMAX, store.CDFACTOR},
      {"UV", store.UVACTIVE, store.UVTITLE, store.UVDATAPTS, store.UVMAX, store.UVFACTOR},
      {"VCD", store.VCDACTIVE, store.VCDTITLE, store.VCDDATAPTS, store.VCDMAX, store.VCDFACTOR},
      {"IR", store.IRACTIVE, store.IRTITLE, store.IRDATAPTS, store.IRMAX, store.IRFACTOR},
  };
  // Each slot adds seven lines: the four kinds, then HPLC, lines, measured and line lists.
  for (int slot = 1; slot <= 5; ++slot) {
    const std::string at = " " + std::to_string(slot) + "|";
    for (const Kind& kind : kinds)
      lines.push_back(kind.name + at + kind.state[slot] + "|" + kind.title[slot] + "|" +
                      std::to_string(kind.count[slot]) + "|" + std::to_string(kind.maximum[slot]) +
                      "|" + std::to_string(kind.factor[slot]));
    // The two flags give "uvcd", "uv-", "-cd" or "--".
    lines.push_back("HPLC" + at + store.HPLCTITLE[slot] + "|" +
                    std::to_string(store.HPLCDATAPTS[slot]) + "|" +
                    (store.HPLC_UV[slot] ? "uv" : "-") + (store.HPLC_CD[slot] ? "cd" : "-") + "|" +
                    slotDigest(store.HPLCX, slot) + "|" + slotDigest(store.HPLCY, slot));
    lines.push_back("lines" + at + slotDigest(store.ROTS, slot) + "|" +
                    slotDigest(store.OSC, slot) + "|" + slotDigest(store.EPS, slot) + "|" +
                    slotDigest(store.ABSG, slot));
    lines.push_back("measured" + at + slotDigest(store.EXPCDX, slot) + "|" +
                    slotDigest(store.EXPCDY, slot) + "|" + slotDigest(store.EXPUVX, slot) + "|" +
                    slotDigest(store.EXPUVY, slot) + "|" + slotDigest(store.EXPVCDX, slot) + "|" +
                    slotDigest(store.EXPVCDY, slot) + "|" + slotDigest(store.EXPIRX, slot) + "|" +
                    slotDigest(store.EXPIRY, slot));
    std::string lineLists = "line lists" + at;
    // Column-major order, with VCD before IR in each column, gives six digests, each ending with
    // "|".
    for (int column = 1; column <= 3; ++column)
      for (const LineGrid* grid : {&store.VCD, &store.IR})
        lineLists += digest(grid->columnData(column, slot),
                            static_cast<size_t>(LineGrid::size) * sizeof(double)) +
                     "|";
    lines.push_back(lineLists);
  }
  // ORD is walked over slots 1 and 2 only.
  for (int slot = 1; slot <= 2; ++slot)
    lines.push_back("ORD " + std::to_string(slot) + "|" + store.ORDACTIVE[slot] + "|" +
                    store.ORDTITLE[slot] + "|" + std::to_string(store.ORDDATAPTS[slot]) + "|" +
                    slotDigest(store.ORDCALCX, slot) + "|" + slotDigest(store.ORDCALCY, slot) +
                    "|" + slotDigest(store.EXPORDX, slot) + "|" + slotDigest(store.EXPORDY, slot));
  describe(*Form1, lines);
  // Form10's lines appear only while that window exists, so opening or closing it changes the line
  // count.
  if (Form10 != nullptr) describe(*Form10, lines);
  return lines;
}

// The first line that differs, for the failure message.
inline std::string firstChange(const std::vector<std::string>& before,
                               const std::vector<std::string>& after) {
  // Compares only up to the shorter snapshot's length and returns the first differing pair. If no
  // line differs but the lengths do, it reports the changed count; equal snapshots give "".
  for (size_t i = 0; i < before.size() && i < after.size(); ++i)
    if (before[i] != after[i]) return "was " + before[i] + "\n  is " + after[i];
  return before.size() == after.size() ? "" : "the number of lines changed";
}
