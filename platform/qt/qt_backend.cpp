/*
 * Mirrors the program's forms and controls into Qt widgets and carries a person's input back into
 * them. Impl builds one WindowView per Form on demand (build), with one ControlView per control,
 * and stores each in the model's BackendData; ControlChanged then routes every model change to
 * apply or applyForm, which set the widgets inside an Updating scope so that the signals those
 * settings raise are ignored. Input arrives through the connections made in connectInput, runs the
 * model's handlers inside Application::dispatch, and then writes the model's state back into the
 * widget. Widgets changed during a handler are collected by markDirty and painted by the throttled
 * repaintDirty. ShowModal and Run each spin a nested QEventLoop that CloseForm ends, and a
 * QApplication must exist before a QtBackend is made.
 */
#include "platform/qt/qt_backend.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/form.h"

namespace {

// The face the windows' layouts fit (metrics of Arial), where installed.
const char* const LayoutFontFamily = "Liberation Sans";

// QString::fromStdString and toStdString read and write UTF-8, so text passes through both helpers
// unchanged in either direction.
QString toQt(const std::string& text) { return QString::fromStdString(text); }
std::string fromQt(const QString& text) { return text.toStdString(); }

// The program may join paths with '\'; the dialogs want '/'.
QString toQtPath(const std::string& path) {
  // Every backslash becomes a slash: "C:\data\run.txt" turns into "C:/data/run.txt"; a path that
  // already uses '/' is returned as it came.
  QString qtPath = toQt(path);
  qtPath.replace('\\', '/');
  return qtPath;
}

// Anything not listed here falls to Left, including Qt::NoButton; a move event reports no button,
// but moves never reach this function.
MouseButton mouseButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    case Qt::BackButton:
      return MouseButton::Extra1;
    case Qt::ForwardButton:
      return MouseButton::Extra2;
    default:
      return MouseButton::Left;
  }
}

// Only URLs that name local files are kept, so a drop of web links alone yields an empty list; a
// null mime object also yields an empty list, and callers treat empty as "not a drop for the
// program".
std::vector<std::string> localFiles(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (mime == nullptr || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) paths.push_back(fromQt(url.toLocalFile()));
  return paths;
}

// "Caption (masks)" with the masks blank-separated, as QFileDialog reads a
// filter; the details are hidden so a person sees the program's caption.
// "*.*" means every file, also those without a dot in their names.
QStringList nameFilters(const std::vector<FileFilter>& filters) {
  // Masks are split on ';', with empty parts dropped and each part trimmed: Caption "Text" with
  // Masks "*.txt; *.*" becomes "Text (*.txt *)". A filter whose masks are all empty still gets an
  // entry, as "Caption ()".
  QStringList list;
  for (const FileFilter& filter : filters) {
    QStringList masks = toQt(filter.Masks).split(';', Qt::SkipEmptyParts);
    for (QString& mask : masks) {
      mask = mask.trimmed();
      if (mask == "*.*") mask = "*";
    }
    list << toQt(filter.Caption) + " (" + masks.join(' ') + ")";
  }
  return list;
}

void setFilters(QFileDialog& dialog, const std::vector<FileFilter>& filters, int filterIndex) {
  // With no filters at all the dialog keeps its own default filter. filterIndex is 1-based and is
  // applied only when it lies from 1 to the number of filters; any other value is ignored.
  const QStringList list = nameFilters(filters);
  if (list.isEmpty()) return;
  dialog.setNameFilters(list);
  if (filterIndex >= 1 && filterIndex <= list.size()) dialog.selectNameFilter(list[filterIndex - 1]);
}

// The filter a person left chosen, 1-based. With the details hidden the
// dialog names it by its caption alone.
int chosenFilterIndex(const QFileDialog& dialog, const std::vector<FileFilter>& filters,
                      int previous) {
  // The dialog may report either the whole filter string or, with its details hidden, just the
  // trimmed caption, so both forms are compared. The first match wins when two filters share a
  // caption, and previous comes back unchanged when nothing matches.
  const QString chosen = dialog.selectedNameFilter();
  const QStringList list = nameFilters(filters);
  for (qsizetype i = 0; i < list.size(); ++i)
    if (chosen == list[i] || chosen == toQt(filters[static_cast<size_t>(i)].Caption).trimmed())
      return static_cast<int>(i) + 1;
  return previous;
}

QRect screenArea(const QWidget* near) {
  // A widget not yet on any screen falls back to the primary screen; with no screen at all a fixed
  // 1920 by 1080 area is assumed, so placement and sizing still have numbers to work with.
  QScreen* screen = near != nullptr && near->screen() != nullptr ? near->screen()
                                                                  : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

}  // namespace

class FormWindow;

// What the back end keeps for one control.
struct ControlView {
  // Owned by its WindowView's controls list; the control's BackendData points back at it for as
  // long as the window exists.
  Control* control = nullptr;
  QWidget* widget = nullptr;    // null for menus and dialogs
  QAction* action = nullptr;    // menu items
  QMenu* menu = nullptr;        // menu items that hold items
  QMenuBar* menuBar = nullptr;  // the main menu
  // For a tab sheet this is the parent page control's widget, and widget is the page, so the
  // sheet's index is looked up with indexOf each time it is needed.
  QTabWidget* tabs = nullptr;   // a page control, and the page control of a tab sheet
  // What a memo widget shows; a hidden memo is brought up to date when shown.
  std::vector<std::string> shownLines;
  // Set by syncLines when the memo is hidden while its lines change; applyVisible then mirrors the
  // lines as soon as the memo is shown again.
  bool linesStale = false;
};

// What the back end keeps for one window.
struct WindowView {
  // The form's BackendData points at this view; forms never hold a ControlView, which is why
  // viewOf returns null for them.
  Form* form = nullptr;
  // A QPointer, so it turns null on its own if Qt deletes the window; applyForm and the destructor
  // depend on that.
  QPointer<FormWindow> widget;
  QWidget* client = nullptr;  // the area the controls' bounds refer to
  QMenuBar* menuBar = nullptr;
  std::vector<std::unique_ptr<ControlView>> controls;
  // Non-null only while ShowModal is running this window's loop; CloseForm exits the loop through
  // it.
  QEventLoop* modalLoop = nullptr;
  // Set by the first place call, so a window is centred once and later shows keep wherever it was
  // moved to.
  bool placed = false;
};

