#pragma once

class QWidget;

// Puts the bare window where the main form stands: at the form's place on a desktop
// (bare_window_place.cpp); on a web page, where the canvas is the screen, at the canvas's
// corner without a frame (bare_window_place_page.cpp).
void PlaceBareWindow(QWidget& window);
