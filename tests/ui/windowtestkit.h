// Helpers for window tests: a quiz folder to start in, real clicks on menus and lists,
// and modal dialogs answered from a timer.
#pragma once

#include "tarvo1.h"

#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QWidget;

// A temporary working folder holding a data file and a picture folder; the current
// directory while it lives.
class TQuizFolder {
public:
    TQuizFolder();
    ~TQuizFolder();
    QString Path() const { return folder.path(); }
    void WriteData(const QByteArray &content) const;
    // Twelve small JPEG pictures, one per canton, each of its own size (width 40 + index).
    void WritePictures(const QStringList &cantonNames) const;
    void WriteFile(const QString &relativePath, const QByteArray &content) const;

private:
    QTemporaryDir folder;
    QString previousDirectory;
};

// Writes the data and the twelve pictures into the folder, creates both windows as the
// program does, shows the main window and waits until it is active.
void StartQuizIn(TQuizFolder &folder, const QByteArray &data);
// Ends a test's quiz: drops the dialog answers still waiting and destroys both windows.
void EndQuiz();

// A JPEG whose header claims the given size: a small picture with its frame size rewritten.
QByteArray JpegClaiming(int width, int height);

// Twelve cantons with three communes each, and the standard canton names.
QByteArray SampleData();
QStringList CantonList();

// The data file the program ships: a hundred communes, all of them on the map.
QByteArray ShippedData();

// One fixed-column data line.
QByteArray DataLine(const QString &name, const QString &canton, int inhabitants, char ward);

// What a modal dialog showed.
struct TSeenDialog {
    QString objectName;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    bool seen = false;
};

// When the next modal dialog of the class appears, runs the action on it (from a timer, since
// the dialog blocks the caller). Gives up after a minute so that no answer lingers for ever.
void OnNextModalDialog(const std::function<void(QWidget *)> &action,
                       const char *className = "QDialog");

// Drops the answers still waiting for a dialog, so that none reaches the next test.
void CancelPendingDialogAnswers();

// Records the next message box and presses one of its buttons.
std::shared_ptr<TSeenDialog> AnswerNextMessageBox(QMessageBox::StandardButton button);
TSeenDialog ReadMessageBox(QWidget *dialog);

// Chooses a menu command as a user would: a click on the menu bar title, then on the item.
void ChooseMenu(QWidget *window, const char *menuName, const char *actionName);

// "Léieren" → the submenu of the object name → the command, with clicks.
void ChooseInLearnSubmenu(const char *submenuName, QAction *command);
// "Léieren" → "Kanton" → the canton of the index (0 for "Ganz Lëtzebuerg"), and its action.
void ChooseCanton(int index);
QAction *CantonChoice(int index);

// Opens a drop-down list with a click and chooses one of its items.
void ChooseComboItem(QComboBox *combo, int index);

// Clicks a widget with the left mouse button.
void Click(QWidget *widget);

// Whether the label shows all of its text within its own room, wrapped where it wraps.
bool ShowsAllOf(const QLabel *label);

// A menu caption as the design writes it: without the "&" that marks its access letter ("&&"
// stands for a plain "&").
QString WithoutAccessLetter(const QString &caption);

// Column 1 of the score grid, and what it must show after the answers given.
QStringList ScoreColumn();
QStringList ExpectedScore(int asked, int right);

// The entry of the first commune of the name in the data loaded; -1 for none.
std::int32_t EntryNamed(const QString &name);

// A control of the main window by its object name.
template <typename Control> Control *MainControl(const char *name)
{
    return fTarvo1->findChild<Control *>(QString::fromLatin1(name));
}
