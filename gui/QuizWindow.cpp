// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/QuizWindow.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>

#include "core/AnswerLog.h"
#include "core/SeedCatalogue.h"
#include "gui/Controls.h"
#include "gui/ErrorReport.h"
#include "gui/KeyTable.h"
#include "gui/PhotoViewer.h"
#include "gui/PictureControl.h"
#include "gui/ScreenReaderNames.h"
#include "gui/SeedWarmUp.h"
#include "picture/PictureFile.h"
#include "picture/SeedSlots.h"
#include "resources/ArtworkPaths.h"
#include "text/Utf8Text.h"

namespace {

constexpr int ListRowHeight = 19;
constexpr int ListVisibleRows = 30;

// Rows of the pick list's popup are as high as the window font's text.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ListRowHeight};
    }
};

PictureControl* MakePicture(const char* name, QWidget* parent, const QRect& bounds)
{
    auto* picture = new PictureControl(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(bounds);
    return picture;
}

PictureControl* MakeSlot(QWidget* parent, const PictureBox& box)
{
    PictureControl* slot = MakePicture(box.name, parent, {box.left, box.top, box.width, box.height});
    slot->SetStretch(box.stretch);
    slot->SetProportional(box.proportional);
    slot->SetCenter(box.center);
    return slot;
}

void SetColours(QWidget* widget, const QColor& text, const QColor& background)
{
    QPalette palette = widget->palette();
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
        palette.setColor(role, text);
        palette.setColor(QPalette::Disabled, role, Look::Grey);
    }
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(role, background);
    widget->setPalette(palette);
}

// Artwork stored with the program, read from its resources when first drawn.
class ArtworkLater final : public PictureLater {
public:
    enum class Format {
        Jpeg,
        Bitmap
    };
    ArtworkLater(const char* resource, Format format) : resource_(resource), format_(format) {}

private:
    std::shared_ptr<const Picture> Make() override
    {
        const QByteArray data = ReadArtwork(resource_);
        std::vector<std::uint8_t> bytes(data.begin(), data.end());
        return format_ == Format::Jpeg ? Picture::FromJpegData(std::move(bytes)) : Picture::FromBitmapData(bytes);
    }

    const char* resource_;
    Format format_;
};

} // namespace

QuizWindow::QuizWindow(QuizState& state, QuizRandom* random)
    : QWidget(nullptr, Windows::FixedWindowFlags()), state_(state), random_(random ? random : &ownRandom_)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Sorvita", "the program's name"));
    setFixedSize(766, 579);
    QPalette background = palette();
    background.setColor(QPalette::Window, Look::Black);
    setPalette(background);
    setAutoFillBackground(true);
    const QFont font = Look::WindowFont();
    setFont(font);

    // Created in stacking order: each control lies above those before it.
    CreateBackgroundAndSlots(font);
    CreateFeedbackBox(font);
    CreateAnswerInputs();
    CreateIntroPanel(font);
    SetUpKeyboard();
    LoadArtwork();
}

void QuizWindow::CreateBackgroundAndSlots(const QFont& font)
{
    falcon_ = MakePicture("Image5", this, {0, 0, 449, 585});
    falcon_->SetStretch(true);
    seedSlots_[2] = MakeSlot(this, SeedSlots[2]);
    seedSlots_[0] = MakeSlot(this, SeedSlots[0]);
    panel_ = MakePicture("Image6", this, {448, 0, 321, 585});
    panel_->SetStretch(true);
    seedSlots_[3] = MakeSlot(this, SeedSlots[3]);
    nameLabel_ = new AutoSizeLabel(QStringLiteral("Label1"), this, 576, 8, 19, font, Look::Navy, Look::Yellow);
    nameLabel_->SetCaption(tr("Název"));
    counterLabel_ = new AutoSizeLabel(QStringLiteral("Label6"), this, 576, 80, 19, font, Look::Navy, Look::Yellow);
    seedSlots_[1] = MakeSlot(this, SeedSlots[1]);
    NameSeedSlots({seedSlots_[0], seedSlots_[1], seedSlots_[2], seedSlots_[3]});
    warmUp_ = new SeedWarmUp(this, seedSlots_, state_);
}

