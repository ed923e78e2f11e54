/*
 * Derives the title from the path's text, dropping only the last extension: "My.App.exe" gives
 * "My.app".
 */
#include "windowing/application_title.h"

#include <QFileInfo>

QString ApplicationTitle(const QString& programPath) {
  const QString name = QFileInfo(programPath).completeBaseName();
  return name.left(1) + name.mid(1).toLower();
}
