// How long the window stops answering after a large paste: the main form opened maximised,
// 5,000 short lines and one line of 200 KB pasted into Memo1 through the clipboard (as Ctrl+V
// does), then a click on a number, which copies Memo1 into the pool Memo4 and draws from it.
// While the prediction runs, a 1 ms probe timer records the longest time the event loop went
// without turning: the longest tick together with the painting after it, the time the window
// could not answer input. The same run with the lists as they start (13 entries) is the
// baseline. Prints the paste, the click and the longest tick of both, and their ratios.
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

// The clipboard of the window test: the numbers 0 to 12 over and over on 5,000 lines, then
// 200 KB of eight-digit words.
QString LargePaste() {
  QString text;
  for (int i = 0; i < 5000; ++i) text += QString::number(i % 13) + '\n';
  while (text.size() < 5000 * 3 + 204800) text += "77777777 ";
  return text;
}

Figures Measure(TimerScheduler& scheduler, const QString& paste) {
  TForm1 form(scheduler, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
  form.ShowIn(StartState::kMaximized);
  Wait(1500);
  auto* memo1 = form.findChild<QPlainTextEdit*>("Memo1");
  Figures figures;
  QElapsedTimer timer;
  if (!paste.isEmpty()) {
    QApplication::clipboard()->setText(paste);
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
  QObject::connect(&probe, &QTimer::timeout, [&] {
    figures.longestTickMs = std::max(figures.longestTickMs, Ms(sinceProbe));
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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QtTimerScheduler scheduler;
  const Figures base = Measure(scheduler, {});
  const Figures large = Measure(scheduler, LargePaste());
  std::printf(
      "window after a paste of 5,000 lines and a 200 KB line into Memo1 (baseline: the "
      "lists as they start)\n");
  std::printf("  paste into Memo1:          %8.1f ms\n", large.pasteMs);
  std::printf("  click (lists into pools):  %8.1f ms   baseline %6.1f ms   ratio %6.1f\n",
              large.clickMs, base.clickMs, large.clickMs / base.clickMs);
  std::printf("  longest tick with paint:   %8.1f ms   baseline %6.1f ms   ratio %6.1f\n",
              large.longestTickMs, base.longestTickMs, large.longestTickMs / base.longestTickMs);
  std::printf("  prediction, click to end:  %8.1f ms   baseline %6.1f ms   ratio %6.1f\n",
              large.predictionMs, base.predictionMs, large.predictionMs / base.predictionMs);
  return 0;
}
