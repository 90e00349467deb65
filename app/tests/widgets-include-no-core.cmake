# The widgets are Qt's alone: no file in app/widgets/ includes a header of
# the calculation core (voltessa/...). What they need of the core's rules
# reaches them through the shell (platform/Text.h).
#   cmake -DWIDGETS_DIR=<app/widgets> -P widgets-include-no-core.cmake
file(GLOB sources ${WIDGETS_DIR}/*.h ${WIDGETS_DIR}/*.cpp)
if(NOT sources)
  message(FATAL_ERROR "no widget sources in '${WIDGETS_DIR}'")
endif()
set(offenders)
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]voltessa/")
  if(lines)
    list(APPEND offenders "${source}: ${lines}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "widgets that include the core:\n  ${text}")
endif()
