// The start-up files of a fresh machine, as a new installation of the
// platform leaves them.
#pragma once

#include <string_view>

namespace winsys::fresh_files {

// Read back through read_autoexec, these lines set PATH and TEMP. The bare WIN names no program,
// so Machine::first_program falls through to the shell entry of SYSTEM.INI.
constexpr std::string_view kAutoexecBat =
    "@ECHO OFF\r\n"
    "PROMPT $P$G\r\n"
    "PATH C:\\WINDOWS;C:\\DOS\r\n"
    "SET TEMP=C:\\TEMP\r\n"
    "WIN\r\n";

constexpr std::string_view kConfigSys =
    "DEVICE=C:\\WINDOWS\\HIMEM.SYS\r\n"
    "FILES=40\r\n"
    "BUFFERS=20\r\n"
    "SHELL=C:\\COMMAND.COM C:\\ /P /E:1024\r\n";

// build_machine appends the sections of additions to this text, so it must end with a complete
// line. The device entry under [windows] and the one under [devices] name the same printer, driver
// and port and have to be changed together. Colours are red, green and blue from 0 to 255, so "0 0
// 128" is dark blue.
constexpr std::string_view kWinIni =
    "[windows]\r\n"
    "load=\r\n"
    "run=\r\n"
    "Beep=yes\r\n"
    "NullPort=None\r\n"
    "device=Generic / Text Only,TTY,LPT1:\r\n"
    "\r\n"
    "[Desktop]\r\n"
    "Pattern=(None)\r\n"
    "Wallpaper=(None)\r\n"
    "IconSpacing=75\r\n"
    "\r\n"
    "[intl]\r\n"
    "sCountry=United States\r\n"
    "iCountry=1\r\n"
    "iDate=0\r\n"
    "iTime=0\r\n"
    "iTLZero=0\r\n"
    "sShortDate=M/d/yy\r\n"
    "sLongDate=dddd, MMMM dd, yyyy\r\n"
    "sTime=:\r\n"
    "s1159=AM\r\n"
    "s2359=PM\r\n"
    "\r\n"
    "[colors]\r\n"
    "Background=192 192 192\r\n"
    "AppWorkspace=255 255 255\r\n"
    "Window=255 255 255\r\n"
    "WindowText=0 0 0\r\n"
    "Menu=255 255 255\r\n"
    "MenuText=0 0 0\r\n"
    "ActiveTitle=0 0 128\r\n"
    "InactiveTitle=255 255 255\r\n"
    "TitleText=255 255 255\r\n"
    "ActiveBorder=192 192 192\r\n"
    "InactiveBorder=192 192 192\r\n"
    "WindowFrame=0 0 0\r\n"
    "Scrollbar=192 192 192\r\n"
    "ButtonFace=192 192 192\r\n"
    "ButtonShadow=128 128 128\r\n"
    "ButtonText=0 0 0\r\n"
    "GrayText=128 128 128\r\n"
    "Hilight=0 0 128\r\n"
    "HilightText=255 255 255\r\n"
    "InactiveTitleText=0 0 0\r\n"
    "ButtonHilight=255 255 255\r\n"
    "\r\n"
    "[ports]\r\n"
    "LPT1:=\r\n"
    "COM1:=9600,n,8,1,x\r\n"
    "FILE:=\r\n"
    "\r\n"
    "[devices]\r\n"
    "Generic / Text Only=TTY,LPT1:\r\n";

// The shell entry is the program a session starts when neither the caller nor the WIN line names
// one.
constexpr std::string_view kSystemIni =
    "[boot]\r\n"
    "shell=clock.exe\r\n"
    "\r\n"
    "[386Enh]\r\n"
    "device=*vpicd\r\n"
    "FileSysChange=on\r\n";

} // namespace winsys::fresh_files
