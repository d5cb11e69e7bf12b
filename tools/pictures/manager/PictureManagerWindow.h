// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QWidget>

#include "tools/pictures/manager/ManagedFolder.h"

class PictureGridModel;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;

// "Sorvita – fotografie": the teacher's window onto a picture folder. A grid
// of the seeds and their views as the quiz shows them, photographs added from
// a folder or dropped on a cell, a view returned to "Bez fotografie", and the
// quiz started on the folder to try it.
class PictureManagerWindow : public QWidget {
    Q_OBJECT

public:
    // Asks the teacher for a folder; empty when they cancel.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
    // Starts the quiz program in a folder; false when it could not start.
    using QuizStarter = std::function<bool(const QString& program, const QString& workingFolder)>;

    explicit PictureManagerWindow(const QString& folder, QWidget* parent = nullptr);
    ~PictureManagerWindow() override;

    PictureGridModel& Model() { return *model_; }
    void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    void SetQuizStarter(QuizStarter starter) { startQuiz_ = std::move(starter); }
    // The quiz program to start instead of the one QuizProgram finds.
    void SetQuizProgram(const QString& program) { quizProgram_ = program; }

    // The picture folder shown, changed and remembered.
    void OpenFolder(const QString& folder);
    // Adds the photographs of a folder by the naming rule, on a worker thread.
    void AddPhotosFrom(const QString& source);
    bool Importing() const { return importer_ != nullptr; }
    void CancelImport();
    void RemoveCurrent();
    void TryQuiz();

    // Said once in the window: a folder that cannot be written, a photograph
    // that cannot be used.
    void ShowMessage(const QString& text);

signals:
    void ImportFinished();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildTopRow();
    QWidget* BuildProgressRow();
    void ChooseFolder();
    void ChooseSource();
    void ImportProgress(int done, int total, const QString& file);
    void ImportDone(const AddReport& report);
    void SetBusy(bool busy);

    PictureGridModel* model_;
    QLabel* folderLabel_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* tryButton_ = nullptr;
    QTableView* grid_ = nullptr;
    QListWidget* unplaced_ = nullptr;
    QWidget* progressRow_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    FolderChooser chooseFolder_;
    QuizStarter startQuiz_;
    QString quizProgram_;
    QThread* importer_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancel_;
};

// The quiz program: `sorvita` beside this program, else on the PATH; empty
// when there is none.
QString QuizProgram();
