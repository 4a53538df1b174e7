// The main window's declaration: menus, tab pages, controls with their layout
// values, the layout itself and which handler every control reaches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/testing/scripted_ui.h"
#include "store/Store.h"

namespace {

// Fixture: each TEST_F gets a fresh ScriptedUi, Store and TForm1, so no test sees state left by
// another. Members are built in declaration order and destroyed in reverse. As a result ui exists
// before the form is built and outlives it, and the store outlives the form that holds a reference
// to it.
class MainWindowTest : public ::testing::Test {
 protected:
  // Declared first so it is constructed before the store and form and destroyed after them; no
  // test here reads it directly.
  ScriptedUi ui;
  // Held through a unique_ptr so the form gets a reference to a store whose address stays fixed;
  // ConstructionRunsNoCreationWork compares that address.
  std::unique_ptr<Store> store = std::make_unique<Store>();
  // Must stay below store: its initializer dereferences store, which is valid only because store
  // is declared, and so initialized, earlier.
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>(*store);
};

// The tab sheet a control lives on, through its group boxes; "" for none.
std::string pageOf(const Control* control) {
  // Starts at the parent rather than the control itself and climbs until the first tab sheet. A
  // control sitting directly on the form, like the progress bar below the pages, finds none and
  // gets "". Passing a tab sheet itself yields the next sheet above it, if any.
  for (const Control* c = control->Parent(); c != nullptr; c = c->Parent())
    if (c->Kind() == ControlKind::TabSheet) return c->Name();
  return "";
}

// Treats rectangles as half-open, so edges that only touch do not count. For a at Left 0 Width 10
// and b at Left 10, the test 10 < 10 fails, so they do not overlap; with b at Left 9 they do. A
// zero-width rectangle can still test as overlapping one that spans it, which is why the layout
// test filters with hasSize first.
bool overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

// True only when both dimensions are positive. The layout test skips controls failing this, so
// zero-size controls are neither bounds-checked nor checked for overlap.
bool hasSize(const Control* control) {
  return control->Bounds().Width > 0 && control->Bounds().Height > 0;
}

// Pins the whole menu tree in the exact order it shows: every item's parent, caption, enabled
// state, and whether a click handler is set.
TEST_F(MainWindowTest, MenuTreeHasItsCaptionsStatesAndHandlers) {
  // handled means OnClick is set; submenu headers such as File1 expect false because they only
  // open their items.
  struct Entry {
    std::string parent, name, caption;
    bool enabled, handled;
  };
  // Listed in depth-first pre-order, so each header comes right before its own items, and
  // top-level entries name MainMenu1 as their parent. Reordering rows breaks the test even if the
  // tree itself is unchanged.
  const std::vector<Entry> expected = {
      {"MainMenu1", "File1", "File", true, false},
      {"File1", "New1", "New", true, true},
      {"File1", "Open1", "Open", true, true},
      {"File1", "OpenHPLC1", "Open HPLC data", true, true},
      {"File1", "Settings1", "Settings", true, true},
      {"File1", "Quit1", "Quit", true, true},
      {"MainMenu1", "CDspectra1", "ECD", false, false},
      {"CDspectra1", "SaveCD1", "Save cd.bil", true, true},
      {"CDspectra1", "Savexy1", "Export as xy file", true, true},
      {"CDspectra1", "AddUVSpectrum1", "Add UV Spectrum", false, true},
      {"MainMenu1", "UVspectra1", "UV", false, false},
      {"UVspectra1", "SaveUV1", "Save uv.bil", true, true},
      {"UVspectra1", "Savexy2", "Export as xy file", true, true},
      {"UVspectra1", "AddCDspectrum1", "Add CD spectrum", false, true},
      {"MainMenu1", "VCDspectra", "VCD", false, false},
      {"VCDspectra", "MenuItem4", "Save vc.bil", true, true},
      {"VCDspectra", "MenuItem6", "Save xy", true, true},
      {"VCDspectra", "AddIrSpectrum", "Add IR spectrum", false, true},
      {"MainMenu1", "IRSpectra", "IR", false, false},
      {"IRSpectra", "saveIRBIL", "Save ir.bil", true, true},
      {"IRSpectra", "saveIRxy", "Save xy file", true, true},
      {"IRSpectra", "AddVCDSpectrum", "Add VCD Spectrum", false, true},
      {"MainMenu1", "ORD1", "ORD", false, false},
      {"ORD1", "Saveorbil1", "Save or.bil", true, true},
      {"MainMenu1", "N2ndSpectrum1", "Compare", false, false},
      {"N2ndSpectrum1", "BilFile1", "ECD with ECD/UV Spectrum", true, true},
      {"N2ndSpectrum1", "xyFile1", "UV with UV Spectrum", true, true},
      {"N2ndSpectrum1", "MenuItem5", "VCD with VCD/IR", true, true},
      {"N2ndSpectrum1", "cpwithIR", "IR with IR Spectrum", true, true},
      {"N2ndSpectrum1", "ORDwithORDCDSpectrum1", "ORD with ORD/CD Spectrum", true, true},
      {"N2ndSpectrum1", "withchromatogram1", "... with chromatogram", true, true},
      {"MainMenu1", "ools1", "Tools", true, false},
      {"ools1", "sumspectra1", "sum spectra", true, true},
      {"ools1", "heatextraction1", "extract heat", true, true},
      {"ools1", "buildbilfiles1", "extract spectra", true, true},
      {"ools1", "Determinesigma1", "similarity factors", true, true},
      {"ools1", "MenuItem1", "compare curves", false, false},
      {"MainMenu1", "about1", "about", true, false},
      {"about1", "Info1", "Info", true, true},
  };

  // Walk the tree depth-first, in menu order.
  std::vector<const MenuItem*> items;
  // Held in a std::function so the lambda, which captures walk by reference, can call itself for
  // each submenu; a plain auto lambda could not name itself inside its own body.
  std::function<void(const std::vector<MenuItem*>&)> walk =
      [&](const std::vector<MenuItem*>& level) {
        for (const MenuItem* item : level) {
          // Pushed before recursing, which gives pre-order: File1 lands before New1 through Quit1,
          // and CDspectra1 follows Quit1.
          items.push_back(item);
          walk(item->Items());
        }
      };
  // Guards that the walk starts from the menu the form actually uses.
  ASSERT_EQ(form->Menu(), form->MainMenu1);
  walk(form->MainMenu1->Items());

  // ASSERT rather than EXPECT: a count mismatch ends the test here, so items[i] below is never
  // read past its end.
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Entry& e = expected[i];
    // Adds the expected name to every failure reported inside this iteration.
    SCOPED_TRACE(e.name);
    EXPECT_EQ(items[i]->Name(), e.name);
    // Relies on top-level items reporting the main menu itself as their parent.
    EXPECT_EQ(items[i]->Parent()->Name(), e.parent);
    EXPECT_EQ(items[i]->Caption(), e.caption);
    EXPECT_EQ(items[i]->Enabled(), e.enabled);
    // Only the presence of a handler is checked, not which handler it is.
    EXPECT_EQ(items[i]->OnClick != nullptr, e.handled);
  }
  // The member pointers name the items they stand for.
  EXPECT_EQ(form->Find("Open1"), form->Open1);
  // Find by name must return the same object the form exposes as a member.
  EXPECT_EQ(form->Find("saveIRxy"), form->saveIRxy);
  EXPECT_EQ(form->Find("AddVCDSpectrum"), form->AddVCDSpectrum);
}

