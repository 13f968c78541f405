// Picker baseline: a bare dialog with the picker's label, twelve image widgets and button,
// showing twelve pictures that were decoded before the clock starts.
#include "firstpaint.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int PictureCount = 12;
using TPictures = std::array<QImage, PictureCount>;
using TImageWidgets = std::array<QLabel *, PictureCount>;

// The quiz's pictures from ./Wopen, so both dialogs draw the same pixels.
bool DecodePictures(TPictures &pictures)
{
    const QDir folder(QStringLiteral("Wopen"));
    const QStringList names = folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    if (names.size() != PictureCount) {
        std::fprintf(stderr, "Wopen holds %lld pictures, not %d\n",
                     static_cast<long long>(names.size()), PictureCount);
        return false;
    }
    for (int index = 0; index < PictureCount; ++index) {
        QImage &picture = pictures[static_cast<std::size_t>(index)];
        picture.load(folder.filePath(names[index]));
        if (picture.isNull()) {
            std::fprintf(stderr, "cannot decode %s\n", qPrintable(names[index]));
            return false;
        }
    }
    return true;
}

// The picker's geometry: two rows of six 100 x 100 slots under the caption, OK below right.
TImageWidgets BuildDialog(QDialog &dialog)
{
    dialog.setFixedSize(675, 318);
    dialog.move(600, 339);
    auto *caption = new QLabel(
        QStringLiteral("Fir e Wopen auszewielen, einfach uklicken. Mat \"OK\" zréck an d'Haaptfënster."),
        &dialog);
    caption->move(10, 10);
    caption->adjustSize();
    TImageWidgets images{};
    for (int slot = 0; slot < PictureCount; ++slot) {
        auto *image = new QLabel(&dialog);
        image->setGeometry(10 + 111 * (slot % 6), 48 + 112 * (slot / 6), 100, 100);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        images[static_cast<std::size_t>(slot)] = image;
    }
    (new QPushButton(QStringLiteral("OK"), &dialog))->setGeometry(571, 280, 94, 31);
    return images;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TPictures pictures;
    if (!DecodePictures(pictures))
        return EXIT_FAILURE;
    QDialog dialog;
    const TImageWidgets images = BuildDialog(dialog);

    TShowingClock clock(&dialog);
    for (int showing = 0; showing < TimedShowings; ++showing)
        clock.TimeShowing([&] {
            for (std::size_t slot = 0; slot < images.size(); ++slot)
                images[slot]->setPixmap(QPixmap::fromImage(pictures[slot]));
            dialog.exec();
        });
    return clock.PrintFigures() ? EXIT_SUCCESS : EXIT_FAILURE;
}
