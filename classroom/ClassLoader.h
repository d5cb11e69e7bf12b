// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>

#include <QObject>
#include <QString>
#include <QThreadPool>

#include "classroom/ClassData.h"

// Reads class folders off the GUI thread, one at a time: its signals come
// on the thread it lives on. A new read stops the one under way, whose
// result is dropped; destroying the loader stops and waits for it.
class ClassLoader : public QObject {
    Q_OBJECT

public:
    explicit ClassLoader(QObject* parent = nullptr);
    ~ClassLoader() override;
    ClassLoader(const ClassLoader&) = delete;
    ClassLoader& operator=(const ClassLoader&) = delete;

    void Read(const QString& folder);
    bool Reading() const { return reading_; }

signals:
    void Progress(int done, int total);
    void Loaded(std::shared_ptr<const ClassData> data);

private:
    QThreadPool pool_;
    std::shared_ptr<std::atomic<bool>> stop_;
    int generation_ = 0;
    bool reading_ = false;
};
