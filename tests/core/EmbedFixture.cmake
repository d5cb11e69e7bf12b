# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a text fixture into a test as `const char* const <symbol>`, so that
# the test reads no file wherever it runs (under Wine too). The text must hold
# no ")fixture\"" and stay under the 64 KiB a string literal may portably have.
function(sorvita_embed_fixture target file symbol)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    get_filename_component(name ${file} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}-embedded.cpp)
    file(CONFIGURE OUTPUT ${out}
        CONTENT "extern const char* const ${symbol};\nconst char* const ${symbol} = R\"fixture(@text@)fixture\";\n"
        @ONLY)
    target_sources(${target} PRIVATE ${out})
endfunction()