void QuizWindow::CreateFeedbackBox(const QFont& font)
{
    correctionBox_ =
        new GroupFrame(QStringLiteral("GroupBox3"), this, {8, 0, 553, 89}, QString(), font, Look::White, Look::Yellow);
    correctionBox_->hide();
    correctNameLabel_ =
        new AutoSizeLabel(QStringLiteral("Label3"), correctionBox_, 8, 24, 19, font, Look::Navy, Look::Yellow);
    errorLabel_ = new AutoSizeLabel(QStringLiteral("Label7"), correctionBox_, 8, 0, 19, font, Look::Navy, Look::Yellow);
    errorLabel_->SetCaption(tr("  Chyb: ", "until the first correction replaces it"));
}

void QuizWindow::CreateAnswerInputs()
{
    typedAnswer_ = new QLineEdit(this);
    typedAnswer_->setObjectName(QStringLiteral("Edit1"));
    typedAnswer_->setGeometry(576, 32, 169, 25);
    // A flat one-pixel border, black on white.
    typedAnswer_->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; background: %2; color: %1; padding: 0 1px; }")
            .arg(Look::Black.name(), Look::White.name()));
    typedAnswer_->hide();

    pickedAnswer_ = new QComboBox(this);
    pickedAnswer_->setObjectName(QStringLiteral("ComboBox1"));
    pickedAnswer_->setGeometry(576, 32, 169, 27);
    pickedAnswer_->setEditable(false);
    pickedAnswer_->setInsertPolicy(QComboBox::InsertAtBottom);
    pickedAnswer_->setMaxVisibleItems(ListVisibleRows);
    pickedAnswer_->setItemDelegate(new FixedRowDelegate(pickedAnswer_));
    // combobox-popup 0: without it the style may open the list as a menu over
    // the current item, ignoring the number of visible rows. A style sheet on
    // the combo box overrides the palette of its opened list, so the list's
    // colours are in the sheet too; rows not selected keep them, or the style
    // would tint the first row before anything is picked.
    pickedAnswer_->setStyleSheet(
        QStringLiteral("QComboBox { combobox-popup: 0; }"
                       "QComboBox QAbstractItemView { background: %1; color: %2; outline: 0; }"
                       "QComboBox QAbstractItemView::item:!selected { background: %1; color: %2; }"
                       "QComboBox QAbstractItemView::item:selected { background: palette(highlight);"
                       " color: palette(highlighted-text); }")
            .arg(Look::Yellow.name(), Look::Navy.name()));
    SetColours(pickedAnswer_, Look::Navy, Look::Yellow);
    SetColours(pickedAnswer_->view(), Look::Navy, Look::Yellow);
    pickedAnswer_->hide();

    actionButton_ = new QPushButton(FromUtf8(PhaseCaption(state_.Phase)), this);
    actionButton_->setObjectName(QStringLiteral("BitBtn1"));
    actionButton_->setGeometry(672, 72, 75, 25);
    actionButton_->setDefault(true);
    SetColours(actionButton_, Look::Navy, actionButton_->palette().color(QPalette::Button));
    connect(actionButton_, &QPushButton::clicked, this, &QuizWindow::ActionButtonClicked);
    // "Název" names the answer box for a screen reader: the pick list until
    // the hand-over shows the typing field instead.
    nameLabel_->setBuddy(pickedAnswer_);
}

void QuizWindow::CreateIntroPanel(const QFont& font)
{
    introPanel_ = new GroupFrame(QStringLiteral("GroupBox1"), this, {0, 0, 769, 585}, QString(), font,
                                 palette().color(QPalette::WindowText), Look::White);
    introPicture_ = MakePicture("Image7", introPanel_, {192, 24, 409, 545});
    introPicture_->SetProportional(true);
    startButton_ = new QPushButton(tr("Start"), introPanel_);
    startButton_->setObjectName(QStringLiteral("Button1"));
    startButton_->setGeometry(672, 32, 75, 521);
    startButton_->setDefault(true);
    connect(startButton_, &QPushButton::clicked, this, &QuizWindow::StartClicked);
}

void QuizWindow::SetUpKeyboard()
{
    for (QWidget* control : {static_cast<QWidget*>(typedAnswer_), static_cast<QWidget*>(pickedAnswer_),
                             static_cast<QWidget*>(actionButton_), static_cast<QWidget*>(startButton_)})
        control->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(typedAnswer_, pickedAnswer_);
    setTabOrder(pickedAnswer_, actionButton_);
    setTabOrder(actionButton_, startButton_);
    startButton_->setFocus();
    // Enter is no action: the focused control sees it first (an open pick
    // list takes its choice with it), and keyPressEvent the rest.
    connect(AddKeyAction(this, KeyCommand::Photograph), &QAction::triggered, this,
            [this] { Guarded([this] { OpenPhotograph(-1); }); });
}

