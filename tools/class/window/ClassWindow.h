// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <QImage>
#include <QThreadPool>
#include <QWidget>

#include "classroom/ClassData.h"
#include "classroom/ClassSummary.h"

class ClassLoader;
class QAction;
class HeatMapView;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
struct HeatCell;

// Where the window asks the teacher for a folder or a file name. Tests put
// answers of their own in its place.
class ClassDialogs {
public:
    virtual ~ClassDialogs() = default;
    virtual QString ChooseFolder(QWidget* parent, const QString& start);
    virtual QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& proposed,
                                   const QString& filter);
};

// "Sorvita – výsledky třídy": a folder of the students' files read off the
// GUI thread (progress shown when it takes longer than a moment), then the
// class's seeds worst first with their pictures, the heat map of confusions
// (a cell chosen lists the students and answers behind it), the students with
// the line of their errors, the files that could not be read; filters by date
// and mode; the report (PDF) and the merged CSV saved atomically.
class ClassWindow : public QWidget {
    Q_OBJECT

public:
    // pictureFolder: where the seeds' small pictures come from (may be empty).
    explicit ClassWindow(const QString& pictureFolder, std::unique_ptr<ClassDialogs> dialogs = nullptr,
                         QWidget* parent = nullptr);
    ~ClassWindow() override;
    ClassWindow(const ClassWindow&) = delete;
    ClassWindow& operator=(const ClassWindow&) = delete;

    // Reads the folder; the window stays responsive meanwhile.
    void Open(const QString& folder);
    const ClassData* Data() const { return data_.get(); }
    const ClassSummary& Summary() const { return summary_; }
    const ClassFilter& Filter() const { return filter_; }

    // Through the dialogs; false when nothing was written (a problem is said in the window).
    bool SaveReport();
    bool SaveCsv();

signals:
    // The tables show a folder's results (after reading, or a filter's change).
    void ResultsShown();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildFilters();
    QWidget* BuildConfusionsTab();
    void BuildActions();
    void ChooseFolder();
    void ShowProgress(int done, int total);
    void Loaded(std::shared_ptr<const ClassData> data);
    void SetDateRange();
    void ApplyFilter();
    void FillSeeds();
    void FillConfusions();
    void FillStudents();
    void FillFiles();
    void ChooseCell(const HeatCell& cell);
    void LoadThumbnails();
    void ShowThumbnails();
    void Say(const QString& text, bool problem);
    QString ProposedName(const QString& extension) const;

    std::unique_ptr<ClassDialogs> dialogs_;
    QString pictureFolder_;
    ClassLoader* loader_;
    std::shared_ptr<const ClassData> data_;
    ClassSummary summary_;
    ClassFilter filter_;
    std::vector<QImage> thumbnails_;
    QThreadPool pictures_;
    std::atomic<bool> stopPictures_{false};
    QString folder_;

    QLabel* folderLabel_ = nullptr;
    QLabel* overview_ = nullptr;
    QLabel* message_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* mode_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* seeds_ = nullptr;
    HeatMapView* heatMap_ = nullptr;
    QListWidget* largest_ = nullptr;
    QLabel* cellTitle_ = nullptr;
    QListWidget* cellAnswers_ = nullptr;
    QTableWidget* students_ = nullptr;
    QTableWidget* files_ = nullptr;
    QPushButton* whole_ = nullptr;
    std::vector<QAction*> needData_; ///< what works only on answers
};
