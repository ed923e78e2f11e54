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
// one long word, and then for a paste of as many KB of short lines alone.
//
// Where a bare QPlainTextEdit can take the same text, its figures are the floor: the same paste
// into one of Memo1's size, font and wrapping, and Memo1's text set into one of Memo4's (as the
// click copies the list into the pool). The toolkit's own list lays out the paragraph the caret
// lands in, and puts every line into its document, as Memo1 and Memo4 must. (One long word has
// no such floor: the bare list breaks it in a time that grows with the square of its length.)
//
//   zentavo-bench-paste [KB]     (the long line's size, 200 unless given; needs a display:
//                                bench/run.sh gives it a virtual one)

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "ui/unit1.h"
#include "views/qt_timer_scheduler.h"

namespace {

struct Figures {
  double pasteMs = 0;
  double clickMs = 0;
  double longestTickMs = 0;
  double firstDrawMs = 0;
  double laterDrawMs = 0;
  double predictionMs = 0;
  double barePasteMs = -1;
  double bareCopyMs = -1;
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
enum class Line { kWords, kOneWord, kShortLines };

// The clipboard of the window test: the numbers 0 to 12 over and over on 5,000 lines, then
// a line of `kb` KB; or only short lines, the numbers 0 to 36 over and over, `kb` KB of them.
QString LargePaste(Line line, qsizetype kb) {
  QString text;
  if (line == Line::kShortLines) {
    for (int i = 0; text.size() < kb * 1024; ++i) text += QString::number(i % 37) + '\n';
    return text;
  }
  for (int i = 0; i < 5000; ++i) text += QString::number(i % 13) + '\n';
  if (line == Line::kOneWord) return text + QString(kb * 1024, 'x');
  const qsizetype size = text.size() + kb * 1024;
  while (text.size() < size) text += "77777777 ";
  return text;
}

// Where the paste goes in Memo1: at the caret where it starts (before the list's entries, so the
// long line joins the first entry), or after the entries, so that the long line is the last.
enum class At { kStart, kEnd };

// How long action takes, with the events it posts handled.
template <typename Action>
double TimedMs(Action action) {
  QElapsedTimer timer;
  timer.start();
  action();
  QApplication::processEvents();
  return Ms(timer);
}

// The paste of text into list through the clipboard, as Ctrl+V does, at the caret where it
// starts or after the list's text.
double PasteMs(QPlainTextEdit& list, const QString& text, At at) {
  QApplication::clipboard()->setText(text);
  if (at == At::kEnd) list.moveCursor(QTextCursor::End);
  return TimedMs([&] { list.paste(); });
}

// Shows bare, a QPlainTextEdit of Qt's own, with like's size, font, wrapping and text.
void ShowLike(QPlainTextEdit& bare, const QPlainTextEdit& like) {
  bare.setWindowFlags(Qt::Tool);
  bare.setFont(like.font());
  bare.setLineWrapMode(like.lineWrapMode());
  bare.setWordWrapMode(like.wordWrapMode());
  bare.setPlainText(like.toPlainText());
  bare.resize(like.size());
  bare.show();
  Wait(300);
}

Figures Measure(TimerScheduler& scheduler, const QString& paste, At at, bool bare) {
  TForm1 form(scheduler, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
  form.ShowIn(StartState::kMaximized);
  Wait(1500);
  auto* memo1 = form.findChild<QPlainTextEdit*>("Memo1");
  Figures figures;
  if (bare) {
    QPlainTextEdit list;
    ShowLike(list, *memo1);
    figures.barePasteMs = PasteMs(list, paste, at);
    // Replacing a pool's text with the list's, as the click copies a list into its pool.
    QPlainTextEdit pool;
    ShowLike(pool, *form.findChild<QPlainTextEdit*>("Memo4"));
    const QString text = list.toPlainText();
    figures.bareCopyMs = TimedMs([&] { pool.setPlainText(text); });
  }
  if (!paste.isEmpty()) figures.pasteMs = PasteMs(*memo1, paste, at);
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
  QElapsedTimer timer;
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
  std::printf("  paste into Memo1:          %8.1f ms", large.pasteMs);
  if (large.barePasteMs >= 0) {
    std::printf("   bare list %6.1f ms   ratio %6.1f", large.barePasteMs,
                large.pasteMs / large.barePasteMs);
  }
  std::printf("\n");
  const auto row = [](const char* name, double ms, double baseMs) {
    std::printf("  %-26s %8.1f ms   baseline %6.1f ms   ratio %6.1f\n", name, ms, baseMs,
                ms / baseMs);
  };
  row("click (lists into pools):", large.clickMs, base.clickMs);
  if (large.bareCopyMs >= 0) {
    std::printf("  %-26s %8.1f ms   the click against it: ratio %6.2f\n",
                "Memo1's text, bare pool:", large.bareCopyMs, large.clickMs / large.bareCopyMs);
  }
  row("longest tick with paint:", large.longestTickMs, base.longestTickMs);
  row("first draw:", large.firstDrawMs, base.firstDrawMs);
  row("longest later draw:", large.laterDrawMs, base.laterDrawMs);
  row("prediction, click to end:", large.predictionMs, base.predictionMs);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Times the window after a large paste into Memo1.");
  parser.addHelpOption();
  parser.addPositionalArgument("KB", "Size of the pasted long line in KB (200 unless given).");
  parser.process(app);
  qsizetype kb = 200;
  if (!parser.positionalArguments().isEmpty()) {
    bool ok = false;
    kb = parser.positionalArguments().first().toLongLong(&ok);
    if (!ok || kb < 1 || kb > 1024 * 1024) parser.showHelp(2);
  }
  QtTimerScheduler scheduler;
  const Figures base = Measure(scheduler, {}, At::kStart, false);
  const Figures start = Measure(scheduler, LargePaste(Line::kWords, kb), At::kStart, true);
  const Figures end = Measure(scheduler, LargePaste(Line::kWords, kb), At::kEnd, true);
  const Figures wordStart = Measure(scheduler, LargePaste(Line::kOneWord, kb), At::kStart, false);
  const Figures wordEnd = Measure(scheduler, LargePaste(Line::kOneWord, kb), At::kEnd, false);
  const Figures shortLines =
      Measure(scheduler, LargePaste(Line::kShortLines, kb), At::kStart, true);
  std::printf(
      "window after a paste of 5,000 lines and a %lld KB line into Memo1 (baseline: the lists "
      "as they start)\n",
      static_cast<long long>(kb));
  Print("a line of words, at the caret", start, base);
  Print("a line of words, after the list's entries (the long line last)", end, base);
  Print("one long word, at the caret", wordStart, base);
  Print("one long word, after the list's entries", wordEnd, base);
  std::printf("and after a paste of %lld KB of short lines instead\n", static_cast<long long>(kb));
  Print("short lines, at the caret", shortLines, base);
  return 0;
}
