#include "plots/plot_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/Main.h"
#include "display/ranges.h"
#include "files/save_flow.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/process.h"

namespace {

bool isControl(unsigned char c) { return c < 32 || c == 127; }

// The characters gnuplot's enhanced text takes as markup.
bool isEnhancedMarkup(char c) {
  return c == '\\' || c == '{' || c == '}' || c == '^' || c == '_' || c == '@' || c == '&' || c == '~';
}

// The length of the UTF-8 sequence a lead byte opens, 0 for a byte that opens
// none.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

// Writes `lines` to `path` through the line buffer; the file error of the
// writer names the file.
void saveLines(TForm1& form, const std::string& path, const std::vector<std::string>& lines) {
  form.Memo2->SetLines(lines);
  form.Memo2->SaveToFile(path);
}

struct PictureStamp {
  bool exists = false;
  std::filesystem::file_time_type time{};
};

PictureStamp stampOf(const std::string& path) {
  std::error_code error;
  PictureStamp stamp;
  stamp.time = std::filesystem::last_write_time(NativePath(path), error);
  stamp.exists = !error;
  return stamp;
}

bool newPictureWritten(const std::string& path, const PictureStamp& before) {
  std::error_code error;
  const auto size = std::filesystem::file_size(NativePath(path), error);
  if (error || size == 0) return false;
  const PictureStamp after = stampOf(path);
  return after.exists && (!before.exists || after.time != before.time);
}

// The picture a render may replace, as it was before the render. gnuplot
// writes the picture in place, so a render it gives up half-way would leave
// a cut picture behind.
struct EarlierPicture {
  PictureStamp stamp;
  std::optional<std::string> bytes;  // none for a picture that could not be read
};

EarlierPicture earlierPicture(const std::string& path) {
  EarlierPicture earlier{stampOf(path), std::nullopt};
  if (!earlier.stamp.exists) return earlier;
  std::error_code error;
  const auto size = std::filesystem::file_size(NativePath(path), error);
  if (error) return earlier;
  try {
    earlier.bytes = ReadFileHead(path, static_cast<size_t>(size));
  } catch (const EInOutError&) {
    // A picture that cannot be read cannot be put back; it is left alone.
  }
  return earlier;
}

// After a failed render no picture of it is left: the picture the render
// began is taken away, and an earlier one it changed is put back whole.
void undoFailedRender(const std::string& path, const EarlierPicture& earlier) {
  const PictureStamp now = stampOf(path);
  if (!now.exists) return;
  std::error_code error;
  if (!earlier.stamp.exists) {
    if (std::filesystem::is_regular_file(NativePath(path), error)) std::filesystem::remove(NativePath(path), error);
    return;
  }
  if (now.time == earlier.stamp.time || !earlier.bytes) return;
  try {
    WriteFileSafely(path, *earlier.bytes);
  } catch (const EInOutError&) {
    // The render's own message already says the picture is not as wanted.
  }
}

}  // namespace

// ---- Factors -------------------------------------------------------------------

namespace {
// A factor too small for the fixed form's decimals, or so large that the
// fixed form spells out every digit, is written in the general form.
bool generalFactorForm(double factor, int decimals) {
  return factor != 0 && (SignificantDecimals(factor, 0) + 1 > decimals || std::abs(factor) >= 1e15);
}
}  // namespace

std::string FactorText(double factor, int decimals) {
  if (generalFactorForm(factor, decimals)) return FloatToStr(factor);
  return FloatToStrF(factor, decimals);
}

double FactorValue(double factor, int decimals) {
  if (generalFactorForm(factor, decimals)) return factor;
  const double scale = std::pow(10.0, decimals);
  return std::round(factor * scale) / scale;
}

// ---- Typed texts -----------------------------------------------------------------

std::string QuotedText(const std::string& text) {
  std::string quoted;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '`') {
      quoted += "\\140";
    } else if (c == '"') {
      quoted += "\\\"";
    } else if (isControl(static_cast<unsigned char>(c))) {
      quoted += ' ';
    } else if (c != '\\') {
      quoted += c;
    } else if (i + 1 < text.size() && text[i + 1] == '"') {
      // A typed \" is the quote it escapes.
      quoted += "\\\"";
      ++i;
    } else if (i + 1 < text.size() && text[i + 1] != '`' && !isControl(static_cast<unsigned char>(text[i + 1]))) {
      // An escape as typed: \327, \\, \n.
      quoted += c;
      quoted += text[++i];
    } else {
      // A backslash before the end, a backquote or a control character
      // would swallow what follows it: it stands for itself.
      quoted += "\\\\";
    }
  }
  return quoted;
}

