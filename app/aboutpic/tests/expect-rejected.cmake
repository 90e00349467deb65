# Configures the scratch project around app/aboutpic with HOST as
# VOLTESSA_WEB_HOST and passes only if that configuration fails with the
# host-name message.
#
#   cmake -DHOST=<host> -DSCRATCH=<dir> -DABOUTPIC=<dir> -DWORK=<dir>
#         -DGENERATOR=<cmake generator> -P expect-rejected.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SCRATCH}" -B "${WORK}" -G "${GENERATOR}"
          "-DVOLTESSA_ABOUTPIC_DIR=${ABOUTPIC}" "-DVOLTESSA_WEB_HOST=${HOST}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the host '${HOST}' was accepted:\n${out}")
endif()
# CMake wraps the message text, so look for its pieces one at a time.
foreach(piece "VOLTESSA_WEB_HOST='${HOST}'" "is not a valid host name")
  string(FIND "${err}" "${piece}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the configuration failed without \"${piece}\":\n${err}")
  endif()
endforeach()
