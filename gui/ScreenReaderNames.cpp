// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ScreenReaderNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace {

QAccessibleInterface* PictureRole(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("PictureControl") || className == QLatin1String("PhotoView")
        || className == QLatin1String("SeedThumbnail"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallPictureRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(PictureRole);
        return true;
    }();
    (void)installed;
}

void NameSeedSlots(const std::array<QWidget*, ViewCount>& seedSlots)
{
    InstallPictureRoles();
    static const char* const Descriptions[ViewCount] = {
        "První čtvercová fotografie semínka (pohled 1 ze 4). Zvětší ji dvojklik, klávesa F3 zvětší fotografie semínka.",
        "Druhá čtvercová fotografie semínka (pohled 2 ze 4). Zvětší ji dvojklik, klávesa F3 zvětší fotografie semínka.",
        ("Široká fotografie semínka vlevo dole (pohled 3 ze 4). Zvětší ji dvojklik, klávesa F3 zvětší fotografie "
         "semínka."),
        "Svislá fotografie semínka vpravo (pohled 4 ze 4). Zvětší ji dvojklik, klávesa F3 zvětší fotografie semínka.",
    };
    for (int view = 0; view < ViewCount; ++view) {
        QWidget* slot = seedSlots[static_cast<std::size_t>(view)];
        slot->setAccessibleName(QStringLiteral("Pohled %1").arg(view + 1));
        slot->setAccessibleDescription(QString::fromUtf8(Descriptions[view]));
    }
}