std::string NumberText(const std::string& text) {
  StrToFloat(text);
  return Trim(text);
}

std::string SizeText(const std::string& text, const std::string& fallback) {
  return TryStrToFloat(text) ? Trim(text) : fallback;
}

std::string UserRangeText(const std::string& range) {
  std::string bounds = Trim(range);
  if (!bounds.empty() && bounds.front() == '[') bounds.erase(0, 1);
  if (!bounds.empty() && bounds.back() == ']') bounds.pop_back();
  const size_t colon = bounds.find(':');
  const auto isBound = [](const std::string& bound) {
    const std::string b = Trim(bound);
    return b.empty() || b == "*" || TryStrToFloat(b).has_value();
  };
  if (colon == std::string::npos || !isBound(bounds.substr(0, colon)) || !isBound(bounds.substr(colon + 1)))
    throw EConvertError("\"" + range + "\"" + UserRangeRefusal);
  return Trim(range);
}

// ---- Names ---------------------------------------------------------------------

std::string GnuplotString(const std::string& text) {
  // gnuplot's reader ends a single-quoted string early at a doubled quote
  // that opens it or follows another doubled quote: "2''-OMe" would be
  // '2''''-OMe'. Such a text goes between double quotes, where each
  // backslash and '"' is escaped and a backquote is the escape \140, so
  // that nothing in it runs either.
  if (!text.empty() && (text.front() == '\'' || text.find("''") != std::string::npos)) {
    std::string quoted(1, '"');
    for (char c : text) {
      if (c == '`') {
        quoted += "\\140";
      } else {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
      }
    }
    quoted += '"';
    return quoted;
  }
  std::string quoted(1, '\'');
  for (char c : text) {
    quoted += c;
    if (c == '\'') quoted += c;
  }
  quoted += '\'';
  return quoted;
}

namespace {

// One character of a UTF-8 text: its code point, or -1 for a byte that
// opens no whole sequence; `cut` when that sequence runs past the end.
struct Utf8Character {
  long code = -1;
  size_t length = 1;
  bool cut = false;
};

Utf8Character utf8CharacterAt(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const int length = sequenceLength(lead);
  if (length == 1) return {lead, 1, false};
  if (length == 0) return {};
  long code = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if (at + static_cast<size_t>(k) >= text.size()) return {-1, text.size() - at, true};
    const auto next = static_cast<unsigned char>(text[at + static_cast<size_t>(k)]);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3F);
  }
  return {code, static_cast<size_t>(length), false};
}

// The letter of gnuplot's Symbol font that shows a Greek letter (with or
// without its accent), 0 for any other character.
char symbolLetter(long code) {
  // U+0391 to U+03A9 and U+03B1 to U+03C9, with final sigma as V.
  static constexpr char capitals[] = "ABGDEZHQIKLMNXOPR?STUFCYW";
  static constexpr char smalls[] = "abgdezhqiklmnxoprVstufcyw";
  if (code >= 0x391 && code <= 0x3A9 && code != 0x3A2) return capitals[code - 0x391];
  if (code >= 0x3B1 && code <= 0x3C9) return smalls[code - 0x3B1];
  switch (code) {
    case 0x386: return 'A';
    case 0x388: return 'E';
    case 0x389: return 'H';
    case 0x38A: return 'I';
    case 0x38C: return 'O';
    case 0x38E: return 'U';
    case 0x38F: return 'W';
    case 0x3AC: return 'a';
    case 0x3AD: return 'e';
    case 0x3AE: return 'h';
    case 0x3AF: return 'i';
    case 0x3CC: return 'o';
    case 0x3CD: return 'u';
    case 0x3CE: return 'w';
    case 0x3D1: return 'J';
    case 0x3D5: return 'j';
    case 0x3D6: return 'v';
    default: return 0;
  }
}

