// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include <QDialog>
#include <QString>
#include <QWidget>

#include "core/AnswerDifference.h"
#include "core/MistakeRecord.h"

class QScrollArea;
// "Přehled chyb": the run that ended last, for the start page's review key.
// Its score on top, then one row per wrong answer in run order: a small
// picture of the seed (view 3, which every seed has), the correct name, and
// the answer as given with each letter that differs marked. Escape or
// closing returns to the start page, which takes no input while the review
// is open; finished() says it has closed, its hold on the start page released.
class MistakeReview : public QDialog {
    Q_OBJECT

public:
    // Over the start page; deleted when closed.
    MistakeReview(QWidget* startPage, const FinishedRun& run);

    // "Procvičit chyby" and its key, which close the review and then ask for
    // the practise run (practiseRequested). Not offered unless asked for;
    // disabled when the run had no mistakes.
    void OfferPractise();
    // "Pokrok" and its key, which ask for the progress window over the
    // review (progressRequested). Not offered unless asked for.
    void OfferProgress();
    // Shown centred, active, modal to the start page.
    void OpenCentred();

signals:
    void practiseRequested();
    void progressRequested();

private:
    void FitToContent(const QScrollArea* scroll);
    void Practise();
    void Progress();

    class QPushButton* practiseButton_ = nullptr;
    class QPushButton* progressButton_ = nullptr;
    bool anyMistake_ = false;
    bool practiseOffered_ = false;
    bool progressOffered_ = false;
};

// The answer as the review shows it, as rich text: letters as in the name
// plain, a changed letter underlined and an extra one struck through (both
// red), "‸" where a letter is missing and "␣" where a space is missing (both
// blue); a marked space shows as "␣", so a doubled or a trailing space can be
// seen. The text itself is escaped: an answer is never read as markup.
QString MarkedAnswerHtml(const std::vector<MarkedSegment>& segments);

// The same marks in words, for a screen reader: "Rozdíly: „y“ místo „ý“".
// Empty when nothing differs.
QString MarkedAnswerSpoken(const std::vector<MarkedSegment>& segments);
