# Shared part of the MinGW-w64 toolchain files. The posix threading flavour is
# not needed: the program is single-threaded, so the default (win32) compilers do.
set(CMAKE_C_COMPILER ${TOOLCHAIN_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Every function and datum in a section of its own, so that the linker drops
# what nothing reaches (--gc-sections), of the program and of the run-time.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
# Data aligned as the ABI asks (-malign-data=abi), not also to 32 bytes for
# every object of 32 bytes or more, which only code of GCC 4.8 and older
# assumed: the program's texts are such objects.
#
# Function-local statics initialised without the run-time's lock
# (-fno-threadsafe-statics): no program built here starts a thread, and no
# thread of a library it loads (the database client's) runs its code; every
# function with such a static runs on the one thread of the message loop. The
# lock and its run-time pieces cost 1.5 KiB of the 32-bit program.
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections -malign-data=abi -fno-threadsafe-statics")
# No MinGW run-time DLLs next to the program: everything is linked in.
#
# std::terminate calls std::abort directly. libstdc++'s default handler first
# writes the active exception's type to stderr, which a window program started
# by its user has not, and for that name it brings the C++ demangler with the C run-time's
# printf, which nothing else uses: with ui/TypeName.cpp, 74 KiB of the 32-bit
# program. --defsym gives the handler's symbol abort's address, so that the
# member of libstdc++.a that defines it (and nothing else) is not linked.
# 32-bit Windows names C and C++ symbols with a leading "_".
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(MINGW_SYMBOL_PREFIX "_")
else()
  set(MINGW_SYMBOL_PREFIX "")
endif()
set(MINGW_ABORTING_TERMINATE
    "-Wl,--defsym,${MINGW_SYMBOL_PREFIX}_ZN9__gnu_cxx27__verbose_terminate_handlerEv=${MINGW_SYMBOL_PREFIX}abort")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections ${MINGW_ABORTING_TERMINATE}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")
