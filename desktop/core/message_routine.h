// How the desktop tells the user of a failure: the last error code's text in
// a box titled with an action caption and an item name, with every other
// desktop window disabled meanwhile.
#pragma once

#include <initializer_list>
#include <string>

#include "desktop/core/desktop_state.h"

namespace ordano::desktop {

// Message ids of the message table the desktop uses by name.
enum MessageId : WORD {
    kMsgOutOfMemory = 307,
    kMsgLocked = 304,
    kMsgNoSuchUser = 407,
    kMsgLowDiskSpace = 408,
    kMsgSystemStartup = 443,
    kMsgWindowFull = 444,
    kMsgCannotOpenHere = 448,
    kMsgWindowsStillOpen = 449,
    kMsgWasteExpired = 464,
    kMsgHeadersGivenBack = 340,
};

// Action captions.
enum CaptionId : WORD {
    kCaptionNone = 0,
    kCaptionCreating = 602,
    kCaptionOpening = 607,
    kCaptionWritingInformation = 610,
    kCaptionDisplayingAllItems = 616,
    kCaptionInitializing = 618,
    kCaptionLoggingIn = 620,
    kCaptionSettingUp = 621,
    kCaptionWindowStillOpen = 623,
    kCaptionLockedBy = 629,
    kCaptionExit = 632,
    kCaptionItemSeparator = 633,
};

// The message routine: shows the last error code's text formatted with
// `arguments` (a %s without one prints nothing). Returns the button pressed.
int show_message(DesktopState& s, HWND window, WORD caption, const char* item_name, UINT style,
                 std::initializer_list<const char*> arguments = {});

// The same for one id, which becomes the last error.
int show_error(DesktopState& s, WORD id, HWND window, WORD caption, const char* item_name, UINT style);

// Fills the %s of a message text with the arguments in order; %% is a percent sign.
std::string format_message(const std::string& text, std::initializer_list<const char*> arguments);

// The help topic of an action caption; 0 for none.
WORD caption_topic(WORD caption);

// Disables (or enables) every window of the window table but `keep` and the
// help window, nested by the disable count; enabling turns on only what the
// outermost disabling turned off.
void enable_desktop_windows(DesktopState& s, HWND keep, bool enable);

// A string of the language library (the message table, captions).
std::string language_string(const DesktopState& s, WORD id, int size = 257);
// A string of the program's own table.
std::string program_string(const DesktopState& s, WORD id, int size = 81);

} // namespace ordano::desktop
