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

void add_peer_program(winsys::modules::ModuleRegistry& registry, Journal& journal);

} // namespace ordano::scenarios
