# SPDX-FileCopyrightText: 2026 Sorvita developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The core's tests, one list for the project's build (tests/core) and for the
# core built as a project of its own (core/, the Windows cross-build of it).
set(SORVITA_CORE_TEST_SOURCES
    QuizRunTest.cpp SeedCatalogueTest.cpp PictureFolderSearchTest.cpp RecordingView.h
    MistakeRecordTest.cpp AnswerDifferenceTest.cpp SubsetRunTest.cpp MemoryModelTest.cpp SeedScheduleTest.cpp
)
list(TRANSFORM SORVITA_CORE_TEST_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
