// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/QuizWindow.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <QAbstractItemView>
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
#include "gui/PhotoViewer.h"
#include "gui/PictureControl.h"
#include "gui/ScreenReaderNames.h"
#include "gui/SeedWarmUp.h"
#include "picture/PictureFile.h"
#include "picture/SeedSlots.h"
#include "resources/ArtworkPaths.h"
#include "text/Utf8Text.h"

TForm1* Form1 = nullptr;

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

std::vector<std::uint8_t> ArtworkBytes(const QByteArray& data)
{
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            reinterpret_cast<const std::uint8_t*>(data.constData()) + data.size()};
}

} // namespace

TForm1::TForm1(QuizState& state, QuizRandom* random)
    : QWidget(nullptr, Windows::FixedWindowFlags()), state_(state), random_(random ? random : &ownRandom_)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Sorvita"));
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

void TForm1::CreateBackgroundAndSlots(const QFont& font)
{
    Image5 = MakePicture("Image5", this, {0, 0, 449, 585});
    Image5->SetStretch(true);
    Image3 = MakeSlot(this, SeedSlots[2]);
    Image1 = MakeSlot(this, SeedSlots[0]);
    Image6 = MakePicture("Image6", this, {448, 0, 321, 585});
    Image6->SetStretch(true);
    Image4 = MakeSlot(this, SeedSlots[3]);
    Label1 = new AutoSizeLabel(QStringLiteral("Label1"), this, 576, 8, 19, font, Look::Navy, Look::Yellow);
    Label1->SetCaption(QStringLiteral("Název"));
    Label6 = new AutoSizeLabel(QStringLiteral("Label6"), this, 576, 80, 19, font, Look::Navy, Look::Yellow);
    Image2 = MakeSlot(this, SeedSlots[1]);
    NameSeedSlots({Image1, Image2, Image3, Image4});
    warmUp_ = new SeedWarmUp(this, {Image1, Image2, Image3, Image4}, state_);
}

void TForm1::CreateFeedbackBox(const QFont& font)
{
    GroupBox3 =
        new GroupFrame(QStringLiteral("GroupBox3"), this, {8, 0, 553, 89}, QString(), font, Look::White, Look::Yellow);
    GroupBox3->hide();
    Label3 = new AutoSizeLabel(QStringLiteral("Label3"), GroupBox3, 8, 24, 19, font, Look::Navy, Look::Yellow);
    Label7 = new AutoSizeLabel(QStringLiteral("Label7"), GroupBox3, 8, 0, 19, font, Look::Navy, Look::Yellow);
    Label7->SetCaption(QStringLiteral("  Chyb: "));
}

