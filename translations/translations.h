#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

// The program's own texts (what a screen reader says: the names it gives the controls and what
// the window tells it) and Qt's own texts (the error box's button, the lists' context menu) in
// the user's language. English is the source and the fallback. The form's own texts (its
// caption, the buttons' and labels' captions, the banner) are no translated texts at all: they
// stay as they are in every language.

// The language of the program's catalogue for the user's preferred languages uiLanguages (most
// preferred first, as QLocale::uiLanguages() gives them: "de-DE", "pt-BR", "es-419"): the first
// preferred language that the program has a catalogue for in its resources (zentavo_de.qm,
// zentavo_pt_BR.qm), tried with its country and then without it, where no English comes before
// it. Empty where the program speaks English.
QString ProgramLanguage(const QStringList& uiLanguages);

// Installs the program's catalogue and Qt's for uiLanguages while it lives. Only the matching
// files are opened: the program's from its resources, Qt's from Qt's translations folder.
// The window is laid out left to right whatever the language: a right-to-left catalogue of Qt's
// would otherwise mirror it.
class Translations {
 public:
  explicit Translations(const QStringList& uiLanguages);
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

 private:
  QTranslator program_;
  QTranslator qt_;
};
