# The i686 tests.exe under Wine's WoW64 (ctest -L wow64 in the mingw-i686
# tree), its 32-bit half emulated by qemu: the kernel here runs no 32-bit code.
# The inspector, protect.exe and the 64-bit fake client are the x86_64 tree's
# (64-bit programs, fast to start): build the mingw-x86_64 preset first.
#
# qemu's i386 entry is enabled by the fixture's first test and disabled by its
# cleanup, which CTest runs also when a scenario failed: while the entry is
# enabled every fresh 64-bit prefix sets up a 32-bit half, minutes long.
get_filename_component(defaultTools ${CMAKE_BINARY_DIR}/../mingw-x86_64 ABSOLUTE)
set(WOW64_X86_64_TREE ${defaultTools} CACHE PATH "The mingw-x86_64 build tree, whose helpers drive the WoW64 scenarios")

if(NOT CMAKE_HOST_UNIX OR NOT TARGET tests OR NOT TARGET error_box_probe)
  message(STATUS "WoW64 scenarios not registered: they need a Linux host and the targets tests and error_box_probe")
  return()
endif()

set(WOW64_SCENARIO_ARGS
  --program-bits 32
  --state ${CMAKE_CURRENT_BINARY_DIR}
  --inspector ${WOW64_X86_64_TREE}/test/wine/inspector.exe
  --protect ${WOW64_X86_64_TREE}/test/wine/protect.exe
  --tests $<TARGET_FILE:tests>
  --gds32 $<TARGET_FILE:gds32>
  --gds32-nosqlcode $<TARGET_FILE:gds32_nosqlcode>
  --gds32-x86_64 ${WOW64_X86_64_TREE}/test/fakeclient/gds32.dll
  --gds32-missing-dependency $<TARGET_FILE:gds32_missingdep>
  --probe $<TARGET_FILE:error_box_probe>
  --scripted-netapi32 $<TARGET_FILE:wine_scripted_netapi32>
  --screenshot ${CMAKE_CURRENT_BINARY_DIR}/screenshot.png
  --firebird-script ${CMAKE_SOURCE_DIR}/scripts/firebird-server.sh
  --bridge-script ${CMAKE_SOURCE_DIR}/tools/fbbridge/build.sh
)
# Each start of a 32-bit program takes one to three minutes: a bound on each
# scenario of several times what it takes on a busy machine, inside Xvfb so
# that the scenario's own clean-up runs when it is stopped; CTest's is beyond it.
set(WOW64_SCENARIO_SECONDS 1500)
math(EXPR WOW64_TEST_TIMEOUT "${WOW64_SCENARIO_SECONDS} + 120")

add_test(NAME wow64_qemu_enable COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/qemu-i386.sh enable)
set_tests_properties(wow64_qemu_enable PROPERTIES FIXTURES_SETUP wow64_qemu RESOURCE_LOCK wine LABELS wow64)
add_test(NAME wow64_qemu_disable COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/qemu-i386.sh disable)
set_tests_properties(wow64_qemu_disable PROPERTIES FIXTURES_CLEANUP wow64_qemu RESOURCE_LOCK wine LABELS wow64)

# name, script, extra arguments: the test wow64_<name>; the first one makes the WoW64 prefix.
function(add_wow64_scenario name script)
  add_test(NAME wow64_${name}
    COMMAND ${WINE_SCENARIO_COMMAND} timeout ${WOW64_SCENARIO_SECONDS}
            bash ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${WOW64_SCENARIO_ARGS} ${ARGN})
  set_tests_properties(wow64_${name} PROPERTIES
    RESOURCE_LOCK wine
    FIXTURES_REQUIRED "wow64_qemu;wow64_prefix"
    LABELS wow64
    TIMEOUT ${WOW64_TEST_TIMEOUT})
endfunction()

add_wow64_scenario(prefix prefix.sh)
set_tests_properties(wow64_prefix PROPERTIES FIXTURES_REQUIRED wow64_qemu FIXTURES_SETUP wow64_prefix)
add_wow64_scenario(startup wow64-startup.sh)
add_wow64_scenario(runs wow64-runs.sh)
add_wow64_scenario(real_server real-server.sh)
add_wow64_scenario(client_kit client-kit.sh --kit ${FAKE_KIT_DIR})
# The i686 program's layout at 150 % (one start: the rest of the table of DPIs
# is the x86_64 program's, whose code is the same).
add_wow64_scenario(window_facts_144dpi window-facts.sh --dpi 144)