// Pins the page control's four sheets, their order and captions, and the plot image on each, with
// its bounds and its picture at the same size.
TEST_F(MainWindowTest, FourTabPagesInOrderWithTheirPlots) {
  // sheet and image are member pointers taken from the form; name, caption and imageName are the
  // values they must report.
  struct Page {
    TabSheet* sheet;
    std::string name, caption;
    Image* image;
    std::string imageName;
    int width, height;
  };
  const std::vector<Page> expected = {
      {form->TabSheet1, "TabSheet1", "UV/ECD", form->Image1, "Image1", 673, 800},
      {form->TabSheet5, "TabSheet5", "IR/VCD", form->Image5, "Image5", 673, 800},
      {form->TabSheet3, "TabSheet3", "HPLC", form->Image3, "Image3", 673, 500},
      {form->TabSheet4, "TabSheet4", "ORD", form->Image4, "Image4", 673, 500},
  };
  // Pages() order must match the table, and the sheet pointers are compared directly, not just
  // their names.
  const std::vector<TabSheet*> pages = form->PageControl1->Pages();
  ASSERT_EQ(pages.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Page& p = expected[i];
    SCOPED_TRACE(p.name);
    EXPECT_EQ(pages[i], p.sheet);
    EXPECT_EQ(p.sheet->Name(), p.name);
    EXPECT_EQ(p.sheet->Caption(), p.caption);
    EXPECT_EQ(p.image->Name(), p.imageName);
    // The image must be a direct child of its sheet, not nested in a group box.
    EXPECT_EQ(p.image->Parent(), p.sheet);
    EXPECT_EQ(p.image->Bounds().Width, p.width);
    EXPECT_EQ(p.image->Bounds().Height, p.height);
    // Picture size must equal the control's bounds: the UV/ECD and IR/VCD plots are 673 by 800,
    // the HPLC and ORD plots 673 by 500.
    EXPECT_EQ(p.image->Picture().Width(), p.width);
    EXPECT_EQ(p.image->Picture().Height(), p.height);
  }
  // The first sheet is the page shown on start.
  EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheet1);
}

