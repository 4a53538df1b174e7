// The exporter core that every publication plot shares: the number texts
// and guards of its lines, the names of its data files, the joining of its plot lines, the
// data-file writer, the save flow and the run of gnuplot.
//
// The script builders are plain functions from the curve slots and a
// snapshot of controls (plot_controls.h) to a `PlotScript`; the button
// handlers take the snapshot, call a builder, save what it made and run
// gnuplot.
#pragma once

#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "plots/plot_column.h"
#include "plots/plot_controls.h"
#include "store/Store.h"

class TForm1;

// ---- Factors ---------------------------------------------------------------

// A y factor in the fixed form; a factor that is not 0 but shows fewer than
// three significant digits there, or one of 1e15 or more, is written in the
// general form instead.
std::string FactorText(double factor, int decimals);
// The factor FactorText writes, as a number.
double FactorValue(double factor, int decimals);

// ---- Typed texts ---------------------------------------------------------------

// A text typed into an edit (an axis label, a font) as it goes between the
// double quotes of a gnuplot string, where it stays enhanced-text markup with
// its backslash escapes (\327): each backquote becomes the escape \140,
// which prints a backquote but runs nothing (gnuplot runs backquoted text
// before it reads escapes); a '"' is escaped, a backslash that would escape
// the closing quote is doubled, and control characters become blanks.
// Its characters stay as typed (UTF-8): a label line puts them into the
// picture's code with TextForPicture.
std::string QuotedText(const std::string& text);

// A number typed into an edit, for a place where the script holds it
// unquoted (a shift, a range bound, a scale): the number without white space
// at its ends. Any other text raises EConvertError, so that nothing typed
// there is ever run by gnuplot.
std::string NumberText(const std::string& text);

// A font size typed into a settings window: the number, or the window's
// layout value `fallback` for a text that is no number.
std::string SizeText(const std::string& text, const std::string& fallback);

// A y range typed into a settings window ("[-50:50]", brackets optional;
// a bound may be empty or "*"): as typed, without white space at its ends.
// Any other text raises EConvertError with UserRangeRefusal.
std::string UserRangeText(const std::string& range);
inline constexpr char UserRangeRefusal[] = " is no y range: write it as [lower:upper], e.g. [-50:50]";

// ---- Names -------------------------------------------------------------------

// A gnuplot string in single quotes, each ' doubled: gnuplot runs no
// backquoted command and expands no escape or macro in it, so any file name
// or text reaches gnuplot as it stands. A text that opens with ' or holds
// two in a row, which gnuplot cannot read in single quotes, goes in double
// quotes with its backslashes, double quotes and backquotes escaped.
std::string GnuplotString(const std::string& text);

// The legend text of a curve title as gnuplot's enhanced text shows it as
// typed in `picture`: ShrinkFileName, without control characters, with a
// backslash before each character the enhanced text would take as markup,
// in the characters of the picture's script (EncodingLine).
// The EPS script is ISO 8859-1: a Greek letter shows in gnuplot's Symbol
// font ("{/Symbol a}" for alpha), and so do the signs that font holds
// ("{/Symbol \243}" for <=); any other character outside ISO 8859-1 takes
// readable letters in its place ("-" for a dash, "EUR", "Zh" for the
// Cyrillic letter, else "U+6771"). The PNG script is UTF-8: each character
// its terminal draws (Latin, Greek, Cyrillic, dashes, signs) goes in as it
// is, any other takes the same stand-in. A byte that is no UTF-8 is taken
// as ISO 8859-1.
std::string LegendName(const std::string& title, Picture picture = Picture::Eps);

// A typed text as QuotedText made it (a label), in the characters of
// `picture`'s script, character by character as LegendName converts a
// name; its markup and escapes stay. In the PNG script an escape of an
// ISO 8859-1 character ("\327") becomes that character in UTF-8, except in
// the Symbol font, whose escapes are codes of that font in either script.
std::string TextForPicture(const std::string& quoted, Picture picture);

// The script's encoding line: the EPS terminal's fonts hold ISO 8859-1, the
// PNG terminal draws UTF-8.
std::string EncodingLine(Picture picture);

// The data-file names of one script, which belong to that script alone:
// "<picture base name>-<n>" for n = 1, 2, ... in the order taken, so no
// picture saved into the same folder replaces them and saving the script
// again replaces only its own.
class DataFileNames {
 public:
  explicit DataFileNames(const std::string& scriptFileName);
  // The next base name (without ".xy" or ".xyz").
  std::string take();

 private:
  std::string base_;
  int taken_ = 0;
};

// ---- Plot lines --------------------------------------------------------------

