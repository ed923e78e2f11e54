#pragma once

class QString;

// Hands message to the web page that holds the window, for its live region: the page's
// function zentavoAnnounce(text) writes it there, where the browser's screen reader reads it.
// Does nothing on a page without that function.
void TellPage(const QString& message);