struct QtBackend::Impl {
  explicit Impl(QtBackend& backend) : backend(backend), context(std::make_unique<QObject>()) {}
  ~Impl();

  QtBackend& backend;
  // Every connection to a widget lives in this object, so none outlives it.
  std::unique_ptr<QObject> context;
  // Owns every WindowView; nothing here removes one, so the views and their widgets last until the
  // Impl is destroyed.
  std::vector<std::unique_ptr<WindowView>> windows;
  // The form passed to Run; mainWidget prefers its window when picking the main window.
  Form* mainForm = nullptr;
  // Non-null only while Run is running its loop; closing the main form exits it.
  QEventLoop* runLoop = nullptr;
  // Windows shown by ShowModal, innermost last; dialogParent parents file and message boxes to the
  // last one.
  std::vector<WindowView*> modalStack;
  // Above zero while widgets are being set from the program's state: no
  // widget signal may then enter the program.
  int updating = 0;
  // Widgets changed while a handler runs, repainted at the next paint point.
  std::set<QWidget*> dirty;
  // Invalid until the first repaint, so the very first repaintDirty is never held back.
  QElapsedTimer sinceRepaint;
  // The application's own setting, changed by the constructor and put back by the destructor.
  bool quitOnLastWindowClosed = true;
  QFont desktopFont;

  // A counter rather than a flag, so nested scopes (build calling buildControls calling apply)
  // only release the guard when the outermost one ends.
  struct Updating {
    explicit Updating(Impl& impl) : impl(impl) { ++impl.updating; }
    ~Updating() { --impl.updating; }
    Impl& impl;
  };

  // A form's BackendData holds a WindowView, so casting it to ControlView would be wrong; forms
  // yield null here, and callers fall back to the window's client area.
  static ControlView* viewOf(const Control& control) {
    return control.Kind() == ControlKind::Form ? nullptr
                                                : static_cast<ControlView*>(control.BackendData);
  }
  static WindowView* windowOf(const Form& form) { return static_cast<WindowView*>(form.BackendData); }

  WindowView& build(Form& form);
  void buildControls(WindowView& window);
  void createView(WindowView& window, Control& control);
  void connectInput(ControlView& view);

  void apply(ControlView& view, ControlChange what);
  void applyAll(ControlView& view);
  void applyCaption(ControlView& view);
  void applyEnabled(ControlView& view);
  void applyVisible(ControlView& view);
  void applyBounds(ControlView& view);
  void applyValue(ControlView& view);
  void syncLines(ControlView& view);
  void applyForm(WindowView& window, ControlChange what);

  void markDirty(QWidget* widget);
  void repaintDirty();

  QWidget* mainWidget() const;
  QWidget* dialogParent() const;
  void place(WindowView& window);
  void show(WindowView& window, bool modal);
  // Goes through CloseForm so that hiding, the model's showing state and the end of a modal or run
  // loop happen together.
  void closeRequested(Form& form) { backend.CloseForm(form); }
};

// A top-level window of the program. Closing it hides it; files dropped on
// it reach the form's drop handler.
class FormWindow : public QWidget {
 public:
  // Made without a parent, so it is a top-level window; Qt does not delete it, and the Impl's
  // destructor does.
  FormWindow(QtBackend::Impl& impl, Form& form, Qt::WindowFlags flags)
      : QWidget(nullptr, flags), impl_(impl), form_(form) {}

 protected:
  // The event is always ignored, so Qt never closes or hides the window by itself; with CloseBox
  // off, a close request from the window manager does nothing at all.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (form_.CloseBox) impl_.closeRequested(form_);
  }
  // A drag is accepted only when it carries at least one local file and the form takes drops;
  // otherwise the cursor shows that the window refuses it.
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (form_.AllowDropFiles && !localFiles(event->mimeData()).empty()) event->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (form_.AllowDropFiles) event->acceptProposedAction();
  }
  // The drop is accepted only under the same two conditions as the drag, so a drop without local
  // files is left to Qt.
  void dropEvent(QDropEvent* event) override {
    std::vector<std::string> paths = localFiles(event->mimeData());
    if (!form_.AllowDropFiles || paths.empty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over, so the program a file came from is not
    // kept waiting while it loads.
    Form* form = &form_;
    // The paths are copied into the lambda because the event's data is gone once dropEvent
    // returns. Tying the timer to context means the call is dropped if the back end is destroyed
    // before it fires.
    QTimer::singleShot(0, impl_.context.get(), [form, paths] {
      Application::dispatch([&] {
        if (form->OnDropFiles) form->OnDropFiles(paths);
      });
    });
  }

 private:
  QtBackend::Impl& impl_;
  Form& form_;
};

// A plot image: its picture at 1:1 pixels, mouse events to its handlers.
class ImageView : public QWidget {
 public:
  // Mouse tracking makes moves arrive with no button held, so OnMouseMove sees every hover.
  ImageView(Image& image, QWidget* parent) : QWidget(parent), image_(image) {
    setMouseTracking(true);
    // With an opaque paint event Qt does not clear the widget first, which is why paintEvent fills
    // whatever the picture leaves uncovered itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QImage& picture = image_.Picture().image();
    painter.drawImage(0, 0, picture);
    // Whatever the picture leaves uncovered shows the window's background.
    const QRegion rest = QRegion(rect()) - QRegion(0, 0, picture.width(), picture.height());
    for (const QRect& part : rest) painter.fillRect(part, palette().window());
  }
  void mousePressEvent(QMouseEvent* event) override { down(event); }
  // The second press of a double click is a press like the first.
  void mouseDoubleClickEvent(QMouseEvent* event) override { down(event); }
  // The position is in this widget's coordinates, which are the picture's pixels because the
  // picture is drawn at 0,0 at 1:1 scale.
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    Image& image = image_;
    // The handler may be unset, so it is tested inside dispatch and the event is simply dropped
    // when there is none.
    Application::dispatch([&] {
      if (image.OnMouseMove) image.OnMouseMove(at.x(), at.y());
    });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    const MouseButton button = mouseButtonOf(event->button());
    Image& image = image_;
    Application::dispatch([&] {
      if (image.OnMouseUp) image.OnMouseUp(button, at.x(), at.y());
    });
  }

 private:
  // Shared by press and double click, so both report OnMouseDown with the same button and
  // position.
  void down(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const MouseButton button = mouseButtonOf(event->button());
    Image& image = image_;
    Application::dispatch([&] {
      if (image.OnMouseDown) image.OnMouseDown(button, at.x(), at.y());
    });
  }

  Image& image_;
};

