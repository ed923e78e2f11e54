#include <emscripten/val.h>

#include <QString>
#include <string>

#include "accessibility/announce.h"

// The page's function zentavoAnnounce(text) writes the message into its live region, where the
// browser's screen reader reads it. A page without that function is told nothing.
void Announce(QWidget&, const QString& message) {
  const emscripten::val tell = emscripten::val::global("zentavoAnnounce");
  if (tell.typeOf().as<std::string>() != "function") return;
  tell(message.toStdString());
}

bool AnnouncesWithoutClient() {
  return true;
}
