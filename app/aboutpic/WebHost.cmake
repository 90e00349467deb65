# voltessa_check_web_host(<host>)
#
# Stops the configuration with FATAL_ERROR unless <host> is a plain DNS
# host name: labels of 1 to 63 letters, digits and hyphens, separated by
# single dots, no label starting or ending with a hyphen, 253 characters
# at most. The host goes unescaped into the update address that is handed
# to the system, so nothing else may get through.
#
#   voltessa_check_web_host("voltessa.example")   # accepted
#   voltessa_check_web_host("localhost")          # accepted
#   voltessa_check_web_host("bad_host!")          # FATAL_ERROR
#   voltessa_check_web_host("example.com.")       # FATAL_ERROR (empty label)
function(voltessa_check_web_host host)
  set(rule "letters, digits and hyphens in dot-separated labels of 1 to 63 "
           "characters, no label starting or ending with a hyphen, at most "
           "253 characters")
  string(JOIN "" rule ${rule})
  string(LENGTH "${host}" length)
  # The first pattern also keeps out ';', so the split below is safe.
  if(NOT host MATCHES "^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$")
    set(problem "it may only hold letters, digits, hyphens and single inner dots")
  elseif(length GREATER 253)
    set(problem "it is ${length} characters long")
  else()
    string(REPLACE "." ";" labels "${host}")
    foreach(label IN LISTS labels)
      string(LENGTH "${label}" label_length)
      if(label_length GREATER 63)
        set(problem "label '${label}' is ${label_length} characters long")
        break()
      elseif(label MATCHES "^-|-$")
        set(problem "label '${label}' starts or ends with a hyphen")
        break()
      endif()
    endforeach()
  endif()
  if(DEFINED problem)
    message(FATAL_ERROR
      "VOLTESSA_WEB_HOST='${host}' is not a valid host name: ${problem}. "
      "Expected a DNS host name (${rule}), e.g. -DVOLTESSA_WEB_HOST=voltessa.example")
  endif()
endfunction()