// The context goes first, which breaks every widget connection and cancels pending queued drops
// before any widget dies. dirty is cleared so no pointer to a deleted widget remains, and deleting
// a top-level window also deletes every child widget built for its controls.
QtBackend::Impl::~Impl() {
  context.reset();
  dirty.clear();
  for (auto& window : windows) delete window->widget.data();
}

// ---- Building windows -------------------------------------------------------

WindowView& QtBackend::Impl::build(Form& form) {
  // A form is built only once; later calls return the existing view, so asking for a window,
  // showing it and closing it can happen in any order.
  if (WindowView* existing = windowOf(form)) return *existing;
  // Widgets built here may raise signals as they are set up; the guard keeps those out of the
  // program.
  Updating updating(*this);

  auto window = std::make_unique<WindowView>();
  window->form = &form;
  // A window with a main menu is a main window; the others are dialogs.
  Qt::WindowFlags flags = form.Menu() != nullptr ? Qt::Window : Qt::Dialog;
  // A title without close box (and so without system menu).
  if (!form.CloseBox) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  auto* widget = new FormWindow(*this, form, flags);
  window->widget = widget;
  widget->setObjectName(toQt(form.Name()));
  widget->setWindowTitle(toQt(form.Caption()));
  // The form's AllowDropFiles is read once, here, when the window is built.
  widget->setAcceptDrops(form.AllowDropFiles);

  // The layout has no margins or spacing, and setMenuBar places the bar above the scroll area, so
  // the client's coordinates start right below the menu.
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (form.Menu() != nullptr) {
    window->menuBar = new QMenuBar(widget);
    window->menuBar->setObjectName(toQt(form.Menu()->Name()));
    layout->setMenuBar(window->menuBar);
  }
  // The controls sit at their declared pixel positions; a screen too small
  // for the window scrolls it.
  auto* scroll = new QScrollArea(widget);
  scroll->setFrameShape(QFrame::NoFrame);
  // The client is made without a parent; setWidget hands it to the scroll area, which then owns
  // it.
  window->client = new QWidget;
  window->client->setObjectName(toQt(form.Name() + "Client"));
  // A fixed size equal to the form's bounds gives the controls exactly the area they were laid out
  // for; the scroll area scrolls once the window is made smaller than that.
  window->client->setFixedSize(form.Bounds().Width, form.Bounds().Height);
  scroll->setWidget(window->client);
  layout->addWidget(scroll);

  // Stored before the controls are built, so windowOf works during buildControls and a second
  // build call returns this view.
  form.BackendData = window.get();
  WindowView& built = *window;
  windows.push_back(std::move(window));
  buildControls(built);
  // Sized after the menu bar exists, because applyForm adds the bar's height to the client's.
  applyForm(built, ControlChange::Bounds);
  return built;
}

void QtBackend::Impl::buildControls(WindowView& window) {
  // Views are all created first, then state is applied, then input is connected. A page control's
  // active page is a child declared after it, so its sheet's view must already exist when the page
  // control's value is applied.
  Updating updating(*this);
  std::vector<ControlView*> created;
  // Declaration order puts every parent before its children.
  for (Control* control : window.form->AllControls()) {
    // Controls that already have a view are skipped, so a Structure change builds only the
    // controls added since the last build.
    if (control->BackendData != nullptr) continue;
    createView(window, *control);
    // Forms yield no ControlView, and createView returns early for dialogs and for sheets or items
    // without a proper parent; those keep a null BackendData and never reach apply.
    if (ControlView* view = viewOf(*control)) created.push_back(view);
  }
  for (ControlView* view : created) applyAll(*view);
  for (ControlView* view : created) connectInput(*view);
}

