#include "translations/translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>

namespace {

// The catalogue names to try for a preferred language, most specific first: "pt-BR" and
// "pt_BR.UTF-8" give pt_BR and pt; "sr-Latn-RS" gives sr_Latn_RS, sr_Latn and sr. English (and
// the C locale, which is English) gives "en".
QStringList Tags(const QString& preferred) {
  QStringList tags;
  for (QString tag = preferred.section(u'.', 0, 0).replace(u'-', u'_'); !tag.isEmpty();
       tag = tag.section(u'_', 0, -2)) {
    tags << (tag == u"C" || tag == u"POSIX" ? QStringLiteral("en") : tag);
  }
  return tags;
}

// The first tag of uiLanguages, in order of preference, that is English or that has(tag) holds.
template <typename Has>
QString FirstLanguage(const QStringList& uiLanguages, Has has) {
  for (const QString& preferred : uiLanguages) {
    for (const QString& tag : Tags(preferred)) {
      if (tag == u"en" || has(tag)) return tag;
    }
  }
  return {};
}

// The program's catalogue for tag, compiled into its resources.
QString ProgramCatalogue(const QString& tag) {
  return ":/i18n/zentavo_" + tag + ".qm";
}

}  // namespace

QString ProgramLanguage(const QStringList& uiLanguages) {
  const QString language = FirstLanguage(
      uiLanguages, [](const QString& tag) { return QFileInfo::exists(ProgramCatalogue(tag)); });
  return language == u"en" ? QString() : language;
}

Translations::Translations(const QStringList& uiLanguages) {
  const QString language = ProgramLanguage(uiLanguages);
  if (!language.isEmpty() && program_.load(ProgramCatalogue(language))) {
    QCoreApplication::installTranslator(&program_);
  }
  // Qt's catalogue for the first preferred language that Qt has one for: a file looked for by
  // name, in Qt's translations folder (beside the program on Windows).
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const auto path = [&folder](const QString& tag) { return folder + "/qtbase_" + tag + ".qm"; };
  const QString qtLanguage = FirstLanguage(
      uiLanguages, [&path](const QString& tag) { return QFileInfo::exists(path(tag)); });
  if (!qtLanguage.isEmpty() && qtLanguage != u"en" && qt_.load(path(qtLanguage))) {
    QCoreApplication::installTranslator(&qt_);
  }
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

Translations::~Translations() {
  QCoreApplication::removeTranslator(&qt_);
  QCoreApplication::removeTranslator(&program_);
}