void TForm1::CreateAnswerInputs()
{
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(576, 32, 169, 25);
    // A flat one-pixel border, black on white.
    Edit1->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; background: %2; color: %1; padding: 0 1px; }")
            .arg(Look::Black.name(), Look::White.name()));
    Edit1->hide();

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(576, 32, 169, 27);
    ComboBox1->setEditable(false);
    ComboBox1->setInsertPolicy(QComboBox::InsertAtBottom);
    ComboBox1->setMaxVisibleItems(ListVisibleRows);
    ComboBox1->setItemDelegate(new FixedRowDelegate(ComboBox1));
    // combobox-popup 0: without it the style may open the list as a menu over
    // the current item, ignoring the number of visible rows. A style sheet on
    // the combo box overrides the palette of its opened list, so the list's
    // colours are in the sheet too; rows not selected keep them, or the style
    // would tint the first row before anything is picked.
    ComboBox1->setStyleSheet(
        QStringLiteral("QComboBox { combobox-popup: 0; }"
                       "QComboBox QAbstractItemView { background: %1; color: %2; outline: 0; }"
                       "QComboBox QAbstractItemView::item:!selected { background: %1; color: %2; }"
                       "QComboBox QAbstractItemView::item:selected { background: palette(highlight);"
                       " color: palette(highlighted-text); }")
            .arg(Look::Yellow.name(), Look::Navy.name()));
    SetColours(ComboBox1, Look::Navy, Look::Yellow);
    SetColours(ComboBox1->view(), Look::Navy, Look::Yellow);
    ComboBox1->hide();

    BitBtn1 = new QPushButton(FromUtf8(CaptionOk), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(672, 72, 75, 25);
    BitBtn1->setDefault(true);
    SetColours(BitBtn1, Look::Navy, BitBtn1->palette().color(QPalette::Button));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TForm1::CreateIntroPanel(const QFont& font)
{
    GroupBox1 = new GroupFrame(QStringLiteral("GroupBox1"), this, {0, 0, 769, 585}, QString(), font,
                               palette().color(QPalette::WindowText), Look::White);
    Image7 = MakePicture("Image7", GroupBox1, {192, 24, 409, 545});
    Image7->SetProportional(true);
    Button1 = new QPushButton(QStringLiteral("Start"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(672, 32, 75, 521);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm1::SetUpKeyboard()
{
    for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(ComboBox1),
                             static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(Button1)})
        control->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(Edit1, ComboBox1);
    setTabOrder(ComboBox1, BitBtn1);
    setTabOrder(BitBtn1, Button1);
    Button1->setFocus();
}

void TForm1::LoadArtwork()
{
    // Read when the window is first drawn (or asked about), not while the
    // start page waits to be shown. One falcon photograph behind both
    // controls: read and its header parsed once.
    const PictureControl::PictureMaker falcon =
        PictureControl::MakeOnce([] { return Picture::FromJpegData(ArtworkBytes(ReadArtwork(FalconArtworkPath))); });
    Image5->SetPictureLater(falcon);
    Image7->SetPictureLater(falcon);
    Image6->SetPictureLater([] { return Picture::FromBitmapData(ArtworkBytes(ReadArtwork(PanelArtworkPath))); });
}

TForm1::~TForm1()
{
    // A viewer still open goes with the window, without calling back into it.
    for (PhotoViewer* viewer : findChildren<PhotoViewer*>(Qt::FindDirectChildrenOnly))
        viewer->SetOnClosed(nullptr);
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate()
{
    Guarded([this] { InitQuiz(Run()); });
}

void TForm1::TakeOverFromStartPage()
{
    Guarded([this] {
        takingOver_ = !isActiveWindow();
        Windows::ShowCentredFirstTime(this);
        // An activated window whose controls have no focus gives it to the
        // first that can take it; once the intro panel is gone, that is.
        if (!GroupBox1->isVisible() && NoControlFocused())
            focusNextChild();
    });
    FormActivate();
    Guarded([this] { SeedOnView(); });
}

void TForm1::SeedOnView()
{
    if (answers_ && isVisible() && !GroupBox1->isVisible())
        answers_->SeedShown(state_.AskedCount, state_.CurrentSeed);
}

bool TForm1::PrepareSubsetRun(const std::vector<std::int32_t>& seeds)
{
    // A picture that fails to load is reported; the run over the seeds goes on, as any run does.
    Guarded([&] { StartSubsetRun(Run(), seeds); });
    return !subset_.seeds.empty();
}

void TForm1::HideQuizWindow()
{
    hide();
}

bool TForm1::NoControlFocused() const
{
    QWidget* focus = focusWidget();
    return !answerFocus_ && (!focus || focus == this);
}

void TForm1::WindowActivated()
{
    // The hand-over has settled the focus already, and FormActivate may have
    // passed it to the window on purpose.
    if (std::exchange(takingOver_, false))
        return;
    // Back from the photo viewer, which took no focus from the window.
    if (std::exchange(returningFromViewer_, false))
        return;
    // Back from another program or an error box.
    if (!GroupBox1->isVisible() && NoControlFocused())
        focusNextChild();
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guarded([this] { WindowActivated(); });
}

void TForm1::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Shown and hidden again without being activated: the next activation is a return.
    if (!event->spontaneous()) {
        takingOver_ = false;
        returningFromViewer_ = false;
    }
}

void TForm1::FormActivate()
{
    Guarded([this] {
        if (startPage_)
            startPage_->HideStartPage();
        if (!startPage_ || startPage_->BeginnerChosen()) {
            state_.AdvancedMode = 0;
            ComboBox1->show();
            HideAnswerInput(Edit1);
        } else if (startPage_->AdvancedChosen()) {
            state_.AdvancedMode = 1;
            Edit1->show();
            HideAnswerInput(ComboBox1);
        }
    });
}

void TForm1::HideAnswerInput(QWidget* input)
{
    // Its focus passes to the window, also the focus it keeps while disabled.
    if (answerFocus_ == input)
        answerFocus_ = nullptr;
    Windows::HideFocusToWindow(input);
}

void TForm1::BitBtn1Click()
{
    Guarded([this] { ActionPressed(Run()); });
}

void TForm1::Button1Click()
{
    Guarded([this] {
        Windows::HideFocusToWindow(GroupBox1);
        SeedOnView();
    });
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == PhotographKey && event->modifiers() == Qt::NoModifier) {
        Guarded([this] { OpenPhotograph(-1); });
        return;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    // "Start" is the default while the intro panel covers the window.
    Guarded([this] { Windows::PressForEnter(this, GroupBox1->isVisible() ? Button1 : BitBtn1); });
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event)
{
    Guarded([this, at = event->position().toPoint()] {
        const PictureControl* drawn = PictureDrawnAt(this, at);
        const PictureControl* const viewSlots[ViewCount] = {Image1, Image2, Image3, Image4};
        for (int view = 0; view < ViewCount; ++view) {
            if (drawn && drawn == viewSlots[view])
                OpenPhotograph(view);
        }
    });
}

void TForm1::OpenPhotograph(int view)
{
    if (!isVisible() || GroupBox1->isVisibleTo(this))
        return;
    std::vector<ViewerPhotograph> photographs = PhotographsInSlots({Image1, Image2, Image3, Image4});
    const auto shown = std::find_if(photographs.begin(), photographs.end(),
                                    [view](const ViewerPhotograph& p) { return view < 0 || p.view == view; });
    if (shown == photographs.end())
        return;
    const auto first = static_cast<std::size_t>(shown - photographs.begin());
    auto* viewer = new PhotoViewer(this, std::move(photographs), first);
    viewer->SetOnClosed([this] {
        // The viewer held the window's input: the focus is as it was.
        returningFromViewer_ = NoControlFocused();
        activateWindow();
    });
    viewer->Open();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The quiz window is the main window: closing it ends the program.
    event->accept();
    QCoreApplication::quit();
}

void TForm1::ShowSeedPictures(std::int32_t seed)
{
    const PicturePaths paths = SeedPicturePaths(seed);
    PictureControl* const viewSlots[ViewCount] = {Image1, Image2, Image3, Image4};
    for (int view = 0; view < ViewCount; ++view)
        viewSlots[view]->LoadFromFile(paths[static_cast<std::size_t>(view)]);
    warmUp_->SeedShown();
}

void TForm1::SetSeedCounterText(const std::string& text)
{
    Label6->SetCaption(FromUtf8(text));
}

void TForm1::ShowCorrection(const std::string& name, const std::string& errorText)
{
    GroupBox3->show();
    Label3->SetCaption(FromUtf8(name));
    Label7->SetCaption(FromUtf8(errorText));
}

void TForm1::HideCorrection()
{
    Windows::HideFocusToWindow(GroupBox3);
}

std::string TForm1::ActionCaption() const
{
    return ToUtf8(BitBtn1->text());
}

void TForm1::SetActionCaption(const std::string& caption)
{
    BitBtn1->setText(FromUtf8(caption));
}

std::string TForm1::PickedName() const
{
    return ComboBox1->currentIndex() < 0 ? std::string() : ToUtf8(ComboBox1->currentText());
}

std::string TForm1::TypedName() const
{
    return ToUtf8(Edit1->text());
}

void TForm1::SetAnswerInputsEnabled(bool on)
{
    // The answer input that has the focus keeps it while disabled. Qt would
    // move it on to the action button, where Space would press it; it waits
    // on the window instead. Enabled again, the input takes it back unless
    // the user gave it to another control meanwhile, also while the window is
    // hidden at the end of a run: the next activation then gives it back.
    QWidget* focus = focusWidget();
    if (!on && (focus == Edit1 || focus == ComboBox1)) {
        answerFocus_ = focus;
        setFocus(Qt::OtherFocusReason);
    }
    Edit1->setEnabled(on);
    ComboBox1->setEnabled(on);
    if (on && answerFocus_) {
        QWidget* input = std::exchange(answerFocus_, nullptr);
        if (NoControlFocused())
            input->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::ClearAnswerInputs()
{
    Edit1->clear();
    ComboBox1->setCurrentIndex(-1);
}

void TForm1::AddPickListItem(const std::string& name)
{
    // A pick-only combo box selects its first item by itself; the list must
    // stay without a selection until the user picks.
    const int selected = ComboBox1->currentIndex();
    const QString item = FromUtf8(name);
    ComboBox1->addItem(item);
    ComboBox1->setCurrentIndex(selected);
    // The opened list is wide enough to show every name whole: several
    // differ only in their last word. Its rows are drawn in the combo box's
    // font, which the list takes only when it is first shown (until then it
    // has the application's, narrower under Windows).
    QAbstractItemView* list = ComboBox1->view();
    const int needed = ComboBox1->fontMetrics().horizontalAdvance(item) + 2 * list->frameWidth()
        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
    list->setMinimumWidth(std::max(list->minimumWidth(), needed));
}

void TForm1::ShowResults(const std::string& text)
{
    if (startPage_)
        startPage_->ShowResults(text);
}