void QtBackend::Impl::createView(WindowView& window, Control& control) {
  auto view = std::make_unique<ControlView>();
  view->control = &control;
  // A parent without a widget (the form itself, or a menu) puts the new widget straight into the
  // window's client area.
  ControlView* parentView = control.Parent() != nullptr ? viewOf(*control.Parent()) : nullptr;
  QWidget* container = parentView != nullptr && parentView->widget != nullptr ? parentView->widget
                                                                              : window.client;
  switch (control.Kind()) {
    case ControlKind::Label: {
      auto* label = new QLabel(container);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      const auto& model = static_cast<Label&>(control);
      // A FontSize of 0 or less keeps the label's default font.
      if (model.FontSize > 0) {
        QFont font = label->font();
        font.setPointSize(model.FontSize);
        label->setFont(font);
      }
      // A label with a click handler is shown as a link (see applyCaption), reachable by mouse and
      // keyboard and coloured pure blue.
      if (model.OnClick) {
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        label->setCursor(Qt::PointingHandCursor);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Link, QColor(0, 0, 255));
        label->setPalette(palette);
      }
      view->widget = label;
      break;
    }
    case ControlKind::Edit:
      view->widget = new QLineEdit(container);
      break;
    case ControlKind::Button: {
      auto* button = new QPushButton(container);
      // Without this the button would turn into the default button while it has focus, and Enter
      // would press it.
      button->setAutoDefault(false);
      view->widget = button;
      break;
    }
    case ControlKind::CheckBox:
      view->widget = new QCheckBox(container);
      break;
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(container);
      // The group's exclusivity is the program's own (controls.cpp); Qt's
      // would change the model's radios behind its back.
      radio->setAutoExclusive(false);
      view->widget = radio;
      break;
    }
    case ControlKind::GroupBox:
      view->widget = new QGroupBox(container);
      break;
    case ControlKind::Memo: {
      auto* memo = new QPlainTextEdit(container);
      // ReadOnly is read only here, at creation.
      memo->setReadOnly(static_cast<Memo&>(control).ReadOnly);
      view->widget = memo;
      break;
    }
    case ControlKind::ProgressBar: {
      auto* bar = new QProgressBar(container);
      // Only the bar is shown, without a percentage text.
      bar->setTextVisible(false);
      view->widget = bar;
      break;
    }
    case ControlKind::PageControl: {
      auto* tabs = new QTabWidget(container);
      view->widget = tabs;
      view->tabs = tabs;
      break;
    }
    case ControlKind::TabSheet: {
      // A tab sheet outside a page control gets no view and no BackendData, so its later changes
      // are ignored.
      if (parentView == nullptr || parentView->tabs == nullptr) return;
      // The page is made without a parent; addTab hands it to the tab widget.
      auto* page = new QWidget;
      view->tabs = parentView->tabs;
      view->tabs->addTab(page, toQt(control.Caption()));
      view->widget = page;
      break;
    }
    case ControlKind::Image:
      view->widget = new ImageView(static_cast<Image&>(control), container);
      break;
    case ControlKind::MainMenu:
      // Shares the bar made in build; it is null when the form has no menu, and applyEnabled and
      // applyVisible check for that.
      view->menuBar = window.menuBar;
      break;
    case ControlKind::MenuItem: {
      // An item needs a parent that is a menu or the menu bar; without one it gets no view.
      if (parentView == nullptr) return;
      QWidget* owner = parentView->menu != nullptr ? static_cast<QWidget*>(parentView->menu)
                                                   : static_cast<QWidget*>(parentView->menuBar);
      if (owner == nullptr) return;
      const auto& item = static_cast<MenuItem&>(control);
      // An item with sub-items becomes a QMenu whose menuAction carries its caption, enabled and
      // visible state; a leaf becomes a plain QAction owned by its parent menu or bar.
      if (!item.Items().empty()) {
        auto* menu = new QMenu(toQt(item.Caption()), owner);
        menu->setObjectName(toQt(control.Name()));
        if (parentView->menu != nullptr)
          parentView->menu->addMenu(menu);
        else
          parentView->menuBar->addMenu(menu);
        view->menu = menu;
        view->action = menu->menuAction();
      } else {
        view->action = new QAction(toQt(item.Caption()), owner);
        owner->addAction(view->action);
      }
      view->action->setObjectName(toQt(control.Name()));
      break;
    }
    // These kinds have no widget here: forms are built by build and dialogs run through the
    // Execute methods.
    case ControlKind::Form:
    case ControlKind::OpenDialog:
    case ControlKind::SaveDialog:
    case ControlKind::SelectDirectoryDialog:
      return;
  }
  if (view->widget != nullptr) {
    view->widget->setObjectName(toQt(control.Name()));
    // Files dropped anywhere on a window that takes them go to the window,
    // not as text into an edit.
    if (window.form->AllowDropFiles && control.Kind() == ControlKind::Edit)
      view->widget->setAcceptDrops(false);
    if (window.form->AllowDropFiles && control.Kind() == ControlKind::Memo) {
      view->widget->setAcceptDrops(false);
      // A plain text edit takes drops on its viewport, so refusing them on the widget alone would
      // not be enough.
      static_cast<QPlainTextEdit*>(view->widget)->viewport()->setAcceptDrops(false);
    }
  }
  control.BackendData = view.get();
  window.controls.push_back(std::move(view));
}

// A person's input enters the program through dispatch; afterwards the
// widget shows the model again, whatever the handlers made of it.
void QtBackend::Impl::connectInput(ControlView& view) {
  // Every connection is made with this context object, so all of them end when the destructor
  // resets it.
  QObject* ctx = context.get();
  Control& control = *view.control;
  switch (control.Kind()) {
    case ControlKind::Label: {
      auto& label = static_cast<Label&>(control);
      if (!label.OnClick) break;
      QObject::connect(static_cast<QLabel*>(view.widget), &QLabel::linkActivated, ctx,
                       [this, &label](const QString&) {
                         // The guard drops signals that come from the back end setting widgets,
                         // not from a person.
                         if (updating > 0) return;
                         Application::dispatch([&] {
                           if (label.OnClick) label.OnClick();
                         });
                       });
      break;
    }
    case ControlKind::Edit: {
      auto& edit = static_cast<Edit&>(control);
      ControlView* v = &view;
      // textEdited fires only for a person's typing, never for setText. Afterwards apply writes
      // the model's text back: if a handler changed the text the edit shows the change, and if it
      // did not, applyValue leaves the edit alone so the cursor stays.
      QObject::connect(static_cast<QLineEdit*>(view.widget), &QLineEdit::textEdited, ctx,
                       [this, &edit, v](const QString& text) {
                         if (updating > 0) return;
                         const std::string typed = fromQt(text);
                         Application::dispatch([&] { edit.Type(typed); });
                         apply(*v, ControlChange::Value);
                       });
      // editingFinished fires on Enter and when the edit loses focus; either one ends the edit
      // through Leave.
      QObject::connect(static_cast<QLineEdit*>(view.widget), &QLineEdit::editingFinished, ctx, [this, &edit] {
        if (updating > 0) return;
        Application::dispatch([&] { edit.Leave(); });
      });
      break;
    }
    case ControlKind::Button: {
      auto& button = static_cast<Button&>(control);
      QObject::connect(static_cast<QPushButton*>(view.widget), &QPushButton::clicked, ctx,
                       [this, &button] {
                         if (updating > 0) return;
                         Application::dispatch([&] { button.Click(); });
                       });
      break;
    }
    case ControlKind::CheckBox: {
      auto& box = static_cast<CheckBox&>(control);
      ControlView* v = &view;
      // clicked carries the box's new state; if the model refuses it, the apply that follows puts
      // the widget back to the model's value.
      QObject::connect(static_cast<QCheckBox*>(view.widget), &QCheckBox::clicked, ctx,
                       [this, &box, v](bool checked) {
                         if (updating > 0) return;
                         Application::dispatch([&] { box.SetChecked(checked); });
                         apply(*v, ControlChange::Value);
                       });
      break;
    }
    case ControlKind::RadioButton: {
      auto& radio = static_cast<RadioButton&>(control);
      ControlView* v = &view;
      // A click ticks the radio; clicking a ticked one leaves it ticked.
      QObject::connect(static_cast<QRadioButton*>(view.widget), &QRadioButton::clicked, ctx,
                       [this, &radio, v] {
                         if (updating > 0) return;
                         Application::dispatch([&] { radio.SetChecked(true); });
                         apply(*v, ControlChange::Value);
                       });
      break;
    }
    case ControlKind::Memo: {
      auto& memo = static_cast<Memo&>(control);
      ControlView* v = &view;
      auto* widget = static_cast<QPlainTextEdit*>(view.widget);
      // Splitting on '\n' maps an empty text to no lines rather than one empty line, and "a\n" to
      // "a" plus an empty line. shownLines is updated before the handler runs, so the syncLines
      // that a change to the model's lines triggers finds the widget already matching and does not
      // reset its text.
      QObject::connect(widget, &QPlainTextEdit::textChanged, ctx, [this, &memo, v, widget] {
        if (updating > 0) return;
        const QString text = widget->toPlainText();
        std::vector<std::string> lines;
        if (!text.isEmpty())
          for (const QString& line : text.split('\n')) lines.push_back(fromQt(line));
        v->shownLines = lines;
        v->linesStale = false;
        Application::dispatch([&] { memo.SetLines(lines); });
      });
      break;
    }
    case ControlKind::PageControl: {
      auto& pages = static_cast<PageControl&>(control);
      ControlView* v = &view;
      // An index of -1 (no tabs) gives a null widget that matches no sheet, so nothing is
      // dispatched. When a sheet is found, the apply that follows puts the model's active page
      // back if the handler refused the change.
      QObject::connect(view.tabs, &QTabWidget::currentChanged, ctx, [this, &pages, v](int index) {
        if (updating > 0) return;
        QWidget* shown = v->tabs->widget(index);
        TabSheet* sheet = nullptr;
        for (TabSheet* page : pages.Pages()) {
          ControlView* pageView = viewOf(*page);
          if (pageView != nullptr && pageView->widget == shown) sheet = page;
        }
        if (sheet == nullptr) return;
        Application::dispatch([&] { pages.SetActivePage(sheet); });
        apply(*v, ControlChange::Value);
      });
      break;
    }
    case ControlKind::MenuItem: {
      auto& item = static_cast<MenuItem&>(control);
      if (view.menu != nullptr) {
        // A menu that holds items runs its own click handler as it opens.
        QObject::connect(view.menu, &QMenu::aboutToShow, ctx, [this, &item] {
          if (updating > 0 || !item.OnClick) return;
          Application::dispatch([&] { item.Click(); });
        });
      } else {
        QObject::connect(view.action, &QAction::triggered, ctx, [this, &item] {
          // Qt checks the item itself; the program wants every parent
          // menu enabled as well.
          if (updating > 0 || !item.Reachable()) return;
          Application::dispatch([&] { item.Click(); });
        });
      }
      break;
    }
    default:
      break;
  }
}

