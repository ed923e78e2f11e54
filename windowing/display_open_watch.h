#pragma once

// Watches the making of the application object, where Qt opens the display: loads the plugin for
// the display server and connects to it. Where that fails Qt logs why, then reports a fatal
// error and aborts. While a watch is on, Qt's messages are held back; on a fatal one the program
// writes one line to standard error, "PROGRAM: cannot open the window: " and Qt's first message,
// and exits with status 1. When the watch ends without one, the held messages go on, in order, to
// the handler that was installed before. One watch at a time.
class DisplayOpenWatch {
 public:
  // program names the program in the line, as "zentavo".
  explicit DisplayOpenWatch(const char* program);
  ~DisplayOpenWatch() { End(); }
  DisplayOpenWatch(const DisplayOpenWatch&) = delete;
  DisplayOpenWatch& operator=(const DisplayOpenWatch&) = delete;

  // Ends the watch; later calls do nothing.
  void End();

 private:
  bool watching_ = true;
};
