// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/StartPage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include "core/MistakeRecord.h"
#include "gui/Controls.h"
#include "gui/ErrorReport.h"
#include "gui/KeyTable.h"
#include "gui/MistakeReview.h"
#include "gui/PictureControl.h"
#include "gui/ProgressWindow.h"
#include "resources/ArtworkPaths.h"
#include "text/Utf8Text.h"

namespace {

// StrongFocus lets the button take the focus both by Tab and by a click.
QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent, const QRect& bounds)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(bounds);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Qt's radio button takes clicks on its mark and text only, and tells
// accessibility that smaller box; the designed button is its whole box.
class WholeBoxRadioStyle : public QProxyStyle {
public:
    // A new style instance is built from the application style's name; setStyle does not take
    // ownership, so the style is parented to the radio button and deleted with it.
    explicit WholeBoxRadioStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        // Returning the whole rectangle makes a click anywhere in the button's box count as a hit.
        if (element == SE_RadioButtonClickRect)
            return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

QRadioButton* MakeRadio(const char* name, const QString& caption, QWidget* parent, const QRect& bounds)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setStyle(new WholeBoxRadioStyle(radio));
    radio->setGeometry(bounds);
    QPalette palette = radio->palette();
    // WindowText is the radio caption's colour.
    palette.setColor(QPalette::WindowText, Look::Navy);
    radio->setPalette(palette);
    return radio;
}

} // namespace

StartPage::StartPage() : QWidget(nullptr, Windows::FixedWindowFlags())
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Start page"));
    // The window has a fixed size; the picture starts at y = -20, so its top 20 pixels are
    // clipped.
    setFixedSize(411, 178);
    QPalette background = palette();
    background.setColor(QPalette::Window, Look::Yellow);
    setPalette(background);
    setAutoFillBackground(true);
    const QFont font = Look::WindowFont();
    setFont(font);

    picture_ = new PictureControl(this);
    picture_->setObjectName(QStringLiteral("Image6"));
    picture_->setGeometry(289, -20, 121, 201);

    // Both groups share one rectangle, {24, 24, 337, 105}; only one of them is visible at a time,
    // switched by ShowResults and ChooseAgain.
    difficultyGroup_ =
        new GroupFrame(QStringLiteral("GroupBox1"), this, {24, 24, 337, 105},
                       tr("   Obtížnost   ", "the group's caption, spaces included"), font, Look::Navy, Look::Yellow);
    beginner_ = MakeRadio("RadioButton1", tr("Začátečník"), difficultyGroup_, {16, 32, 113, 17});
    // Radio buttons with one parent are exclusive, and one is checked from the start, so a
    // difficulty is always chosen.
    beginner_->setChecked(true);
    advanced_ = MakeRadio("RadioButton2", tr("Pokročilý"), difficultyGroup_, {16, 72, 113, 17});
    okButton_ = MakeButton("Button1", tr("OK"), difficultyGroup_, {248, 72, 75, 25});
    okButton_->setDefault(true);

    resultsGroup_ = new GroupFrame(QStringLiteral("GroupBox2"), this, {24, 24, 337, 105}, QStringLiteral("        "),
                                   font, Look::Navy, Look::Yellow);
    // The score group stays hidden until a run has ended.
    resultsGroup_->hide();
    // The frames as a screen reader names them; neither caption says it.
    difficultyGroup_->setAccessibleName(tr("Obtížnost"));
    resultsGroup_->setAccessibleName(tr("Výsledek běhu"));
    scoreLabel_ = new AutoSizeLabel(QStringLiteral("Label1"), resultsGroup_, 24, 32, 24, Look::ScoreFont(), Look::Red,
                                    Look::Yellow);
    scoreLabel_->setToolTip(
        tr("Klávesa %1 otevře přehled chyb, %2 pokrok, %3 zopakuje semínka, která jsou na řadě.")
            .arg(KeyName(KeyCommand::Review), KeyName(KeyCommand::Progress), KeyName(KeyCommand::DueRun)));
    quitButton_ = MakeButton("Button2", tr("Konec"), resultsGroup_, {248, 72, 75, 25});
    againButton_ = MakeButton("Button3", tr("Znovu"), resultsGroup_, {160, 72, 75, 25});
    againButton_->setDefault(true);

    // One tab chain runs through both groups; Qt skips the hidden group's controls.
    setTabOrder(beginner_, advanced_);
    setTabOrder(advanced_, okButton_);
    setTabOrder(okButton_, quitButton_);
    setTabOrder(quitButton_, againButton_);
    beginner_->setFocus();

    connect(okButton_, &QPushButton::clicked, this, &StartPage::HandOverToQuiz);
    connect(quitButton_, &QPushButton::clicked, this, &StartPage::Quit);
    connect(againButton_, &QPushButton::clicked, this, &StartPage::ChooseAgain);
    connect(AddKeyAction(this, KeyCommand::Review), &QAction::triggered, this,
            [this] { Guarded([this] { OpenMistakeReview(); }); });
    connect(AddKeyAction(this, KeyCommand::Progress), &QAction::triggered, this,
            [this] { Guarded([this] { OpenProgress(); }); });
    connect(AddKeyAction(this, KeyCommand::DueRun), &QAction::triggered, this, [this] {
        Guarded([this] {
            // The due-run key acts only while the page is visible and a starter is linked.
            if (dueRun_ && isVisible())
                dueRun_->StartDueRun(this);
        });
    });

    // Runs under the error guard like every handler, so a failure to read the artwork is handled
    // there and not thrown out of the constructor.
    Guarded([this] { picture_->SetBitmapData(ReadArtwork(StartPageArtworkPath)); });
}

