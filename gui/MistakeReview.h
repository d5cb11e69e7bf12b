// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QString>
#include <QWidget>

#include "core/AnswerDifference.h"
#include "core/MistakeRecord.h"

class QScrollArea;
// "Přehled chyb": the run that ended last, for the start page's F2. Its score
// on top, then one row per wrong answer in run order: a small picture of the
// seed (view 3, which every seed has), the correct name, and the answer as
// given with each letter that differs marked. Escape or closing returns to
// the start page, which takes no input while the review is open.
class MistakeReview : public QWidget {
    Q_OBJECT

public:
    // Over the start page; deleted when closed.
    MistakeReview(QWidget* startPage, const FinishedRun& run);

    // Runs once the review has closed, its hold on the start page released.
    void SetOnClosed(std::function<void()> closed) { closed_ = std::move(closed); }
    // "Procvičit chyby" (and PractiseKey): runs after the review has closed.
    // Without it the button is not offered; with no mistakes it is disabled.
    void SetOnPractise(std::function<void()> practise);
    // "Pokrok" (and ProgressKey, F4): opens over the review.
    void SetOnProgress(std::function<void()> progress);
    // Shown centred, active, modal to the start page.
    void Open();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FitToContent(const QScrollArea* scroll);
    void Practise();
    void Progress();

    std::function<void()> closed_;
    std::function<void()> practise_;
    std::function<void()> progress_;
    class QPushButton* practiseButton_ = nullptr;
    class QPushButton* progressButton_ = nullptr;
    bool anyMistake_ = false;
};

// The key on the start page that opens the review, while the results show.
inline constexpr Qt::Key ReviewKey = Qt::Key_F2;
// The key in the review that starts "Procvičit chyby".
inline constexpr Qt::Key PractiseKey = Qt::Key_F5;

// The answer as the review shows it, as rich text: letters as in the name
// plain, a changed letter underlined and an extra one struck through (both
// red), "‸" where a letter is missing and "␣" where a space is missing (both
// blue); a marked space shows as "␣", so a doubled or a trailing space can be
// seen. The text itself is escaped: an answer is never read as markup.
QString MarkedAnswerHtml(const std::vector<MarkedSegment>& segments);

// The same marks in words, for a screen reader: "Rozdíly: „y“ místo „ý“".
// Empty when nothing differs.
QString MarkedAnswerSpoken(const std::vector<MarkedSegment>& segments);

struct PictureBox;

// The size of a seed's small picture standing for the seed slot `slot`: its
// shape at 22 %, rounded up.
QSize ReviewThumbnailSize(const PictureBox& slot);

// A seed's small picture in the review, read from the picture folder once it
// is first on view and shrunk to fit its box; a file that cannot be read or
// decoded shows nothing and is not reported again. The reading waits for the
// event loop, so the review is on screen at once and a folder of large camera
// files fills in picture by picture, only the rows on view.
class ReviewThumbnail : public QWidget {
    Q_OBJECT

public:
    ReviewThumbnail(QWidget* parent, std::string path, QSize box);

    // The picture as drawn, null before the first draw or when nothing decodes.
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Load();

    std::string path_;
    bool asked_ = false;
    QImage image_;
    QPoint at_;
};
