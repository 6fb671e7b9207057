# cmake -DZIRRAK_CMAKE=<cmake/zirrak.cmake> -DGENERATOR=<generator> -DMAKE_PROGRAM=<program>
#       -DWORK=<folder to use> -P check_folders.cmake
# zirrak_add_folders on small projects made here: a named folder without its CMakeLists.txt, or
# gone altogether, fails the configure with a message naming the file; with EVERY_FOLDER so does
# a folder that is not named; with every folder in place the configure goes through and builds
# each one.
file(REMOVE_RECURSE ${WORK})

# A project in WORK/<name> with the given folders (each with a CMakeLists.txt that says it ran)
# whose own CMakeLists.txt calls zirrak_add_folders(<arguments>).
function(make_project name folders arguments)
  set(source ${WORK}/${name})
  file(MAKE_DIRECTORY ${source})
  file(WRITE ${source}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)\n"
    "project(folders LANGUAGES NONE)\ninclude(${ZIRRAK_CMAKE})\nzirrak_add_folders(${arguments})\n")
  foreach(folder ${folders})
    file(WRITE ${source}/${folder}/CMakeLists.txt "message(STATUS \"built ${folder}\")\n")
  endforeach()
endfunction()

function(configure name expect_success expect_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/${name} -B ${WORK}/${name}-build -G ${GENERATOR}
                          -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")
  if(expect_success AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the configure failed:\n${out}${err}")
  endif()
  if(NOT expect_success AND rc EQUAL 0)
    message(FATAL_ERROR "${name}: the configure went through:\n${out}${err}")
  endif()
  string(FIND "${said}" "${expect_text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the configure did not say \"${expect_text}\":\n${out}${err}")
  endif()
endfunction()

make_project(complete "a;b" "EVERY_FOLDER a b")
configure(complete TRUE "built b")

make_project(lost_file "a;b" "EVERY_FOLDER a b")
file(REMOVE ${WORK}/lost_file/b/CMakeLists.txt)
configure(lost_file FALSE "${WORK}/lost_file/b/CMakeLists.txt is missing")

make_project(lost_folder "a" "a b")
configure(lost_folder FALSE "${WORK}/lost_folder/b/CMakeLists.txt is missing")

make_project(unnamed_folder "a;b" "EVERY_FOLDER a")
configure(unnamed_folder FALSE "${WORK}/unnamed_folder/b is a folder that")

# Without EVERY_FOLDER other folders may stand beside the named ones (as at the top of the tree).
make_project(other_folders "a;b" "a")
configure(other_folders TRUE "built a")
