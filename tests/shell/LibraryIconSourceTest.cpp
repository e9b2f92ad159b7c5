#include "shell/LibraryIconSource.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ui/ImgLibrary.h"

namespace {

// A data folder with the default set "Fugue" and a chosen set "Chosen", each of one red icon.
class LibraryIconSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        Write(QStringLiteral("Fugue"), 8, Qt::blue);
        Write(QStringLiteral("Chosen"), 7, Qt::red);
        FLibrary.SetLibraryName(QStringLiteral("Chosen"));
        FLibrary.SetPixelsPerInch(96);
    }

    void Write(const QString& aSet, int32_t aNumber, QColor aColour) const {
        const QString folder = FDir.path() + QStringLiteral("/ImgResources/") + aSet + u'/';
        ASSERT_TRUE(QDir().mkpath(folder));
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(aColour);
        ASSERT_TRUE(icon.save(folder + TImgLibrary::IconFileName(aNumber), "PNG"));
    }

    QTemporaryDir FDir;
    TImgLibrary FLibrary {FDir.path() + u'/'};
};

TEST_F(LibraryIconSourceTest, IconsComeFromTheChosenSetThenTheDefaultSet) {
    const TLibraryIconSource source(FLibrary);
    const struct {
        const char* Name;
        int32_t Number;
        int32_t Size;
        bool Found;
        QColor Centre;
    } cases[] = {
        {.Name = "ChosenSet", .Number = 7, .Size = 16, .Found = true, .Centre = Qt::red},
        {.Name = "DefaultSetFillsTheGap", .Number = 8, .Size = 16, .Found = true, .Centre = Qt::blue},
        {.Name = "FittedToTheSizeAsked", .Number = 7, .Size = 32, .Found = true, .Centre = Qt::red},
        {.Name = "InNeitherSet", .Number = 999, .Size = 16, .Found = false, .Centre = Qt::green},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::green);
        EXPECT_EQ(source.LoadIcon(c.Number, c.Size, 0x00FFFFFF, image), c.Found);
        if (c.Found) {
            EXPECT_EQ(image.size(), QSize(c.Size, c.Size));
        }
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), c.Centre);
    }
}

} // namespace
