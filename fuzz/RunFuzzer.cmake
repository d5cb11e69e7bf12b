# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzzer for a bounded time on its corpus and the inputs of past
# findings, and fails on any finding. New inputs it finds go to the build
# folder, never into the source tree; a finding's input is kept as
# ${ARTIFACTS}crash-..., to be copied into fuzz/regressions/<target>/ once fixed.
#   cmake -DFUZZER=... -DNAME=... -DSOURCE_DIR=... -DWORK_DIR=... -DSECONDS=... -P RunFuzzer.cmake
# SORVITA_FUZZ_SECONDS in the environment overrides SECONDS (scripts/fuzz.sh).
if(DEFINED ENV{SORVITA_FUZZ_SECONDS})
    set(SECONDS $ENV{SORVITA_FUZZ_SECONDS})
endif()
set(found ${WORK_DIR}/${NAME}/found)
set(artifacts ${WORK_DIR}/${NAME}/findings/)
file(MAKE_DIRECTORY ${found} ${artifacts})
set(seeds ${SOURCE_DIR}/corpus/${NAME})
if(EXISTS ${SOURCE_DIR}/regressions/${NAME})
    list(APPEND seeds ${SOURCE_DIR}/regressions/${NAME})
endif()
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
            -dict=${SOURCE_DIR}/jpeg.dict -artifact_prefix=${artifacts} ${found} ${seeds}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "fuzz target ${NAME} found a fault (exit ${result}); its input is in ${artifacts}")
endif()