void QuizWindow::LoadArtwork()
{
    // Read when the window is first drawn (or asked about), not while the
    // start page waits to be shown. One falcon photograph behind both
    // controls: read and its header parsed once.
    const auto falcon = std::make_shared<ArtworkLater>(FalconArtworkPath, ArtworkLater::Format::Jpeg);
    falcon_->SetPictureLater(falcon);
    introPicture_->SetPictureLater(falcon);
    panel_->SetPictureLater(std::make_shared<ArtworkLater>(PanelArtworkPath, ArtworkLater::Format::Bitmap));
}

QuizWindow::~QuizWindow() = default;

void QuizWindow::SetUpQuiz()
{
    Guarded([this] { InitQuiz(Run()); });
}

void QuizWindow::TakeOverFromStartPage()
{
    Guarded([this] {
        takingOver_ = !isActiveWindow();
        Windows::ShowCentredFirstTime(this);
        // An activated window whose controls have no focus gives it to the
        // first that can take it; once the intro panel is gone, that is.
        if (!introPanel_->isVisible() && NoControlFocused())
            focusNextChild();
    });
    ReadDifficulty();
    Guarded([this] { SeedOnView(); });
}

void QuizWindow::SeedOnView()
{
    if (answers_ && isVisible() && !introPanel_->isVisible())
        answers_->SeedShown(state_.AskedCount, state_.CurrentSeed);
}

bool QuizWindow::PrepareSubsetRun(const std::vector<std::int32_t>& seeds)
{
    // A picture that fails to load is reported; the run over the seeds goes on, as any run does.
    Guarded([&] { StartSubsetRun(Run(), seeds); });
    return !subset_.seeds.empty();
}

bool QuizWindow::PrepareDueRun(const std::vector<std::int32_t>& seeds)
{
    Guarded([&] { StartSubsetRun(Run(), seeds, SubsetOrder::AsGiven); });
    return !subset_.seeds.empty();
}

void QuizWindow::HideQuizWindow()
{
    hide();
}

bool QuizWindow::NoControlFocused() const
{
    QWidget* focus = focusWidget();
    return !answerFocus_ && (!focus || focus == this);
}

void QuizWindow::WindowActivated()
{
    // The hand-over has settled the focus already, and ReadDifficulty may
    // have passed it to the window on purpose.
    if (std::exchange(takingOver_, false))
        return;
    // Back from the photo viewer, which took no focus from the window.
    if (std::exchange(returningFromViewer_, false))
        return;
    // Back from another program or an error box.
    if (!introPanel_->isVisible() && NoControlFocused())
        focusNextChild();
}

void QuizWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guarded([this] { WindowActivated(); });
}

void QuizWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Shown and hidden again without being activated: the next activation is a return.
    if (!event->spontaneous()) {
        takingOver_ = false;
        returningFromViewer_ = false;
    }
}

void QuizWindow::ReadDifficulty()
{
    Guarded([this] {
        if (startPage_)
            startPage_->HideStartPage();
        if (!startPage_ || startPage_->BeginnerChosen()) {
            state_.AdvancedMode = 0;
            pickedAnswer_->show();
            nameLabel_->setBuddy(pickedAnswer_);
            HideAnswerInput(typedAnswer_);
        } else if (startPage_->AdvancedChosen()) {
            state_.AdvancedMode = 1;
            typedAnswer_->show();
            nameLabel_->setBuddy(typedAnswer_);
            HideAnswerInput(pickedAnswer_);
        }
    });
}

void QuizWindow::HideAnswerInput(QWidget* input)
{
    // Its focus passes to the window, also the focus it keeps while disabled.
    if (answerFocus_ == input)
        answerFocus_ = nullptr;
    Windows::HideFocusToWindow(input);
}

void QuizWindow::ActionButtonClicked()
{
    Guarded([this] { ActionPressed(Run()); });
}

void QuizWindow::StartClicked()
{
    Guarded([this] {
        Windows::HideFocusToWindow(introPanel_);
        SeedOnView();
    });
}

void QuizWindow::keyPressEvent(QKeyEvent* event)
{
    if (!IsKeyOf(*event, KeyCommand::PressDefault)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // "Start" is the default while the intro panel covers the window.
    Guarded([this] { Windows::PressForEnter(this, introPanel_->isVisible() ? startButton_ : actionButton_); });
}

void QuizWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    Guarded([this, at = event->position().toPoint()] {
        const PictureControl* drawn = PictureDrawnAt(this, at);
        for (int view = 0; view < ViewCount; ++view) {
            if (drawn && drawn == seedSlots_[static_cast<std::size_t>(view)])
                OpenPhotograph(view);
        }
    });
}

