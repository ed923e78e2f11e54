#pragma once

#include <QAccessible>
#include <QObject>
#include <functional>

#include "accessibility/form_announcements.h"
#include "logic/form_logic.h"

class QWidget;

// A screen reader's part in the main form, for the form's life: it installs the interfaces
// through which a client reads the form (see InstallFormAccessibility), notices a client
// starting, and owns what the form tells a client unasked (FormAnnouncements).
//
// A client reads the whole form, so while one is active, from the window's show or from the
// moment it starts, every view but the lit overlays must exist: needEveryView makes them. The
// announcements follow the logic from then on; where they are told whether or not anyone
// listens (a web page's live region, see AnnouncesWithoutClient), from the start.
class FormScreenReader final : public QObject, public QAccessible::ActivationObserver {
 public:
  // form and logic must outlive it.
  FormScreenReader(QWidget& form, FormLogic& logic, std::function<void()> needEveryView);
  ~FormScreenReader() override;
  FormScreenReader(const FormScreenReader&) = delete;
  FormScreenReader& operator=(const FormScreenReader&) = delete;

  // The form's window is being shown.
  void WindowShown();

  void accessibilityActiveChanged(bool active) override;

 private:
  // A client is active: the views it reads are made, and it is told what happens.
  void ClientActive();
  // Tells a client that came up while the window was already active of the active window and
  // of the focus: Qt told of them before there was anyone to tell.
  void RepeatActivation();

  QWidget& form_;
  std::function<void()> needEveryView_;
  FormAnnouncements announcements_;
};