// A sign outside ISO 8859-1 that gnuplot's Symbol font holds, by its code
// there (the font both terminals draw Greek letters in); 0 for any other.
int symbolSign(long code) {
  switch (code) {
    case 0x2032: return 0242;  // prime
    case 0x2033: return 0262;  // double prime
    case 0x2022: return 0267;  // bullet
    case 0x2026: return 0274;  // ellipsis
    case 0x2190: return 0254;
    case 0x2191: return 0255;
    case 0x2192: return 0256;
    case 0x2193: return 0257;
    case 0x2194: return 0253;
    case 0x21D2: return 0336;
    case 0x21D4: return 0333;
    case 0x2200: return 0042;
    case 0x2202: return 0266;
    case 0x2203: return 0044;
    case 0x2207: return 0321;
    case 0x2208: return 0316;
    case 0x2209: return 0317;
    case 0x220F: return 0325;
    case 0x2211: return 0345;
    case 0x2219: return 0327;
    case 0x221A: return 0326;
    case 0x221E: return 0245;
    case 0x2220: return 0320;
    case 0x2229: return 0307;
    case 0x222A: return 0310;
    case 0x222B: return 0362;
    case 0x2248: return 0273;
    case 0x2260: return 0271;
    case 0x2261: return 0272;
    case 0x2264: return 0243;
    case 0x2265: return 0263;
    case 0x2282: return 0314;
    case 0x2283: return 0311;
    case 0x22C5: return 0327;
    default: return 0;
  }
}

// A Russian or Ukrainian letter in Latin letters, "" for any other
// character (the hard sign, too, which has no sound of its own).
std::string cyrillicLetters(long code) {
  // U+0410 to U+042F; the small letters U+0430 to U+044F follow in the same order.
  static constexpr const char* capitals[] = {"A", "B",  "V",  "G",  "D",    "E", "Zh", "Z",  "I",  "Y", "K",
                                             "L", "M",  "N",  "O",  "P",    "R", "S",  "T",  "U",  "F", "Kh",
                                             "Ts", "Ch", "Sh", "Shch", "",  "Y", "'",  "E",  "Yu", "Ya"};
  static constexpr const char* smalls[] = {"a", "b",  "v",  "g",  "d",    "e", "zh", "z",  "i",  "y", "k",
                                           "l", "m",  "n",  "o",  "p",    "r", "s",  "t",  "u",  "f", "kh",
                                           "ts", "ch", "sh", "shch", "",  "y", "'",  "e",  "yu", "ya"};
  if (code >= 0x410 && code <= 0x42F) return capitals[code - 0x410];
  if (code >= 0x430 && code <= 0x44F) return smalls[code - 0x430];
  switch (code) {
    case 0x401: return "Yo";
    case 0x451: return "yo";
    case 0x404: return "Ye";
    case 0x454: return "ye";
    case 0x406: return "I";
    case 0x456: return "i";
    case 0x407: return "Yi";
    case 0x457: return "yi";
    case 0x490: return "G";
    case 0x491: return "g";
    default: return "";
  }
}

// What a picture shows for a character outside ISO 8859-1 that is no Greek
// letter: the sign itself in the Symbol font where that font holds it,
// else readable letters of ISO 8859-1 ("-" for a dash, "EUR" for the euro
// sign), and for a character of no such stand-in its code point, "U+6771".
std::string shownInPlaceOf(long code) {
  if (const int sign = symbolSign(code); sign != 0) {
    const char octal[] = {'\\', static_cast<char>('0' + (sign >> 6)), static_cast<char>('0' + ((sign >> 3) & 7)),
                          static_cast<char>('0' + (sign & 7)), 0};
    return std::string("{/Symbol ") + octal + "}";
  }
  if ((code >= 0x2010 && code <= 0x2015) || code == 0x2212 || code == 0x2043) return "-";
  if (code >= 0x2018 && code <= 0x201B) return "'";
  if (code >= 0x201C && code <= 0x201F) return "\"";
  if (code == 0x20AC) return "EUR";
  if (code == 0x2122) return "TM";
  if (code >= 0x2000 && code <= 0x200A) return " ";
  if (const std::string latin = cyrillicLetters(code); !latin.empty() || code == 0x42A || code == 0x44A) return latin;
  char text[24];
  std::snprintf(text, sizeof text, "U+%04lX", static_cast<unsigned long>(code));
  return text;
}