// The controls whose names, captions and layout values the rest of the
// program relies on.
TEST_F(MainWindowTest, ControlsHaveTheirKindPageAndLayoutValue) {
  // One row per control; ticked is read only for check boxes and radio buttons, and caption is not
  // read for memos.
  struct Row {
    Control* control;
    std::string name;
    ControlKind kind;
    std::string page;
    std::string caption;  // label, button, box: caption; edit: its text
    bool ticked;          // check boxes and radio buttons
    bool enabled;
    bool visible;
  };
  using K = ControlKind;
  // Named flags keep the three trailing booleans of each row readable as ticked, enabled, visible.
  const bool on = true, off = false;
  // Rows with visible off, such as Edit35, Edit36, Label35, Label4 and Memo2, exist but start
  // hidden, and rows with enabled off start greyed. A page of "" marks controls with no tab sheet
  // above them.
  const std::vector<Row> rows = {
      // UV/ECD page
      {form->Edit3, "Edit3", K::Edit, "TabSheet1", "0.16", off, on, on},
      {form->Edit2, "Edit2", K::Edit, "TabSheet1", "0", off, on, on},
      {form->Edit12, "Edit12", K::Edit, "TabSheet1", "0", off, on, on},
      {form->Edit13, "Edit13", K::Edit, "TabSheet1", "0", off, on, on},
      {form->Edit31, "Edit31", K::Edit, "TabSheet1", "0", off, on, on},
      {form->Edit32, "Edit32", K::Edit, "TabSheet1", "0", off, on, on},
      {form->Edit4, "Edit4", K::Edit, "TabSheet1", "150", off, on, on},
      {form->Edit5, "Edit5", K::Edit, "TabSheet1", "600", off, on, on},
      {form->Label5, "Label5", K::Label, "TabSheet1", "wavelength (nm)", off, on, on},
      {form->Edit35, "Edit35", K::Edit, "TabSheet1", "50000", off, on, off},
      {form->Edit36, "Edit36", K::Edit, "TabSheet1", "15000", off, on, off},
      {form->Label35, "Label35", K::Label, "TabSheet1", "wavenumber 1/cm", off, on, off},
      {form->CheckBox1, "CheckBox1", K::CheckBox, "TabSheet1", "bars 1. spec", off, on, on},
      {form->CheckBox3, "CheckBox3", K::CheckBox, "TabSheet1", "normal ECD", on, on, on},
      {form->CheckBox2, "CheckBox2", K::CheckBox, "TabSheet1", "enantiomeric ECD", off, on, on},
      {form->CheckBox5, "CheckBox5", K::CheckBox, "TabSheet1", "UV", on, on, on},
      {form->CheckBox8, "CheckBox8", K::CheckBox, "TabSheet1", "auto scaling", on, on, on},
      {form->CheckBox16, "CheckBox16", K::CheckBox, "TabSheet1", "multiplot", off, on, on},
      {form->CheckBox7, "CheckBox7", K::CheckBox, "TabSheet1", "calculate g factor", off, on, on},
      {form->Button2, "Button2", K::Button, "TabSheet1", "Redraw", off, on, on},
      {form->Button5, "Button5", K::Button, "TabSheet1", "same shift", off, on, on},
      {form->Edit6, "Edit6", K::Edit, "TabSheet1", "0", off, off, on},
      {form->Edit7, "Edit7", K::Edit, "TabSheet1", "0", off, off, on},
      {form->Edit14, "Edit14", K::Edit, "TabSheet1", "0", off, off, on},
      {form->Edit15, "Edit15", K::Edit, "TabSheet1", "0", off, off, on},
      {form->Label11, "Label11", K::Label, "TabSheet1", "--", off, on, on},
      {form->Label13, "Label13", K::Label, "TabSheet1", "--", off, on, on},
      {form->Label15, "Label15", K::Label, "TabSheet1", "--", off, on, on},
      {form->Button1, "Button1", K::Button, "TabSheet1", "EPS", off, on, on},
      {form->Button12, "Button12", K::Button, "TabSheet1", "PNG", off, on, on},
      {form->Button4, "Button4", K::Button, "TabSheet1", "Settings", off, on, on},
      {form->Button7, "Button7", K::Button, "TabSheet1", "EPS", off, on, on},
      {form->Button13, "Button13", K::Button, "TabSheet1", "PNG", off, on, on},
      {form->Button6, "Button6", K::Button, "TabSheet1", "Settings", off, on, on},
      {form->Memo1, "Memo1", K::Memo, "TabSheet1", "", off, on, on},
      // IR/VCD page
      {form->Edit17, "Edit17", K::Edit, "TabSheet5", "4", off, on, on},
      {form->Edit26, "Edit26", K::Edit, "TabSheet5", "1.0", off, on, on},
      {form->Edit27, "Edit27", K::Edit, "TabSheet5", "1.0", off, on, on},
      {form->Edit28, "Edit28", K::Edit, "TabSheet5", "1.0", off, on, on},
      {form->Edit33, "Edit33", K::Edit, "TabSheet5", "1.0", off, on, on},
      {form->Edit34, "Edit34", K::Edit, "TabSheet5", "1.0", off, on, on},
      {form->Edit8, "Edit8", K::Edit, "TabSheet5", "500", off, on, on},
      {form->Edit9, "Edit9", K::Edit, "TabSheet5", "2000", off, on, on},
      {form->CheckBox6, "CheckBox6", K::CheckBox, "TabSheet5", "normal VCD", on, on, on},
      {form->CheckBox9, "CheckBox9", K::CheckBox, "TabSheet5", "enantiomeric VCD", off, on, on},
      {form->CheckBox18, "CheckBox18", K::CheckBox, "TabSheet5", "auto scaling (y)", on, on, on},
      {form->CheckBox19, "CheckBox19", K::CheckBox, "TabSheet5", "IR", on, on, on},
      {form->CheckBox17, "CheckBox17", K::CheckBox, "TabSheet5", "multiplot", off, on, on},
      {form->CheckBox10, "CheckBox10", K::CheckBox, "TabSheet5", "calculate g factor", off, on, on},
      {form->Button10, "Button10", K::Button, "TabSheet5", "Redraw", off, on, on},
      {form->Button18, "Button18", K::Button, "TabSheet5", "same scale", off, on, on},
      {form->Edit11, "Edit11", K::Edit, "TabSheet5", "0", off, off, on},
      {form->Edit16, "Edit16", K::Edit, "TabSheet5", "0", off, off, on},
      {form->Edit29, "Edit29", K::Edit, "TabSheet5", "0", off, off, on},
      {form->Edit30, "Edit30", K::Edit, "TabSheet5", "0", off, off, on},
      {form->Button17, "Button17", K::Button, "TabSheet5", "plot EPS", off, on, on},
      {form->Button16, "Button16", K::Button, "TabSheet5", "Settings", off, on, on},
      {form->Button20, "Button20", K::Button, "TabSheet5", "plot EPS", off, on, on},
      {form->Button19, "Button19", K::Button, "TabSheet5", "Settings", off, on, on},
      {form->Memo4, "Memo4", K::Memo, "TabSheet5", "", off, on, on},
      // HPLC page: its time window and tools wait for a chromatogram
      {form->Label1, "Label1", K::Label, "TabSheet3", "retention time (min)", off, off, on},
      {form->Edit1, "Edit1", K::Edit, "TabSheet3", "0", off, off, on},
      {form->Edit10, "Edit10", K::Edit, "TabSheet3", "30", off, off, on},
      {form->Button8, "Button8", K::Button, "TabSheet3", "Redraw", off, off, on},
      {form->Button3, "Button3", K::Button, "TabSheet3", "plot 2D eps", off, off, on},
      {form->Button15, "Button15", K::Button, "TabSheet3", "plot 3D eps", off, off, on},
      {form->CheckBox4, "CheckBox4", K::CheckBox, "TabSheet3", "auto scaling", on, on, on},
      {form->CheckBox15, "CheckBox15", K::CheckBox, "TabSheet3", "multiplot", off, on, on},
      {form->Edit18, "Edit18", K::Edit, "TabSheet3", "0", off, off, on},
      {form->Edit19, "Edit19", K::Edit, "TabSheet3", "0", off, off, on},
      // ORD page
      {form->Edit20, "Edit20", K::Edit, "TabSheet4", "150", off, on, on},
      {form->Edit21, "Edit21", K::Edit, "TabSheet4", "600", off, on, on},
      {form->CheckBox11, "CheckBox11", K::CheckBox, "TabSheet4", "normal ORD", on, on, on},
      {form->CheckBox12, "CheckBox12", K::CheckBox, "TabSheet4", "mirrored ORD", off, on, on},
      {form->CheckBox13, "CheckBox13", K::CheckBox, "TabSheet4", "connect points", off, on, on},
      {form->CheckBox20, "CheckBox20", K::CheckBox, "TabSheet4", "autoscale", on, on, on},
      {form->RadioButton3, "RadioButton3", K::RadioButton, "TabSheet4", "molar ORD", on, off, on},
      {form->RadioButton4, "RadioButton4", K::RadioButton, "TabSheet4", "relative ORD", off, off,
       on},
      {form->Button9, "Button9", K::Button, "TabSheet4", "Redraw", off, on, on},
      {form->Button11, "Button11", K::Button, "TabSheet4", "plot EPS", off, on, on},
      {form->Button14, "Button14", K::Button, "TabSheet4", "plot PNG", off, on, on},
      {form->Edit22, "Edit22", K::Edit, "TabSheet4", "0", off, off, on},
      {form->Edit23, "Edit23", K::Edit, "TabSheet4", "0", off, off, on},
      {form->Edit24, "Edit24", K::Edit, "TabSheet4", "0", off, off, on},
      {form->Edit25, "Edit25", K::Edit, "TabSheet4", "0", off, off, on},
      // Below the pages
      {form->ProgressBar1, "ProgressBar1", K::ProgressBar, "", "", off, on, on},
      {form->Label4, "Label4", K::Label, "", "Calculating", off, on, off},
      {form->Memo2, "Memo2", K::Memo, "", "", off, on, off},
  };
  // Rows are independent; the trace names the row in every failure below.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // ASSERT ends the whole test at the first missing member, since every later check dereferences
    // it.
    ASSERT_NE(r.control, nullptr);
    EXPECT_EQ(r.control->Name(), r.name);
    // Ties the member pointer to the name lookup, so renaming a control without its member, or the
    // reverse, fails here.
    EXPECT_EQ(form->Find(r.name), r.control);
    EXPECT_EQ(r.control->Kind(), r.kind);
    // Goes through pageOf, so controls nested in group boxes still report their sheet.
    EXPECT_EQ(pageOf(r.control), r.page);
    EXPECT_EQ(r.control->Enabled(), r.enabled);
    EXPECT_EQ(r.control->Visible(), r.visible);
    // Picks the property to compare by the row's kind; the caption column means the text for
    // edits.
    switch (r.kind) {
      case K::Edit:
        EXPECT_EQ(static_cast<Edit*>(r.control)->Text(), r.caption);
        break;
      case K::CheckBox:
        EXPECT_EQ(r.control->Caption(), r.caption);
        EXPECT_EQ(static_cast<CheckBox*>(r.control)->Checked(), r.ticked);
        break;
      case K::RadioButton:
        EXPECT_EQ(r.control->Caption(), r.caption);
        EXPECT_EQ(static_cast<RadioButton*>(r.control)->Checked(), r.ticked);
        break;
      case K::Memo:
        // Memos must start with no lines.
        EXPECT_EQ(static_cast<Memo*>(r.control)->Count(), 0);
        break;
      default:
        // Labels, buttons and the progress bar compare Caption; the progress bar's expected
        // caption is "".
        EXPECT_EQ(r.control->Caption(), r.caption);
    }
  }
  // The plotting buttons sit in the groups of their kind.
  EXPECT_EQ(form->Button1->Parent()->Caption(), "ECD Plotting");
  // Parent() is the direct parent, so each plotting button must sit straight inside the group
  // captioned for its kind. Button1 and Button6 share the UV/ECD page but belong to separate
  // groups.
  EXPECT_EQ(form->Button6->Parent()->Caption(), "UV/Vis Plotting");
  EXPECT_EQ(form->Button16->Parent()->Caption(), "VCD Plotting");
  EXPECT_EQ(form->Button20->Parent()->Caption(), "IR Plotting");
  // The two ORD radios form a group of their own.
  EXPECT_EQ(form->RadioButton3->Siblings(), std::vector<RadioButton*>{form->RadioButton4});
}

