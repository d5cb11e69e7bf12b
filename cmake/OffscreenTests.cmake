# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Tests that need Qt but no display: Qt's offscreen platform (under Wine,
# scripts/windows/wine-run.sh takes the minimal one instead) and the C.UTF-8
# locale.
#   sorvita_offscreen_tests(<target> LABELS <label>... [TIMEOUT <s>] [TEST_PREFIX <prefix>])
#       every GoogleTest test of the program, each a test of its own
#   sorvita_offscreen_tests(NAME <name> COMMAND <command>... LABELS <label>... [TIMEOUT <s>]
#                           [PASS_REGULAR_EXPRESSION <expression>])
#       one command
# Cross-built, a program's tests run in one process (see below).
# The locale is an environment modification: gtest_discover_tests would
# split an ENVIRONMENT of two variables at its semicolon.
include(GoogleTest)

function(sorvita_offscreen_tests)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;TIMEOUT;TEST_PREFIX;PASS_REGULAR_EXPRESSION" "COMMAND;LABELS")
    set(properties ENVIRONMENT QT_QPA_PLATFORM=offscreen ENVIRONMENT_MODIFICATION LANG=set:C.UTF-8
                   LABELS "${arg_LABELS}")
    if(arg_TIMEOUT)
        list(APPEND properties TIMEOUT ${arg_TIMEOUT})
    endif()
    if(arg_NAME)
        add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
        if(arg_PASS_REGULAR_EXPRESSION)
            list(APPEND properties PASS_REGULAR_EXPRESSION "${arg_PASS_REGULAR_EXPRESSION}")
        endif()
        set_tests_properties(${arg_NAME} PROPERTIES ${properties})
        return()
    endif()
    list(GET arg_UNPARSED_ARGUMENTS 0 target)
    if(CMAKE_CROSSCOMPILING)
        sorvita_tests_in_one_process(${target} ${properties})
        return()
    endif()
    set(prefix)
    if(arg_TEST_PREFIX)
        set(prefix TEST_PREFIX ${arg_TEST_PREFIX})
    endif()
    gtest_discover_tests(${target} ${prefix} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# Under Wine every process takes seconds to start: a cross-built test program
# runs all its tests in one, as one test named after it (its output names
# each test that fails).
#   sorvita_tests_in_one_process(<target> <test property> <value>...)
function(sorvita_tests_in_one_process target)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ${ARGN})
    # The one process runs what were many tests, each with its own time.
    set_tests_properties(${target} PROPERTIES TIMEOUT 900)
endfunction()
