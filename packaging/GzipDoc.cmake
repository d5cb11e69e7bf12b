# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DINPUT=... -DOUTPUT=....gz -DGZIP=... [-DSCDOC=...] -P GzipDoc.cmake
# With SCDOC: INPUT is a scdoc source turned into roff; then gzip -9n.
get_filename_component(plain ${OUTPUT} NAME_WLE)
get_filename_component(folder ${OUTPUT} DIRECTORY)
set(plain ${folder}/${plain})
if(SCDOC)
    execute_process(COMMAND ${SCDOC} INPUT_FILE ${INPUT} OUTPUT_FILE ${plain} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "scdoc failed on ${INPUT}")
    endif()
else()
    configure_file(${INPUT} ${plain} COPYONLY)
endif()
execute_process(COMMAND ${GZIP} -9nf ${plain} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "gzip failed on ${plain}")
endif()
