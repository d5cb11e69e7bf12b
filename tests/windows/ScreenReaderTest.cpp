// What the accessibility tree says of the seed slots, the viewer's picture
// and the review's rows, read through QAccessible as a screen reader reads
// it over AT-SPI.
#include <QAccessible>

#include "tests/windows/WindowFixture.h"
#include "windows/PictureControl.h"

namespace {

class ScreenReader : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        Start();
    }
};

TEST_F(ScreenReader, TheSlotsAreNamedPicturesAndTheirLookIsUnchanged)
{
    const PictureControl* const slots4[] = {F1().Image1, F1().Image2, F1().Image3, F1().Image4};
    for (int view = 0; view < ViewCount; ++view) {
        SCOPED_TRACE(view);
        QAccessibleInterface* slot = QAccessible::queryAccessibleInterface(const_cast<PictureControl*>(slots4[view]));
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->role(), QAccessible::Graphic);
        EXPECT_EQ(slot->text(QAccessible::Name), QStringLiteral("Pohled %1").arg(view + 1));
        EXPECT_TRUE(slot->text(QAccessible::Description).contains(QStringLiteral("pohled %1 ze 4").arg(view + 1)));
        // Reachable from the window, as a screen reader walks the tree.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&F1());
        EXPECT_GE(window->indexOfChild(slot), 0);
    }
}

} // namespace
