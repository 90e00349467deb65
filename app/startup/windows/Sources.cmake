# The start-up's Windows part in the desktop program's library, in place of
# the Linux one (the lock file and its socket, the display probe and the
# platform's choice, fontconfig's load, the session's environment), which
# Windows has no use for. Included by app/CMakeLists.txt for WIN32, after
# voltessa_app is made.
get_target_property(voltessa_app_sources voltessa_app SOURCES)
list(FILTER voltessa_app_sources EXCLUDE REGEX
  "^startup/(Voltessa|AnswerProbe|ChildProbe|Display|FontConfigLoad|InstanceLock|InstanceSocket|PlatformChoice|SessionEnvironment)\\.(cpp|h)$")
set_property(TARGET voltessa_app PROPERTY SOURCES ${voltessa_app_sources})
target_sources(voltessa_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Voltessa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowsSession.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowsSession.h)
# A program of the GUI subsystem: started from Explorer or the Start menu
# it opens no console window.
set_target_properties(voltessa PROPERTIES WIN32_EXECUTABLE ON)
