# cmake -DLIBRARY=<libORVALINK.so> -DNM=<nm> -P check_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot list the symbols of ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names)
foreach(line ${lines})
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
set(expected get_MagVar get_TAS get_alt get_curr_hdg get_curr_lat get_curr_lon get_data
    get_wind0Dir get_wind0Spd get_wind1Dir get_wind1Floor get_wind1Spd get_wind2Dir get_wind2Floor
    get_wind2Spd get_wind3Dir get_wind3Floor get_wind3Spd sleep_secs upd_APAlt upd_APHead upd_Tstorm
    upd_cloud1 upd_cloud2 upd_temps upd_test upd_visib upd_wind0 upd_wind1 upd_wind2 upd_wind3)
list(SORT expected)
# The version node the linker may add is not a function.
list(FILTER names EXCLUDE REGEX "^VERS|^$")
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exports differ:\n  found:    ${names}\n  expected: ${expected}")
endif()
