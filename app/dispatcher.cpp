// The one entry for opening a file into slot 1: the ending of the file name
// picks its kind, the load decides what the file draws, and only a file that
// draws something resets everything and is read in. A file of no kind the
// program opens, or one that draws nothing, changes nothing.
#include <optional>
#include <string>

#include "app/Main.h"
#include "app/file_edge.h"
#include "files/file_kinds.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/files.h"

void TForm1::Choose(const std::string& fileName) {
  const std::string name = ExtractFileName(fileName);
  const std::optional<FileKind> kind = KindOfFileName(name);
  if (!kind) {
    // The curves, captions and memo the person had stay as they were.
    ShowMessage(UnknownKindMessage(name));
    return;
  }
  LoadFileKind(*this, *kind, fileName, 1, [this, &fileName, &name, &kind] {
    // The number format (a point as decimal separator) is fixed program-wide
    // by platform/numbers, so there is nothing to set before the load.
    Initialisierung();
    Application::SetTitle(fileName);
    // Dialogs start where the file came from, also when it was dropped.
    RememberFileFolder(fileName);
    if (*kind == FileKind::Output) SetCaption(name);
  });
}
