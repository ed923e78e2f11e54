/*
 * Looks the page's function up afresh on each call and passes the text as UTF-8.
 */
#include "accessibility/page_live_region.h"

#include <emscripten/val.h>

#include <QString>
#include <string>

void TellPage(const QString& message) {
  const emscripten::val tell = emscripten::val::global("zentavoAnnounce");
  if (tell.typeOf().as<std::string>() != "function") return;
  tell(message.toStdString());
}
