// How long the window stops answering after a large paste: the main form opened maximised,
// 5,000 short lines and one line of 200 KB pasted into Memo1 through the clipboard (as Ctrl+V
// does), then a click on a number, which copies Memo1 into the pool Memo4 and draws from it.
// While the prediction runs, a 1 ms probe timer records the longest time the event loop went
// without turning: the longest tick together with the painting after it, the time the window
// could not answer input. The gaps in which the progress bar moved are the draws: the first one
// also counts the pool's lines, the later ones read, count and delete a line of it. The same run
// with the lists as they start (13 entries) is the baseline. Prints the paste, the click, the
// longest tick, the first draw and the longest later draw of both, and their ratios, for the
// paste at the caret where it starts and after the entries, with a long line of words and with
// one long word.
//
//   zentavo-bench-paste     (needs a display; bench/run.sh gives it a virtual one)

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/qt/qt_timer_scheduler.h"
#include "ui/unit1.h"

namespace {

struct Figures {
  double pasteMs = 0;
  double clickMs = 0;
  double longestTickMs = 0;
  double firstDrawMs = 0;
  double laterDrawMs = 0;
  double predictionMs = 0;
};

double Ms(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void Wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The long line: eight-digit words, or one word of "x", which Qt's own layout breaks in a time
// that grows with the square of its length.
enum class Line { kWords, kOneWord };

// The clipboard of the window test: the numbers 0 to 12 over and over on 5,000 lines, then
// a line of 200 KB.
QString LargePaste(Line line) {
  QString text;
  for (int i = 0; i < 5000; ++i) text += QString::number(i % 13) + '\n';
  if (line == Line::kOneWord) return text + QString(204800, 'x');
  while (text.size() < 5000 * 3 + 204800) text += "77777777 ";
  return text;
}

// Where the paste goes in Memo1: at the caret where it starts (before the list's entries, so the
// long line joins the first entry), or after the entries, so that the long line is the last.
enum class At { kStart, kEnd };

Figures Measure(TimerScheduler& scheduler, const QString& paste, At at) {
  TForm1 form(scheduler, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
  form.ShowIn(StartState::kMaximized);
  Wait(1500);
  auto* memo1 = form.findChild<QPlainTextEdit*>("Memo1");
  Figures figures;
  QElapsedTimer timer;
  if (!paste.isEmpty()) {
    QApplication::clipboard()->setText(paste);
    if (at == At::kEnd) memo1->moveCursor(QTextCursor::End);
    timer.start();
    memo1->paste();
    QApplication::processEvents();
    figures.pasteMs = Ms(timer);
  }
  Wait(200);

  const TProgressBar& progress = form.Logic().controls.ProgressBar1;
  QElapsedTimer sinceProbe;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(1);
  int drawn = progress.Position();
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const double gap = Ms(sinceProbe);
    figures.longestTickMs = std::max(figures.longestTickMs, gap);
    if (progress.Position() != drawn) {
      if (drawn == 0) {
        figures.firstDrawMs = gap;
      } else {
        figures.laterDrawMs = std::max(figures.laterDrawMs, gap);
      }
      drawn = progress.Position();
    }
    sinceProbe.start();
  });
  timer.start();
  form.Logic().ClickNumber(5);
  figures.clickMs = Ms(timer);
  sinceProbe.start();
  probe.start();
  while (progress.Position() < 18 && timer.elapsed() < 600000) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  figures.predictionMs = Ms(timer);
  return figures;
}

void Print(const char* title, const Figures& large, const Figures& base) {
  std::printf("%s\n", title);
  std::printf("  paste into Memo1:          %8.1f ms\n", large.pasteMs);
  const auto row = [](const char* name, double ms, double baseMs) {
    std::printf("  %-26s %8.1f ms   baseline %6.1f ms   ratio %6.1f\n", name, ms, baseMs,
                ms / baseMs);
  };
  row("click (lists into pools):", large.clickMs, base.clickMs);
  row("longest tick with paint:", large.longestTickMs, base.longestTickMs);
  row("first draw:", large.firstDrawMs, base.firstDrawMs);
  row("longest later draw:", large.laterDrawMs, base.laterDrawMs);
  row("prediction, click to end:", large.predictionMs, base.predictionMs);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QtTimerScheduler scheduler;
  const Figures base = Measure(scheduler, {}, At::kStart);
  const Figures start = Measure(scheduler, LargePaste(Line::kWords), At::kStart);
  const Figures end = Measure(scheduler, LargePaste(Line::kWords), At::kEnd);
  const Figures wordStart = Measure(scheduler, LargePaste(Line::kOneWord), At::kStart);
  const Figures wordEnd = Measure(scheduler, LargePaste(Line::kOneWord), At::kEnd);
  Print(
      "window after a paste of 5,000 lines and a 200 KB line of words into Memo1 at the caret "
      "(baseline: the lists as they start)",
      start, base);
  Print("the same paste after the list's entries, the long line last", end, base);
  Print("5,000 lines and one word of 200 KB, at the caret", wordStart, base);
  Print("5,000 lines and one word of 200 KB, after the list's entries", wordEnd, base);
  return 0;
}
