// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/PairDrillWindow.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include "core/SeedCatalogue.h"
#include "gui/Controls.h"
#include "gui/ErrorReport.h"
#include "gui/KeyTable.h"
#include "gui/PictureControl.h"
#include "history/HistoryRecorder.h"
#include "text/Utf8Text.h"

namespace {

// The view every seed has a photograph of.
constexpr std::int32_t OverviewView = 3;

// A fixed-size picture control that stretches, keeps proportions and centres, so a photograph of
// any shape fills as much of the box as it can without distortion, and the layout around it does
// not shift from one photograph to the next.
PictureControl* MakePicture(const char* name, QWidget* parent, QSize size)
{
    auto* picture = new PictureControl(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setFixedSize(size);
    picture->SetStretch(true);
    picture->SetProportional(true);
    picture->SetCenter(true);
    return picture;
}

// The general accessible name is set before each load, and BuildPair replaces it with the seed's
// own name after this call. The view is an unchecked index into the seed's picture paths, so it
// must lie within them.
void ShowPhotograph(PictureControl* picture, std::int32_t seed, std::int32_t view)
{
    picture->setAccessibleName(PairDrillWindow::tr("Fotografie semínka"));
    Guarded([&] { picture->LoadFromFile(SeedPicturePaths(seed)[static_cast<std::size_t>(view)]); });
}

// UTC in ISO form with milliseconds: the one format used both for the drill's start and for each
// answer's time.
std::string TimeNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

} // namespace

// Each window draws a fresh random drill id, and every row it writes carries that id, so its
// trials stay apart from another drill on the same pair. The flags give a title bar, a system menu
// and a close button, but no minimise or maximise.
PairDrillWindow::PairDrillWindow(QWidget* over, std::int32_t first, std::int32_t second, std::vector<DrillTrial> trials,
                                 HistoryRecorder* recorder)
    : QDialog(over,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      seeds_{first, second}, trials_(std::move(trials)), recorder_(recorder),
      drillId_(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString())
{
    setObjectName(QStringLiteral("PairDrillWindow"));
    setWindowTitle(tr("Rozlišování"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    pair_ = BuildPair();
    layout->addWidget(pair_);

    // The trial photograph shares the layout with the pair and stays hidden until Begin; after
    // that, ShowPair keeps exactly one of the two visible.
    trialPicture_ = MakePicture("TrialPicture", this, {400, 300});
    trialPicture_->hide();
    layout->addWidget(trialPicture_, 0, Qt::AlignCenter);

    // %n takes the translation's plural form for the number of trials.
    verdict_ = new QLabel(tr("Prohlédněte si obě semínka vedle sebe. Pak přijde %n fotografií; u každé vyberte, "
                             "které semínko to je.",
                             nullptr, static_cast<int>(trials_.size())),
                          this);
    verdict_->setObjectName(QStringLiteral("Verdict"));
    verdict_->setWordWrap(true);
    verdict_->setAlignment(Qt::AlignCenter);
    layout->addWidget(verdict_);

    auto* buttons = new QHBoxLayout;
    // Each name has a button and a key, and both lead to Choose. The keys work from the start,
    // while the buttons are still hidden and trial_ is -1. Only Choose's choosing_ check stops a
    // key pressed before Begin, or after an answer, from acting.
    for (int i = 0; i < 2; ++i) {
        const KeyCommand key = i == 0 ? KeyCommand::DrillFirst : KeyCommand::DrillSecond;
        choose_[i] = new QPushButton(SeedNameText(seeds_[i]), this);
        choose_[i]->setObjectName(i == 0 ? QStringLiteral("ChooseFirst") : QStringLiteral("ChooseSecond"));
        choose_[i]->setToolTip(tr("Klávesa %1").arg(KeyName(key)));
        // Not auto-default, so Enter pressed while a name has focus does not pick that name.
        choose_[i]->setAutoDefault(false);
        choose_[i]->hide();
        connect(choose_[i], &QPushButton::clicked, this, [this, i] { Guarded([this, i] { Choose(i); }); });
        connect(AddKeyAction(this, key), &QAction::triggered, this, [this, i] { Guarded([this, i] { Choose(i); }); });
        buttons->addWidget(choose_[i]);
    }
    begin_ = new QPushButton(tr("Začít"), this);
    begin_->setObjectName(QStringLiteral("Begin"));
    begin_->setDefault(true);
    connect(begin_, &QPushButton::clicked, this, [this] { Guarded([this] { Begin(); }); });
    next_ = new QPushButton(tr("Další"), this);
    next_->setObjectName(QStringLiteral("Next"));
    next_->setDefault(true);
    next_->hide();
    connect(next_, &QPushButton::clicked, this, [this] { Guarded([this] { Next(); }); });
    buttons->addWidget(begin_);
    buttons->addWidget(next_);
    layout->addLayout(buttons);
}

// Both seeds side by side: a photograph of each over its name.
QWidget* PairDrillWindow::BuildPair()
{
    auto* pair = new QWidget(this);
    auto* pairLayout = new QHBoxLayout(pair);
    for (int i = 0; i < 2; ++i) {
        auto* column = new QVBoxLayout;
        auto* picture = MakePicture(i == 0 ? "FirstPicture" : "SecondPicture", pair, {240, 180});
        ShowPhotograph(picture, seeds_[i], OverviewView);
        picture->setAccessibleName(tr("Fotografie semínka %1").arg(SeedNameText(seeds_[i])));
        auto* name = new QLabel(SeedNameText(seeds_[i]), pair);
        name->setObjectName(i == 0 ? QStringLiteral("FirstName") : QStringLiteral("SecondName"));
        name->setAlignment(Qt::AlignCenter);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        column->addWidget(picture, 0, Qt::AlignCenter);
        column->addWidget(name);
        pairLayout->addLayout(column);
    }
    return pair;
}

void PairDrillWindow::OpenCentred()
{
    Windows::OpenCentredFirstTime(this);
}

// The drill's start is stamped here, so the time spent studying the pair is not part of it.
// trials_ must hold at least one trial, since ShowTrial indexes it at once.
void PairDrillWindow::Begin()
{
    started_ = TimeNow();
    begin_->hide();
    trial_ = 0;
    ShowTrial();
}

void PairDrillWindow::ShowPair(bool shown)
{
    pair_->setVisible(shown);
    trialPicture_->setVisible(!shown);
}

// The pair is hidden while a trial is on view, so the photograph cannot be matched against the
// named ones. The timer starts last, after the photograph has loaded, so a row's millis does not
// include the loading.
void PairDrillWindow::ShowTrial()
{
    const DrillTrial& trial = trials_[static_cast<std::size_t>(trial_)];
    ShowPair(false);
    ShowPhotograph(trialPicture_, trial.seed, trial.view);
    verdict_->setText(tr("%1. z %2: které semínko to je?").arg(trial_ + 1).arg(trials_.size()));
    next_->hide();
    for (QPushButton* button : choose_) {
        button->show();
        button->setEnabled(true);
    }
    choose_[0]->setFocus();
    choosing_ = true;
    onView_.start();
}

void PairDrillWindow::Choose(int which)
{
    // choosing_ is cleared at once, so a second click or key before Next is ignored, and each
    // trial gives one row and one count. Example: seeds_ is {A, B}, the trial's seed is B and
    // which is 0, so chosen is A and the answer is wrong.
    if (!choosing_)
        return;
    choosing_ = false;
    const DrillTrial& trial = trials_[static_cast<std::size_t>(trial_)];
    const std::int32_t chosen = seeds_[which];
    const bool right = chosen == trial.seed;
    right_ += right ? 1 : 0;
    // Without a recorder nothing is written, but the score, the verdict and the signal still
    // follow.
    if (recorder_) {
        DrillTrialRow row;
        row.drillId = drillId_;
        row.drillStarted = started_;
        row.seedA = seeds_[0];
        row.seedB = seeds_[1];
        row.position = trial_ + 1;
        row.seed = trial.seed;
        row.view = trial.view;
        row.chosen = chosen;
        row.correct = right;
        row.millis = onView_.elapsed();
        row.pictureFolder = recorder_->PictureFolder();
        row.answeredAt = TimeNow();
        recorder_->Writer().AddDrillTrial(std::move(row));
    }
    // The answer beside the other seed: both photographs and names again.
    ShowPair(true);
    for (QPushButton* button : choose_)
        button->setEnabled(false);
    verdict_->setText(
        right ? tr("Správně: %1.").arg(SeedNameText(trial.seed))
              : tr("Chyba: to bylo semínko %1, ne %2.").arg(SeedNameText(trial.seed), SeedNameText(chosen)));
    // With 6 trials, trial_ 5 is the last one: the total is appended, and Next becomes Zavřít,
    // which closes the window.
    const bool last = trial_ + 1 >= static_cast<int>(trials_.size());
    if (last)
        verdict_->setText(verdict_->text() + QLatin1Char(' ')
                          + tr("Hotovo: správně %1 z %2.").arg(right_).arg(trials_.size()));
    next_->setText(last ? tr("Zavřít") : tr("Další"));
    next_->show();
    next_->setFocus();
    // Emitted after the window shows the answer and the row has been written.
    emit trialAnswered(trial.seed, right);
}

void PairDrillWindow::Next()
{
    // The same last-trial test as in Choose. Closing deletes the window, as WA_DeleteOnClose is
    // set.
    if (trial_ + 1 >= static_cast<int>(trials_.size())) {
        close();
        return;
    }
    ++trial_;
    ShowTrial();
}