void appendUtf8(std::string& text, long code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The characters the PNG terminal draws as themselves: those of the
// alphabets and signs its faces and their stand-ins hold (Latin, Greek,
// Cyrillic, punctuation, currency, arrows, arithmetic and technical signs).
// Scripts such as Chinese or Japanese have no face on a plain system, where
// the terminal would draw an empty box.
bool pngDraws(long code) {
  return (code >= 0xA0 && code < 0x530) || (code >= 0x1E00 && code < 0x2000) || (code >= 0x2010 && code < 0x2C00);
}

// Appends what `picture` shows for the character `code` above ASCII. The
// EPS script is ISO 8859-1: a Greek letter and the signs the Symbol font
// holds go in that font, any other character outside ISO 8859-1 takes its
// readable stand-in. The PNG script is UTF-8: every character its terminal
// draws goes in as it is, any other takes the same stand-in.
void appendShown(std::string& shown, long code, Picture picture) {
  if (code < 0xA0) return;  // a control character
  if (picture == Picture::Png) {
    if (pngDraws(code)) appendUtf8(shown, code);
    else shown += shownInPlaceOf(code);
  } else if (code <= 0xFF) {
    shown += static_cast<char>(code);
  } else if (const char letter = symbolLetter(code); letter != 0) {
    shown += std::string("{/Symbol ") + letter + "}";
  } else {
    shown += shownInPlaceOf(code);
  }
}

}  // namespace

std::string LegendName(const std::string& title, Picture picture) {
  const std::string name = ShrinkFileName(title);
  std::string shown;
  for (size_t i = 0; i < name.size();) {
    const Utf8Character c = utf8CharacterAt(name, i);
    // A letter that the shortening cut in two is left out.
    if (c.cut) break;
    i += c.code >= 0 ? c.length : 1;
    if (c.code < 0) {
      // A byte that is no UTF-8: a name written in ISO 8859-1, shown as such.
      appendShown(shown, static_cast<unsigned char>(name[i - 1]), picture);
    } else if (c.code < 0x80) {
      if (isControl(static_cast<unsigned char>(c.code))) continue;
      if (isEnhancedMarkup(static_cast<char>(c.code))) shown += '\\';
      shown += static_cast<char>(c.code);
    } else {
      appendShown(shown, c.code, picture);
    }
  }
  return shown;
}

std::string TextForPicture(const std::string& quoted, Picture picture) {
  std::string shown;
  // Whether each open brace group is set in the Symbol font, whose
  // escapes are codes of that font in either script.
  std::vector<bool> symbolGroups;
  const auto inSymbol = [&] { return !symbolGroups.empty() && symbolGroups.back(); };
  for (size_t i = 0; i < quoted.size();) {
    const char c = quoted[i];
    if (c == '\\' && i + 1 < quoted.size() && static_cast<unsigned char>(quoted[i + 1]) >= 0x80) {
      // A backslash before a letter above ASCII escapes nothing gnuplot reads.
      shown += c;
      ++i;
      continue;
    }
    if (c == '\\' && i + 1 < quoted.size()) {
      size_t digits = 0;
      while (digits < 3 && i + 1 + digits < quoted.size() && quoted[i + 1 + digits] >= '0' &&
             quoted[i + 1 + digits] <= '7')
        ++digits;
      const long code = digits == 3 ? std::strtol(quoted.substr(i + 1, 3).c_str(), nullptr, 8) : 0;
      if (picture == Picture::Png && code >= 0xA0 && !inSymbol()) {
        // An ISO 8859-1 character written as its code ("\327"): the PNG script holds it in UTF-8.
        appendUtf8(shown, code);
        i += 4;
      } else {
        // Any other escape as it stands: "\"", "\140", "\{".
        const size_t length = digits == 3 ? 4 : 2;
        shown += quoted.substr(i, length);
        i += length;
      }
      continue;
    }
    if (c == '{') {
      // A group that names its font ("{/Symbol ", "{/Arial=14 ") is set in
      // that font, any other in the font around it.
      const bool namesFont = i + 2 < quoted.size() && quoted[i + 1] == '/' && std::strchr(" =*}", quoted[i + 2]) == nullptr;
      const bool symbol = quoted.compare(i + 1, 7, "/Symbol") == 0 &&
                          (i + 8 == quoted.size() || std::strchr(" =*}", quoted[i + 8]) != nullptr);
      symbolGroups.push_back(namesFont ? symbol : inSymbol());
    } else if (c == '}' && !symbolGroups.empty()) {
      symbolGroups.pop_back();
    }
    const Utf8Character u = utf8CharacterAt(quoted, i);
    if (u.code >= 0 && u.code < 0x80) {
      shown += c;
      ++i;
      continue;
    }
    // A letter cut off at the end is left out; a byte that is no UTF-8 is ISO 8859-1.
    if (u.cut) break;
    const long code = u.code >= 0 ? u.code : static_cast<unsigned char>(c);
    i += u.code >= 0 ? u.length : 1;
    std::string character;
    appendShown(character, code, picture);
    // A stand-in double quote stays inside the text's quotes.
    if (character == "\"") character = "\\\"";
    shown += character;
  }
  return shown;
}

