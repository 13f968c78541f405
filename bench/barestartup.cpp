// Start-up baseline: a bare Qt main window with the quiz window's kinds and number of widgets
// and menu items, placed alike, in the default font. bench/run times it with the window probe
// preloaded, exactly as it times the quiz.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include <initializer_list>

namespace {

template <typename Widget> Widget *Place(Widget *widget, int x, int y, int width, int height)
{
    widget->setGeometry(x, y, width, height);
    return widget;
}

void AddMenu(QMenuBar *menuBar, const char *title, std::initializer_list<const char *> items)
{
    QMenu *menu = menuBar->addMenu(QString::fromUtf8(title));
    for (const char *item : items) {
        if (*item)
            menu->addAction(QString::fromUtf8(item));
        else
            menu->addSeparator();
    }
}

void AddMenus(QMenuBar *menuBar)
{
    AddMenu(menuBar, "Quiz",
            {"Neie Kantons-Quiz", "Neien Awunner-Quiz", "Neie Wahlbezierk-Quiz", "Neie Wope-Quiz",
             "Verloossen"});
    AddMenu(menuBar, "Léieren",
            {"Kaart", "Neie Kaart-Quiz", "", "Resultater", "Feeler widderhuelen"});
    AddMenu(menuBar, "Hëllef", {"Iwwer"});
}

QLineEdit *Edit(QWidget *parent, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QComboBox *Choices(QWidget *parent, int items, bool shown)
{
    auto *choices = Place(new QComboBox(parent), 10, 216, 165, 31);
    for (int item = 0; item < items; ++item)
        choices->addItem(QStringLiteral("Item %1").arg(item + 1));
    choices->setVisible(shown);
    return choices;
}

void AddScoreTable(QWidget *parent)
{
    // The cells come after the headers are hidden, so that no header sizes its sections.
    auto *table = Place(new QTableWidget(parent), 304, 104, 164, 112);
    table->setFocusPolicy(Qt::ClickFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setRowCount(4);
    table->setColumnCount(2);
    for (int row = 0; row < 4; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Row %1").arg(row + 1)));
        table->setItem(row, 1, new QTableWidgetItem);
    }
}

// Five labels, three line edits, three combo boxes (one shown), two buttons (one shown), a
// 4 x 2 table and a plain widget where the quiz has its picture.
QWidget *Panel()
{
    auto *panel = new QWidget;
    Place(new QLabel(QStringLiteral("Lëtzebuerger Kantonen a Gemengen."), panel), 29, 10, 420, 38);
    Place(new QLabel(QStringLiteral("Rode vum Kanton an deem d'Gemenge leien."), panel), 10, 59,
          347, 23);
    Place(new QLabel(QStringLiteral("Fro"), panel), 10, 104, 24, 23);
    Place(new QLabel(QStringLiteral("Äntwert"), panel), 10, 184, 60, 23);
    Place(new QLabel(QStringLiteral("Unzuel vun de Froen"), panel), 10, 308, 158, 23);
    Place(Edit(panel, QString()), 10, 136, 165, 31);
    Place(Edit(panel, QString()), 10, 264, 458, 28);
    Place(Edit(panel, QStringLiteral("25")), 175, 304, 40, 31);
    Choices(panel, 12, true);
    Choices(panel, 8, false);
    Choices(panel, 4, false);
    Place(new QPushButton(QStringLiteral("Fro"), panel), 374, 304, 94, 31);
    Place(new QPushButton(QStringLiteral("Wopen"), panel), 184, 136, 94, 31)->hide();
    Place(new QWidget(panel), 80, 184, 75, 75)->hide();
    AddScoreTable(panel);
    return panel;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    AddMenus(window.menuBar());
    window.setCentralWidget(Panel());
    window.resize(478, 365);
    window.show();
    return QApplication::exec();
}
