#include "views/error_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>

#include "views/modal_box.h"

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + '.';
  return message;
}

namespace {

QString MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return {};
  }
}

// The window that owns the box: the active one, or else, while another program is active, the
// program's own shown window, so that the box opens above it and not hidden behind it.
QWidget* Owner() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowType() == Qt::Window) return window;
  }
  return nullptr;
}

// The box sizes itself to its icon, text and button only; a short text leaves it too narrow
// for the window manager to show its caption. A strut below the contents widens it to the
// caption's width in a bold title font, plus room for the title bar's icon and buttons
// (taken as four squares of twice the line height).
void WidenForCaption(QMessageBox& box) {
  QFont titleFont = box.font();
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  const int width = metrics.horizontalAdvance(box.windowTitle()) + 4 * 2 * metrics.height();
  auto* layout = qobject_cast<QGridLayout*>(box.layout());
  if (!layout) return;
  layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  layout->rowCount(), 0, 1, layout->columnCount());
}

}  // namespace

void ShowErrorBox(std::exception_ptr error) {
  auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(),
                              ErrorBoxText(MessageOf(error)), QMessageBox::Ok, Owner());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::PlainText);
  // Above the form, which stays on top, and above every other window, also when the form does
  // not exist yet or the box has no owner.
  box->setWindowFlag(Qt::WindowStaysOnTopHint);
  WidenForCaption(*box);
  ShowUntilClosed(*box);
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowErrorBox(std::current_exception());
  }
}
