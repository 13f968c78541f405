// Start-up floor: a bare Qt window that draws exactly the pixels of the quiz's first paint, as
// grabbed for the first-paint test, from raw pixels built into the program. No widget, no text,
// no font: what any Qt Widgets program showing those pixels must pay. bench/run times it with
// the window probe preloaded, exactly as it times the quiz.
#include "floorsize.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

extern "C" const unsigned char FloorPixels[];
asm(".section .rodata\n"
    ".balign 64\n"
    "FloorPixels:\n"
    ".incbin \"" FLOOR_PIXELS "\"\n"
    ".previous\n");

namespace {

class TFloorWindow : public QWidget {
public:
    TFloorWindow() : pixels(FloorPixels, FloorWidth, FloorHeight, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(FloorWidth, FloorHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, pixels); }

private:
    const QImage pixels;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TFloorWindow window;
    window.show();
    return QApplication::exec();
}