void QuizWindow::OpenPhotograph(int view)
{
    if (!isVisible() || introPanel_->isVisibleTo(this))
        return;
    std::vector<ViewerPhotograph> photographs = PhotographsInSlots(seedSlots_);
    const auto shown = std::find_if(photographs.begin(), photographs.end(),
                                    [view](const ViewerPhotograph& p) { return view < 0 || p.view == view; });
    if (shown == photographs.end())
        return;
    const auto first = static_cast<std::size_t>(shown - photographs.begin());
    auto* viewer = new PhotoViewer(this, std::move(photographs), first);
    connect(viewer, &QDialog::finished, this, &QuizWindow::ViewerClosed);
    viewer->OpenMaximised();
}

void QuizWindow::ViewerClosed()
{
    Guarded([this] {
        returningFromViewer_ = NoControlFocused();
        activateWindow();
    });
}

void QuizWindow::closeEvent(QCloseEvent* event)
{
    // The quiz window is the main window: closing it ends the program.
    event->accept();
    QCoreApplication::quit();
}

void QuizWindow::ShowSeedPictures(std::int32_t seed)
{
    const PicturePaths paths = SeedPicturePaths(seed);
    for (int view = 0; view < ViewCount; ++view)
        seedSlots_[static_cast<std::size_t>(view)]->LoadFromFile(paths[static_cast<std::size_t>(view)]);
    warmUp_->SeedShown();
}

void QuizWindow::SetSeedCounterText(const std::string& text)
{
    counterLabel_->SetCaption(FromUtf8(text));
}

void QuizWindow::ShowCorrection(const std::string& name, const std::string& errorText)
{
    correctionBox_->show();
    correctNameLabel_->SetCaption(FromUtf8(name));
    errorLabel_->SetCaption(FromUtf8(errorText));
}

void QuizWindow::HideCorrection()
{
    Windows::HideFocusToWindow(correctionBox_);
}

void QuizWindow::SetActionCaption(const std::string& caption)
{
    actionButton_->setText(FromUtf8(caption));
}

std::string QuizWindow::PickedName() const
{
    return pickedAnswer_->currentIndex() < 0 ? std::string() : ToUtf8(pickedAnswer_->currentText());
}

std::string QuizWindow::TypedName() const
{
    return ToUtf8(typedAnswer_->text());
}

void QuizWindow::SetAnswerInputsEnabled(bool on)
{
    // The answer input that has the focus keeps it while disabled. Qt would
    // move it on to the action button, where Space would press it; it waits
    // on the window instead. Enabled again, the input takes it back unless
    // the user gave it to another control meanwhile, also while the window is
    // hidden at the end of a run: the next activation then gives it back.
    QWidget* focus = focusWidget();
    if (!on && (focus == typedAnswer_ || focus == pickedAnswer_)) {
        answerFocus_ = focus;
        setFocus(Qt::OtherFocusReason);
    }
    typedAnswer_->setEnabled(on);
    pickedAnswer_->setEnabled(on);
    if (on && answerFocus_) {
        QWidget* input = std::exchange(answerFocus_, nullptr);
        if (NoControlFocused())
            input->setFocus(Qt::OtherFocusReason);
    }
}

void QuizWindow::ClearAnswerInputs()
{
    typedAnswer_->clear();
    pickedAnswer_->setCurrentIndex(-1);
}

void QuizWindow::AddPickListItem(const std::string& name)
{
    // A pick-only combo box selects its first item by itself; the list must
    // stay without a selection until the user picks.
    const int selected = pickedAnswer_->currentIndex();
    const QString item = FromUtf8(name);
    pickedAnswer_->addItem(item);
    pickedAnswer_->setCurrentIndex(selected);
    // The opened list is wide enough to show every name whole: several
    // differ only in their last word. Its rows are drawn in the combo box's
    // font, which the list takes only when it is first shown (until then it
    // has the application's, narrower under Windows).
    QAbstractItemView* list = pickedAnswer_->view();
    const int needed = pickedAnswer_->fontMetrics().horizontalAdvance(item) + 2 * list->frameWidth()
        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
    list->setMinimumWidth(std::max(list->minimumWidth(), needed));
}

void QuizWindow::ShowResults(const std::string& text)
{
    if (startPage_)
        startPage_->ShowResults(text);
}