// One curve of the plot command: the text after "plot " or after the five
// blanks of a continuation line. A few lines take other fonts when they end
// the command; `lastText` then holds that form.
struct PlotEntry {
  std::string text;
  std::string lastText;
};
// The plot command: the first entry after "plot ", the others on
// continuation lines of five blanks (or `indent`), every one but the last
// ending with the continuation mark " ,\".
std::vector<std::string> JoinPlotEntries(const std::vector<PlotEntry>& entries,
                                         const std::string& indent = "     ");

inline constexpr char ContinuationMark[] = " ,\\";

// How a curve of `points` points is drawn in line style `style`: a line
// through its points, or, for a single point, which a line would not show,
// that point as a dot.
std::string CurveStyle(long points, const std::string& style);
// The same for the curve of a slot in state `state`: a computed band runs
// over its whole grid, so only a measured curve of `measuredPoints` can be a
// single point.
std::string SlotCurveStyle(const std::string& state, long measuredPoints, const std::string& style);


// ---- Data files and scripts --------------------------------------------------

struct DataFile {
  std::string name;  // file name without folder
  std::vector<std::string> lines;
};

struct PlotScript {
  std::vector<std::string> lines;
  std::vector<DataFile> dataFiles;
};

// The top margin of a picture whose frame would touch the top edge: room
// for the upper half of a tic label standing on the top tic, and for the
// border line's width.
inline constexpr char TopMarginLine[] = "set tmargin 0.6";


// The six line styles of an EPS picture: red, black, green, ... by line
// type, thinner in the gnuplot 5 dialect.
void EpsLineStyles(std::vector<std::string>& lines, bool gnuplot5);

// A data-file line: x, TAB, y, each with any comma made a point.
std::string DataLine(std::string x, std::string y);

// A y value of a data file: the general form, every digit the value has up
// to fifteen, so that a curve of 1E-8 keeps the shape it has at 1.
std::string DataValueText(double value);

// The band of a computed UV/ECD slot on the whole wavelength grid: x in nm
// (general form) or, in the wavenumber unit, the nearest whole wavenumber;
// y = sign * band as DataValueText writes it.
std::vector<std::string> GridDataLines(std::span<const double> band, bool wavenumberUnit,
                                       double sign = 1.0);
// Measured UV/ECD points 1..count: x in nm (general form) or the nearest whole
// wavenumber, y as DataValueText writes it.
std::vector<std::string> MeasuredDataLines(std::span<const double> x, std::span<const double> y,
                                           int count, bool wavenumberUnit, double sign = 1.0);

// ---- Saving and rendering ----------------------------------------------------

// The save flow of the exporters up to the chosen script path: the dialog
// preset from the main window's caption, ".plt" added to a name without it,
// the overwrite question. "" when nothing is to be written (the messages
// are shown).
std::string ChooseScriptPath(TForm1& form);

// Writes every data file beside the script, then the script, each through
// the main window's line buffer, and only then shows "File saved!". A file
// that cannot be written raises EInOutError naming that file, before the
// message.
void SavePlotScript(TForm1& form, const std::string& scriptPath, const PlotScript& script);

// Runs gnuplot on a saved script in the script's folder and checks that it
// wrote its picture (`pictureEnding` ".eps" or ".png"). Shows one box when
// gnuplot is missing or the render fails; true when the picture was written.
// A failed render leaves no picture of its own: a picture it began is
// removed, and an earlier picture of that name it changed is put back whole.
bool RunGnuplot(const std::string& gnuplotFolder, const std::string& scriptPath,
                const std::string& pictureEnding);

// The first line of gnuplot's error output that explains a failed render of
// `scriptName`: an error line of the script, else the first non-blank line,
// else "no picture was written".
std::string GnuplotFailureLine(const std::string& scriptName, const std::string& errorOutput);

// The save flow of the HPLC plots, with their own messages.
std::string ChooseHplcScriptPath(TForm1& form);

// The export of the UV/ECD and IR/VCD pages, whose ranges are taken again
// on every path: with equal names or nothing to draw it shows why and stops
// before the dialog; otherwise it builds the script for the chosen file,
// saves it and renders it.
struct PageExport {
  bool identicalNames = false;
  bool drawsSomething = true;
  std::function<PlotScript(const std::string& scriptFileName)> build;
  std::string pictureEnding;
  std::function<void()> determineRange;
};
void RunPageExport(TForm1& form, const PlotControls& controls, const PageExport& page);

// The script's name without folder, less its last four characters: the base
// name of the picture.
std::string PictureBaseName(const std::string& scriptPath);

inline constexpr char PlottingCanceledText[] = "Plotting canceled!";
inline constexpr char IdenticalCurveNamesText[] =
    "Identical curve names found (curve names must differ within their first 20 characters), "
    "please rename a curve in the settings window and try again";
