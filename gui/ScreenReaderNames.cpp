// SPDX-FileCopyrightText: 2026 Sorvita developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ScreenReaderNames.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include "gui/KeyTable.h"

namespace {

// Qt calls each installed accessibility factory with a class name and the object; returning
// nullptr leaves Qt to pick its own interface, so only the three named widget classes are changed,
// to the Graphic role.
QAccessibleInterface* PictureRole(const QString& className, QObject* object)
{
    // Only widgets can be cast to QWidget below; any other object is passed over.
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
    // A function-local static is initialised once, even with several threads, so the factory is
    // installed on the first call only and later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(PictureRole);
        return true;
    }();
    (void)installed;
}

void NameSeedSlots(const std::array<QWidget*, ViewCount>& seedSlots)
{
    // The factory is installed before the slots are described; after the first call this costs
    // nothing.
    InstallPictureRoles();
    // Each with the photograph key's name for %1.
    static const char* const Descriptions[ViewCount] = {
        QT_TRANSLATE_NOOP("ScreenReaderNames",
                          "První čtvercová fotografie semínka (pohled 1 ze 4). Zvětší ji "
                          "dvojklik, klávesa %1 zvětší fotografie semínka."),
        QT_TRANSLATE_NOOP("ScreenReaderNames",
                          "Druhá čtvercová fotografie semínka (pohled 2 ze 4). Zvětší ji "
                          "dvojklik, klávesa %1 zvětší fotografie semínka."),
        QT_TRANSLATE_NOOP("ScreenReaderNames",
                          "Široká fotografie semínka vlevo dole (pohled 3 ze 4). Zvětší ji "
                          "dvojklik, klávesa %1 zvětší fotografie semínka."),
        QT_TRANSLATE_NOOP("ScreenReaderNames",
                          "Svislá fotografie semínka vpravo (pohled 4 ze 4). Zvětší ji "
                          "dvojklik, klávesa %1 zvětší fotografie semínka."),
    };
    // Each view index gives a name and a description, e.g. index 2 gives "Pohled 3" and the third
    // description; every slot must be non-null, since each is used without a check.
    for (int view = 0; view < ViewCount; ++view) {
        QWidget* slot = seedSlots[static_cast<std::size_t>(view)];
        slot->setAccessibleName(QCoreApplication::translate("ScreenReaderNames", "Pohled %1").arg(view + 1));
        // QT_TRANSLATE_NOOP only marks the strings for the catalogue; they are translated here,
        // under the same "ScreenReaderNames" context, and the photograph key's name fills %1.
        slot->setAccessibleDescription(
            QCoreApplication::translate("ScreenReaderNames", Descriptions[view]).arg(KeyName(KeyCommand::Photograph)));
    }
}
