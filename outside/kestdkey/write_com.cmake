# Writes KESTDKEY.COM: a DOS program that prints where it belongs and ends
# (mov ah,9; mov dx,msg; int 21h; int 20h; msg). The passer itself is
# compiled into the host and stays resident when AUTOEXEC.BAT runs it.
string(ASCII 180 9 186 9 1 205 33 205 32 code)
file(WRITE ${OUTPUT} "${code}KESTDKEY is started by AUTOEXEC.BAT before Windows.\r\n$")
