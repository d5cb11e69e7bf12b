# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the core directory as a project of its own, with every
# find_package(Qt6...) and the JPEG library disabled, then checks the commands
# that built it never named Qt or libjpeg. With TOOLCHAIN set it cross-builds
# (the Windows build), and with GTEST_SOURCES it builds the core's tests too.
file(REMOVE_RECURSE ${BINARY_DIR})
set(extra)
if(TOOLCHAIN)
    list(APPEND extra -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
if(GTEST_SOURCES)
    list(APPEND extra -DSORVITA_GTEST_SOURCES=${GTEST_SOURCES})
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja
            -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DCMAKE_DISABLE_FIND_PACKAGE_JPEG=ON
            -DCMAKE_EXPORT_COMPILE_COMMANDS=ON ${extra}
    RESULT_VARIABLE configured OUTPUT_VARIABLE configureLog ERROR_VARIABLE configureLog)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "core does not configure alone:\n${configureLog}")
endif()
set(targets sorvita_core)
if(GTEST_SOURCES)
    list(APPEND targets core_tests)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target ${targets} -- -v
    RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "core does not build alone:\n${log}")
endif()
# GoogleTest's own compile lines are its business; the core's must not name Qt or JPEG.
string(REGEX MATCHALL "[^\n]*sorvita_core[^\n]*" coreLines "${log}")
string(TOLOWER "${coreLines}" lowered)
if(lowered MATCHES "qt6|qtcore|jpeg")
    message(FATAL_ERROR "the core build names Qt or JPEG:\n${log}")
endif()
message(STATUS "built ${targets} in ${BINARY_DIR}")
