// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A program that writes answers to a history file, one committed at a time,
// and says so after each: "written <k>". The tests start it twice at once, or
// kill it after its k-th answer, or run it as a user who cannot write the file.
//   sorvita_history_writer <file> <answers> <run id> [hold | full=<bytes>]
// With "hold" it waits to be killed after the last answer. With "full" no
// file it writes may grow beyond that size, as on a full disk, and each
// answer is long. At the end it prints "problem <n>" (the HistoryProblem's
// number) and the problem in words.
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include <sys/resource.h>

#include <QCoreApplication>

#include "history/HistoryWriter.h"
#include "tests/history/HistoryTestSupport.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const int answers = std::stoi(argv[2]);
    const std::string run = argv[3];
    const std::string option = argc > 4 ? argv[4] : "";
    const bool hold = option == "hold";
    std::string answer = "odpověď ";
    if (option.starts_with("full=")) {
        // A write past the limit fails instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = std::stoul(option.substr(5));
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        answer = std::string(200000, 'x');
    }
    {
        HistoryWriter writer(QString::fromLocal8Bit(argv[1]), 2000);
        for (int k = 1; k <= answers; ++k) {
            writer.Add(MakeRow(run, k, k % 39, answer + std::to_string(k), k % 3 == 0));
            writer.WaitIdle(30000);
            std::printf("written %d\n", writer.Written());
            std::fflush(stdout);
        }
        std::printf("problem %d\n%s\n", static_cast<int>(writer.Problem()),
                    writer.ProblemText().toLocal8Bit().constData());
        std::fflush(stdout);
        if (hold) {
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    return 0;
}
