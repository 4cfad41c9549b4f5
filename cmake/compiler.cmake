# Compiler and linker settings, the compiler cache and the precompiled header.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CinderBarrow needs Clang: g++ 12 miscompiles its coroutines. Use a preset, or ./run.")
endif()

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_CXX_FLAGS_RELEASE "")
set(CMAKE_CXX_COMPILE_OPTIONS_PIC "")

# Fused multiply-add is off because rules shared with the servers must round as they do there.
set(CINDER_FLAGS -std=c++20 -fPIC -fno-semantic-interposition -pthread -ffp-contract=off
                 -DGLM_FORCE_CTOR_INIT -DFMT_SHARED)
# A library that a package's link flags name but nothing calls is left out, so that a start does not load it. Where
# the modules are shared libraries, a program keeps all that it is linked with: a test that only reads a singleton's
# `Instance` of a module would otherwise leave that module out, and read a copy of the variable of its own.
add_link_options(-fuse-ld=mold -pthread -Wl,--as-needed)
if(BUILD_SHARED_LIBS)
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-Wl,--no-as-needed>)
endif()
if(CINDER_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
    list(APPEND CINDER_FLAGS ${sanitizers} -gline-tables-only -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS
         -fsanitize-coverage=inline-8bit-counters,pc-table)
    add_link_options(${sanitizers})
    set(CINDER_OPTIMISATION -O0)
elseif(CINDER_SANITIZE_THREADS)
    list(APPEND CINDER_FLAGS -fsanitize=thread -gline-tables-only -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    set(CINDER_OPTIMISATION -O1)
else()
    list(APPEND CINDER_FLAGS -DNDEBUG)
    set(CINDER_OPTIMISATION -O2)
endif()
add_compile_options(${CINDER_FLAGS} -Wall -Wextra -Werror -Wno-missing-field-initializers
                    -ftemplate-backtrace-limit=4 -fdebug-compilation-dir=.)

# Paths are made relative to the checkout, so that all checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_MAXSIZE=15G
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

if(DEFINED ENV{XDG_CACHE_HOME})
    set(CINDER_CACHE_DIR $ENV{XDG_CACHE_HOME}/cinderbarrow)
else()
    set(CINDER_CACHE_DIR $ENV{HOME}/.cache/cinderbarrow)
endif()

# Sets `out` to the options that compile with `flags` and the precompiled prelude. A precompiled header records its
# own path, so one kept in the build folder would keep checkouts from sharing the compiler cache.
function(precompile_prelude out)
    set(flags ${CINDER_FLAGS} ${ARGN})
    file(READ ${CMAKE_SOURCE_DIR}/cmake/prelude.h text)
    string(SHA1 id "${CMAKE_CXX_COMPILER_VERSION} ${flags} ${text}")
    set(folder ${CINDER_CACHE_DIR}/prelude/${id})
    file(LOCK ${folder} DIRECTORY GUARD FUNCTION)

    # The header is stale when a package upgrade has changed a file it was made from: the compiler only notices that
    # when a later source reaches the file, so the list of what went into it is kept beside it and checked here.
    set(stale FALSE)
    if(NOT EXISTS ${folder}/prelude.pch OR NOT EXISTS ${folder}/prelude.d)
        set(stale TRUE)
    else()
        file(READ ${folder}/prelude.d inputs)
        string(REGEX REPLACE "^[^:]*:|\\\\\n" " " inputs "${inputs}")
        string(REGEX MATCHALL "[^ \t\n]+" inputs "${inputs}")
        foreach(input IN LISTS inputs)
            if(NOT EXISTS ${input} OR ${input} IS_NEWER_THAN ${folder}/prelude.pch)
                set(stale TRUE)
                break()
            endif()
        endforeach()
    endif()
    if(stale)
        message(STATUS "Precompiling the prelude (${ARGN})")
        # The text is fixed by the folder's name, and writing it again would break the builds using the old header.
        if(NOT EXISTS ${folder}/prelude.h)
            file(WRITE ${folder}/prelude.h "${text}")
        endif()
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -fpch-instantiate-templates -MD -MF prelude.d
                                -x c++-header ${folder}/prelude.h -o prelude.pch
                        WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/prelude.pch)
    set(${out} ${ARGN} "SHELL:-include-pch \"${folder}/prelude.pch\"" PARENT_SCOPE)
endfunction()

precompile_prelude(CINDER_CODE_OPTIONS ${CINDER_OPTIMISATION})
if(CINDER_SANITIZE)
    precompile_prelude(CINDER_TEST_OPTIONS ${CINDER_OPTIMISATION} -DCINDER_PRELUDE_FOR_TESTS ${gtest_CFLAGS_OTHER})
else()
    set(CINDER_TEST_OPTIONS ${CINDER_CODE_OPTIONS})
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS cmake/prelude.h)
if(EXISTS /var/lib/dpkg/status)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /var/lib/dpkg/status)
endif()
