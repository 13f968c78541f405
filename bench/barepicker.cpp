// Picker baseline: the picker's work done as cheaply as possible. A window with one button
// opens a bare dialog with the picker's caption, twelve picture widgets and OK button, which
// reads and decodes the twelve pictures of ./Wopen afresh at every showing, with libjpeg-turbo
// writing 32-bit pixels straight into the images. bench/run presses the button with the window
// probe preloaded, exactly as it presses the quiz's "Wopen".
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>

namespace {

constexpr int PictureCount = 12;

// Draws its picture at its natural size from the top-left corner, as the picker does.
class TPicture : public QWidget {
public:
    using QWidget::QWidget;

    void SetPicture(QImage image)
    {
        picture = std::move(image);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), picture);
    }

private:
    QImage picture;
};

// libjpeg's own error handler reports the error and ends the process, which suits a
// benchmark of known pictures.
QImage Decode(const QString &path)
{
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(qPrintable(path), "rb"), std::fclose);
    if (!file) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        std::exit(EXIT_FAILURE);
    }
    jpeg_decompress_struct decoder{};
    jpeg_error_mgr errors{};
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file.get());
    jpeg_read_header(&decoder, TRUE);
    decoder.out_color_space = JCS_EXT_BGRX; // QImage::Format_RGB32 in memory
    jpeg_start_decompress(&decoder);
    QImage image(static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height),
                 QImage::Format_RGB32);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(decoder.output_scanline));
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return image;
}

class TBarePicker : public QDialog {
public:
    explicit TBarePicker(QWidget *parent) : QDialog(parent)
    {
        setFixedSize(675, 318);
        move(600, 339);
        auto *caption = new QLabel(QStringLiteral("Fir e Wopen auszewielen, einfach uklicken. "
                                                  "Mat \"OK\" zréck an d'Haaptfënster."),
                                   this);
        caption->move(10, 10);
        caption->adjustSize();
        for (int slot = 0; slot < PictureCount; ++slot) {
            auto *picture = new TPicture(this);
            picture->setGeometry(10 + 111 * (slot % 6), 48 + 112 * (slot / 6), 100, 100);
            pictures[static_cast<std::size_t>(slot)] = picture;
        }
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setGeometry(571, 280, 94, 31);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        const QDir folder(QStringLiteral("Wopen"));
        for (const QString &name :
             folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
            paths << folder.filePath(name);
    }

    bool HasAllPictures() const { return paths.size() == PictureCount; }

    void ShowWithFreshPictures()
    {
        for (int slot = 0; slot < PictureCount; ++slot)
            pictures[static_cast<std::size_t>(slot)]->SetPicture(Decode(paths[slot]));
        exec();
    }

private:
    std::array<TPicture *, PictureCount> pictures{};
    QStringList paths;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(478, 365);
    auto *press = new QPushButton(QStringLiteral("Wopen"), &window);
    press->setObjectName(QStringLiteral("btEmblem"));
    press->setGeometry(184, 136, 94, 31);
    auto *picker = new TBarePicker(&window);
    if (!picker->HasAllPictures()) {
        std::fprintf(stderr, "./Wopen must hold %d pictures\n", PictureCount);
        return EXIT_FAILURE;
    }
    picker->winId(); // the native window exists before the first press, as the quiz's does
    QObject::connect(press, &QPushButton::clicked, picker, &TBarePicker::ShowWithFreshPictures);
    window.show();
    return QApplication::exec();
}