// ---- Mirroring the program's state into the widgets ------------------------

void QtBackend::Impl::applyAll(ControlView& view) {
  // The same order is used for every control: bounds first, so a widget has its place before it is
  // shown, and the value last.
  for (ControlChange what : {ControlChange::Bounds, ControlChange::Caption, ControlChange::Enabled,
                             ControlChange::Visible, ControlChange::Value})
    apply(view, what);
}

void QtBackend::Impl::apply(ControlView& view, ControlChange what) {
  // Setting widgets below can raise signals of their own (currentChanged, textChanged and others);
  // the guard keeps them out of the program.
  Updating updating(*this);
  switch (what) {
    case ControlChange::Caption:
      applyCaption(view);
      markDirty(view.widget);
      break;
    case ControlChange::Enabled:
      applyEnabled(view);
      markDirty(view.widget);
      break;
    case ControlChange::Visible:
      applyVisible(view);
      // A widget that moves or hides uncovers part of its parent, so the parent is the one to
      // repaint.
      if (view.widget != nullptr) markDirty(view.widget->parentWidget());
      break;
    case ControlChange::Bounds:
      applyBounds(view);
      if (view.widget != nullptr) markDirty(view.widget->parentWidget());
      break;
    case ControlChange::Value:
    case ControlChange::Picture:
      applyValue(view);
      // A plain text edit paints its text in its viewport, so the viewport is what gets marked.
      if (view.control->Kind() == ControlKind::Memo)
        markDirty(static_cast<QPlainTextEdit*>(view.widget)->viewport());
      else
        markDirty(view.widget);
      break;
    // Controls have no structure of their own; new controls are built through the form's Structure
    // change.
    case ControlChange::Structure:
      break;
  }
}

void QtBackend::Impl::applyCaption(ControlView& view) {
  const Control& control = *view.control;
  const QString caption = toQt(control.Caption());
  switch (control.Kind()) {
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(view.widget);
      // A clickable caption becomes a bold link to "#", which makes linkActivated fire on a click;
      // escaping shows a caption such as "a<b" literally instead of as markup.
      if (static_cast<const Label&>(control).OnClick) {
        label->setTextFormat(Qt::RichText);
        label->setText("<a href=\"#\"><b>" + caption.toHtmlEscaped() + "</b></a>");
      } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(caption);
      }
      break;
    }
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      static_cast<QAbstractButton*>(view.widget)->setText(caption);
      break;
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(view.widget)->setTitle(caption);
      break;
    case ControlKind::TabSheet:
      view.tabs->setTabText(view.tabs->indexOf(view.widget), caption);
      break;
    case ControlKind::MenuItem:
      // A menu with sub-items also has its title set, besides its action's text.
      if (view.menu != nullptr) view.menu->setTitle(caption);
      view.action->setText(caption);
      break;
    default:
      break;
  }
}

void QtBackend::Impl::applyEnabled(ControlView& view) {
  const Control& control = *view.control;
  switch (control.Kind()) {
    case ControlKind::MenuItem:
      view.action->setEnabled(control.Enabled());
      break;
    case ControlKind::MainMenu:
      if (view.menuBar != nullptr) view.menuBar->setEnabled(control.Enabled());
      break;
    case ControlKind::TabSheet:
      view.tabs->setTabEnabled(view.tabs->indexOf(view.widget), control.Enabled());
      break;
    default:
      if (view.widget != nullptr) view.widget->setEnabled(control.Enabled());
      break;
  }
}

