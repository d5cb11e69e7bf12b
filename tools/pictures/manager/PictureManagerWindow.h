// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QWidget>

#include "tools/pictures/manager/ManagedFolder.h"

class JobLink;
class PictureGridModel;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;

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
    // Asks the teacher a yes-or-no question; true for yes.
    using Confirmer = std::function<bool(QWidget* parent, const QString& title, const QString& text)>;

    explicit PictureManagerWindow(const QString& folder, QWidget* parent = nullptr);
    ~PictureManagerWindow() override;

    PictureGridModel& Model() { return *model_; }
    void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    void SetQuizStarter(QuizStarter starter) { startQuiz_ = std::move(starter); }
    void SetConfirmer(Confirmer confirm) { confirm_ = std::move(confirm); }
    // The quiz program to start instead of the one QuizProgram finds.
    void SetQuizProgram(const QString& program) { quizProgram_ = program; }

    // The picture folder shown, changed and remembered.
    void OpenFolder(const QString& folder);
    // Adds the photographs of a folder by the naming rule, on a worker thread.
    void AddPhotosFrom(const QString& source);
    // One photograph into one view (a drop on a cell), on a worker thread.
    void ReplaceFrom(int seed, int view, const QString& photo);
    bool Importing() const { return job_ != nullptr; }
    // Cancel: the photograph being read is left at its next row.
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
    // Asks before filling missing files in; false when nothing may be written.
    bool FillBeforeTrying();
    // Runs `work` on a worker thread with the progress row shown; its report
    // comes back to ImportDone. The window never waits for it: closed, it
    // only tells the work to stop and hears no more of it.
    void RunJob(const QString& what, std::function<AddReport(const ImportOptions&)> work);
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
    Confirmer confirm_;
    QString quizProgram_;
    std::shared_ptr<JobLink> job_;
};

// The quiz program: `sorvita` beside this program, else on the PATH; empty
// when there is none.
QString QuizProgram();
