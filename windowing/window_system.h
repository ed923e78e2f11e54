#pragma once

// Readies the window system for Qt before the application object is made. Returns false when
// there is no display to open the window on, having said so in one line on standard error.
//
// On Linux this picks the display server: X11 also in a Wayland session, where Xwayland offers it
// (window_system_linux.cpp). Windows always has its desktop (window_system_windows.cpp). A web
// page has made its canvas before the program starts, and needs nothing of this.
bool PrepareWindowSystem();
