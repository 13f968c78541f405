// Start-up baseline: a bare Qt main window with a menu bar of two menus and a dozen plain
// widgets, reporting as the quiz's start-up probe does.
#include "firstpaint.h"
#include "processfigures.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <cstdlib>

namespace {

void AddMenus(QMenuBar *menuBar)
{
    QMenu *quiz = menuBar->addMenu(QStringLiteral("Quiz"));
    for (const char *item : {"Canton", "Inhabitants", "Ward", "Emblem", "Exit"})
        quiz->addAction(QString::fromLatin1(item));
    menuBar->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
}

// Four labels, three line edits, three combo boxes and two buttons.
QWidget *DozenWidgets()
{
    auto *panel = new QWidget;
    auto *grid = new QGridLayout(panel);
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(QStringLiteral("Label %1").arg(row + 1)), row, 0);
        grid->addWidget(new QLineEdit(QStringLiteral("Text %1").arg(row + 1)), row, 1);
        auto *choices = new QComboBox;
        choices->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        grid->addWidget(choices, row, 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("Score")), 3, 0);
    grid->addWidget(new QPushButton(QStringLiteral("Ask")), 3, 1);
    grid->addWidget(new QPushButton(QStringLiteral("Picture")), 3, 2);
    return panel;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::optional<std::int64_t> spawn = SpawnMicroseconds();
    if (!spawn)
        return EXIT_FAILURE;
    QApplication application(argc, argv);
    QMainWindow window;
    AddMenus(window.menuBar());
    window.setCentralWidget(DozenWidgets());
    window.resize(478, 365);
    TFirstPaintWatch watch(&window, [&spawn] {
        PrintStartupFigures(*spawn);
        QApplication::quit();
    });
    window.show();
    return QApplication::exec();
}
