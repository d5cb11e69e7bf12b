// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include <QImage>

class Picture;

// A picture as the quiz window draws it in the slot that shows `view`: laid out
// and decoded by the quiz's own picture code, on the slot's background, at the
// slot's size. After a decoding error the rows decoded before it show, and
// `error` holds the message the quiz would report. Safe on any thread.
QImage DrawInSlot(const std::shared_ptr<const Picture>& picture, int view, std::string* error);
