# Runs resgen into OUT_DIR and fails unless each file it writes is byte for byte
# the one committed in COMMITTED_DIR.
#   cmake -DRESGEN=<exe> -DOUT_DIR=<dir> -DCOMMITTED_DIR=<resources> -P CompareWithCommitted.cmake
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND ${RESGEN} ${OUT_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "resgen failed (${status})")
endif()

set(stale "")
set(files icon/MAINICON.ico)
foreach(button BoutonTests BoutonFermer)
  list(APPEND files pictures/${button}.bmp)
  foreach(side 40 48 64)
    list(APPEND files pictures/${button}_${side}.bmp.packed)
  endforeach()
endforeach()
foreach(file ${files})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/${file} ${COMMITTED_DIR}/${file}
    RESULT_VARIABLE differs OUTPUT_QUIET ERROR_QUIET)
  if(differs)
    list(APPEND stale ${file})
  endif()
endforeach()

if(stale)
  list(JOIN stale ", " stale)
  message(FATAL_ERROR "Missing, or not what resgen draws: ${stale} in ${COMMITTED_DIR}.\n"
    "Change the drawing in tools/resgen, then run the resgen_update target and commit its output.")
endif()
message(STATUS "The committed pictures and icon are resgen's output.")
