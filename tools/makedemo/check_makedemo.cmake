# cmake -DMAKEDEMO=<makedemo> -DWORK=<empty folder to use> -P check_makedemo.cmake
# makedemo writes zirrak26.cfg only where there is none, or when --replace asks for a new one,
# and says which it did. A configuration that --replace puts aside is kept, under a name that
# no earlier copy holds.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(program ${WORK}/program)
set(config ${program}/zirrak26.cfg)

function(makedemo expect_rc)
  execute_process(COMMAND ${MAKEDEMO} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expect_rc)
    message(FATAL_ERROR "makedemo ${ARGN}: exit ${rc}, expected ${expect_rc}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_said text)
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "makedemo did not say \"${text}\":\n${out}")
  endif()
endfunction()

# A fresh program folder gets a configuration naming the demo folder beside the program.
makedemo(0 ${program})
expect_said("Wrote ${config}: situation file ")
file(READ ${config} first)
string(FIND "${first}" "demo-fs98\\PILOTS\\LAST.STN" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the first configuration names no demo situation file:\n${first}")
endif()

# The Wine example leaves it alone and says so.
makedemo(0 --wineprefix ${WORK}/prefix ${program})
expect_said("Kept ${config} as it was")
file(READ ${config} kept)
if(NOT kept STREQUAL first)
  message(FATAL_ERROR "makedemo --wineprefix replaced an existing zirrak26.cfg")
endif()
if(NOT EXISTS ${WORK}/prefix/drive_c/demo-fs98/PILOTS/LAST.STN)
  message(FATAL_ERROR "makedemo --wineprefix wrote no demo folder on drive C:")
endif()

function(expect_copy name content)
  if(NOT EXISTS ${program}/${name})
    message(FATAL_ERROR "--replace kept no copy ${name}")
  endif()
  file(READ ${program}/${name} copy)
  if(NOT copy STREQUAL content)
    message(FATAL_ERROR "${name} is not the configuration that --replace put aside:\n${copy}")
  endif()
endfunction()
function(expect_kept_as name content)
  expect_said("Kept the replaced configuration as ${program}/${name}")
  expect_copy(${name} "${content}")
endfunction()

# The user's own settings, which the Wine example's --replace puts aside.
file(WRITE ${config} "${first}[Own settings]\r\n")
file(READ ${config} own)

# --replace writes the prefix's configuration, and again the plain one; each time the one it
# replaces is kept beside it, and an earlier copy is never written over.
makedemo(0 --wineprefix ${WORK}/prefix --replace ${program})
expect_said("Wrote ${config}: situation file C:\\demo-fs98\\PILOTS\\LAST.STN")
expect_kept_as(zirrak26.cfg.bak1 "${own}")
file(READ ${config} wine)
string(FIND "${wine}" "C:\\demo-fs98\\PILOTS\\LAST.STN" at)
if(at EQUAL -1)
  message(FATAL_ERROR "--replace --wineprefix wrote no drive-C: configuration:\n${wine}")
endif()
makedemo(0 --replace ${program})
expect_kept_as(zirrak26.cfg.bak2 "${wine}")
expect_copy(zirrak26.cfg.bak1 "${own}")
file(READ ${config} again)
if(NOT again STREQUAL first)
  message(FATAL_ERROR "--replace did not write the plain demo configuration again")
endif()

# Replacing a configuration by the same one loses nothing and keeps no copy.
makedemo(0 --replace ${program})
string(FIND "${out}" "Kept the replaced" at)
if(NOT at EQUAL -1 OR EXISTS ${program}/zirrak26.cfg.bak3)
  message(FATAL_ERROR "--replace kept a copy of a configuration equal to the new one:\n${out}")
endif()

# A configuration that cannot be replaced (made read-only) is named on the error output, the
# exit code says so, and the file stays as it was.
file(CHMOD ${config} PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
makedemo(1 --wineprefix ${WORK}/prefix --replace ${program})
string(FIND "${err}" "makedemo: ${config}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "makedemo did not name the configuration it could not write:\n${err}")
endif()
file(READ ${config} kept)
if(NOT kept STREQUAL first)
  message(FATAL_ERROR "makedemo changed a read-only configuration")
endif()
file(CHMOD ${config} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

makedemo(2 --replace --replace ${program})
file(REMOVE_RECURSE ${WORK})