// Checks each file dialog's filter count, first and last mask, and for save dialogs the default
// extension.
TEST_F(MainWindowTest, DialogsCarryTheirFiltersAndEndings) {
  // dialog is held as a plain Control and cast below according to its Kind().
  struct Row {
    Control* dialog;
    std::string name;
    std::string firstMask;
    size_t filterCount;
    std::string defaultExt;  // save dialogs only
  };
  // filterCount includes the closing "*.*" entry; OpenDialog1's 5 are a combined mask, three
  // single kinds and the catch-all.
  const std::vector<Row> rows = {
      {form->OpenDialog1, "OpenDialog1", "*.bil;*.out;*.log;*.exp.xy;*.dat", 5, ""},
      {form->OpenDialog2, "OpenDialog2", "*.exp.xy", 4, ""},
      {form->OpenDialog3, "OpenDialog3", "*.exp.xy", 4, ""},
      {form->OpenDialog4, "OpenDialog4", "*.cuv", 3, ""},
      {form->OpenDialog5, "OpenDialog5", "*.exp.xy", 4, ""},
      {form->OpenDialog6, "OpenDialog6", "*.cuv", 3, ""},
      {form->OpenDialog7, "OpenDialog7", "*.exp.xy", 5, ""},
      {form->OpenDialog8, "OpenDialog8", "*.exp.xy", 4, ""},
      {form->SaveDialog1, "SaveDialog1", "*.cd.bil", 3, ".gjf"},
      {form->SaveDialog2, "SaveDialog2", "*.uv.bil", 2, ".gjf"},
      {form->SaveDialog3, "SaveDialog3", "*.cd.xy", 2, ".gjf"},
      {form->SaveDialog4, "SaveDialog4", "*.uv.xy", 2, ".gjf"},
      {form->SaveDialog5, "SaveDialog5", "*.plt", 2, ".gjf"},
      {form->SaveDialog6, "SaveDialog6", "*.or.bil", 2, ".gjf"},
      {form->SaveDialog7, "SaveDialog7", "*.vc.bil", 2, ".vc.bil"},
      {form->SaveDialog8, "SaveDialog8", "*.vc.xy", 2, ".vc.bil"},
      {form->SaveDialog9, "SaveDialog9", "*.ir.bil", 2, ".vc.bil"},
      {form->SaveDialog10, "SaveDialog10", "*.ir.xy", 2, ".vc.bil"},
  };
  // Every row is checked; the trace names the dialog in failures.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.dialog->Name(), r.name);
    // Both branches are lvalues of the same vector type, so the conditional yields an lvalue and
    // the reference binds to the dialog's own list without a copy. The cast is chosen by Kind(),
    // so a row must hold an open or a save dialog.
    const std::vector<FileFilter>& filters = r.dialog->Kind() == ControlKind::OpenDialog
                                                 ? static_cast<OpenDialog*>(r.dialog)->Filters
                                                 : static_cast<SaveDialog*>(r.dialog)->Filters;
    // ASSERT stops the row before front() and back() could run on an empty or shorter list.
    ASSERT_EQ(filters.size(), r.filterCount);
    EXPECT_EQ(filters.front().Masks, r.firstMask);
    // Every dialog, open or save, must end with the catch-all mask.
    EXPECT_EQ(filters.back().Masks, "*.*");
    if (r.dialog->Kind() == ControlKind::SaveDialog) {
      // The default extension is read only for save dialogs; the empty column in open-dialog rows
      // is never compared.
      EXPECT_EQ(static_cast<SaveDialog*>(r.dialog)->DefaultExt, r.defaultExt);
    }
  }
  // The title is checked for the first open dialog only.
  EXPECT_EQ(form->OpenDialog1->Title, "Open File");
}

