// The main window's declaration: every control with its place and layout
// value, then the binding of its handlers. No work is done here; the
// creation handler FormCreate runs once the program has set Form1.
#include "app/Main.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "files/file_kinds.h"
#include "settings/about.h"

// Starts null; the constructor does not assign it, so code run while the window is being built
// cannot reach the window through this global.
TForm1* Form1 = nullptr;

namespace {
// Caption of a per-curve edit. For example, curveCaption(4) gives "Curve 4". Both pages use it for
// curves 2 to 5, while curve 1 has its own caption row.
std::string curveCaption(int curve) { return "Curve " + std::to_string(curve); }
}  // namespace

// Builds every control page by page and binds all handlers last, so no handler is attached while
// controls are still being created. The Store is held by reference, so it must outlive the window.
// The title joins ProgramName and ProgramVersion with one blank, and the bounds are 1120 by 900.
TForm1::TForm1(Store& store)
    : Form("Form1", std::string(ProgramName) + " " + ProgramVersion, {0, 0, 1120, 900}),
      store(store) {
  // ---- Menus (disabled kind menus and Add items until a loader enables them)
  MainMenu1 = addMainMenu("MainMenu1");
  // The File, Tools and about items are created without a false last argument, so they are usable
  // before anything is loaded.
  File1 = addMenuItem(MainMenu1, "File1", "File");
  New1 = addMenuItem(File1, "New1", "New");
  Open1 = addMenuItem(File1, "Open1", "Open");
  OpenHPLC1 = addMenuItem(File1, "OpenHPLC1", "Open HPLC data");
  Settings1 = addMenuItem(File1, "Settings1", "Settings");
  Quit1 = addMenuItem(File1, "Quit1", "Quit");

  // A false last argument creates the item disabled. Each kind menu starts off, and its Add item
  // also carries false, so enabling a kind menu alone still leaves its Add item off.
  CDspectra1 = addMenuItem(MainMenu1, "CDspectra1", "ECD", false);
  SaveCD1 = addMenuItem(CDspectra1, "SaveCD1", "Save cd.bil");
  Savexy1 = addMenuItem(CDspectra1, "Savexy1", "Export as xy file");
  // Loads slot 1 of the companion kind, the reverse of AddCDspectrum1 in the UV menu;
  // AddIrSpectrum and AddVCDSpectrum form the same pair.
  AddUVSpectrum1 = addMenuItem(CDspectra1, "AddUVSpectrum1", "Add UV Spectrum", false);

  UVspectra1 = addMenuItem(MainMenu1, "UVspectra1", "UV", false);
  SaveUV1 = addMenuItem(UVspectra1, "SaveUV1", "Save uv.bil");
  Savexy2 = addMenuItem(UVspectra1, "Savexy2", "Export as xy file");
  AddCDspectrum1 = addMenuItem(UVspectra1, "AddCDspectrum1", "Add CD spectrum", false);

  VCDspectra = addMenuItem(MainMenu1, "VCDspectra", "VCD", false);
  // Their captions show they save slot 1 as vc.bil and as xy; they are bound to MenuItem4Click and
  // MenuItem6Click further down.
  MenuItem4 = addMenuItem(VCDspectra, "MenuItem4", "Save vc.bil");
  MenuItem6 = addMenuItem(VCDspectra, "MenuItem6", "Save xy");
  AddIrSpectrum = addMenuItem(VCDspectra, "AddIrSpectrum", "Add IR spectrum", false);

  IRSpectra = addMenuItem(MainMenu1, "IRSpectra", "IR", false);
  saveIRBIL = addMenuItem(IRSpectra, "saveIRBIL", "Save ir.bil");
  saveIRxy = addMenuItem(IRSpectra, "saveIRxy", "Save xy file");
  AddVCDSpectrum = addMenuItem(IRSpectra, "AddVCDSpectrum", "Add VCD Spectrum", false);

  ORD1 = addMenuItem(MainMenu1, "ORD1", "ORD", false);
  Saveorbil1 = addMenuItem(ORD1, "Saveorbil1", "Save or.bil");

  // The Compare menu holds one loader per page kind plus one for chromatograms; each adds a
  // further curve beside slot 1.
  N2ndSpectrum1 = addMenuItem(MainMenu1, "N2ndSpectrum1", "Compare", false);
  BilFile1 = addMenuItem(N2ndSpectrum1, "BilFile1", "ECD with ECD/UV Spectrum");
  xyFile1 = addMenuItem(N2ndSpectrum1, "xyFile1", "UV with UV Spectrum");
  MenuItem5 = addMenuItem(N2ndSpectrum1, "MenuItem5", "VCD with VCD/IR");
  cpwithIR = addMenuItem(N2ndSpectrum1, "cpwithIR", "IR with IR Spectrum");
  ORDwithORDCDSpectrum1 =
      addMenuItem(N2ndSpectrum1, "ORDwithORDCDSpectrum1", "ORD with ORD/CD Spectrum");
  withchromatogram1 = addMenuItem(N2ndSpectrum1, "withchromatogram1", "... with chromatogram");

  ools1 = addMenuItem(MainMenu1, "ools1", "Tools");
  sumspectra1 = addMenuItem(ools1, "sumspectra1", "sum spectra");
  heatextraction1 = addMenuItem(ools1, "heatextraction1", "extract heat");
  buildbilfiles1 = addMenuItem(ools1, "buildbilfiles1", "extract spectra");
  Determinesigma1 = addMenuItem(ools1, "Determinesigma1", "similarity factors");
  MenuItem1 = addMenuItem(ools1, "MenuItem1", "compare curves", false);

  about1 = addMenuItem(MainMenu1, "about1", "about");
  Info1 = addMenuItem(about1, "Info1", "Info");

  // ---- Tab pages: each plot at the left of its page, its controls in
  // columns to the right (captions from x = 690, edits from x = 800).
  PageControl1 = addPages("PageControl1", {4, 4, 1112, 846});
  // Tabs show in the order they are added, so TabSheet5 (IR/VCD) is second and TabSheet3 (HPLC)
  // third; the sheet numbers do not follow the tab order.
  TabSheet1 = addTab(PageControl1, "TabSheet1", "UV/ECD");
  TabSheet5 = addTab(PageControl1, "TabSheet5", "IR/VCD");
  TabSheet3 = addTab(PageControl1, "TabSheet3", "HPLC");
  TabSheet4 = addTab(PageControl1, "TabSheet4", "ORD");

  // ---- UV/ECD page
  Image1 = addImage("Image1", {4, 4, 673, 800}, TabSheet1);
  // Fixed captions keep no member pointer; only controls referred to again, such as the edits, are
  // stored in members.
  addLabel("sigmaCaption", "sigma/gamma (eV)", {690, 10, 105, 18}, TabSheet1);
  // Only the starting text: the curves are drawn with the band width in use in the store, and a
  // typed entry counts only once Edit3Change takes it.
  Edit3 = addEdit("Edit3", "0.16", {800, 8, 70, 22}, TabSheet1);
  addLabel("uvCorrectionCaption", "UV Correction", {690, 38, 105, 18}, TabSheet1);
  // Curve 1's correction sits in the wide edit column, with the "same shift" button right of it at
  // x 876.
  Edit2 = addEdit("Edit2", "0", {800, 36, 70, 22}, TabSheet1);
  Button5 = addButton("Button5", "same shift", {876, 35, 90, 25}, TabSheet1);
  // Curves 2 to 5 fit two to a row, with captions at x 690 and 805 and 50-wide edits at x 745 and
  // 860. A row's first edit ends at 795, before the second caption starts at 805.
  addLabel("uvCurve2Caption", curveCaption(2), {690, 66, 50, 18}, TabSheet1);
  Edit12 = addEdit("Edit12", "0", {745, 64, 50, 22}, TabSheet1);
  addLabel("uvCurve3Caption", curveCaption(3), {805, 66, 50, 18}, TabSheet1);
  Edit13 = addEdit("Edit13", "0", {860, 64, 50, 22}, TabSheet1);
  addLabel("uvCurve4Caption", curveCaption(4), {690, 94, 50, 18}, TabSheet1);
  Edit31 = addEdit("Edit31", "0", {745, 92, 50, 22}, TabSheet1);
  addLabel("uvCurve5Caption", curveCaption(5), {805, 94, 50, 18}, TabSheet1);
  Edit32 = addEdit("Edit32", "0", {860, 92, 50, 22}, TabSheet1);

  // The range in nm; the range in 1/cm is shown only in the wavenumber unit.
  Label5 = addLabel("Label5", "wavelength (nm)", {690, 130, 105, 18}, TabSheet1);
  // Default range is 150 to 600 nm, start in Edit4 and end in Edit5; both edits are bound further
  // down to fire Button2Click on every change.
  Edit4 = addEdit("Edit4", "150", {800, 128, 70, 22}, TabSheet1);
  Edit5 = addEdit("Edit5", "600", {876, 128, 70, 22}, TabSheet1);
  Button2 = addButton("Button2", "Redraw", {952, 127, 90, 25}, TabSheet1);
  Label35 = addLabel("Label35", "wavenumber 1/cm", {690, 158, 105, 18}, TabSheet1);
  Edit35 = addEdit("Edit35", "50000", {800, 156, 70, 22}, TabSheet1);
  Edit36 = addEdit("Edit36", "15000", {876, 156, 70, 22}, TabSheet1);
  // The 1/cm row starts hidden, so the page opens showing only the nm row; all three of its
  // controls are hidden together, so no edit shows without its caption.
  Label35->SetVisible(false);
  Edit35->SetVisible(false);
  Edit36->SetVisible(false);

  // A true last argument starts the box ticked: normal ECD, UV and auto scaling are on, the rest
  // off. Boxes sit in two columns at x 690 and 850, 24 pixels apart down the page.
  CheckBox3 = addCheck("CheckBox3", "normal ECD", {690, 190, 150, 20}, TabSheet1, true);
  CheckBox2 = addCheck("CheckBox2", "enantiomeric ECD", {850, 190, 160, 20}, TabSheet1);
  CheckBox5 = addCheck("CheckBox5", "UV", {690, 214, 150, 20}, TabSheet1, true);
  CheckBox1 = addCheck("CheckBox1", "bars 1. spec", {850, 214, 160, 20}, TabSheet1);
  CheckBox8 = addCheck("CheckBox8", "auto scaling", {690, 238, 150, 20}, TabSheet1, true);
  CheckBox16 = addCheck("CheckBox16", "multiplot", {850, 238, 160, 20}, TabSheet1);
  CheckBox7 = addCheck("CheckBox7", "calculate g factor", {690, 262, 160, 20}, TabSheet1);

  // Full scales of the last drawing, for reading only.
  addLabel("ecdRangeCaption", "y-Range (ECD)", {690, 298, 105, 18}, TabSheet1);
  // Edit6 and Edit7 show the low and high ECD y values; Edit14 and Edit15 below do the same for
  // UV.
  Edit6 = addEdit("Edit6", "0", {800, 296, 70, 22}, TabSheet1);
  Edit7 = addEdit("Edit7", "0", {876, 296, 70, 22}, TabSheet1);
  addLabel("uvRangeCaption", "y-Range (UV)", {690, 326, 105, 18}, TabSheet1);
  Edit14 = addEdit("Edit14", "0", {800, 324, 70, 22}, TabSheet1);
  Edit15 = addEdit("Edit15", "0", {876, 324, 70, 22}, TabSheet1);
  // Disabled, so these range displays take no typing; they start at 0.
  for (Edit* display : {Edit6, Edit7, Edit14, Edit15}) display->SetEnabled(false);

  // What the last reader found in slot 1.
  addLabel("statesCaption", "no. of excited states:", {690, 360, 140, 18}, TabSheet1);
  // The three value labels start as "--" and sit at x 835, right of their 140-wide captions, which
  // end at 830.
  Label11 = addLabel("Label11", "--", {835, 360, 120, 18}, TabSheet1);
  addLabel("firstValueCaption", "first value at:", {690, 382, 140, 18}, TabSheet1);
  Label13 = addLabel("Label13", "--", {835, 382, 120, 18}, TabSheet1);
  addLabel("lastValueCaption", "last value at:", {690, 404, 140, 18}, TabSheet1);
  Label15 = addLabel("Label15", "--", {835, 404, 120, 18}, TabSheet1);

  GroupBox* ecdPlotting =
      addGroup("ecdPlottingGroup", "ECD Plotting", {690, 436, 200, 60}, TabSheet1);
  // The buttons take the group as parent with small offsets. Widths 55, 55 and 62 at x 8, 69 and
  // 130 end at 192, inside the group's width of 200.
  Button1 = addButton("Button1", "EPS", {8, 24, 55, 25}, ecdPlotting);
  Button12 = addButton("Button12", "PNG", {69, 24, 55, 25}, ecdPlotting);
  Button4 = addButton("Button4", "Settings", {130, 24, 62, 25}, ecdPlotting);
  GroupBox* uvPlotting =
      addGroup("uvPlottingGroup", "UV/Vis Plotting", {900, 436, 200, 60}, TabSheet1);
  Button7 = addButton("Button7", "EPS", {8, 24, 55, 25}, uvPlotting);
  Button13 = addButton("Button13", "PNG", {69, 24, 55, 25}, uvPlotting);
  Button6 = addButton("Button6", "Settings", {130, 24, 62, 25}, uvPlotting);

  // Memo1 fills the column below the groups. Its bottom is 508 + 296 = 804, the same as Image1 (4
  // + 800), and its right edge is 690 + 406 = 1096, inside the 1112-wide pages.
  Memo1 = addMemo("Memo1", {690, 508, 406, 296}, TabSheet1);

  // ---- IR/VCD page
  Image5 = addImage("Image5", {4, 4, 673, 800}, TabSheet5);
  // The IR/VCD page repeats the UV/ECD coordinates, with gamma in 1/cm in place of sigma and a
  // default of 4.
  addLabel("gammaCaption", "gamma (cm^-1)", {690, 10, 105, 18}, TabSheet5);
  Edit17 = addEdit("Edit17", "4", {800, 8, 70, 22}, TabSheet5);
  addLabel("scalingCaption", "scaling factors", {690, 38, 105, 18}, TabSheet5);
  // The IR/VCD corrections are x scale factors starting at 1.0, one per curve, where the UV/ECD
  // corrections start at 0.
  Edit26 = addEdit("Edit26", "1.0", {800, 36, 70, 22}, TabSheet5);
  Button18 = addButton("Button18", "same scale", {876, 35, 90, 25}, TabSheet5);
  addLabel("irCurve2Caption", curveCaption(2), {690, 66, 50, 18}, TabSheet5);
  Edit27 = addEdit("Edit27", "1.0", {745, 64, 50, 22}, TabSheet5);
  addLabel("irCurve3Caption", curveCaption(3), {805, 66, 50, 18}, TabSheet5);
  Edit28 = addEdit("Edit28", "1.0", {860, 64, 50, 22}, TabSheet5);
  addLabel("irCurve4Caption", curveCaption(4), {690, 94, 50, 18}, TabSheet5);
  Edit33 = addEdit("Edit33", "1.0", {745, 92, 50, 22}, TabSheet5);
  addLabel("irCurve5Caption", curveCaption(5), {805, 94, 50, 18}, TabSheet5);
  Edit34 = addEdit("Edit34", "1.0", {860, 92, 50, 22}, TabSheet5);

  addLabel("irVcdRangeCaption", "wavenumber cm^-1", {690, 130, 105, 18}, TabSheet5);
  // Range is 500 to 2000 1/cm, low end in Edit8 and high end in Edit9; this page has no second
  // unit row.
  Edit8 = addEdit("Edit8", "500", {800, 128, 70, 22}, TabSheet5);
  Edit9 = addEdit("Edit9", "2000", {876, 128, 70, 22}, TabSheet5);
  Button10 = addButton("Button10", "Redraw", {952, 127, 90, 25}, TabSheet5);

  // Same two-column box layout as the UV/ECD page, starting at y 164 instead of 190. Normal VCD,
  // IR and auto scaling start ticked.
  CheckBox6 = addCheck("CheckBox6", "normal VCD", {690, 164, 150, 20}, TabSheet5, true);
  CheckBox9 = addCheck("CheckBox9", "enantiomeric VCD", {850, 164, 160, 20}, TabSheet5);
  CheckBox19 = addCheck("CheckBox19", "IR", {690, 188, 150, 20}, TabSheet5, true);
  CheckBox18 = addCheck("CheckBox18", "auto scaling (y)", {850, 188, 160, 20}, TabSheet5, true);
  CheckBox17 = addCheck("CheckBox17", "multiplot", {690, 212, 150, 20}, TabSheet5);
  CheckBox10 = addCheck("CheckBox10", "calculate g factor", {850, 212, 160, 20}, TabSheet5);

  addLabel("vcdRangeCaption", "y-Range (VCD)", {690, 250, 105, 18}, TabSheet5);
  Edit11 = addEdit("Edit11", "0", {800, 248, 70, 22}, TabSheet5);
  Edit16 = addEdit("Edit16", "0", {876, 248, 70, 22}, TabSheet5);
  addLabel("irRangeCaption", "y-Range (IR)", {690, 278, 105, 18}, TabSheet5);
  Edit29 = addEdit("Edit29", "0", {800, 276, 70, 22}, TabSheet5);
  Edit30 = addEdit("Edit30", "0", {876, 276, 70, 22}, TabSheet5);
  // Disabled, so the VCD and IR range displays take no typing.
  for (Edit* display : {Edit11, Edit16, Edit29, Edit30}) display->SetEnabled(false);

  GroupBox* vcdPlotting =
      addGroup("vcdPlottingGroup", "VCD Plotting", {690, 312, 200, 60}, TabSheet5);
  // "plot EPS" is 90 wide at x 8 and "Settings" 88 wide at x 104, ending at 192 like the UV/ECD
  // groups; the VCD and IR groups have no PNG button.
  Button17 = addButton("Button17", "plot EPS", {8, 24, 90, 25}, vcdPlotting);
  Button16 = addButton("Button16", "Settings", {104, 24, 88, 25}, vcdPlotting);
  GroupBox* irPlotting = addGroup("irPlottingGroup", "IR Plotting", {900, 312, 200, 60}, TabSheet5);
  Button20 = addButton("Button20", "plot EPS", {8, 24, 90, 25}, irPlotting);
  Button19 = addButton("Button19", "Settings", {104, 24, 88, 25}, irPlotting);

  // Memo4 starts higher than Memo1 and ends at the same bottom edge, 384 + 420 = 804.
  Memo4 = addMemo("Memo4", {690, 384, 406, 420}, TabSheet5);

  // ---- HPLC page: the time window and its tools wait for a chromatogram.
  Image3 = addImage("Image3", {4, 4, 673, 500}, TabSheet3);
  // Kept as a member because it is disabled together with the time-window edits below.
  Label1 = addLabel("Label1", "retention time (min)", {690, 10, 130, 18}, TabSheet3);
  Edit1 = addEdit("Edit1", "0", {825, 8, 60, 22}, TabSheet3);
  // Time window is 0 to 30 min by default.
  Edit10 = addEdit("Edit10", "30", {890, 8, 60, 22}, TabSheet3);
  Button8 = addButton("Button8", "Redraw", {956, 7, 90, 25}, TabSheet3);
  CheckBox4 = addCheck("CheckBox4", "auto scaling", {690, 44, 150, 20}, TabSheet3, true);
  CheckBox15 = addCheck("CheckBox15", "multiplot", {850, 44, 150, 20}, TabSheet3);
  addLabel("hplcRangeCaption", "y-Range", {690, 78, 130, 18}, TabSheet3);
  Edit18 = addEdit("Edit18", "0", {825, 76, 60, 22}, TabSheet3);
  Edit19 = addEdit("Edit19", "0", {890, 76, 60, 22}, TabSheet3);
  Button3 = addButton("Button3", "plot 2D eps", {690, 112, 100, 25}, TabSheet3);
  Button15 = addButton("Button15", "plot 3D eps", {800, 112, 100, 25}, TabSheet3);
  // Control* must be named because the list mixes Label, Edit and Button pointers, from which a
  // braced list cannot deduce one element type. Auto scaling and multiplot stay enabled.
  for (Control* waiting :
       std::initializer_list<Control*>{Label1, Edit1, Edit10, Button8, Button3, Button15})
    waiting->SetEnabled(false);
  for (Edit* display : {Edit18, Edit19}) display->SetEnabled(false);

  // ---- ORD page
  Image4 = addImage("Image4", {4, 4, 673, 500}, TabSheet4);
  // Same 150 to 600 nm default as the UV/ECD page, held in this page's own edits.
  addLabel("ordRangeCaption", "wavelength (nm)", {690, 10, 105, 18}, TabSheet4);
  Edit20 = addEdit("Edit20", "150", {800, 8, 70, 22}, TabSheet4);
  Edit21 = addEdit("Edit21", "600", {876, 8, 70, 22}, TabSheet4);
  Button9 = addButton("Button9", "Redraw", {952, 7, 90, 25}, TabSheet4);
  // Normal ORD and autoscale start ticked; mirrored ORD and connect points start off.
  CheckBox11 = addCheck("CheckBox11", "normal ORD", {690, 44, 150, 20}, TabSheet4, true);
  CheckBox12 = addCheck("CheckBox12", "mirrored ORD", {850, 44, 160, 20}, TabSheet4);
  CheckBox13 = addCheck("CheckBox13", "connect points", {690, 68, 150, 20}, TabSheet4);
  CheckBox20 = addCheck("CheckBox20", "autoscale", {850, 68, 160, 20}, TabSheet4, true);
  // The y label of the ORD plots; only molar rotations are offered.
  RadioButton3 = addRadio("RadioButton3", "molar ORD", {690, 100, 150, 20}, TabSheet4, true);
  // Both radios are disabled right after creation, so molar ORD, checked at creation, stays the
  // choice and relative ORD cannot be picked here.
  RadioButton4 = addRadio("RadioButton4", "relative ORD", {850, 100, 160, 20}, TabSheet4);
  RadioButton3->SetEnabled(false);
  RadioButton4->SetEnabled(false);
  addLabel("ordYRangeCaption", "y-Range", {690, 138, 105, 18}, TabSheet4);
  // Two y-range display rows: Edit22 and Edit23 for the first, Edit24 and Edit25 for the second.
  Edit22 = addEdit("Edit22", "0", {800, 136, 70, 22}, TabSheet4);
  Edit23 = addEdit("Edit23", "0", {876, 136, 70, 22}, TabSheet4);
  addLabel("ordYRange2Caption", "y-Range2", {690, 166, 105, 18}, TabSheet4);
  Edit24 = addEdit("Edit24", "0", {800, 164, 70, 22}, TabSheet4);
  Edit25 = addEdit("Edit25", "0", {876, 164, 70, 22}, TabSheet4);
  for (Edit* display : {Edit22, Edit23, Edit24, Edit25}) display->SetEnabled(false);
  // The ORD plot buttons sit on the page itself, not in a group, at y 200 below the range
  // displays.
  Button11 = addButton("Button11", "plot EPS", {690, 200, 100, 25}, TabSheet4);
  Button14 = addButton("Button14", "plot PNG", {800, 200, 100, 25}, TabSheet4);

  // ---- Below the pages
  ProgressBar1 = addProgress("ProgressBar1", {8, 856, 400, 20});
  // The bar runs from 0 to 100, so progress is given in percent.
  ProgressBar1->Min = 0;
  ProgressBar1->Max = 100;
  // Hidden at start; the CalculatingShown guard declared with the window shows it for the life of
  // a load and hides it in its destructor, so it also hides when an exception ends the load.
  Label4 = addLabel("Label4", "Calculating", {420, 858, 120, 18});
  Label4->SetVisible(false);
  Memo2 = addMemo("Memo2", {560, 856, 100, 20});
  Memo2->SetVisible(false);

  // ---- Dialogs
  // The open dialogs' masks come from the table of file kinds.
  const std::string bil = MaskOf(FileFamily::Bil);
  // Masks come from the file-kind table while captions are fixed text, so changing the table
  // changes which files a dialog lists but not what its captions say.
  const std::string measured = MaskOf(FileFamily::Measured);
  const std::string outputs = MaskOf(FileKind::Output);
  const std::string sTda = MaskOf(FileKind::Stda);
  // Only this open dialog gets a Title. Each filter pairs a caption with a mask, and its first
  // entry joins the bil, output, measured and sTDA masks, so one choice lists all four groups.
  OpenDialog1 = addOpenDialog("OpenDialog1");
  OpenDialog1->Title = "Open File";
  OpenDialog1->Filters = {
      {"Bil-files(*.bil),Outfiles(*.out,*log,*dat),exp.xy-Files(*.exp.xy)",
       JoinMasks({bil, outputs, measured, sTda})},
      {"Outfiles(*.out,*log,*dat)", JoinMasks({outputs, sTda})},
      {"exp.xy-Files(*.exp.xy)", measured},
      {"Bil-files(*.bil)", bil},
      {"Alle Dateien (*.*)", "*.*"},
  };
  // Lists measured spectra first, then calculations with sTDA, then cd.bil files.
  OpenDialog2 = addOpenDialog("OpenDialog2");
  OpenDialog2->Filters = {{"exp.xy-files", measured},
                          {"calculations (*.out,*.log,*.dat)", JoinMasks({outputs, sTda})},
                          {"cd.bil-files", MaskOf(FileKind::CdBil)},
                          {"all Files", "*.*"}};
  // Takes the Output kind's masks one at a time by index, index 1 before index 0, where the other
  // dialogs use the whole kind through MaskOf(FileKind::Output).
  OpenDialog3 = addOpenDialog("OpenDialog3");
  // This one lists log files before out files.
  OpenDialog3->Filters = {
      {"exp.xy-files", measured},
      {"log/out/dat-files",
       JoinMasks({MaskOf(FileKind::Output, 1), MaskOf(FileKind::Output, 0), sTda})},
      {"uv.bil-files", MaskOf(FileKind::UvBil)},
      {"all Files", "*.*"}};
  OpenDialog4 = addOpenDialog("OpenDialog4");
  // Chromatograms: cuv files for UV and ccd files for CD. OpenDialog6 below lists the same two
  // masks under shorter captions.
  OpenDialog4->Filters = {{"HPLC-UV(*.cuv)", MaskOf(FileKind::UvChromatogram)},
                          {"HPLC-CD(*.ccd)", MaskOf(FileKind::CdChromatogram)},
                          {"all Files", "*.*"}};
  OpenDialog5 = addOpenDialog("OpenDialog5");
  OpenDialog5->Filters = {{"exp.xy-files", measured},
                          {"or.bil-files", MaskOf(FileKind::OrdBil)},
                          {"cd.bil-files", MaskOf(FileKind::CdBil)},
                          {"all Files", "*.*"}};
  OpenDialog6 = addOpenDialog("OpenDialog6");
  OpenDialog6->Filters = {{"cuv files", MaskOf(FileKind::UvChromatogram)},
                          {"ccd files", MaskOf(FileKind::CdChromatogram)},
                          {"all Files", "*.*"}};
  OpenDialog7 = addOpenDialog("OpenDialog7");
  // Unlike the UV and ECD dialogs, the calculation entry here and in OpenDialog8 joins no sTDA
  // mask, so sTDA files appear only under all files.
  OpenDialog7->Filters = {{"exp.xy-files", measured},
                          {"calculations (*.out,*.log)", outputs},
                          {"vc.bil-files", MaskOf(FileKind::VcdBil)},
                          {"ir.bil-files", MaskOf(FileKind::IrBil)},
                          {"all Files", "*.*"}};
  OpenDialog8 = addOpenDialog("OpenDialog8");
  OpenDialog8->Filters = {{"exp.xy files", measured},
                          {"calculations (*.out,*.log)", outputs},
                          {"bil files", MaskOf(FileKind::IrBil)},
                          {"all files", "*.*"}};

  // Shared last entry of the save dialogs; each list copies it after the entry for the kind that
  // dialog saves.
  const FileFilter allFiles{"Alle Datein (*.*)", "*.*"};
  SaveDialog1 = addSaveDialog("SaveDialog1");
  SaveDialog1->DefaultExt = ".gjf";
  SaveDialog1->Filters = {
      {"CD-file (*.bil)", "*.cd.bil"}, {"UV-file (*.uv.bil)", "*.uv.bil"}, allFiles};
  SaveDialog2 = addSaveDialog("SaveDialog2");
  SaveDialog2->DefaultExt = ".gjf";
  SaveDialog2->Filters = {{"UV-file (*.uv.bil)", "*.uv.bil"}, allFiles};
  SaveDialog3 = addSaveDialog("SaveDialog3");
  SaveDialog3->DefaultExt = ".gjf";
  SaveDialog3->Filters = {{"cd.xy-File", "*.cd.xy"}, allFiles};
  SaveDialog4 = addSaveDialog("SaveDialog4");
  SaveDialog4->DefaultExt = ".gjf";
  SaveDialog4->Filters = {{"uv.xy-File", "*.uv.xy"}, allFiles};
  SaveDialog5 = addSaveDialog("SaveDialog5");
  SaveDialog5->DefaultExt = ".gjf";
  SaveDialog5->Filters = {{"Gnuplot plt-file", "*.plt"}, allFiles};
  SaveDialog6 = addSaveDialog("SaveDialog6");
  SaveDialog6->DefaultExt = ".gjf";
  SaveDialog6->Filters = {{"ORD-file (*.bil)", "*.or.bil"}, allFiles};
  SaveDialog7 = addSaveDialog("SaveDialog7");
  SaveDialog7->DefaultExt = ".vc.bil";
  SaveDialog7->Filters = {{"VCD-file (*.bil)", "*.vc.bil"}, allFiles};
  SaveDialog8 = addSaveDialog("SaveDialog8");
  SaveDialog8->DefaultExt = ".vc.bil";
  SaveDialog8->Filters = {{"xy file (*.vc.xy)", "*.vc.xy"}, allFiles};
  SaveDialog9 = addSaveDialog("SaveDialog9");
  SaveDialog9->DefaultExt = ".vc.bil";
  SaveDialog9->Filters = {{"IR bil-file (*.bil)", "*.ir.bil"}, allFiles};
  SaveDialog10 = addSaveDialog("SaveDialog10");
  SaveDialog10->DefaultExt = ".vc.bil";
  SaveDialog10->Filters = {{"xy file (*.ir.xy)", "*.ir.xy"}, allFiles};

  // ---- Handlers: the window
  OnCreate = [this] { FormCreate(); };
  // Turns on file dropping; the handler hands the whole list to FormDropFiles, whose declaration
  // says it opens only the first file.
  AllowDropFiles = true;
  OnDropFiles = [this](const std::vector<std::string>& fileNames) { FormDropFiles(fileNames); };

  // ---- Handlers: menus
  New1->OnClick = [this] { New1Click(); };
  // File > Open runs DateiLaden; the other menu items call the member named after their item.
  Open1->OnClick = [this] { DateiLaden(); };
  OpenHPLC1->OnClick = [this] { OpenHPLC1Click(); };
  Settings1->OnClick = [this] { Settings1Click(); };
  Quit1->OnClick = [this] { Quit1Click(); };
  SaveCD1->OnClick = [this] { SaveCD1Click(); };
  Savexy1->OnClick = [this] { Savexy1Click(); };
  AddUVSpectrum1->OnClick = [this] { AddUVSpectrum1Click(); };
  SaveUV1->OnClick = [this] { SaveUV1Click(); };
  Savexy2->OnClick = [this] { Savexy2Click(); };
  AddCDspectrum1->OnClick = [this] { AddCDspectrum1Click(); };
  MenuItem4->OnClick = [this] { MenuItem4Click(); };
  MenuItem6->OnClick = [this] { MenuItem6Click(); };
  AddIrSpectrum->OnClick = [this] { AddIrSpectrumClick(); };
  saveIRBIL->OnClick = [this] { saveIRBILClick(); };
  saveIRxy->OnClick = [this] { saveIRxyClick(); };
  AddVCDSpectrum->OnClick = [this] { AddVCDSpectrumClick(); };
  Saveorbil1->OnClick = [this] { Saveorbil1Click(); };
  BilFile1->OnClick = [this] { BilFile1Click(); };
  xyFile1->OnClick = [this] { xyFile1Click(); };
  MenuItem5->OnClick = [this] { MenuItem5Click(); };
  cpwithIR->OnClick = [this] { cpwithIRClick(); };
  ORDwithORDCDSpectrum1->OnClick = [this] { ORDwithORDCDSpectrum1Click(); };
  withchromatogram1->OnClick = [this] { withchromatogram1Click(); };
  sumspectra1->OnClick = [this] { sumspectra1Click(); };
  heatextraction1->OnClick = [this] { heatextraction1Click(); };
  buildbilfiles1->OnClick = [this] { buildbilfiles1Click(); };
  Determinesigma1->OnClick = [this] { Determinesigma1Click(); };
  Info1->OnClick = [this] { Info1Click(); };

  // ---- Handlers: UV/ECD page
  Edit3->OnChange = [this] { Edit3Change(); };
  Edit2->OnChange = [this] { Edit2Change(); };
  // Chained assignment runs right to left: the lambda goes to CheckBox5 and is then copied to
  // CheckBox8 and CheckBox3. All three boxes run Edit2Change, the same handler as the curve-1
  // correction edit.
  CheckBox3->OnClick = CheckBox8->OnClick = CheckBox5->OnClick = [this] { Edit2Change(); };
  CheckBox1->OnClick = [this] { CheckBox1Click(); };
  CheckBox2->OnClick = [this] { CheckBox2Click(); };
  // The Redraw button and both nm range edits share Button2Click, so each keystroke in Edit4 or
  // Edit5 calls it, also while an entry such as "600" is only partly typed.
  Button2->OnClick = Edit4->OnChange = Edit5->OnChange = [this] { Button2Click(); };
  // The four curve edits share one change handler that takes no slot, while their exit handlers
  // below each pass their curve number, 2 to 5, matching the captions.
  Edit12->OnChange = Edit13->OnChange = Edit31->OnChange =
      Edit32->OnChange = [this] { Edit12Change(); };
  Button5->OnClick = [this] { Button5Click(); };
  // The twelve band-width and correction edits of both pages also get an OnEntryStart binding,
  // each lambda capturing its own edit pointer by value. EntryStart notes the entry in use when
  // typing starts, and these exit handlers bring it back when the change handler refused the new
  // one.
  Edit3->OnExit = [this] { Edit3Exit(); };
  Edit2->OnExit = [this] { Edit2Exit(); };
  Edit12->OnExit = [this] { Edit12Exit(2); };
  Edit13->OnExit = [this] { Edit12Exit(3); };
  Edit31->OnExit = [this] { Edit12Exit(4); };
  Edit32->OnExit = [this] { Edit12Exit(5); };
  // Both 1/cm edits are bound even while hidden, and they share Edit35Change.
  Edit35->OnChange = Edit36->OnChange = [this] { Edit35Change(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button12->OnClick = [this] { Button12Click(); };
  Button4->OnClick = [this] { Button4Click(); };
  Button7->OnClick = [this] { Button7Click(); };
  Button13->OnClick = [this] { Button13Click(); };
  Button6->OnClick = [this] { Button6Click(); };
  // Press, move and release on the UV/ECD plot go to three mouse-selection handlers; press and
  // release pass the button, while move passes only the position.
  Image1->OnMouseDown = [this](MouseButton button, int x, int y) { Image1MouseDown(button, x, y); };
  Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
  Image1->OnMouseUp = [this](MouseButton button, int x, int y) { Image1MouseUp(button, x, y); };

  // ---- Handlers: IR/VCD page
  Edit17->OnChange = [this] { Edit17Change(); };
  // Edit26 handles IR/VCD curve 1 alone; Edit27, Edit28, Edit33 and Edit34 share Edit27Change, and
  // their exit handlers pass curves 2 to 5.
  Edit26->OnChange = [this] { Edit26Change(); };
  Edit27->OnChange = Edit28->OnChange = Edit33->OnChange =
      Edit34->OnChange = [this] { Edit27Change(); };
  Button18->OnClick = [this] { Button18Click(); };
  Edit17->OnExit = [this] { Edit17Exit(); };
  Edit26->OnExit = [this] { Edit26Exit(); };
  Edit27->OnExit = [this] { Edit27Exit(2); };
  Edit28->OnExit = [this] { Edit27Exit(3); };
  Edit33->OnExit = [this] { Edit27Exit(4); };
  Edit34->OnExit = [this] { Edit27Exit(5); };
  // Both pages: what a refused entry of a band-width or correction edit
  // goes back to.
  for (Edit* edit : {Edit3, Edit2, Edit12, Edit13, Edit31, Edit32, Edit17, Edit26, Edit27, Edit28, Edit33, Edit34})
    edit->OnEntryStart = [this, edit] { EntryStart(*edit); };
  // Redraw and both wavenumber edits call Button10Click, so each keystroke in Edit8 or Edit9
  // reaches it.
  Button10->OnClick = Edit8->OnChange = Edit9->OnChange = [this] { Button10Click(); };
  // Normal and enantiomeric VCD each have a change handler that keeps the other box opposite, plus
  // a click binding below that calls Button10Click.
  CheckBox6->OnChange = [this] { CheckBox6Change(); };
  CheckBox9->OnChange = [this] { CheckBox9Change(); };
  // Chained like the UV/ECD boxes: CheckBox19 gets the lambda first, then CheckBox18, CheckBox9
  // and CheckBox6 take copies.
  CheckBox6->OnClick = CheckBox9->OnClick = CheckBox18->OnClick =
      CheckBox19->OnClick = [this] { Button10Click(); };
  Button17->OnClick = [this] { Button17Click(); };
  Button16->OnClick = [this] { Button16Click(); };
  Button20->OnClick = [this] { Button20Click(); };
  Button19->OnClick = [this] { Button19Click(); };
  // Same three-part mouse selection on the IR/VCD plot, handled by the Image5 members.
  Image5->OnMouseDown = [this](MouseButton button, int x, int y) { Image5MouseDown(button, x, y); };
  Image5->OnMouseMove = [this](int x, int y) { Image5MouseMove(x, y); };
  Image5->OnMouseUp = [this](MouseButton button, int x, int y) { Image5MouseUp(button, x, y); };

  // ---- Handlers: HPLC page
  Button8->OnClick = CheckBox4->OnClick = [this] { Button8Click(); };
  // The 2D and 3D EPS buttons were disabled above together with the time window, so these handlers
  // wait until the controls are enabled.
  Button3->OnClick = [this] { Button3Click(); };
  Button15->OnClick = [this] { Button15Click(); };

  // ---- Handlers: ORD page
  Button9->OnClick = Edit20->OnChange = Edit21->OnChange = [this] { Button9Click(); };
  // Every ORD view box calls Button9Click, like the Redraw button and both wavelength edits.
  CheckBox11->OnClick = CheckBox12->OnClick = CheckBox13->OnClick =
      CheckBox20->OnClick = [this] { Button9Click(); };
  // EPS and PNG plots of the ORD page; this page has no Settings button.
  Button11->OnClick = [this] { Button11Click(); };
  Button14->OnClick = [this] { Button14Click(); };
}
