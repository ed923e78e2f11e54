#include <QAccessible>
#include <QGuiApplication>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "accessibility/form_announcements.h"
#include "controls/virtual_scheduler.h"
#include "translations/translations.h"
#include "ui/unit1.h"

namespace {

constexpr std::int64_t kEpoch = 1765843200;
// The middle of Field_17, a number unlit at start.
constexpr QPoint kNumber17{216, 96};

// The window at three moments: at start, halfway through the prediction that a click on 17
// starts, and once it has ended; and what a screen reader calls the progress bar meanwhile.
struct Frames {
  QImage start;
  QImage halfway;
  QImage end;
  QString progressName;
};

// The frames of a window shown in state while uiLanguages' translations are installed, as the
// program makes it; no languages means English without any catalogue. Maximised, the window
// shows its labels, buttons and lists too, which a mirrored layout would align and scroll from
// the right.
Frames FramesIn(const QStringList& uiLanguages, StartState state) {
  std::unique_ptr<Translations> translations;
  if (!uiLanguages.isEmpty()) translations = std::make_unique<Translations>(uiLanguages);
  VirtualScheduler scheduler;
  TForm1 form(scheduler, [] { return kEpoch; });
  form.ShowIn(state);
  QCoreApplication::processEvents();
  if (!QTest::qWaitFor([&form] { return form.findChild<QWidget*>("Image1") != nullptr; })) {
    qFatal("the board got no views");
  }
  Frames frames;
  frames.start = form.grab().toImage();
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, kNumber17);
  QWidget* progress = form.findChild<QWidget*>("ProgressBar1");
  while (progress->property("value").toInt() < 9 && scheduler.RunNext()) {
  }
  frames.halfway = form.grab().toImage();
  while (scheduler.RunNext()) {
  }
  frames.end = form.grab().toImage();
  frames.progressName = QAccessible::queryAccessibleInterface(progress)->text(QAccessible::Name);
  return frames;
}

// Runs the phase timers until none is left running.
void RunTimers(VirtualScheduler& scheduler) {
  while (scheduler.RunNext()) {
  }
}

}  // namespace

class TranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  // Which catalogue of the program a user's preferred languages choose: the first language the
  // program has, with or without its country, unless English comes first.
  void ProgramLanguageFollowsThePreferences_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("Austrian German") << QStringList{"de-AT"} << "de";
    QTest::newRow("Brazilian Portuguese") << QStringList{"pt-BR"} << "pt_BR";
    QTest::newRow("European Portuguese") << QStringList{"pt-PT", "pt"} << "";
    QTest::newRow("Latin American Spanish") << QStringList{"es-419"} << "es";
    QTest::newRow("Canadian French") << QStringList{"fr-CA"} << "fr";
    QTest::newRow("a locale name") << QStringList{"ru_RU.UTF-8"} << "ru";
    QTest::newRow("a script") << QStringList{"sr-Latn-RS", "tr-TR"} << "tr";
    QTest::newRow("unshipped then shipped") << QStringList{"uk-UA", "pl-PL"} << "pl";
    QTest::newRow("English first") << QStringList{"en-US", "de-DE"} << "";
    QTest::newRow("C locale") << QStringList{"C"} << "";
    QTest::newRow("Arabic") << QStringList{"ar-EG"} << "";
    QTest::newRow("none") << QStringList{} << "";
  }
  void ProgramLanguageFollowsThePreferences() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, language);
    QCOMPARE(ProgramLanguage(uiLanguages), language);
  }

  // The program's texts and Qt's come in the language while the translations are installed,
  // and in English again once they are gone; the layout stays left to right.
  void TheCataloguesSpeakTheLanguage_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("prediction");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << QStringList{"de-DE"} << "Vorhersage"
                            << "Abbrechen";
    QTest::newRow("Russian") << QStringList{"ru-RU"} << "Прогноз"
                             << "Отмена";
    QTest::newRow("Turkish") << QStringList{"tr-TR"} << "Tahmin"
                             << "İptal";
    QTest::newRow("Arabic: Qt's only") << QStringList{"ar-EG"} << "Prediction"
                                       << "ألغِ";
    QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << "Prediction"
                                   << "Cancel";
  }
  void TheCataloguesSpeakTheLanguage() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, prediction);
    QFETCH(QString, cancel);
    {
      const Translations translations(uiLanguages);
      QCOMPARE(QCoreApplication::translate("FormDescription", "Prediction"), prediction);
      QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
      QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }
    QCOMPARE(QCoreApplication::translate("FormDescription", "Prediction"), "Prediction");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
  }

  // The window looks the same in every language, a right-to-left one included: nothing on it
  // is translated, and nothing is mirrored. Its screen reader name shows the catalogue at work.
  void TheWindowLooksTheSameInEveryLanguage_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<StartState>("state");
    QTest::addColumn<QString>("progressName");
    QTest::newRow("German") << QStringList{"de-DE"} << StartState::kNormal << "Vorhersage";
    QTest::newRow("German, maximised")
        << QStringList{"de-DE"} << StartState::kMaximized << "Vorhersage";
    QTest::newRow("Arabic") << QStringList{"ar-EG"} << StartState::kNormal << "Prediction";
    QTest::newRow("Arabic, maximised")
        << QStringList{"ar-EG"} << StartState::kMaximized << "Prediction";
  }
  void TheWindowLooksTheSameInEveryLanguage() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(StartState, state);
    QFETCH(QString, progressName);
    const Frames english = FramesIn({}, state);
    QCOMPARE(english.progressName, "Prediction");
    QVERIFY(english.halfway != english.start && english.halfway != english.end);
    const Frames translated = FramesIn(uiLanguages, state);
    QCOMPARE(translated.progressName, progressName);
    QCOMPARE(translated.start, english.start);
    QCOMPARE(translated.halfway, english.halfway);
    QCOMPARE(translated.end, english.end);
  }

  // What the window tells a screen reader, in whole sentences of the language: a prediction's
  // end, a cleared board, a hit by the WinClick command with the count and the gauge, the
  // twentieth, which fills the gauge, and a hit on a number. The clock stays at one second,
  // so every prediction lights the same numbers.
  void TheWindowTellsInTheLanguage_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("German") << QStringList{"de-DE"}
                            << QStringList{
                                   "Vorhersage: 2, 7, 8, 9, 10, 12, 15, 17, 20, 21, 22, 23, 27, "
                                   "29, 32, 33, 34, 35.",
                                   "Spielfeld geleert.",
                                   "Treffer. Treffer: 1. Emotionskontrolle: 5 Prozent.",
                                   "Treffer. Treffer: 20. Emotionskontrolle: 100 Prozent, voll.",
                                   "Treffer auf der 29. Treffer: 21. Emotionskontrolle: 100 "
                                   "Prozent, voll.",
                                   "Treffer: 21",
                               };
    QTest::newRow("Russian") << QStringList{"ru-RU"}
                             << QStringList{
                                    "Прогноз: 2, 7, 8, 9, 10, 12, 15, 17, 20, 21, 22, 23, 27, "
                                    "29, 32, 33, 34, 35.",
                                    "Игровое поле очищено.",
                                    "Попадание. Попаданий: 1. Контроль эмоций: 5 процентов.",
                                    "Попадание. Попаданий: 20. Контроль эмоций: 100 процентов, "
                                    "максимум.",
                                    "Попадание: число 29. Попаданий: 21. Контроль эмоций: 100 "
                                    "процентов, максимум.",
                                    "Попаданий: 21",
                                };
    QTest::newRow("Turkish") << QStringList{"tr-TR"}
                             << QStringList{
                                    "Tahmin: 2, 7, 8, 9, 10, 12, 15, 17, 20, 21, 22, 23, 27, 29, "
                                    "32, 33, 34, 35.",
                                    "Oyun alanı temizlendi.",
                                    "İsabet. İsabet sayısı: 1. Duygu kontrolü: yüzde 5.",
                                    "İsabet. İsabet sayısı: 20. Duygu kontrolü: yüzde 100, dolu.",
                                    "29 numaraya isabet. İsabet sayısı: 21. Duygu kontrolü: "
                                    "yüzde 100, dolu.",
                                    "İsabet sayısı: 21",
                                };
  }
  void TheWindowTellsInTheLanguage() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QStringList, told);
    const Translations translations(uiLanguages);
    VirtualScheduler scheduler;
    TForm1 form(scheduler, [] { return kEpoch; });
    form.CreateOuterViews();
    form.show();
    QStringList said;
    FormAnnouncements announcements(form.Logic(),
                                    [&said](const QString& message) { said << message; });
    announcements.Follow();

    form.Logic().ClickNumber(4);
    RunTimers(scheduler);
    form.findChild<QPushButton*>("ClearField")->click();
    auto* winClick = form.findChild<QPushButton*>("WinClick");
    winClick->click();
    RunTimers(scheduler);
    for (int hits = 2; hits <= 20; ++hits) winClick->click();
    RunTimers(scheduler);
    form.Logic().ClickNumber(29);
    // Told: the prediction, the clear, the first hit and its prediction, hits 2 to 20 (each
    // restarting the prediction before its end), the last prediction, the hit on 29.
    QCOMPARE(said.size(), 25);
    QCOMPARE((QStringList{said[0], said[1], said[2], said[22], said[24]}), told.mid(0, 5));
    QCOMPARE(said[23], said[0]);
    QWidget* hits = form.findChild<QWidget*>("Label1");
    QCOMPARE(QAccessible::queryAccessibleInterface(hits)->text(QAccessible::Name), told[5]);
  }
};

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