// The open dialogs' masks are made from the table of file kinds; each
// dialog shows them as the program has always listed them.
TEST_F(MainWindowTest, OpenDialogsListTheirFiltersInFull) {
  // Each row pairs an open dialog with its complete filter list flattened into one string.
  struct Row {
    OpenDialog* dialog;
    std::string filters;  // caption|masks|caption|masks...
  };
  // Captions are compared character for character, including spelling and spacing; inside one
  // filter the masks are separated by ";", while "|" separates caption from masks and one filter
  // from the next.
  const std::vector<Row> rows = {
      {form->OpenDialog1,
       "Bil-files(*.bil),Outfiles(*.out,*log,*dat),exp.xy-Files(*.exp.xy)|"
       "*.bil;*.out;*.log;*.exp.xy;*.dat|Outfiles(*.out,*log,*dat)|*.out;*.log;*.dat|"
       "exp.xy-Files(*.exp.xy)|*.exp.xy|Bil-files(*.bil)|*.bil|Alle Dateien (*.*)|*.*"},
      {form->OpenDialog2,
       "exp.xy-files|*.exp.xy|calculations (*.out,*.log,*.dat)|*.out;*.log;*.dat|"
       "cd.bil-files|*.cd.bil|all Files|*.*"},
      {form->OpenDialog3,
       "exp.xy-files|*.exp.xy|log/out/dat-files|*.log;*.out;*.dat|uv.bil-files|*.uv.bil|"
       "all Files|*.*"},
      {form->OpenDialog4, "HPLC-UV(*.cuv)|*.cuv|HPLC-CD(*.ccd)|*.ccd|all Files|*.*"},
      {form->OpenDialog5,
       "exp.xy-files|*.exp.xy|or.bil-files|*.or.bil|cd.bil-files|*.cd.bil|all Files|*.*"},
      {form->OpenDialog6, "cuv files|*.cuv|ccd files|*.ccd|all Files|*.*"},
      {form->OpenDialog7,
       "exp.xy-files|*.exp.xy|calculations (*.out,*.log)|*.out;*.log|vc.bil-files|*.vc.bil|"
       "ir.bil-files|*.ir.bil|all Files|*.*"},
      {form->OpenDialog8,
       "exp.xy files|*.exp.xy|calculations (*.out,*.log)|*.out;*.log|bil files|*.ir.bil|"
       "all files|*.*"},
  };
  // No SCOPED_TRACE here; the message on 372 names the dialog instead.
  for (const Row& r : rows) {
    std::string filters;
    // The separator goes only between filters. For {"a","*.a"} then {"all","*.*"}, the first pass
    // sees an empty string and adds no "|", giving "a|*.a|all|*.*".
    for (const FileFilter& filter : r.dialog->Filters)
      filters += (filters.empty() ? "" : "|") + filter.Caption + "|" + filter.Masks;
    // The dialog's name is streamed into the failure message so a mismatch shows which dialog it
    // is.
    EXPECT_EQ(filters, r.filters) << r.dialog->Name();
  }
}

