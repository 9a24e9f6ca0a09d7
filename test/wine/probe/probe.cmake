# error_box_probe.exe: the window layer alone, for the Wine tests of the
# application's error box. Its one button throws the message given on its
# command line at every click. Never shipped.
add_executable(error_box_probe WIN32
  ${CMAKE_CURRENT_LIST_DIR}/ErrorBoxProbe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/probe.rc
)
target_include_directories(error_box_probe PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${TESTS_RESOURCES_DIR})
target_link_libraries(error_box_probe PRIVATE tests_ui)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/probe.rc APPEND PROPERTY OBJECT_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/ProbeForm.dfm ${TESTS_RESOURCE_FILES})
