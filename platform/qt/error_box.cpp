#include "platform/qt/error_box.h"

#include <QApplication>
#include <QMessageBox>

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

}  // namespace

void ShowErrorBox(std::exception_ptr error) {
  // Owned by the active window, so that a window that stays on top does not cover the box.
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                  ErrorBoxText(MessageOf(error)), QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowErrorBox(std::current_exception());
  }
}
