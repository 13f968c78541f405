// Practising one canton at a time: the submenu "Kanton" of "Léieren", which limits the quizzes
// that keep to a canton to its communes and starts the running one of them again.
#include "cantonpractice.h"

#include "errordialog.h"
#include "quizkinds.h"
#include "tarvo1.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// A caption shows an "&" of the data as itself, not as an access letter.
QString PlainCaption(const std::string &text)
{
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TCantonPractice::TCantonPractice(TfTarvo1 *main, const TLearnCommands &learnCommands)
    : QObject(main), mainWindow(main), commands(learnCommands)
{
    connect(main, &TfTarvo1::quizStarted, this, [this](std::int32_t kind) { quizKind = kind; });
}

void TCantonPractice::PrepareForUse()
{
    auto *choices = new QActionGroup(this); // exclusive
    const auto addChoice = [&](const QString &caption, const std::string &canton) {
        QAction *choice = commands.Canton->addAction(caption);
        choice->setObjectName(QStringLiteral("mLearnCanton%1").arg(choices->actions().size()));
        choice->setCheckable(true);
        choice->setMenuRole(QAction::NoRole);
        choices->addAction(choice);
        connect(choice, &QAction::triggered, this,
                [this, canton] { RunHandler([&] { CantonChosen(canton); }); });
        return choice;
    };
    addChoice(QStringLiteral("Ganz Lëtzebuerg"), std::string())->setChecked(true);
    for (const std::string &canton : mainWindow->Cantons()) {
        if (!canton.empty()) // none after a failed load
            addChoice(PlainCaption(canton), canton);
    }
}

// The quiz under way starts again on the canton's communes, if its kind keeps to one.
void TCantonPractice::CantonChosen(const std::string &canton)
{
    mainWindow->PractiseCanton(canton);
    if (quizKind > 0 && RulesOf(quizKind).KeepsToCanton)
        commands.QuizOfKind[static_cast<std::size_t>(quizKind - 1)]->trigger();
}
