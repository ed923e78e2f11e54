#include <QAccessible>
#include <QPushButton>
#include <QtTest>
#include <set>

#include "accessibility/form_announcements.h"
#include "controls/virtual_scheduler.h"
#include "ui/unit1.h"

namespace {

constexpr std::int64_t kEpoch = 1765843200;

// What the window tells at the end of every complete prediction under a clock that stays at
// kEpoch. Every tick reseeds with that one second, so each index draw is its first output,
// 2021190118, modulo the pool's count: positions 12, 10, 2, 8, 7, 6 of the pools of 13, 12,
// ... 8 entries in phase 1, and 10, 2, 8, 7, 6, 3 of those of 12, ... 7 in phases 2 and 3.
constexpr char kPredictionAtEpoch[] =
    "Prediction: 2, 7, 8, 9, 10, 12, 15, 17, 20, 21, 22, 23, 27, 29, 32, 33, 34, 35.";

QAccessibleInterface* InterfaceOf(const TForm1& form, const QString& control) {
  if (control.isEmpty()) return QAccessible::queryAccessibleInterface(const_cast<TForm1*>(&form));
  return QAccessible::queryAccessibleInterface(form.findChild<QWidget*>(control));
}

QStringList ChildNames(QAccessibleInterface* parent) {
  QStringList names;
  for (int i = 0; i < parent->childCount(); ++i) names << parent->child(i)->text(QAccessible::Name);
  return names;
}

// The main form with every view made, shown on the offscreen platform over timers in virtual
// time.
struct Fixture {
  Fixture() : form(scheduler, [] { return kEpoch; }) {
    form.CreateOuterViews();
    form.show();
  }

  QAccessibleInterface* Board() { return InterfaceOf(form, "")->child(1); }

  // The numbers a screen reader reads as lit.
  std::set<int> Checked() {
    std::set<int> checked;
    QAccessibleInterface* board = Board();
    for (int i = 0; i < board->childCount(); ++i) {
      if (board->child(i)->state().checked) checked.insert(i);
    }
    return checked;
  }

  // Performs number's action (Press, or Toggle), as a screen reader does, and runs the phase
  // timers out.
  void Press(int number, const QString& action = QAccessibleActionInterface::pressAction()) {
    QAccessibleInterface* field = Board()->child(number);
    QCOMPARE(field->actionInterface()->actionNames(), (QStringList{"Press", "Toggle"}));
    field->actionInterface()->doAction(action);
    QCoreApplication::processEvents();
    while (scheduler.RunNext()) {
    }
  }

  VirtualScheduler scheduler;
  TForm1 form;
};

}  // namespace

class FormAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // Each kind of control as a screen reader finds it: its role, its name, and its value text
  // (a bar's count, a list's text). The window is the control "".
  void EachKindHasItsRoleAndName_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("valueText");
    QTest::newRow("window") << "" << QAccessible::Window << "Zentavo 1.5"
                            << "";
    QTest::newRow("banner") << "Image1" << QAccessible::Graphic
                            << "Zentavo, roulette predictor, version 1.5"
                            << "";
    QTest::newRow("number") << "Field_17" << QAccessible::CheckBox << "17"
                            << "";
    QTest::newRow("progress bar") << "ProgressBar1" << QAccessible::ProgressBar << "Prediction"
                                  << "0 of 18";
    QTest::newRow("fixed label") << "Label6" << QAccessible::StaticText << "Emotion control:"
                                 << "";
    QTest::newRow("hit count, named by what it counts")
        << "Label1" << QAccessible::StaticText << "Hits: 0"
        << "";
    QTest::newRow("gauge, named by its label")
        << "CGauge1" << QAccessible::ProgressBar << "Emotion control:"
        << "";
    QTest::newRow("master list") << "Memo1" << QAccessible::EditableText << "Numbers of phase 1"
                                 << "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12";
    QTest::newRow("working list") << "Memo6" << QAccessible::EditableText
                                  << "Numbers left in phase 3"
                                  << "";
    QTest::newRow("button") << "Prediction" << QAccessible::Button << "Prediction"
                            << "";
  }
  void EachKindHasItsRoleAndName() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, valueText);
    Fixture f;
    QAccessibleInterface* view = InterfaceOf(f.form, control);
    QVERIFY(view);
    QCOMPARE(view->role(), role);
    QCOMPARE(view->text(QAccessible::Name), name);
    QCOMPARE(view->text(QAccessible::Value), valueText);
    QVERIFY(!view->state().invisible);
  }

  // The window holds its controls in description order, with one panel "Board" in place of the
  // fields and their lit overlays, and then its notification, hidden while it has told nothing.
  // The panel holds the numbers in number order, out of the tab order; the gauge and its label
  // name each other.
  void TheBoardIsOnePanelOfNumbers() {
    Fixture f;
    QAccessibleInterface* window = InterfaceOf(f.form, "");
    const QStringList expected = {"Zentavo, roulette predictor, version 1.5",
                                  "Board",
                                  "Prediction",
                                  "Emotion control:",
                                  "Emotion control:",
                                  "Re-calculate",
                                  "Label2",
                                  "Hits: 0",
                                  "Numbers of phase 1",
                                  "Numbers of phase 2",
                                  "Numbers of phase 3",
                                  "Numbers left in phase 1",
                                  "Numbers left in phase 2",
                                  "Numbers left in phase 3",
                                  "ClearField",
                                  "Prediction",
                                  "WinClick",
                                  ""};
    QCOMPARE(ChildNames(window), expected);
    QAccessibleInterface* notification = window->child(window->childCount() - 1);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->parent(), window);
    QCOMPARE(window->indexOfChild(notification), window->childCount() - 1);
    QVERIFY(notification->state().invisible);

    QAccessibleInterface* board = f.Board();
    QCOMPARE(board->role(), QAccessible::Grouping);
    QCOMPARE(board->parent(), window);
    QStringList numbers;
    for (int n = 0; n < kBoardSize; ++n) numbers << QString::number(n);
    QCOMPARE(ChildNames(board), numbers);
    for (int n = 0; n < kBoardSize; ++n) {
      QAccessibleInterface* number = board->child(n);
      QCOMPARE(number->parent(), board);
      QCOMPARE(board->indexOfChild(number), n);
      QVERIFY(!number->state().focusable);
    }
    QCOMPARE(board->childAt(board->child(17)->rect().center().x(),
                            board->child(17)->rect().center().y()),
             board->child(17));

    QAccessibleInterface* gauge = InterfaceOf(f.form, "CGauge1");
    QAccessibleInterface* label = InterfaceOf(f.form, "Label6");
    QCOMPARE(gauge->relations(QAccessible::Label).size(), 1);
    QCOMPARE(gauge->relations(QAccessible::Label).front().first, label);
    QCOMPARE(label->relations(QAccessible::Labelled).size(), 1);
    QCOMPARE(label->relations(QAccessible::Labelled).front().first, gauge);
  }

  // A number's Press, and its Toggle, do what a click on its place does: on an unlit number it
  // starts a prediction, which lights 18 numbers, and on a lit one it records a hit. A number
  // reads as checked exactly while it is lit, and its lit overlay is not a second object.
  void ANumbersActionsClickItsPlace_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
  }
  void ANumbersActionsClickItsPlace() {
    QFETCH(QString, action);
    Fixture f;
    FormState& controls = f.form.Logic().controls;
    f.Press(17, action);
    const std::set<int> lit = f.Checked();
    QCOMPARE(lit.size(), 18u);
    for (int n = 0; n < kBoardSize; ++n) {
      QCOMPARE(controls.Field_light.at(n).Visible(), lit.count(n) == 1);
    }
    QAccessibleInterface* progress = InterfaceOf(f.form, "ProgressBar1");
    QCOMPARE(progress->valueInterface()->currentValue().toInt(), 18);
    QCOMPARE(progress->text(QAccessible::Value), "18 of 18");
    const int litNumber = *lit.begin();
    QVERIFY(InterfaceOf(f.form, QString("Field_light_%1").arg(litNumber))->state().invisible);

    f.Press(litNumber, action);
    QCOMPARE(InterfaceOf(f.form, "Label1")->text(QAccessible::Name), "Hits: 1");
    QCOMPARE(InterfaceOf(f.form, "CGauge1")->valueInterface()->currentValue().toInt(), 5);
    QCOMPARE(f.Checked().size(), 18u);
  }

  // A screen reader that starts once the window is up finds every control there, including
  // those whose views are otherwise made on demand.
  void AClientStartingLaterFindsEveryControl() {
    VirtualScheduler scheduler;
    TForm1 form(scheduler, [] { return kEpoch; });
    form.show();
    QVERIFY(!form.findChild<QWidget*>("Memo1"));
    QAccessible::setActive(true);
    QAccessible::setActive(false);
    QCOMPARE(InterfaceOf(form, "")->childCount(), 18);
    QCOMPARE(InterfaceOf(form, "")->child(1)->childCount(), kBoardSize);
  }

  // What the window tells a client unasked, once each: the end of a prediction with the lit
  // numbers (a prediction restarted before its end only at the end), a board that ClearField
  // left empty, and each hit with the hit count and the gauge by their names, full at 20 hits.
  // Nothing is told before the announcements follow the logic.
  void TheWindowTellsPredictionsClearsAndHits() {
    Fixture f;
    QStringList told;
    FormAnnouncements announcements(f.form.Logic(),
                                    [&told](const QString& message) { told << message; });
    f.Press(17);
    QVERIFY(told.isEmpty());
    announcements.Follow();
    announcements.Follow();

    f.Press(4);
    QCOMPARE(told, QStringList{kPredictionAtEpoch});
    told.clear();

    f.form.findChild<QPushButton*>("ClearField")->click();
    QCOMPARE(told, QStringList{"Board cleared."});
    told.clear();

    auto* winClick = f.form.findChild<QPushButton*>("WinClick");
    for (int hits = 1; hits < 20; ++hits) winClick->click();
    QCOMPARE(told.size(), 19);
    QCOMPARE(told.back(), "Hit. Hits: 19. Emotion control: 95 percent.");
    told.clear();
    winClick->click();
    while (f.scheduler.RunNext()) {
    }
    QCoreApplication::processEvents();
    QCOMPARE(told, (QStringList{"Hit. Hits: 20. Emotion control: 100 percent, full.",
                                kPredictionAtEpoch}));
    QCOMPARE(InterfaceOf(f.form, "CGauge1")->text(QAccessible::Description), "full");
    told.clear();

    f.form.Logic().ClickNumber(29);
    QCOMPARE(told, QStringList{"Hit on 29. Hits: 21. Emotion control: 100 percent, full."});
  }
};

QTEST_MAIN(FormAccessibilityTest)
#include "form_accessibility_test.moc"
