// The message ids the configuration library reports through its last error
// (SFGETERROR): ids of the language library's message table.
#pragma once

#include "winsys/win16_types.h"

namespace ordano::config {

constexpr WORD kMsgOutOfMemory = 307;
constexpr WORD kMsgArchiveMissing = 360;
constexpr WORD kMsgCommandFileRead = 361;
constexpr WORD kMsgConfigRead = 362;
constexpr WORD kMsgCommandFileWrite = 364;
constexpr WORD kMsgConfigWrite = 365;
constexpr WORD kMsgCommandFileMissing = 367;
constexpr WORD kMsgCompartmentMissing = 368;
constexpr WORD kMsgConfigMissing = 369;
constexpr WORD kMsgCommandLineFields = 380;
constexpr WORD kMsgNoDirectory = 381;
constexpr WORD kMsgDuplicateName = 382;
constexpr WORD kMsgNoDesktopDirectory = 383;
constexpr WORD kMsgTableEmpty = 386;
constexpr WORD kMsgNoUserDirectory = 387;
constexpr WORD kMsgIllegalSequence = 388;
constexpr WORD kMsgMalformedPath = 402;
constexpr WORD kMsgNoWriteAccess = 405;
constexpr WORD kMsgNoSuchUser = 407;
constexpr WORD kMsgLowDiskSpace = 408;
constexpr WORD kMsgServiceMissing = 409;
constexpr WORD kMsgToolMissing = 420;
constexpr WORD kMsgNoWasteDirectory = 422;

} // namespace ordano::config
