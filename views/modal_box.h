#pragma once

class QDialog;

// Shows box, modal, and returns once it is closed where the program can wait in a message loop
// of its own (modal_box_wait.cpp). A web page cannot: there the box opens and the page goes on
// with the message loop at once, as it would once the box was closed (modal_box_page.cpp).
void ShowUntilClosed(QDialog& box);
