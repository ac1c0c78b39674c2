@%CHM%
PAUSE
PRO´ßÚ¾%#763%'
GOTO xTO x
