// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom/ClassLoader.h"

#include <exception>
#include <utility>

#include <QMetaObject>

#include "classroom/ClassFolder.h"

// The pool runs one task at a time, so reads never overlap: a new read's task waits in the pool
// until the stopped one has returned.
ClassLoader::ClassLoader(QObject* parent) : QObject(parent)
{
    pool_.setMaxThreadCount(1);
}

ClassLoader::~ClassLoader()
{
    // The running read is told to stop and then waited for, because its task captures this and
    // must end before the loader is gone.
    if (stop_)
        stop_->store(true);
    pool_.waitForDone();
}

void ClassLoader::Read(const QString& folder)
{
    if (stop_)
        stop_->store(true);
    // Each read gets its own flag, and the task holds its own copy of the pointer, so a replaced
    // flag stays alive until the old task ends.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    const int generation = ++generation_;
    reading_ = true;
    pool_.start([this, folder, generation, stop = stop_] {
        // Back on the loader's thread, and only for the read still wanted.
        auto report = [this, generation](int done, int total) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, done, total] {
                    // A report from a read that a newer Read has replaced still arrives here but
                    // is dropped.
                    if (generation == generation_)
                        emit Progress(done, total);
                },
                Qt::QueuedConnection);
        };
        auto data = std::make_shared<ClassData>();
        try {
            *data = ReadClassFolder(folder, stop.get(), report);
        } catch (const std::exception&) {
            // On any std::exception the result is an empty class carrying only the folder and a
            // problem text.
            data->folder = folder;
            data->folderProblem = tr("Na čtení složky nezbyla paměť.");
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation, data = std::shared_ptr<const ClassData>(std::move(data))] {
                if (generation != generation_)
                    return;
                // reading_ turns false only for the newest read's result, so it stays true while a
                // replacement read is still under way.
                reading_ = false;
                emit Loaded(data);
            },
            Qt::QueuedConnection);
    });
}