void QtBackend::Impl::applyVisible(ControlView& view) {
  const Control& control = *view.control;
  switch (control.Kind()) {
    case ControlKind::MenuItem:
      view.action->setVisible(control.Visible());
      break;
    case ControlKind::MainMenu:
      if (view.menuBar != nullptr) view.menuBar->setVisible(control.Visible());
      break;
    case ControlKind::TabSheet:
      view.tabs->setTabVisible(view.tabs->indexOf(view.widget), control.Visible());
      break;
    case ControlKind::Memo:
      // A memo always has a widget, so no null check is needed; turning visible also mirrors lines
      // held back while it was hidden.
      view.widget->setVisible(control.Visible());
      if (control.Visible() && view.linesStale) syncLines(view);
      break;
    default:
      if (view.widget != nullptr) view.widget->setVisible(control.Visible());
      break;
  }
}

void QtBackend::Impl::applyBounds(ControlView& view) {
  // Tab sheets are sized by their tab widget and menus by their bar, so the model's bounds are
  // ignored for them.
  switch (view.control->Kind()) {
    case ControlKind::TabSheet:
    case ControlKind::MenuItem:
    case ControlKind::MainMenu:
      return;
    default:
      break;
  }
  if (view.widget == nullptr) return;
  const TRect& bounds = view.control->Bounds();
  // The bounds are taken relative to the widget's parent, which createView chose as the parent
  // control's widget or the client.
  view.widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void QtBackend::Impl::applyValue(ControlView& view) {
  Control& control = *view.control;
  switch (control.Kind()) {
    case ControlKind::Edit: {
      auto* edit = static_cast<QLineEdit*>(view.widget);
      const QString text = toQt(static_cast<Edit&>(control).Text());
      // An edit being typed into already shows its text; setting it again
      // would move the cursor.
      if (edit->text() != text) {
        // setText would emit textChanged; the blocker keeps that signal from reaching anything.
        const QSignalBlocker blocker(edit);
        edit->setText(text);
      }
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = static_cast<QCheckBox*>(view.widget);
      const QSignalBlocker blocker(box);
      box->setChecked(static_cast<CheckBox&>(control).Checked());
      break;
    }
    case ControlKind::RadioButton: {
      auto* radio = static_cast<QRadioButton*>(view.widget);
      const QSignalBlocker blocker(radio);
      radio->setChecked(static_cast<RadioButton&>(control).Checked());
      break;
    }
    case ControlKind::Memo:
      syncLines(view);
      break;
    case ControlKind::ProgressBar: {
      auto& progress = static_cast<ProgressBar&>(control);
      auto* bar = static_cast<QProgressBar*>(view.widget);
      // A Max below Min is raised to Min: Min 10 and Max 5 give the range 10 to 10.
      bar->setRange(progress.Min, std::max(progress.Min, progress.Max));
      bar->setValue(progress.Position());
      break;
    }
    case ControlKind::PageControl: {
      // With no active page, or one without a widget, the current tab stays as it is.
      TabSheet* active = static_cast<PageControl&>(control).ActivePage();
      ControlView* pageView = active != nullptr ? viewOf(*active) : nullptr;
      if (pageView != nullptr && pageView->widget != nullptr) {
        const QSignalBlocker blocker(view.tabs);
        view.tabs->setCurrentWidget(pageView->widget);
      }
      break;
    }
    case ControlKind::Image:
      // update only schedules a paint; the picture is drawn in paintEvent when Qt gets to it.
      view.widget->update();
      break;
    default:
      break;
  }
}

void QtBackend::Impl::syncLines(ControlView& view) {
  auto& memo = static_cast<Memo&>(*view.control);
  // A hidden memo (the line buffer of every file written) may hold a whole
  // file; it is shown, and so mirrored, only when it becomes visible.
  if (!memo.Visible()) {
    view.linesStale = true;
    return;
  }
  view.linesStale = false;
  auto* edit = static_cast<QPlainTextEdit*>(view.widget);
  const std::vector<std::string>& lines = memo.Lines();
  std::vector<std::string>& shown = view.shownLines;
  const QSignalBlocker blocker(edit);
  // The fast path applies only when the widget already shows a non-empty prefix of the lines:
  // shown "a","b" and lines "a","b","c" append just "c". Anything else with a difference sets the
  // whole text, and equal lines change nothing.
  const bool appended = !shown.empty() && shown.size() <= lines.size() &&
                        std::equal(shown.begin(), shown.end(), lines.begin());
  if (appended) {
    // Log lines arrive one by one; append them rather than set the whole text.
    for (size_t i = shown.size(); i < lines.size(); ++i) edit->appendPlainText(toQt(lines[i]));
    shown.insert(shown.end(), lines.begin() + static_cast<std::ptrdiff_t>(shown.size()),
                 lines.end());
  } else if (shown != lines) {
    // The whole text is set at once, and shownLines becomes a copy of the model's lines so the
    // next comparison starts from them.
    edit->setPlainText(toQt(memo.Text()));
    shown = lines;
  }
}

void QtBackend::Impl::applyForm(WindowView& window, ControlChange what) {
  Form& form = *window.form;
  // The QPointer yields null once the window is gone, and then the change is dropped.
  FormWindow* widget = window.widget;
  if (widget == nullptr) return;
  Updating updating(*this);
  switch (what) {
    case ControlChange::Caption:
      widget->setWindowTitle(toQt(form.Caption()));
      break;
    case ControlChange::Enabled:
      widget->setEnabled(form.Enabled());
      break;
    case ControlChange::Bounds: {
      const TRect& bounds = form.Bounds();
      window.client->setFixedSize(bounds.Width, bounds.Height);
      // The menu's height is added so the client fits below it. For a 800 by 600 form with a
      // 22-pixel menu the window wants 800 by 622; on an available area 1024 by 600 it is cut to
      // 800 by 600 and the client scrolls. The maximum size stops the window from being dragged
      // larger than its content.
      const int menuHeight = window.menuBar != nullptr ? window.menuBar->sizeHint().height() : 0;
      const QSize whole(bounds.Width, bounds.Height + menuHeight);
      widget->setMaximumSize(whole);
      widget->resize(whole.boundedTo(screenArea(widget).size()));
      break;
    }
    case ControlChange::Structure:
      // Builds only controls added since the window was built, applying their state and connecting
      // their input.
      buildControls(window);
      break;
    default:
      // Showing and hiding a window goes through Show, ShowModal and Close.
      break;
  }
}

void QtBackend::Impl::markDirty(QWidget* widget) {
  // Outside a dispatch, Qt's own event loop paints changed widgets, so nothing needs to be
  // recorded.
  if (widget != nullptr && Application::Dispatching()) dirty.insert(widget);
}

// Paints what a running handler changed, at most about sixty times a second.
// Only paint events are delivered here: the person's input waits until the
// handler has finished.
void QtBackend::Impl::repaintDirty() {
  if (dirty.empty()) return;
  // Within 15 ms of the last repaint nothing is painted and the widgets stay marked: a call at 10
  // ms returns at once, and the next call from 15 ms on paints all that has been collected.
  if (sinceRepaint.isValid() && sinceRepaint.elapsed() < 15) return;
  std::set<QWidget*> widgets;
  // Swapped out before painting, so a widget marked while the repaints run is kept for the next
  // round instead of being lost.
  widgets.swap(dirty);
  for (QWidget* widget : widgets)
    if (widget->isVisible()) widget->repaint();
  sinceRepaint.restart();
}

// ---- Showing windows --------------------------------------------------------

QWidget* QtBackend::Impl::mainWidget() const {
  // The form given to Run wins; before Run, the first built window with a main menu is taken; with
  // neither, there is no main window.
  if (mainForm != nullptr) {
    if (WindowView* window = windowOf(*mainForm)) return window->widget;
  }
  for (const auto& window : windows)
    if (window->form->Menu() != nullptr) return window->widget;
  return nullptr;
}

QWidget* QtBackend::Impl::dialogParent() const {
  // The innermost modal window comes first, then whatever window is active, then the main window;
  // a null result makes a dialog top-level.
  if (!modalStack.empty() && modalStack.back()->widget != nullptr) return modalStack.back()->widget;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return mainWidget();
}

// A window opens once centred over the main window (the main window itself
// centred on its screen), and keeps its place afterwards.
void QtBackend::Impl::place(WindowView& window) {
  if (window.placed) return;
  window.placed = true;
  FormWindow* widget = window.widget;
  QWidget* main = mainWidget();
  // The available area of the main window's screen, or of this window's own screen when there is
  // no main window.
  const QRect area = screenArea(main != nullptr ? main : widget);
  QRect over = area;
  // Centred over the main window only when that window is another one and is visible; otherwise
  // centred on the screen's area.
  if (main != nullptr && main != widget && main->isVisible()) over = main->frameGeometry();
  QRect frame(QPoint(0, 0), widget->size());
  frame.moveCenter(over.center());
  // The frame is pushed back inside the area: in an area 0 to 1919 wide, a 400-pixel window
  // centred at left 1700 moves to min(1700, 1919 - 400) = 1519. A window wider than the area is
  // put at the area's left edge.
  frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width())));
  frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height())));
  widget->move(frame.topLeft());
}

