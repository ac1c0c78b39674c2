// PEER.EXE, a second test program for the scenarios, whose command line
// picks what its one window does (each line it writes to the journal starts
// with the window's title):
//   answer     "Answerer": answers a question early with ReplyMessage, then
//              waits for messages before its procedure returns; asked the
//              long way, it asks the Asker back first; asked slowly, it
//              answers only when a one-second timer has come.
//   ask        "Asker": a left click asks the Answerer, a right click asks it
//              the long way, the key "s" asks it slowly when released; it
//              writes each answer.
//   subclass   "Subclasser": a left click subclasses the window of class
//              "Probe" (another task's), the next one puts its procedure back.
//              The subclass swallows right button presses.
//   trace      "Traced" with a child "TracedChild" holding the focus: every
//              message both get is written as "Class:MESSAGE detail".
//   zoom       "Zoomer": a left click posts the character 'z' to the Probe
//              window, then zooms on the screen: 23 passes of inverted
//              frames from a small rectangle in its client area to its
//              window rectangle, each presented with PresentScreen(15).
//   mouse      "Mouser" (CS_DBLCLKS): writes each mouse message with its
//              MK_ flags and whether GetKeyState(VK_SHIFT) and (VK_CONTROL)
//              are negative then. A left press takes the capture and shows
//              PEER's cursor 10 until the release; a right press shows the
//              hourglass; the keys H and S hide and show the cursor.
//   launch     "Launcher": a left click starts PROBE with WinExec and
//              writes when WinExec returns and each WM_ACTIVATE it hears,
//              with the class of the window on the other side.
#pragma once

#include "tests/scenarios/programs/probe_program.h"
#include "winsys/kernel/modules/module_registry.h"
#include "winsys/user/message_constants.h"

namespace ordano::scenarios {

// What the Asker and the Answerer say to each other.
constexpr UINT kPeerAsk = WM_USER + 1;
constexpr UINT kPeerAskLong = WM_USER + 2; // answered after asking back
constexpr UINT kPeerAskBack = WM_USER + 3;
constexpr UINT kPeerAskSlow = WM_USER + 4;
constexpr UINT kPeerSlowTimer = 9;

// The zoom's frame of step 0 to 14, in screen coordinates, from `from` to `to`.
RECT zoom_step(const RECT& from, const RECT& to, int step);
// The small rectangle the Zoomer zooms from: 8 x 8 at its client area's centre.
RECT zoom_start(HWND zoomer);

void add_peer_program(winsys::modules::ModuleRegistry& registry, Journal& journal);

} // namespace ordano::scenarios
