/*
 * Holds the process-wide back end, the program's title and a dispatch depth counter. dispatch,
 * Dispatching and ModalScope share that counter. Only a dispatch entered at depth zero catches
 * exceptions and shows the error box. ModalScope sets the depth back to zero for a modal window
 * and restores it afterwards.
 */
#include "platform/application.h"

#include <exception>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/form.h"

namespace {
NullBackend nullBackend;
// Never null: SetBackend falls back to nullBackend.
Backend* currentBackend = &nullBackend;
int dispatchDepth = 0;
std::string applicationTitle;
}  // namespace

// Turns the form's showing state on and straight off again, so a modal show returns without any
// event loop.
void NullBackend::ShowModal(Form& form) {
  form.SetShowing(true, true);
  form.SetShowing(false, false);
}

void NullBackend::ShowModeless(Form& form) { form.SetShowing(true, false); }

void NullBackend::CloseForm(Form& form) { form.SetShowing(false, false); }

Answer NullBackend::QuestionBox(const std::string&, const std::string&) { return Answer::No; }

void Application::dispatch(const std::function<void()>& action) {
  if (dispatchDepth > 0) {
    // Inside a running action: the outermost dispatch shows the error box.
    action();
    return;
  }
  ++dispatchDepth;
  // The guard lowers the depth even when something escapes the catch list, such as a throw from
  // ErrorBox itself.
  struct Leave {
    ~Leave() { --dispatchDepth; }
  } leave;
  try {
    action();
  } catch (const Exception& error) {
    currentBackend->ErrorBox(error.Title(), error.what());
  } catch (const std::bad_alloc&) {
    currentBackend->ErrorBox("EOutOfMemory", "Out of memory");
  } catch (const std::exception& error) {
    currentBackend->ErrorBox("Exception", error.what());
  }
}

bool Application::Dispatching() { return dispatchDepth > 0; }

Backend& Application::backend() { return *currentBackend; }

void Application::SetBackend(Backend* backend) {
  currentBackend = backend != nullptr ? backend : &nullBackend;
}

const std::string& Application::Title() { return applicationTitle; }

void Application::SetTitle(const std::string& title) {
  applicationTitle = title;
  currentBackend->TitleChanged(title);
}

// Example: at depth 1 a modal window runs at depth 0, so its handlers catch their own errors, and
// the destructor brings the depth back to 1.
Application::ModalScope::ModalScope() : savedDepth_(dispatchDepth) { dispatchDepth = 0; }

Application::ModalScope::~ModalScope() { dispatchDepth = savedDepth_; }
