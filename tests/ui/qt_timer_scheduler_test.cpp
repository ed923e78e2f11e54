#include <QElapsedTimer>
#include <QtTest>
#include <stdexcept>

#include "error_box_catcher.h"
#include "views/qt_timer_scheduler.h"

// The timer contract on the Qt event loop. Only orders and counts are checked; how punctual
// the ticks are is measured by the pacing benchmark.
class QtTimerSchedulerTest : public QObject {
  Q_OBJECT

 private slots:
  void TicksWhileEnabledWithAnInterval() {
    QtTimerScheduler scheduler;
    TTimer timer(scheduler, 5);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };

    QTest::qWait(30);
    QCOMPARE(ticks, 0);  // disabled at start

    timer.SetEnabled(true);
    QTRY_VERIFY(ticks >= 3);

    timer.SetEnabled(false);
    const int stoppedAt = ticks;
    QTest::qWait(30);
    QCOMPARE(ticks, stoppedAt);

    timer.SetEnabled(true);
    QTRY_VERIFY(ticks > stoppedAt);
    timer.SetInterval(0);
    const int zeroAt = ticks;
    QTest::qWait(30);
    QCOMPARE(ticks, zeroAt);

    timer.SetInterval(5);
    QTRY_VERIFY(ticks > zeroAt);
  }

  // Setting the interval to a new value starts the countdown again from the full interval.
  void ANewIntervalRestartsTheCountdown() {
    QtTimerScheduler scheduler;
    TTimer timer(scheduler, 200);
    QElapsedTimer clock;
    qint64 tickedAt = -1;
    timer.OnTimer = [&] {
      if (tickedAt < 0) tickedAt = clock.elapsed();
    };
    clock.start();
    timer.SetEnabled(true);
    QTest::qWait(100);
    timer.SetInterval(201);  // restarts at 100 ms or later
    QTRY_VERIFY_WITH_TIMEOUT(tickedAt >= 0, 2000);
    QVERIFY2(tickedAt >= 301, qPrintable(QString::number(tickedAt)));
  }

  // A tick that throws shows the error box; the timer keeps ticking afterwards.
  void ATickThatThrowsIsReportedAndTheTimerGoesOn() {
    QCoreApplication::setApplicationName("Zentavo");
    ErrorBoxCatcher catcher;
    QtTimerScheduler scheduler;
    TTimer timer(scheduler, 5);
    int ticks = 0;
    timer.OnTimer = [&] {
      if (++ticks == 1) throw std::runtime_error("Tick failed");
    };
    timer.SetEnabled(true);
    QTRY_VERIFY(ticks >= 3);
    QCOMPARE(catcher.Boxes().size(), 1);
    QCOMPARE(catcher.Boxes().front().text, "Tick failed.");
  }
};

QTEST_MAIN(QtTimerSchedulerTest)
#include "qt_timer_scheduler_test.moc"
