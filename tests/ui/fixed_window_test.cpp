#include <QtTest>

#include "windowing/fixed_window.h"

namespace {

constexpr QPoint kPlace{275, 215};
constexpr QSize kSize{433, 185};

}  // namespace

// The fixed window on Qt's offscreen platform, whose window manager grants every request:
// the program's own requests stand in for what a window manager or another program does. The
// offscreen platform's frame is not a window manager's, so the place is checked on real ones
// (window_test.sh).
class FixedWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // A fixed window that is resized or maximised anyway goes back to its size once the change is
  // over.
  void AChangedFixedWindowGoesBack_data() {
    QTest::addColumn<bool>("maximize");
    QTest::newRow("resized") << false;
    QTest::newRow("maximised") << true;
  }
  void AChangedFixedWindowGoesBack() {
    QFETCH(bool, maximize);
    QWidget window;
    const std::unique_ptr<FixedWindow> fixed = FixWindow(window, kPlace, kSize);
    fixed->ShowIn(StartState::kNormal);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (maximize) {
      window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      window.showMaximized();
    } else {
      // Past the widget's own size limits, as a window manager may.
      window.windowHandle()->setGeometry(QRect(QPoint(100, 100), QSize(600, 400)));
    }
    QTRY_VERIFY(window.size() != kSize);
    QTRY_COMPARE_WITH_TIMEOUT(window.size(), kSize, 3000);
    QVERIFY(!(window.windowState() & Qt::WindowMaximized));
  }

  // A maximised start offers maximising until the first restore; then the window is fixed at
  // its size and no longer offers it.
  void AMaximisedStartIsFixedAfterTheRestore() {
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const std::unique_ptr<FixedWindow> fixed = FixWindow(window, kPlace, kSize);
    fixed->ShowIn(StartState::kMaximized);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.width() > kSize.width());
    QVERIFY(window.windowHandle()->flags() & Qt::WindowMaximizeButtonHint);
    // Longer than a change takes to settle: the enlarged window is left as it is.
    QTest::qWait(600);
    QVERIFY(window.width() > kSize.width());

    window.setWindowState(Qt::WindowNoState);
    QTRY_COMPARE(window.size(), kSize);
    QCOMPARE(window.minimumSize(), kSize);
    QCOMPARE(window.maximumSize(), kSize);
    QVERIFY(!(window.windowHandle()->flags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
  }
};

QTEST_MAIN(FixedWindowTest)
#include "fixed_window_test.moc"