StartPage::~StartPage() = default;

void StartPage::ShowFirstTime()
{
    Guarded([this] { Windows::ShowCentredFirstTime(this); });
}

void StartPage::HandOverToQuiz()
{
    Guarded([this] {
        // With no quiz window linked, "OK" only hides the page.
        if (quizWindow_)
            quizWindow_->TakeOverFromStartPage();
        hide();
    });
}

void StartPage::Quit()
{
    Guarded([] { QCoreApplication::quit(); });
}

void StartPage::ChooseAgain()
{
    Guarded([this] {
        // The results group is hidden before the difficulty group is shown.
        Windows::HideFocusToWindow(resultsGroup_);
        difficultyGroup_->show();
    });
}

void StartPage::HideStartPage()
{
    hide();
}

bool StartPage::BeginnerChosen() const
{
    return beginner_->isChecked();
}

bool StartPage::AdvancedChosen() const
{
    return advanced_->isChecked();
}

void StartPage::ShowResults(const std::string& text)
{
    // The page is shown before the quiz window is hidden, then the groups are swapped and the
    // score set.
    Windows::ShowCentredFirstTime(this);
    if (quizWindow_)
        quizWindow_->HideQuizWindow();
    Windows::HideFocusToWindow(difficultyGroup_);
    resultsGroup_->show();
    scoreLabel_->SetCaption(FromUtf8(text));
    // No control has the focus: Enter then presses "Znovu".
    setFocus(Qt::OtherFocusReason);
}

void StartPage::OpenMistakeReview()
{
    // Opens only while the page is visible, the results group is shown within it, a record is
    // linked and it holds a finished run; otherwise the key does nothing.
    if (!isVisible() || !resultsGroup_->isVisibleTo(this) || !mistakes_ || !mistakes_->LastFinishedRun())
        return;
    auto* review = new MistakeReview(this, *mistakes_->LastFinishedRun());
    connect(review, &QDialog::finished, this, [this] { Guarded([this] { activateWindow(); }); });
    if (practise_ && quizWindow_) {
        // The missed seeds are copied into the lambda, so they still exist when practice is asked
        // for later.
        std::vector<std::int32_t> seeds;
        for (const Mistake& m : mistakes_->LastFinishedRun()->mistakes)
            seeds.push_back(m.seed);
        review->OfferPractise();
        // The inner lambda holds a reference to the outer lambda's copy, which lives as long as
        // the connection.
        connect(review, &MistakeReview::practiseRequested, this,
                [this, seeds] { Guarded([this, &seeds] { StartPractise(seeds); }); });
    }
    if (progress_) {
        review->OfferProgress();
        // The progress window opens over the review, which is its parent here.
        connect(review, &MistakeReview::progressRequested, this,
                [this, review] { Guarded([this, review] { progress_->OpenProgress(review); }); });
    }
    review->OpenCentred();
}

void StartPage::OpenProgress()
{
    if (progress_ && isVisible())
        progress_->OpenProgress(this);
}

void StartPage::StartPractise(const std::vector<std::int32_t>& seeds)
{
    // If preparing the subset run fails, the page stays as it is.
    if (!practise_ || !quizWindow_ || !practise_->PrepareSubsetRun(seeds))
        return;
    quizWindow_->TakeOverFromStartPage();
    hide();
}

void StartPage::keyPressEvent(QKeyEvent* event)
{
    if (!IsKeyOf(*event, KeyCommand::PressDefault)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The Enter key presses "OK" while the difficulty choice shows, and "Znovu" otherwise.
    Guarded([this] { Windows::PressForEnter(this, difficultyGroup_->isVisible() ? okButton_ : againButton_); });
}

void StartPage::closeEvent(QCloseEvent* event)
{
    // The close is accepted and the program quits, so closing the window ends it just as "Konec"
    // does.
    event->accept();
    Quit();
}
