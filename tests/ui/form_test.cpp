#include <QAbstractScrollArea>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QtTest>
#include <functional>
#include <set>
#include <stdexcept>

#include "controls/virtual_scheduler.h"
#include "error_box_catcher.h"
#include "form/form_description.h"
#include "ui/program.h"
#include "ui/unit1.h"
#include "views/label_view.h"
#include "windowing/application_title.h"
#include "windowing/start_state.h"

namespace {

// 2025-12-16 00:00:00 UTC: a fixed clock makes every draw repeatable.
constexpr std::int64_t kEpoch = 1765843200;

// Where each board field Field_<n> lies in the client area (its top-left corner); every field is
// 33 x 33. 0 at the left of the middle row, then twelve columns of three, 1 at the bottom of
// the first column and 36 at the top of the last; neighbours share a pixel column or row.
constexpr QPoint kFieldAt[] = {
    {8, 80},    {40, 112},  {40, 80},   {40, 48},   {72, 112},  {72, 80},   {72, 48},   {104, 112},
    {104, 80},  {104, 48},  {136, 112}, {136, 80},  {136, 48},  {168, 112}, {168, 80},  {168, 48},
    {200, 112}, {200, 80},  {200, 48},  {232, 112}, {232, 80},  {232, 48},  {264, 112}, {264, 80},
    {264, 48},  {296, 112}, {296, 80},  {296, 48},  {328, 112}, {328, 80},  {328, 48},  {360, 112},
    {360, 80},  {360, 48},  {392, 112}, {392, 80},  {392, 48}};
static_assert(std::size(kFieldAt) == kBoardSize);

QRect FieldRect(int n) {
  return {kFieldAt[n], QSize(33, 33)};
}

// Whether the form's board pictures have their views (see TForm1::CreateClientAreaViews).
bool HasClientAreaViews(const TForm1& form) {
  return form.findChild<QWidget*>("Image1") != nullptr;
}

// The main form over timers in virtual time, shown on the offscreen platform, once its first
// frame is out and its board has its views.
struct Fixture {
  Fixture() : form(scheduler, [] { return kEpoch; }) {
    form.show();
    form.activateWindow();
    if (!QTest::qWaitFor([this] { return HasClientAreaViews(form); })) {
      qFatal("the board got no views after the first frame");
    }
  }

  // Keys as the system delivers them: to the window, which passes them to its focused control.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(form.windowHandle(), key, modifiers);
  }
  void Type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(form.windowHandle(), c.toLatin1());
  }

  QWidget* Control(const QString& name) const { return form.findChild<QWidget*>(name); }

  // The middle of Field_<n> in client coordinates, where clicks on number n land.
  static QPoint Center(int n) { return FieldRect(n).center(); }

  // A click as the system delivers it: to whichever control is on top at that point.
  void Click(QPoint at) { QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at); }
  void ClickNumber(int n) { Click(Center(n)); }

  // Runs the phase timers until none is left running.
  void RunTimers() {
    while (scheduler.RunNext()) {
    }
  }

  // The numbers whose lit overlay is shown on screen (an overlay never lit has no view).
  std::set<int> Lit() const {
    std::set<int> lit;
    for (int n = 0; n < kBoardSize; ++n) {
      const QWidget* overlay = Control(QString("Field_light_%1").arg(n));
      if (overlay && overlay->isVisible()) lit.insert(n);
    }
    return lit;
  }

  static int CountIn(const std::set<int>& numbers, int first, int last) {
    return static_cast<int>(std::count_if(numbers.begin(), numbers.end(),
                                          [&](int n) { return n >= first && n <= last; }));
  }

  int Progress() const { return Control("ProgressBar1")->property("value").toInt(); }

  VirtualScheduler scheduler;
  TForm1 form;
};

// What the form holds after its first input: the lists' texts, the focused control and its
// caret (-1 for no text control), and the lit numbers once the timers have run.
struct FirstInputResult {
  QStringList memos;
  QString focus;
  int caret = -1;
  std::set<int> lit;
};

// A click on board number n of the form f.
using NumberClick = std::function<void(Fixture& f, int n)>;

