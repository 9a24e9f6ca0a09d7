# The Windows program tests.exe and its window layer.
# Included from src/CMakeLists.txt when building for Windows.

# The window layer: the Win32 widgets over the portable rules (tests_ui_rules).
add_library(tests_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ui/Application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ApplicationWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Dpi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/GlyphBitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Memo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/SpeedButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/StartupFailure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ThemeLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Tooltip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Window.cpp
)
target_include_directories(tests_ui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# tests_core brings rtl::Exception and the system's error texts. Only KnownDLLs
# are linked: the common controls and the theme library are loaded at run time
# (ui/Application.cpp, ui/ThemeLibrary.h), so that none is looked for beside
# the program.
target_link_libraries(tests_ui PUBLIC tests_ui_rules tests_platform_win32 gdi32 user32)
target_compile_definitions(tests_ui PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX)

# The resources are compiled from resources/, where the .rc files and the
# files they name live.
set(TESTS_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR}/../resources)
get_filename_component(TESTS_RESOURCES_DIR ${TESTS_RESOURCES_DIR} ABSOLUTE)

add_executable(tests WIN32
  ${CMAKE_CURRENT_LIST_DIR}/tests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/win32/DllSearch.cpp
  ${TESTS_RESOURCES_DIR}/tests.rc
)
target_include_directories(tests PRIVATE ${TESTS_RESOURCES_DIR})
target_link_libraries(tests PRIVATE tests_ui tests_nettest_win32)
set_target_properties(tests PROPERTIES OUTPUT_NAME tests)
# The link map beside the exe: the start-up box's address, given at the
# preferred base, names the function there.
if(MSVC)
  target_link_options(tests PRIVATE "/MAP:$<TARGET_FILE_DIR:tests>/tests.map")
else()
  target_link_options(tests PRIVATE "-Wl,-Map=$<TARGET_FILE_DIR:tests>/tests.map")
endif()
# windres reads the files an .rc names itself, which the build does not see:
# rebuild the resources whenever one of them changes.
file(GLOB_RECURSE TESTS_RESOURCE_FILES CONFIGURE_DEPENDS ${TESTS_RESOURCES_DIR}/*)
set_property(SOURCE ${TESTS_RESOURCES_DIR}/tests.rc APPEND PROPERTY OBJECT_DEPENDS ${TESTS_RESOURCE_FILES})