// Checks two lists of events: those that must have a handler and those that must have none.
TEST_F(MainWindowTest, EveryBoundControlReachesAHandler) {
  struct Binding {
    std::string what;
    // Captured when the vector is built, so every flag is read from the form once, before any
    // expectation runs.
    bool bound;
  };
  // Short alias to keep the binding table compact.
  TForm1& f = *form;
  // OnDropFiles counts only if a handler is set and the form accepts drops; both conditions are
  // required.
  const std::vector<Binding> bound = {
      {"OnCreate", f.OnCreate != nullptr},
      {"OnDropFiles", f.OnDropFiles != nullptr && f.AllowDropFiles},
      // UV/ECD page
      {"Edit3 change", f.Edit3->OnChange != nullptr},
      {"Edit2 change", f.Edit2->OnChange != nullptr},
      {"Edit3 exit", f.Edit3->OnExit != nullptr},
      {"Edit2 exit", f.Edit2->OnExit != nullptr},
      {"CheckBox3 click", f.CheckBox3->OnClick != nullptr},
      {"CheckBox8 click", f.CheckBox8->OnClick != nullptr},
      {"CheckBox5 click", f.CheckBox5->OnClick != nullptr},
      {"CheckBox1 click", f.CheckBox1->OnClick != nullptr},
      {"CheckBox2 click", f.CheckBox2->OnClick != nullptr},
      {"Button2 click", f.Button2->OnClick != nullptr},
      {"Edit4 change", f.Edit4->OnChange != nullptr},
      {"Edit5 change", f.Edit5->OnChange != nullptr},
      {"Edit12 change", f.Edit12->OnChange != nullptr},
      {"Edit13 change", f.Edit13->OnChange != nullptr},
      {"Edit31 change", f.Edit31->OnChange != nullptr},
      {"Edit32 change", f.Edit32->OnChange != nullptr},
      {"Edit12 exit", f.Edit12->OnExit != nullptr},
      {"Edit13 exit", f.Edit13->OnExit != nullptr},
      {"Edit31 exit", f.Edit31->OnExit != nullptr},
      {"Edit32 exit", f.Edit32->OnExit != nullptr},
      {"Button5 click", f.Button5->OnClick != nullptr},
      {"Edit35 change", f.Edit35->OnChange != nullptr},
      {"Edit36 change", f.Edit36->OnChange != nullptr},
      {"Button1 click", f.Button1->OnClick != nullptr},
      {"Button12 click", f.Button12->OnClick != nullptr},
      {"Button4 click", f.Button4->OnClick != nullptr},
      {"Button7 click", f.Button7->OnClick != nullptr},
      {"Button13 click", f.Button13->OnClick != nullptr},
      {"Button6 click", f.Button6->OnClick != nullptr},
      {"Image1 mouse down", f.Image1->OnMouseDown != nullptr},
      {"Image1 mouse move", f.Image1->OnMouseMove != nullptr},
      {"Image1 mouse up", f.Image1->OnMouseUp != nullptr},
      // IR/VCD page
      {"Edit17 change", f.Edit17->OnChange != nullptr},
      {"Edit26 change", f.Edit26->OnChange != nullptr},
      {"Edit27 change", f.Edit27->OnChange != nullptr},
      {"Edit28 change", f.Edit28->OnChange != nullptr},
      {"Edit33 change", f.Edit33->OnChange != nullptr},
      {"Edit34 change", f.Edit34->OnChange != nullptr},
      {"Edit17 exit", f.Edit17->OnExit != nullptr},
      {"Edit26 exit", f.Edit26->OnExit != nullptr},
      {"Edit27 exit", f.Edit27->OnExit != nullptr},
      {"Edit28 exit", f.Edit28->OnExit != nullptr},
      {"Edit33 exit", f.Edit33->OnExit != nullptr},
      {"Edit34 exit", f.Edit34->OnExit != nullptr},
      {"Button18 click", f.Button18->OnClick != nullptr},
      // Both pages: the start of a typed entry
      {"Edit3 entry start", f.Edit3->OnEntryStart != nullptr},
      {"Edit2 entry start", f.Edit2->OnEntryStart != nullptr},
      {"Edit12 entry start", f.Edit12->OnEntryStart != nullptr},
      {"Edit13 entry start", f.Edit13->OnEntryStart != nullptr},
      {"Edit31 entry start", f.Edit31->OnEntryStart != nullptr},
      {"Edit32 entry start", f.Edit32->OnEntryStart != nullptr},
      {"Edit17 entry start", f.Edit17->OnEntryStart != nullptr},
      {"Edit26 entry start", f.Edit26->OnEntryStart != nullptr},
      {"Edit27 entry start", f.Edit27->OnEntryStart != nullptr},
      {"Edit28 entry start", f.Edit28->OnEntryStart != nullptr},
      {"Edit33 entry start", f.Edit33->OnEntryStart != nullptr},
      {"Edit34 entry start", f.Edit34->OnEntryStart != nullptr},
      {"Button10 click", f.Button10->OnClick != nullptr},
      {"Edit8 change", f.Edit8->OnChange != nullptr},
      {"Edit9 change", f.Edit9->OnChange != nullptr},
      {"CheckBox6 change", f.CheckBox6->OnChange != nullptr},
      {"CheckBox6 click", f.CheckBox6->OnClick != nullptr},
      {"CheckBox9 change", f.CheckBox9->OnChange != nullptr},
      {"CheckBox9 click", f.CheckBox9->OnClick != nullptr},
      {"CheckBox18 click", f.CheckBox18->OnClick != nullptr},
      {"CheckBox19 click", f.CheckBox19->OnClick != nullptr},
      {"Button17 click", f.Button17->OnClick != nullptr},
      {"Button16 click", f.Button16->OnClick != nullptr},
      {"Button20 click", f.Button20->OnClick != nullptr},
      {"Button19 click", f.Button19->OnClick != nullptr},
      {"Image5 mouse down", f.Image5->OnMouseDown != nullptr},
      {"Image5 mouse move", f.Image5->OnMouseMove != nullptr},
      {"Image5 mouse up", f.Image5->OnMouseUp != nullptr},
      // HPLC page
      {"Button8 click", f.Button8->OnClick != nullptr},
      {"CheckBox4 click", f.CheckBox4->OnClick != nullptr},
      {"Button3 click", f.Button3->OnClick != nullptr},
      {"Button15 click", f.Button15->OnClick != nullptr},
      // ORD page
      {"Button9 click", f.Button9->OnClick != nullptr},
      {"Edit20 change", f.Edit20->OnChange != nullptr},
      {"Edit21 change", f.Edit21->OnChange != nullptr},
      {"CheckBox11 click", f.CheckBox11->OnClick != nullptr},
      {"CheckBox12 click", f.CheckBox12->OnClick != nullptr},
      {"CheckBox13 click", f.CheckBox13->OnClick != nullptr},
      {"CheckBox20 click", f.CheckBox20->OnClick != nullptr},
      {"Button11 click", f.Button11->OnClick != nullptr},
      {"Button14 click", f.Button14->OnClick != nullptr},
  };
  // EXPECT, not ASSERT, so every missing handler is reported in one run.
  for (const Binding& b : bound) EXPECT_TRUE(b.bound) << b.what << " has no handler";

  // Controls without a handler: display fields, multiplot and g-factor boxes,
  // the HPLC time window, the ORD radios; the first-level check box events
  // that no handler listens to.
  const std::vector<Binding> unbound = {
      {"Edit6 change", f.Edit6->OnChange != nullptr},
      {"Edit15 change", f.Edit15->OnChange != nullptr},
      {"Edit11 change", f.Edit11->OnChange != nullptr},
      {"Edit30 change", f.Edit30->OnChange != nullptr},
      {"Edit1 change", f.Edit1->OnChange != nullptr},
      {"Edit10 change", f.Edit10->OnChange != nullptr},
      {"Edit18 change", f.Edit18->OnChange != nullptr},
      {"Edit22 change", f.Edit22->OnChange != nullptr},
      {"Edit25 change", f.Edit25->OnChange != nullptr},
      {"CheckBox16 click", f.CheckBox16->OnClick != nullptr},
      {"CheckBox17 click", f.CheckBox17->OnClick != nullptr},
      {"CheckBox15 click", f.CheckBox15->OnClick != nullptr},
      {"CheckBox7 click", f.CheckBox7->OnClick != nullptr},
      {"CheckBox10 click", f.CheckBox10->OnClick != nullptr},
      {"CheckBox8 change", f.CheckBox8->OnChange != nullptr},
      {"CheckBox4 change", f.CheckBox4->OnChange != nullptr},
      {"RadioButton3 click",
       f.RadioButton3->OnClick != nullptr || f.RadioButton3->OnChange != nullptr},
      {"RadioButton4 click",
       f.RadioButton4->OnClick != nullptr || f.RadioButton4->OnChange != nullptr},
  };
  // A radio counts as bound if it has either a click or a change handler, so adding either one
  // fails here.
  for (const Binding& b : unbound) EXPECT_FALSE(b.bound) << b.what << " should stay unbound";
}