// A user's first input, given to the form's window as the system delivers it.
using WindowInput = std::function<void(QWindow*)>;

// Shows a new form in the start state and gives it input, then runs the timers. reference
// creates every view before the form is shown, as a form without deferred views.
FirstInputResult RunFirstInput(StartState start, const WindowInput& input, bool reference) {
  QGuiApplication::clipboard()->setText("7\n8");
  VirtualScheduler scheduler;
  TForm1 form(scheduler, [] { return kEpoch; });
  if (reference) form.CreateOuterViews();
  form.ShowIn(start);
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) return {};
  if (input) input(form.windowHandle());
  while (scheduler.RunNext()) {
  }

  FirstInputResult result;
  FormState& controls = form.Logic().controls;
  for (const TMemo* memo : {&controls.Memo1, &controls.Memo2, &controls.Memo3, &controls.Memo4,
                            &controls.Memo5, &controls.Memo6}) {
    result.memos << QString::fromStdString(memo->Text());
  }
  QWidget* focus = QApplication::focusWidget();
  result.focus = focus ? focus->objectName() : QString();
  if (auto* text = qobject_cast<QPlainTextEdit*>(focus))
    result.caret = text->textCursor().position();
  for (int n = 0; n < kBoardSize; ++n) {
    if (controls.Field_light.at(n).Visible()) result.lit.insert(n);
  }
  return result;
}

}  // namespace

Q_DECLARE_METATYPE(StartState)
Q_DECLARE_METATYPE(WindowInput)
Q_DECLARE_METATYPE(NumberClick)

class FormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QCoreApplication::setApplicationName("Zentavo"); }

  // The start state is the last --start= argument, else the one the launcher asked for besides
  // the arguments; everything else is ignored.
  void StartStateFromArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<StartState>("launcher");
    QTest::addColumn<StartState>("state");
    QTest::newRow("none") << QStringList{} << StartState::kNormal << StartState::kNormal;
    QTest::newRow("maximized") << QStringList{"--start=maximized"} << StartState::kNormal
                               << StartState::kMaximized;
    QTest::newRow("minimized") << QStringList{"--start=minimized"} << StartState::kNormal
                               << StartState::kMinimized;
    QTest::newRow("last wins") << QStringList{"--start=minimized", "--start=normal"}
                               << StartState::kMaximized << StartState::kNormal;
    QTest::newRow("others ignored")
        << QStringList{"-platform", "x", "--start=maximized", "17", "--start=Maximized"}
        << StartState::kMinimized << StartState::kMaximized;
    QTest::newRow("unknown value")
        << QStringList{"--start=fullscreen"} << StartState::kNormal << StartState::kNormal;
    QTest::newRow("launcher's") << QStringList{"--start=fullscreen"} << StartState::kMinimized
                                << StartState::kMinimized;
  }
  void StartStateFromArguments() {
    QFETCH(QStringList, args);
    QFETCH(StartState, launcher);
    QFETCH(StartState, state);
    std::vector<std::string> texts;
    for (const QString& arg : args) texts.push_back(arg.toStdString());
    std::vector<const char*> argv;
    for (const std::string& text : texts) argv.push_back(text.c_str());
    QCOMPARE(ParseStartState(argv, launcher), state);
  }

  void ApplicationTitleFromProgramFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/games/zentavo"
                               << "zentavo";
    QTest::newRow("capitals") << "/opt/ZENTAVO"
                              << "Zentavo";
    QTest::newRow("extension") << "/tmp/ZenTavo.exe"
                               << "Zentavo";
    QTest::newRow("only the last extension") << "/tmp/zen.tavo.bin"
                                             << "zen.tavo";
    QTest::newRow("non-ASCII") << "/tmp/ÄRGER"
                               << "Ärger";
  }
  void ApplicationTitleFromProgramFile() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
  }

  // Every control of the form at its place and size, with its cursor, its font's pixel height
  // and, for the labels, their colours. Labels size themselves to their caption in the form's
  // font: they must come within a pixel of their designed size, and Label6 must end before the
  // gauge beside it at x 120.
  void ControlsAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<Qt::CursorShape>("cursor");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<QColor>("background");  // labels only
    QTest::addColumn<QColor>("text");        // labels only
    const auto row = [](const QString& name, QRect rect, Qt::CursorShape cursor = Qt::ArrowCursor,
                        int fontPixels = 11, QColor background = {}, QColor text = {}) {
      QTest::newRow(qPrintable(name)) << name << rect << cursor << fontPixels << background << text;
    };
    row("Image1", {0, 0, 425, 41});
    for (int n = 0; n < kBoardSize; ++n) {
      row(QString("Field_%1").arg(n), FieldRect(n), Qt::PointingHandCursor);
      row(QString("Field_light_%1").arg(n), FieldRect(n), Qt::PointingHandCursor);
    }
    row("ProgressBar1", {8, 160, 417, 17});
    row("Label6", {8, 192, 107, 16}, Qt::ArrowCursor, 13, QColor(0, 128, 0), QColor(0, 255, 0));
    row("CGauge1", {120, 192, 100, 17});
    row("Button1", {280, 191, 81, 17});
    row("Label2", {392, 320, 32, 13}, Qt::ArrowCursor, 11, QColor(128, 0, 0), Qt::black);
    row("Label1", {392, 368, 6, 13}, Qt::ArrowCursor, 11, QColor(128, 0, 0), Qt::black);
    // Text controls show the text cursor over their text.
    row("Memo1", {496, 56, 33, 33}, Qt::IBeamCursor);
    row("Memo2", {536, 56, 33, 33}, Qt::IBeamCursor);
    row("Memo3", {576, 56, 33, 33}, Qt::IBeamCursor);
    row("Memo4", {496, 96, 33, 33}, Qt::IBeamCursor);
    row("Memo5", {536, 96, 33, 33}, Qt::IBeamCursor);
    row("Memo6", {576, 96, 33, 33}, Qt::IBeamCursor);
    row("ClearField", {32, 360, 75, 25});
    row("Prediction", {120, 360, 75, 25});
    row("WinClick", {200, 360, 75, 25});
  }
  void ControlsAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(Qt::CursorShape, cursor);
    QFETCH(int, fontPixels);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    Fixture f;
    // The controls outside the client area as they are once seen (maximised) or typed into,
    // and the lit overlays as they are once lit.
    f.form.CreateOuterViews();
    for (TImage& mark : f.form.Logic().controls.Field_light) mark.SetVisible(true);
    QWidget* control = f.Control(name);
    QVERIFY(control);
    QCOMPARE(control->pos(), rect.topLeft());
    if (!background.isValid()) {
      QCOMPARE(control->size(), rect.size());
    } else {
      const QSize size = control->size();
      QVERIFY2(qAbs(size.width() - rect.width()) <= 1 && qAbs(size.height() - rect.height()) <= 1,
               qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
    }
    const auto* scrollArea = qobject_cast<QAbstractScrollArea*>(control);
    QCOMPARE((scrollArea ? scrollArea->viewport() : control)->cursor().shape(), cursor);
    QCOMPARE(control->font().pixelSize(), fontPixels);
    if (!background.isValid()) return;

    // The background fills the label; the pixel farthest from it shows the caption's colour.
    const QImage image = control->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), background);
    QColor farthest = background;
    const auto distance = [&](QColor c) {
      return qAbs(c.red() - background.red()) + qAbs(c.green() - background.green()) +
             qAbs(c.blue() - background.blue());
    };
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (distance(image.pixelColor(x, y)) > distance(farthest))
          farthest = image.pixelColor(x, y);
      }
    }
    // Antialiasing may leave the thin strokes of a small caption a little short of it.
    QVERIFY2(qAbs(farthest.red() - text.red()) <= 32 &&
                 qAbs(farthest.green() - text.green()) <= 32 &&
                 qAbs(farthest.blue() - text.blue()) <= 32,
             qPrintable(farthest.name()));
    if (name == "Label6") QVERIFY(control->geometry().right() < 120);
  }

  // The form's own black shows in the banner control's last column, one pixel wider than its
  // picture, and between the banner and the board.
  void FormBackgroundIsBlack() {
    Fixture f;
    const QImage image = f.form.grab().toImage();
    QCOMPARE(image.pixelColor(424, 20), QColor(Qt::black));
    QCOMPARE(image.pixelColor(4, 60), QColor(Qt::black));
  }

  // The control a click at a client point lands on: the one latest in the form description
  // among the visible ones there, whichever order the lit overlays were first lit in.
  void ClicksLandOnTheTopControl_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QList<int>>("lit");  // the numbers lit before the click, in that order
    QTest::addColumn<QString>("control");
    QTest::newRow("banner") << QPoint(10, 10) << QList<int>{} << "Image1";
    QTest::newRow("0") << QPoint(24, 96) << QList<int>{} << "Field_0";
    QTest::newRow("column shared by 0 and 2") << QPoint(40, 96) << QList<int>{} << "Field_2";
    QTest::newRow("row shared by 2 and 3") << QPoint(50, 80) << QList<int>{} << "Field_3";
    QTest::newRow("column shared by 1 and 4") << QPoint(72, 120) << QList<int>{} << "Field_4";
    QTest::newRow("36, top right") << QPoint(424, 48) << QList<int>{} << "Field_36";
    QTest::newRow("lit 17") << Fixture::Center(17) << QList<int>{17} << "Field_light_17";
    QTest::newRow("lit 2 over the row it shares with 3")
        << QPoint(50, 80) << QList<int>{2} << "Field_light_2";
    QTest::newRow("lit 3 over lit 2, lit first")
        << QPoint(50, 80) << QList<int>{3, 2} << "Field_light_3";
    QTest::newRow("lit 3 over lit 2, lit last")
        << QPoint(50, 80) << QList<int>{2, 3} << "Field_light_3";
    QTest::newRow("lit 0 under the column of 2") << QPoint(40, 96) << QList<int>{0} << "Field_2";
    QTest::newRow("lit 0 under lit 2") << QPoint(40, 96) << QList<int>{2, 0} << "Field_light_2";
    QTest::newRow("lit 1 under lit 4") << QPoint(72, 120) << QList<int>{4, 1} << "Field_light_4";
    QTest::newRow("progress bar") << QPoint(100, 170) << QList<int>{} << "ProgressBar1";
  }
  void ClicksLandOnTheTopControl() {
    QFETCH(QPoint, at);
    QFETCH(QList<int>, lit);
    QFETCH(QString, control);
    Fixture f;
    for (const int n : lit) f.form.Logic().controls.Field_light.at(n).SetVisible(true);
    QWidget* hit = f.form.childAt(at);
    QVERIFY(hit);
    QCOMPARE(hit->objectName(), control);
  }

  // A click on a number performs a command: on an unlit number Prediction, which clears the
  // board and lights six numbers of each range; on a lit one WinClick, which counts a hit,
  // raises the gauge and predicts again. A real double click is one click. So does the click
  // of the replay tool and the benchmarks (FormLogic::ClickNumber), which lands where the
  // mouse's would. The reference is a second form whose logic performs the command itself.
  void AClickOnANumberPerformsItsCommand_data() {
    QTest::addColumn<bool>("lit");  // whether the number clicked is lit
    QTest::addColumn<NumberClick>("click");
    QTest::addColumn<int>("hits");
    const NumberClick mouse = [](Fixture& f, int n) { f.ClickNumber(n); };
    const NumberClick doubleClick = [](Fixture& f, int n) {
      QTest::mouseDClick(f.form.windowHandle(), Qt::LeftButton, {}, Fixture::Center(n));
    };
    const NumberClick logic = [](Fixture& f, int n) { f.form.Logic().ClickNumber(n); };
    QTest::newRow("unlit, by the mouse") << false << mouse << 0;
    QTest::newRow("unlit, by a double click") << false << doubleClick << 0;
    QTest::newRow("unlit, by the logic") << false << logic << 0;
    QTest::newRow("lit, by the mouse") << true << mouse << 1;
    QTest::newRow("lit, by a double click") << true << doubleClick << 1;
    QTest::newRow("lit, by the logic") << true << logic << 1;
  }
  void AClickOnANumberPerformsItsCommand() {
    QFETCH(bool, lit);
    QFETCH(NumberClick, click);
    QFETCH(int, hits);
    Fixture f;
    Fixture reference;
    FormState& controls = f.form.Logic().controls;
    FormState& referenceControls = reference.form.Logic().controls;
    f.form.CreateOuterViews();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    for (Fixture* form : {&f, &reference}) {
      form->form.Logic().controls.Prediction.Click();
      form->RunTimers();
    }
    const std::set<int> before = f.Lit();
    QCOMPARE(f.CountIn(before, 0, 12), 6);
    QCOMPARE(f.CountIn(before, 13, 24), 6);
    QCOMPARE(f.CountIn(before, 25, 36), 6);
    QCOMPARE(f.Progress(), 18);
    int number = *before.rbegin();
    if (!lit) {
      number = 0;
      while (before.count(number)) ++number;
    }

    // Every prediction performs ClearField once: the click makes one.
    int predictions = 0;
    controls.ClearField.OnClick = [&, clear = controls.ClearField.OnClick] {
      ++predictions;
      clear();
    };
    click(f, number);
    (lit ? referenceControls.WinClick : referenceControls.Prediction).Click();
    QCOMPARE(predictions, 1);
    QVERIFY(f.Lit().empty());
    QCOMPARE(f.Progress(), 0);
    QVERIFY(controls.Timer1.Enabled());
    QCOMPARE(controls.WinClick.Tag, hits);
    QCOMPARE(static_cast<LabelView*>(f.Control("Label1"))->Caption(), QString::number(hits));
    QCOMPARE(controls.CGauge1.Progress(), 5 * hits);
    QCOMPARE(controls.Memo4.Text(), referenceControls.Memo4.Text());

    f.RunTimers();
    reference.RunTimers();
    QCOMPARE(f.Lit().size(), 18u);
    QCOMPARE(f.Lit(), reference.Lit());
    QCOMPARE(controls.Memo4.Text(), referenceControls.Memo4.Text());
    QCOMPARE(controls.WinClick.Tag, hits);
  }

  // Focus starts in Memo1; Tab walks the lists and the buttons, and a focused command button
  // performs its command from the keyboard.
  void KeyboardFocusAndTabOrder() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    const QStringList order = {"Memo2",      "Memo3",      "Memo4",    "Memo5",   "Memo6",
                               "ClearField", "Prediction", "WinClick", "Button1", "Memo1"};
    for (const QString& name : order) {
      f.Key(Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }

    f.Control("Button1")->setFocus();
    QTest::keyClick(f.Control("Button1"), Qt::Key_Space);
    QVERIFY(!f.form.Logic().controls.Timer1.Enabled());
    f.Control("Prediction")->setFocus();
    QTest::keyClick(f.Control("Prediction"), Qt::Key_Space);
    QVERIFY(f.form.Logic().controls.Timer1.Enabled());
  }

  // The first thing a user does lands exactly where it would if every control had its view
  // from the start (the reference: a form whose views were all created before it was shown),
  // whichever kind of input it is. Memo1 starts as "0\n1\n...\n12", the caret before "0".
  void TheFirstInputLandsAsIfEveryViewExisted_data() {
    QTest::addColumn<StartState>("start");
    QTest::addColumn<WindowInput>("input");
    QTest::addColumn<QString>("memo1Start");  // Memo1's text up to its second line break
    QTest::addColumn<QString>("focus");
    const auto keys = [](std::vector<std::pair<int, Qt::KeyboardModifiers>> presses) {
      return WindowInput([presses](QWindow* window) {
        for (const auto& [key, modifiers] : presses) {
          QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
        }
      });
    };
    const auto row = [](const char* name, StartState start, WindowInput input,
                        const QString& memo1Start, const QString& focus) {
      QTest::newRow(name) << start << input << memo1Start << focus;
    };
    const StartState normal = StartState::kNormal;
    row("digit", normal, keys({{Qt::Key_5, {}}}), "50\n1", "Memo1");
    row("letter", normal, keys({{Qt::Key_X, {}}}), "x0\n1", "Memo1");
    row("Return", normal, keys({{Qt::Key_Return, {}}}), "\n0", "Memo1");
    row("Tab", normal, keys({{Qt::Key_Tab, {}}}), "0\n1", "Memo2");
    row("Shift+Tab", normal, keys({{Qt::Key_Backtab, Qt::ShiftModifier}}), "0\n1", "Button1");
    // Without an input method a dead key reaches the control as a key without text.
    row(
        "dead key, then e", normal,
        [](QWindow* window) {
          QTest::sendKeyEvent(QTest::Press, window, Qt::Key_Dead_Acute, QString(), {});
          QTest::sendKeyEvent(QTest::Release, window, Qt::Key_Dead_Acute, QString(), {});
          QTest::keyClick(window, 'e');
        },
        "e0\n1", "Memo1");
    // What an input method sends its focus object once a composition is done.
    row(
        "input method text", normal,
        [](QWindow*) {
          QInputMethodEvent event;
          event.setCommitString(QStringLiteral("é"));
          QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
        },
        "é0\n1", "Memo1");
    row("Ctrl+V", normal, keys({{Qt::Key_V, Qt::ControlModifier}}), "7\n80", "Memo1");
    row("Shift+Insert", normal, keys({{Qt::Key_Insert, Qt::ShiftModifier}}), "7\n80", "Memo1");
    row(
        "Ctrl+V, empty clipboard", normal,
        [](QWindow* window) {
          QGuiApplication::clipboard()->clear();
          QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        },
        "0\n1", "Memo1");
    row("Ctrl+A, then 3", normal, keys({{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_3, {}}}), "3",
        "Memo1");
    row("Delete", normal, keys({{Qt::Key_Delete, {}}}), "\n1", "Memo1");
    row(
        "click on the board", normal,
        [](QWindow* window) { QTest::mouseClick(window, Qt::LeftButton, {}, Fixture::Center(17)); },
        "0\n1", "");
    row("maximised start", StartState::kMaximized, nullptr, "0\n1", "Memo1");
  }
  void TheFirstInputLandsAsIfEveryViewExisted() {
    QFETCH(StartState, start);
    QFETCH(WindowInput, input);
    QFETCH(QString, memo1Start);
    QFETCH(QString, focus);
    const FirstInputResult lazy = RunFirstInput(start, input, false);
    const FirstInputResult reference = RunFirstInput(start, input, true);

    QCOMPARE(lazy.memos.front().section('\n', 0, 1), memo1Start);
    // Before its first key the form holds the focus in Memo1's place.
    QCOMPARE(lazy.focus, focus);
    if (focus.isEmpty()) {
      QCOMPARE(reference.focus, "Memo1");
    } else {
      QCOMPARE(lazy.focus, reference.focus);
      QCOMPARE(lazy.caret, reference.caret);
    }
    QCOMPARE(lazy.memos, reference.memos);
    QCOMPARE(lazy.lit, reference.lit);
  }

  // The caret of the lists blinks only while one of them is inside the client area: off screen
  // it would only wake the program twice a second. The platform's blink comes back when the
  // form goes.
  void TheCaretBlinksOnlyWhileAListIsOnScreen() {
    const int platformFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QVERIFY(platformFlashTime > 0);
    {
      Fixture f;
      QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
      f.Type("5");
      QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
      f.form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      f.form.resize(700, 420);
      QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), platformFlashTime);
      f.form.setFixedSize(kFormClientSize);
      QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    }
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), platformFlashTime);
  }

  // Nothing in the designed client area needs the text system, so a form that nobody has
  // typed into yet has created no text control and no label; a lit overlay gets its view when
  // it is first lit, and keeps it.
  void TheControlsOutsideTheClientAreaHaveViewsOnlyOnceNeeded() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QVERIFY(!f.Control("Memo1") && !f.Control("Label6") && !f.Control("WinClick"));
    QVERIFY(f.Control("Image1") && f.Control("Field_36") && f.Control("ProgressBar1"));
    for (int n = 0; n < kBoardSize; ++n) QVERIFY(!f.Control(QString("Field_light_%1").arg(n)));
    // The logic's controls exist all along: a prediction runs and records its state.
    f.ClickNumber(3);
    f.RunTimers();
    const std::set<int> lit = f.Lit();
    QCOMPARE(lit.size(), 18u);
    for (int n = 0; n < kBoardSize; ++n) {
      QCOMPARE(f.Control(QString("Field_light_%1").arg(n)) != nullptr, lit.count(n) == 1);
    }
    // A hit hides them all; the views stay for the next prediction.
    f.ClickNumber(*lit.begin());
    QVERIFY(f.Lit().empty());
    QVERIFY(f.Control(QString("Field_light_%1").arg(*lit.begin())));
    QVERIFY(!f.Control("Label2"));
    f.form.CreateOuterViews();
    QCOMPARE(static_cast<LabelView*>(f.Control("Label2"))->Caption(),
             QString::fromStdString(f.form.Logic().controls.Label2.Caption()));
    // Created above the board, in the order of the form description.
    const QObjectList children = f.form.children();
    QVERIFY(children.indexOf(f.Control("Memo1")) > children.indexOf(f.Control("ProgressBar1")));
    QVERIFY(children.indexOf(f.Control("WinClick")) > children.indexOf(f.Control("Memo6")));
  }

  // The window's first frame shows the board before its pictures have views, exactly as the
  // views then show it: the form draws the pictures itself and makes the views right after.
  // The reference is a form whose views were all made before it was shown.
  void TheFirstFrameShowsTheBoardAsItsViewsDo() {
    VirtualScheduler scheduler;
    TForm1 form(scheduler, [] { return kEpoch; });
    TForm1 reference(scheduler, [] { return kEpoch; });
    reference.CreateClientAreaViews();
    form.show();
    reference.show();
    QVERIFY(!HasClientAreaViews(form));
    const QImage first = form.grab().toImage();
    QVERIFY(!HasClientAreaViews(form));
    QCOMPARE(first, reference.grab().toImage());
    QTRY_VERIFY(HasClientAreaViews(form));
    QCOMPARE(form.grab().toImage(), first);
    // Made in description order, under the progress bar.
    const QObjectList children = form.children();
    QVERIFY(children.indexOf(form.findChild<QWidget*>("Image1")) <
            children.indexOf(form.findChild<QWidget*>("Field_0")));
    QVERIFY(children.indexOf(form.findChild<QWidget*>("Field_36")) <
            children.indexOf(form.findChild<QWidget*>("ProgressBar1")));
  }

  // Input that reaches the window before its board has views finds them there: they are
  // made before the input is handed on.
  void AnInputBeforeTheBoardHasViewsFindsThem() {
    VirtualScheduler scheduler;
    TForm1 form(scheduler, [] { return kEpoch; });
    FormState& controls = form.Logic().controls;
    // Every prediction performs ClearField once.
    int predictions = 0;
    controls.ClearField.OnClick = [&, clear = controls.ClearField.OnClick] {
      ++predictions;
      clear();
    };
    form.show();
    QVERIFY(!HasClientAreaViews(form));
    // The pointer coming onto the window finds the views there, so the field under it is the
    // one the pointer enters, with its cursor.
    QTest::mouseMove(form.windowHandle(), Fixture::Center(17));
    QVERIFY(HasClientAreaViews(form));
    QCOMPARE(form.childAt(Fixture::Center(17))->cursor().shape(), Qt::PointingHandCursor);

    TForm1 clicked(scheduler, [] { return kEpoch; });
    FormState& clickedControls = clicked.Logic().controls;
    clickedControls.ClearField.OnClick = [&, clear = clickedControls.ClearField.OnClick] {
      ++predictions;
      clear();
    };
    clicked.show();
    QTest::mouseDClick(clicked.windowHandle(), Qt::LeftButton, {}, Fixture::Center(17));
    QVERIFY(HasClientAreaViews(clicked));
    // A double click on Field_17: one prediction, the first of its phases running.
    QCOMPARE(predictions, 1);
    QVERIFY(clickedControls.Timer1.Enabled());

    TForm1 typed(scheduler, [] { return kEpoch; });
    typed.show();
    QTest::keyClick(typed.windowHandle(), '5');
    QVERIFY(HasClientAreaViews(typed));
    QCOMPARE(typed.Logic().controls.Memo1.Strings(0), "50");
  }

  // Typed keys change the master list, and the next prediction draws from what it then holds.
  void TypingIntoMemo1ChangesTheDraw() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    f.Type("5");
    QCOMPARE(f.form.Logic().controls.Memo1.Strings(0), "50");

    f.Key(Qt::Key_A, Qt::ControlModifier);
    f.Type("3");
    f.Key(Qt::Key_Return);
    f.Type("4");
    QCOMPARE(f.form.Logic().controls.Memo1.Text(), "3\n4");

    f.ClickNumber(20);
    f.RunTimers();
    const std::set<int> lit = f.Lit();
    QCOMPARE(f.CountIn(lit, 0, 12), 2);
    QVERIFY(lit.count(3) && lit.count(4));
    QCOMPARE(f.CountIn(lit, 13, 36), 12);
    // Phase 1 drew four times more from its emptied pool, which reads "".
    QCOMPARE(f.form.Logic().controls.Label2.Caption(), "");
    QCOMPARE(f.Progress(), 18);
  }

  // An exception from a click's handler is shown in the error box; the form goes on working.
  void AHandlerExceptionIsShownAndTheFormGoesOn() {
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    FormState& controls = f.form.Logic().controls;
    auto clear = controls.ClearField.OnClick;
    controls.ClearField.OnClick = [] { throw std::runtime_error("Cannot clear the board"); };
    ErrorBoxCatcher catcher;
    f.ClickNumber(9);
    QCOMPARE(catcher.Boxes().size(), 1);
    QCOMPARE(catcher.Boxes().front().title, "Zentavo");
    QCOMPARE(catcher.Boxes().front().text, "Cannot clear the board.");

    controls.ClearField.OnClick = clear;
    f.ClickNumber(9);
    f.RunTimers();
    QCOMPARE(f.Lit().size(), 18u);
  }

  // Every step of the start-up runs inside the failure handling: a form that cannot be made
  // is shown in the error box, captioned with the name the start-up gave the application, and
  // the program still ends with 0; a form that opens and is closed ends it with 0 and no box.
  void StartUpFailuresAreShownAndEndWithZero_data() {
    QTest::addColumn<int>("failure");  // 0 none, 1 a std::exception, 2 not an exception
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("std::exception") << 1 << QStringList{"boom."};
    QTest::newRow("not an exception") << 2 << QStringList{""};
    QTest::newRow("no failure") << 0 << QStringList{};
  }
  void StartUpFailuresAreShownAndEndWithZero() {
    QFETCH(int, failure);
    QFETCH(QStringList, texts);
    const FormMaker makeForm = [failure](TimerScheduler& scheduler) {
      if (failure == 1) throw std::runtime_error("boom");
      if (failure == 2) throw 42;
      auto form = std::make_unique<TForm1>(scheduler, [] { return kEpoch; });
      QTimer::singleShot(0, form.get(), &QWidget::close);
      return form;
    };
    ErrorBoxCatcher catcher;
    const std::vector<const char*> args = {"--start=maximized"};
    QCOMPARE(RunProgram(args, makeForm), 0);
    QCOMPARE(Form1, nullptr);
    QStringList shown;
    for (const ErrorBoxCatcher::Box& box : catcher.Boxes()) {
      QCOMPARE(box.title, "form_test");
      shown << box.text;
    }
    QCOMPARE(shown, texts);
  }

  // A form that cannot be built (here: its pictures are missing) throws what went wrong, for
  // the program to show in its error box, and a later form builds as usual.
  void AFailedConstructionThrowsItsReason() {
    VirtualScheduler scheduler;
    Q_CLEANUP_RESOURCE(zentavo_assets);
    try {
      TForm1 form(scheduler, [] { return kEpoch; });
      Q_INIT_RESOURCE(zentavo_assets);
      QFAIL("the form was built without its pictures");
    } catch (const std::runtime_error& e) {
      Q_INIT_RESOURCE(zentavo_assets);
      QVERIFY2(std::string(e.what()).find(":/assets/") != std::string::npos, e.what());
    }
    // The pictures are back: a form builds again.
    TForm1 form(scheduler, [] { return kEpoch; });
    form.CreateClientAreaViews();
    QVERIFY(form.findChild<QWidget*>("Field_36"));
  }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
