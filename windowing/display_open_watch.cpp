#include "windowing/display_open_watch.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

struct HeldMessage {
  QtMsgType type;
  QString category;
  QString file;
  QString function;
  int line;
  QString text;
};

// The watch's state: a message handler is a plain function, so it lives here. Qt may log from
// its own threads too (the X connection's reader), so the messages are held under a lock.
const char* gProgram = nullptr;
QtMessageHandler gPreviousHandler = nullptr;
std::mutex gHeldLock;
std::vector<HeldMessage> gHeld;

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard<std::mutex> lock(gHeldLock);
  if (type != QtFatalMsg) {
    gHeld.push_back({type, QString::fromUtf8(context.category), QString::fromUtf8(context.file),
                     QString::fromUtf8(context.function), context.line, text});
    return;
  }
  // Qt's own fatal text suggests reinstalling; the first message it logged says what failed.
  const QString reason = gHeld.empty() ? text : gHeld.front().text;
  std::fprintf(stderr, "%s: cannot open the window: %s\n", gProgram,
               qPrintable(reason.section(QLatin1Char('\n'), 0, 0)));
  std::fflush(stderr);
  // The application object is half made: leave without running its destructors.
  std::_Exit(1);
}

}  // namespace

DisplayOpenWatch::DisplayOpenWatch(const char* program) {
  gProgram = program;
  gPreviousHandler = qInstallMessageHandler(HoldOrExit);
}

void DisplayOpenWatch::End() {
  if (!watching_) return;
  watching_ = false;
  qInstallMessageHandler(gPreviousHandler);
  // A thread may still be inside HoldOrExit; taking the lock waits for it.
  const std::lock_guard<std::mutex> lock(gHeldLock);
  for (const HeldMessage& held : gHeld) {
    const QByteArray category = held.category.toUtf8();
    const QByteArray file = held.file.toUtf8();
    const QByteArray function = held.function.toUtf8();
    const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), held.line,
                                     function.isEmpty() ? nullptr : function.constData(),
                                     category.isEmpty() ? nullptr : category.constData());
    qt_message_output(held.type, context, held.text);
  }
  gHeld.clear();
}