// Clear at 100 % scaling: every control inside its parent, no two siblings on
// top of each other.
TEST_F(MainWindowTest, LayoutHasNoOverlapsAndFitsTheWindow) {
  // The form's own width and height serve as the area for controls placed directly on the form.
  const TRect window = form->Bounds();
  // Sheets get a smaller area than the page control by fixed margins: a page control 700 wide and
  // 900 high leaves 692 by 870 for a sheet's children.
  const TRect pages = form->PageControl1->Bounds();
  // The client area of a tab sheet: the page control less its tab row.
  const TRect sheetArea{0, 0, pages.Width - 8, pages.Height - 30};

  // Starts with the form itself, then adds every tab sheet and group box anywhere in the tree, so
  // each container's children are checked exactly once.
  std::vector<Control*> parents{form.get()};
  for (Control* c : form->AllControls())
    if (c->Kind() == ControlKind::TabSheet || c->Kind() == ControlKind::GroupBox)
      parents.push_back(c);

  // Each container is checked separately, and the trace names it.
  for (Control* parent : parents) {
    SCOPED_TRACE(parent->Name());
    // Every area starts at 0,0 because child bounds are taken as relative to their parent; that is
    // why the right edge is compared directly against the area's width.
    const TRect area = parent == form.get() ? TRect{0, 0, window.Width, window.Height}
                       : parent->Kind() == ControlKind::TabSheet
                           ? sheetArea
                           : TRect{0, 0, parent->Bounds().Width, parent->Bounds().Height};
    std::vector<Control*> children;
    // Zero-size children are dropped before both the bounds and the overlap checks.
    for (Control* child : parent->Children())
      if (hasSize(child)) children.push_back(child);
    for (size_t i = 0; i < children.size(); ++i) {
      const TRect& b = children[i]->Bounds();
      EXPECT_GE(b.Left, area.Left) << children[i]->Name();
      EXPECT_GE(b.Top, area.Top) << children[i]->Name();
      // Left plus Width must not pass the area's width: with an area 692 wide, a child at Left 600
      // may be at most 92 wide.
      EXPECT_LE(b.Left + b.Width, area.Width) << children[i]->Name();
      EXPECT_LE(b.Top + b.Height, area.Height) << children[i]->Name();
      // j starts after i, so each sibling pair is tested once; controls under different parents
      // are never compared with each other.
      for (size_t j = i + 1; j < children.size(); ++j)
        EXPECT_FALSE(overlap(b, children[j]->Bounds()))
            << children[i]->Name() << " overlaps " << children[j]->Name();
    }
  }
}

// Constructing the form must have no side effects beyond itself: Form1 stays unset, the store is
// not written, the form points at the fixture's store, and nothing is shown.
TEST_F(MainWindowTest, ConstructionRunsNoCreationWork) {
  // The program sets Form1 and runs OnCreate itself; the constructor leaves
  // the store untouched.
  EXPECT_EQ(Form1, nullptr);
  // One store entry is checked to still be empty, showing the constructor wrote nothing into it.
  EXPECT_EQ(store->CDACTIVE[1], "");
  // Address comparison: the form holds a reference to the very store the fixture owns, not a copy.
  EXPECT_EQ(&form->store, store.get());
  // Construction alone does not show the window.
  EXPECT_FALSE(form->Showing());
}

}  // namespace
