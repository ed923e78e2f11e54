#pragma once

// What a screen reader finds in the main form, through Qt's accessibility (AT-SPI on Linux):
// - the window, a frame named by its caption;
// - the banner, an image named with its text;
// - the board, a panel "Board" holding one check box per number in number order, named by
//   the number, checked while it is lit, whose Press does what a click on its place does;
// - the progress bar "Prediction", the labels named by their captions, the gauge named and
//   labelled by its label, the buttons, and the lists named after what they hold.
//
// Installs the interfaces for the form's views; doing it again changes nothing.
void InstallFormAccessibility();