void QtBackend::Impl::show(WindowView& window, bool modal) {
  FormWindow* widget = window.widget;
  const Qt::WindowModality modality = modal ? Qt::ApplicationModal : Qt::NonModal;
  // Qt changes a window's modality only while it is hidden.
  if (widget->isVisible() && widget->windowModality() != modality) widget->hide();
  widget->setWindowModality(modality);
  place(window);
  QWidget* main = mainWidget();
  if (main != nullptr && main != widget) {
    // Keeps dialogs above the main window with window managers that care.
    widget->winId();
    if (widget->windowHandle() != nullptr && main->windowHandle() != nullptr)
      widget->windowHandle()->setTransientParent(main->windowHandle());
  }
  // raise and activateWindow also bring an already shown window to the front and give it focus.
  widget->show();
  widget->raise();
  widget->activateWindow();
}

// ---- QtBackend --------------------------------------------------------------

QtBackend::QtBackend() : impl_(std::make_unique<Impl>(*this)), previous_(&Application::backend()) {
  // Thrown before anything global is changed, so a failed construction leaves the application's
  // settings as they were.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    throw std::logic_error("the Qt back end needs a QApplication");
  // The program ends when its main window closes, not when the last window
  // happens to be hidden (a modal window closing before the main one shows).
  impl_->quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // The windows are laid out in pixels for text of Arial's widths at 9 pt;
  // DejaVu Sans, the usual Linux default, is a tenth wider and cuts captions.
  impl_->desktopFont = QApplication::font();
  // Used only when that family is installed; the font in use before is kept in desktopFont for the
  // destructor.
  if (QFontDatabase::hasFamily(LayoutFontFamily)) QApplication::setFont(QFont(LayoutFontFamily, 9));
  // From here on the program's controls report their changes to this back end.
  Application::SetBackend(this);
}

QtBackend::~QtBackend() {
  // Restores the back end that was active before, unless it was this one, in which case none is
  // left set.
  Application::SetBackend(previous_ == this ? nullptr : previous_);
  QGuiApplication::setQuitOnLastWindowClosed(impl_->quitOnLastWindowClosed);
  QApplication::setFont(impl_->desktopFont);
  // The windows and widgets are destroyed only after the application's settings have been put
  // back.
  impl_.reset();
}

// Builds the window on first use, so a caller can get the widget before the form is ever shown.
QWidget* QtBackend::window(Form& form) { return impl_->build(form).widget; }

void QtBackend::ControlChanged(Control& control, ControlChange what) {
  if (control.BackendData == nullptr) return;  // built later, from the state it then has
  if (control.Kind() == ControlKind::Form) {
    // A form with BackendData always has a WindowView, so windowOf cannot yield null here.
    impl_->applyForm(*Impl::windowOf(static_cast<Form&>(control)), what);
    return;
  }
  impl_->apply(*Impl::viewOf(control), what);
  // While a handler runs, the event loop does not paint, so what has changed is painted here (at
  // the throttled rate) and shows while the handler works.
  if (Application::Dispatching()) impl_->repaintDirty();
}

void QtBackend::ProcessPaint() { impl_->repaintDirty(); }

void QtBackend::ShowModal(Form& form) {
  WindowView& window = impl_->build(form);
  if (window.modalLoop != nullptr) return;  // already open modally further up
  impl_->show(window, true);
  form.SetShowing(true, true);
  // A nested loop on the stack; modalLoop points at it only while exec runs and is cleared before
  // it goes out of scope.
  QEventLoop loop;
  window.modalLoop = &loop;
  impl_->modalStack.push_back(&window);
  {
    // The window's own events are actions of their own, each with its box.
    Application::ModalScope scope;
    // exec returns once CloseForm calls exit on this loop.
    loop.exec(QEventLoop::DialogExec);
  }
  impl_->modalStack.pop_back();
  window.modalLoop = nullptr;
  // If the loop ended while the form still counts as showing, the form is closed here, so the
  // window never stays up after ShowModal returns.
  if (form.Showing()) CloseForm(form);
}

