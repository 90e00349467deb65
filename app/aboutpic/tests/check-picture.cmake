# Checks an About picture: 250 x 248 pixels, 8-bit RGBA (read from its
# IHDR chunk), and a QR code that zbarimg decodes to exactly
# "http://HOST/". With TOOL given, first checks HOST as the build does and
# draws PNG with that generator.
#
#   cmake -DPNG=<file> -DHOST=<host> -DZBARIMG=<zbarimg> [-DTOOL=<generator>]
#         -P check-picture.cmake
if(DEFINED TOOL)
  include(${CMAKE_CURRENT_LIST_DIR}/../WebHost.cmake)
  voltessa_check_web_host("${HOST}")
  execute_process(COMMAND "${TOOL}" "${PNG}" "${HOST}"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

# Signature (8 bytes), IHDR length and type (8), then width, height (4
# each), bit depth and colour type (1 each).
file(READ "${PNG}" header LIMIT 26 HEX)
string(SUBSTRING "${header}" 0 32 lead)
if(NOT lead STREQUAL "89504e470d0a1a0a0000000d49484452")
  message(FATAL_ERROR "${PNG} does not start with a PNG IHDR chunk: ${lead}")
endif()
foreach(field IN ITEMS width:32:8 height:40:8 depth:48:2 colour:50:2)
  string(REPLACE ":" ";" field "${field}")
  list(GET field 0 name)
  list(GET field 1 at)
  list(GET field 2 digits)
  string(SUBSTRING "${header}" ${at} ${digits} hex)
  math(EXPR ${name} "0x${hex}")
endforeach()
if(NOT "${width}x${height} depth ${depth} colour ${colour}" STREQUAL
   "250x248 depth 8 colour 6")
  message(FATAL_ERROR "${PNG} is ${width}x${height}, bit depth ${depth}, "
                      "colour type ${colour}; want 250x248, 8, 6 (RGBA)")
endif()

if(NOT ZBARIMG)
  message(FATAL_ERROR "zbarimg not found: install zbar-tools")
endif()
execute_process(COMMAND "${ZBARIMG}" --raw -q --nodbus "${PNG}"
                RESULT_VARIABLE status OUTPUT_VARIABLE decoded)
if(NOT decoded STREQUAL "http://${HOST}/\n")
  message(FATAL_ERROR "zbarimg (exit ${status}) read '${decoded}', "
                      "want 'http://${HOST}/'")
endif()
