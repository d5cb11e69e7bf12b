# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The translators' template, sorvita_cs.ts, from the sources listed in
# SOURCES: MODE=update writes it, MODE=check fails when it differs from what
# lupdate makes of the sources now, or when lupdate warns (a tr() it cannot
# read, a class without Q_OBJECT). Without line numbers, so that only a
# change of the texts changes it.
#   cmake -DLUPDATE=... -DTEMPLATE=... -DSOURCES=<list file> -DWORK_DIR=... -DMODE=update|check -P Template.cmake
set(options -silent -source-language cs_CZ -target-language cs_CZ -locations none -no-obsolete -no-ui-lines)
if(MODE STREQUAL "update")
    set(target ${TEMPLATE})
else()
    set(target ${WORK_DIR}/sorvita_cs.check.ts)
    file(REMOVE ${target})
    if(EXISTS ${TEMPLATE})
        file(COPY_FILE ${TEMPLATE} ${target})
    endif()
endif()
execute_process(COMMAND ${LUPDATE} ${options} @${SOURCES} -ts ${target}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "lupdate failed or warned:\n${output}${warnings}")
endif()
if(MODE STREQUAL "check")
    file(READ ${TEMPLATE} before)
    file(READ ${target} after)
    if(NOT before STREQUAL after)
        message(FATAL_ERROR "translations/sorvita_cs.ts is not current: the texts have changed. Update it with\n"
                            "  cmake --build --preset default --target update_translations\n"
                            "and commit it (the new template is ${target}).")
    endif()
endif()