void QtBackend::ShowModeless(Form& form) {
  WindowView& window = impl_->build(form);
  impl_->show(window, false);
  form.SetShowing(true, false);
}

void QtBackend::CloseForm(Form& form) {
  WindowView* window = Impl::windowOf(form);
  // Hiding, the model's state and ending the loops happen in that order; exit only makes a running
  // exec return, after the current event.
  if (window != nullptr && window->widget != nullptr) window->widget->hide();
  form.SetShowing(false, false);
  if (window != nullptr && window->modalLoop != nullptr) window->modalLoop->exit();
  // Closing the main form ends Run's loop; other forms only hide.
  if (&form == impl_->mainForm && impl_->runLoop != nullptr) impl_->runLoop->exit();
}

bool QtBackend::ExecuteOpen(OpenDialog& dialog) {
  // The non-native dialog is used, so hidden filter details and the caption matching in
  // chosenFilterIndex work as written.
  QFileDialog chooser(impl_->dialogParent(), toQt(dialog.Title));
  chooser.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
  chooser.setAcceptMode(QFileDialog::AcceptOpen);
  chooser.setFileMode(dialog.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  setFilters(chooser, dialog.Filters, dialog.FilterIndex);
  // With no InitialDir the dialog starts in DialogStartFolder(); a FileName, when given, is
  // preselected.
  chooser.setDirectory(toQtPath(dialog.InitialDir.empty() ? DialogStartFolder() : dialog.InitialDir));
  if (!dialog.FileName.empty()) chooser.selectFile(toQtPath(dialog.FileName));
  if (chooser.exec() != QDialog::Accepted) return false;
  dialog.Files.clear();
  for (const QString& file : chooser.selectedFiles()) dialog.Files.push_back(fromQt(file));
  // A dialog without multiple selection keeps only its first file.
  if (!dialog.MultiSelect && dialog.Files.size() > 1) dialog.Files.resize(1);
  dialog.FileName = dialog.Files.empty() ? "" : dialog.Files.front();
  dialog.FilterIndex = chosenFilterIndex(chooser, dialog.Filters, dialog.FilterIndex);
  // Accepting with no file selected still counts as no choice.
  return !dialog.Files.empty();
}

bool QtBackend::ExecuteSave(SaveDialog& dialog) {
  QFileDialog chooser(impl_->dialogParent(), toQt(dialog.Title));
  // The program asks itself before it overwrites a file, and the ending of
  // the chosen filter is added by SaveDialog::Execute for both back ends: no
  // question and no ending here.
  chooser.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                     QFileDialog::DontConfirmOverwrite);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setFileMode(QFileDialog::AnyFile);
  // An empty default suffix means the chosen name is returned exactly as typed.
  chooser.setDefaultSuffix(QString());
  setFilters(chooser, dialog.Filters, dialog.FilterIndex);
  chooser.setDirectory(toQtPath(dialog.InitialDir.empty() ? DialogStartFolder() : dialog.InitialDir));
  if (!dialog.FileName.empty()) chooser.selectFile(toQtPath(dialog.FileName));
  if (chooser.exec() != QDialog::Accepted) return false;
  const QStringList chosen = chooser.selectedFiles();
  // An accepted dialog that names no file counts as cancelled.
  if (chosen.isEmpty()) return false;
  dialog.FileName = fromQt(chosen.front());
  dialog.FilterIndex = chosenFilterIndex(chooser, dialog.Filters, dialog.FilterIndex);
  return true;
}

bool QtBackend::ExecuteSelectDirectory(SelectDirectoryDialog& dialog) {
  QFileDialog chooser(impl_->dialogParent(), toQt(dialog.Title));
  chooser.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
  chooser.setAcceptMode(QFileDialog::AcceptOpen);
  chooser.setFileMode(QFileDialog::Directory);
  // InitialDir wins over FileName as the folder to start in; with both empty the dialog opens in
  // its own default folder.
  const std::string& start = !dialog.InitialDir.empty() ? dialog.InitialDir : dialog.FileName;
  if (!start.empty()) chooser.setDirectory(toQtPath(start));
  if (chooser.exec() != QDialog::Accepted) return false;
  const QStringList chosen = chooser.selectedFiles();
  if (chosen.isEmpty()) return false;
  dialog.FileName = fromQt(chosen.front());
  return true;
}

void QtBackend::MessageBox(const std::string& text) {
  // The program's title when it has one, otherwise the application's display name, which
  // TitleChanged keeps up to date.
  const QString title = !Application::Title().empty() ? toQt(Application::Title())
                                                       : QGuiApplication::applicationDisplayName();
  QMessageBox box(QMessageBox::NoIcon, title, toQt(text), QMessageBox::Ok, impl_->dialogParent());
  // Plain text, so a message containing '<' or '&' is shown as written and not read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

Answer QtBackend::QuestionBox(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Question, toQt(caption), toQt(text),
                  QMessageBox::Yes | QMessageBox::No, impl_->dialogParent());
  box.setTextFormat(Qt::PlainText);
  // Yes is the default; Escape, and closing the box, give No.
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtBackend::ErrorBox(const std::string& title, const std::string& message) {
  QMessageBox box(QMessageBox::Critical, toQt(title), toQt(message), QMessageBox::Ok,
                  impl_->dialogParent());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtBackend::Run(Form& mainForm) {
  impl_->mainForm = &mainForm;
  // A main form that is already showing is not shown again.
  if (!mainForm.Showing()) ShowModeless(mainForm);
  QEventLoop loop;
  // Returns only when the main form is closed, since CloseForm exits this loop; runLoop is cleared
  // before the loop goes out of scope.
  impl_->runLoop = &loop;
  loop.exec();
  impl_->runLoop = nullptr;
}

void QtBackend::TitleChanged(const std::string& title) {
  // The display name also titles message boxes when the program's own title is empty.
  QGuiApplication::setApplicationDisplayName(toQt(title));
}