std::string EncodingLine(Picture picture) {
  return picture == Picture::Png ? "set encoding utf8" : "set encoding iso_8859_1";
}

DataFileNames::DataFileNames(const std::string& scriptFileName)
    : base_(PictureBaseName(scriptFileName)) {}

std::string DataFileNames::take() {
  ++taken_;
  return base_ + "-" + IntToStr(taken_);
}

// ---- Plot lines ------------------------------------------------------------------

std::vector<std::string> JoinPlotEntries(const std::vector<PlotEntry>& entries,
                                         const std::string& indent) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < entries.size(); ++i) {
    const bool last = i + 1 == entries.size();
    const PlotEntry& entry = entries[i];
    std::string line = i == 0 ? "plot " : indent;
    line += last && !entry.lastText.empty() ? entry.lastText : entry.text;
    if (!last) line += ContinuationMark;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string CurveStyle(long points, const std::string& style) {
  return points == 1 ? "points ls " + style + " pt 7" : "lines ls " + style;
}

std::string SlotCurveStyle(const std::string& state, long measuredPoints, const std::string& style) {
  return CurveStyle(state == "exp" ? measuredPoints : 0, style);
}

// ---- Data files ------------------------------------------------------------------

void EpsLineStyles(std::vector<std::string>& lines, bool gnuplot5) {
  const std::string width = gnuplot5 ? " lw 2" : " lw 4";
  const char* types[] = {"1", "7", "2", "5", "4", "3"};
  for (int i = 0; i < 6; ++i) lines.push_back("set style line " + IntToStr(i + 1) + " lt " + types[i] + width);
}

std::string DataLine(std::string x, std::string y) {
  TForm1::KommaZuPunkt(x);
  TForm1::KommaZuPunkt(y);
  x += '\t';
  x += y;
  return x;
}

std::string DataValueText(double value) {
  std::string text = FloatToStr(value);
  TForm1::KommaZuPunkt(text);
  return text;
}

namespace {

// The x texts of the wavelength grid, bin 1000 first: nm in the general
// form, or the nearest whole wavenumber. Every computed curve shares them,
// so they are made once.
std::vector<std::string> gridXTexts(bool wavenumberUnit) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(MAXLAMBDA - MINLAMBDA + 1));
  for (long bin = MINLAMBDA; bin <= MAXLAMBDA; ++bin) {
    std::string x = wavenumberUnit ? IntToStr(nint(1.0e8 / static_cast<double>(bin)))
                                   : FloatToStr(static_cast<double>(bin) / 10);
    TForm1::KommaZuPunkt(x);
    texts.push_back(std::move(x) + '\t');
  }
  return texts;
}

const std::vector<std::string>& gridXColumn(bool wavenumberUnit) {
  static const std::vector<std::string> nanometres = gridXTexts(false);
  static const std::vector<std::string> wavenumbers = gridXTexts(true);
  return wavenumberUnit ? wavenumbers : nanometres;
}

}  // namespace

std::vector<std::string> GridDataLines(std::span<const double> band, bool wavenumberUnit,
                                       double sign) {
  const std::vector<std::string>& xColumn = gridXColumn(wavenumberUnit);
  std::vector<std::string> lines;
  lines.reserve(xColumn.size());
  for (size_t i = 0; i < xColumn.size(); ++i) {
    const std::string y = DataValueText(sign * band[i]);
    std::string line;
    line.reserve(xColumn[i].size() + y.size());
    line += xColumn[i];
    line += y;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> MeasuredDataLines(std::span<const double> x, std::span<const double> y,
                                           int count, bool wavenumberUnit, double sign) {
  std::vector<std::string> lines;
  const size_t points = std::min({static_cast<size_t>(std::max(count, 0)), x.size(), y.size()});
  lines.reserve(points);
  for (size_t p = 0; p < points; ++p) {
    const std::string xText = wavenumberUnit ? FloatToStrWhole(1.0e7 / x[p]) : FloatToStr(x[p]);
    lines.push_back(DataLine(xText, DataValueText(sign * y[p])));
  }
  return lines;
}

// ---- Saving and rendering --------------------------------------------------------

std::string ChooseScriptPath(TForm1& form) {
  return ChooseScriptFile(*form.SaveDialog5, form.Caption(), ScriptSaveWording{});
}

std::string ChooseHplcScriptPath(TForm1& form) {
  return ChooseScriptFile(*form.SaveDialog5, form.Caption(),
                          ScriptSaveWording{FileNotSavedPlainText, /*plainNoticeAfterRefusal*/ false});
}

void SavePlotScript(TForm1& form, const std::string& scriptPath, const PlotScript& script) {
  const std::string folder = ExtractFilePath(scriptPath);
  for (const DataFile& file : script.dataFiles) saveLines(form, folder + file.name, file.lines);
  saveLines(form, scriptPath, script.lines);
  ShowMessage(FileSavedText);
}

void RunPageExport(TForm1& form, const PlotControls& controls, const PageExport& page) {
  form.Memo2->Clear();
  if (page.identicalNames) ShowMessage(IdenticalCurveNamesText);
  if (page.identicalNames || !page.drawsSomething) {
    ShowMessage(PlottingCanceledText);
    page.determineRange();
    return;
  }
  const std::string path = ChooseScriptPath(form);
  if (!path.empty()) {
    SavePlotScript(form, path, page.build(ExtractFileName(path)));
    RunGnuplot(controls.gnuplotFolder, path, page.pictureEnding);
  }
  page.determineRange();
}

std::string PictureBaseName(const std::string& scriptPath) {
  const std::string name = ExtractFileName(scriptPath);
  return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::string GnuplotFailureLine(const std::string& scriptName, const std::string& errorOutput) {
  const std::string scriptMark = "\"" + scriptName + "\" line ";
  std::string firstNonBlank;
  size_t start = 0;
  while (start < errorOutput.size()) {
    size_t end = errorOutput.find('\n', start);
    if (end == std::string::npos) end = errorOutput.size();
    const std::string line = TrimRight(errorOutput.substr(start, end - start));
    start = end + 1;
    if (firstNonBlank.empty() && !Trim(line).empty()) firstNonBlank = Trim(line);
    if (line.rfind(scriptMark, 0) != 0) continue;
    const size_t colon = line.find(':', scriptMark.size());
    if (colon == std::string::npos) continue;
    if (TrimLeft(line.substr(colon + 1)).rfind("warning:", 0) == 0) continue;
    return line;
  }
  return firstNonBlank.empty() ? std::string("no picture was written") : firstNonBlank;
}

bool RunGnuplot(const std::string& gnuplotFolder, const std::string& scriptPath,
                const std::string& pictureEnding) {
  const std::string gnuplot = GnuplotExecutable(gnuplotFolder);
  if (gnuplot.empty()) {
    ShowMessage("gnuplot not found in \"" + gnuplotFolder + "\" or on PATH; \"" + scriptPath +
                "\" was not rendered");
    return false;
  }
  const std::string folder = ExtractFilePath(scriptPath);
  const std::string scriptName = ExtractFileName(scriptPath);
  const std::string picture = folder + PictureBaseName(scriptPath) + pictureEnding;
  const EarlierPicture before = earlierPicture(picture);
  std::string errorOutput;
  int exitCode = 0;
  try {
    exitCode = RunAndCapture(gnuplot, scriptName, folder, errorOutput);
  } catch (const EInOutError& error) {
    errorOutput = error.Message();
    exitCode = -1;
  }
  if (exitCode == 0 && newPictureWritten(picture, before.stamp)) return true;
  undoFailedRender(picture, before);
  ShowMessage("gnuplot could not render \"" + scriptPath +
              "\": " + GnuplotFailureLine(scriptName, errorOutput));
  return false;
}
