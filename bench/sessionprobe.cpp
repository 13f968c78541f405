// Session probe: plays quizzes through the quiz's real windows, as a learner's long session
// would, and prints figures of it. Started in a run folder (the data file and the pictures);
// it plays in a folder of its own holding as many communes as asked, the run folder's data
// lines repeated with names made distinct, and the same pictures.
//
//   bench_session answers <kind> <questions> open|closed
//       One quiz of that many questions, the results window open from the start or never.
//       answer_ms: the median cost of an answer (from the click to the end of the repaints it
//       causes) over the quiz's last 25 questions but its last; open_ms (closed only): from
//       the command "Resultater" after the quiz to the end of the results window's first paint.
//   bench_session memory <kind> <questions-per-quiz> <questions> [open] [recording]
//       Quizzes one after the other, about that many questions in all, in five parts of whole
//       quizzes; with "recording", each answer recorded into a store in a folder of its own. heap_kib: the heap in use after malloc_trim, at the start and after each
//       fifth of the questions; rss_kib: the resident memory then; heap_bytes_per_question: the
//       heap's growth after the first fifth.
#include "paintpasses.h"
#include "quizrules.h"
#include "startup.h"
#include "tarvo1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int NameColumns = 20;
const char *const QuizCommands[] = {nullptr, "mQuiz1", "mQuiz2", "mQuiz3", "mQuiz4"};
const char *const AnswerLists[] = {nullptr, "cobCanton", "cobInhabitants", "cobWards"};

[[noreturn]] void Fail(const char *message)
{
    std::fprintf(stderr, "bench_session: %s\n", message);
    std::exit(EXIT_FAILURE);
}

// The data lines of the run folder's file, each canton group repeated in place until there
// are at least that many; a repeat's names end in its number, within the name's columns.
QByteArray RepeatedData(int communes)
{
    QFile file(QStringLiteral("Gemengen.txt"));
    if (!file.open(QIODevice::ReadOnly))
        Fail("no Gemengen.txt in the folder it was started in");
    std::vector<std::pair<QString, QStringList>> groups;
    int lines = 0;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString canton = line.mid(NameColumns, 15);
        if (groups.empty() || groups.back().first != canton)
            groups.emplace_back(canton, QStringList());
        groups.back().second << line;
        ++lines;
    }
    if (lines == 0)
        Fail("Gemengen.txt holds no data line");
    const int repeats = (communes + lines - 1) / lines;
    QByteArray data;
    for (const auto &group : groups)
        for (int repeat = 0; repeat < repeats; ++repeat)
            for (const QString &line : group.second) {
                QString name = line.left(NameColumns).trimmed();
                if (repeat > 0) {
                    const QString number = QLatin1Char(' ') + QString::number(repeat);
                    name = name.left(NameColumns - int(number.size())) + number;
                }
                data += (name.leftJustified(NameColumns) + line.mid(NameColumns)).toUtf8() + '\n';
            }
    return data;
}

// A folder of its own to play in, the current one while it lives.
class TPlayFolder {
public:
    explicit TPlayFolder(int communes)
    {
        const QString runFolder = QDir::currentPath();
        QDir target(folder.path());
        QFile data(target.filePath(QStringLiteral("Gemengen.txt")));
        if (!folder.isValid() || !data.open(QIODevice::WriteOnly) ||
            data.write(RepeatedData(communes)) < 0 || !target.mkdir(QStringLiteral("Wopen")))
            Fail("cannot write the folder to play in");
        data.close();
        const QDir pictures(runFolder + QStringLiteral("/Wopen"));
        for (const QString &picture : pictures.entryList({QStringLiteral("*.jpg")}, QDir::Files))
            if (!QFile::copy(pictures.filePath(picture),
                             target.filePath(QStringLiteral("Wopen/") + picture)))
                Fail("cannot copy the pictures");
        QDir::setCurrent(folder.path());
    }

private:
    QTemporaryDir folder;
};

template <typename Control> Control *MainControl(const char *name)
{
    auto *control = fTarvo1->findChild<Control *>(QString::fromLatin1(name));
    if (!control)
        Fail("a control of the main window is missing");
    return control;
}

// Answers the next modal window from the event loop it runs: the picker with one of its
// coats of arms and OK, a message box with its default button.
void AnswerNextModal(int pick)
{
    QTimer::singleShot(0, qApp, [pick] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            Fail("no modal window opened");
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            return box->accept();
        const QList<QWidget *> pictures =
            modal->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^imEmblem[0-9]+$")));
        if (pictures.isEmpty())
            Fail("the picker shows no coats of arms");
        QTest::mouseClick(pictures[pick % pictures.size()], Qt::LeftButton);
        modal->findChild<QPushButton *>(QStringLiteral("btOK"))->click();
    });
}

class TSession {
public:
    explicit TSession(int kind) : quizKind(kind) {}

    void StartQuiz(int questions)
    {
        MainControl<QAction>(QuizCommands[quizKind])->trigger();
        if (quizKind != EmblemQuiz) {
            auto *count = MainControl<QLineEdit>("edQuestions");
            count->setText(QString::number(questions));
            if (count->text() != QString::number(questions))
                Fail("the count field cannot hold that many questions");
        }
        Settle();
    }

    // Asks and answers one question; returns the answer's cost in milliseconds.
    double PlayQuestion(bool last)
    {
        auto *button = MainControl<QPushButton>("btQuestion");
        button->click();
        Settle();
        ++played;
        if (quizKind == EmblemQuiz) {
            AnswerNextModal(played);
            MainControl<QPushButton>("btEmblem")->click();
            // A desktop hands the activation back to the main window when the picker closes.
            fTarvo1->activateWindow();
        } else {
            auto *list = MainControl<QComboBox>(AnswerLists[quizKind]);
            list->setCurrentIndex(played % list->count());
        }
        Settle();
        if (last)
            AnswerNextModal(0);
        QElapsedTimer clock;
        clock.start();
        button->click();
        Settle();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }

    std::vector<double> PlayQuiz(int questions)
    {
        StartQuiz(questions);
        std::vector<double> costs;
        for (int question = 1; question <= questions; ++question)
            costs.push_back(PlayQuestion(question == questions));
        return costs;
    }

private:
    int quizKind;
    int played = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Opens the results window with its command; milliseconds to the end of its first paint.
double OpenResults()
{
    TPaintPasses passes(QStringLiteral("fResults"));
    const double command = passes.Now();
    MainControl<QAction>("mLearnResults")->trigger();
    if (!passes.WaitFor(1))
        Fail("the results window did not paint");
    return passes.End(0) - command;
}

// The heap in use, and the process's resident memory, after the heap gave back what it could.
struct TMemory {
    long HeapKiB = 0;
    long ResidentKiB = 0;
};

TMemory MemoryInUse()
{
    Settle();
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return {static_cast<long>(mallinfo2().uordblks / 1024),
            resident * (sysconf(_SC_PAGESIZE) / 1024)};
}

int Answers(TSession &session, int questions, bool open)
{
    if (open)
        OpenResults();
    std::vector<double> costs = session.PlayQuiz(questions);
    costs.pop_back(); // the last answer also shows the verdict
    const std::size_t tail = std::min<std::size_t>(costs.size(), 25);
    std::printf("answer_ms=%.3f", Median({costs.end() - std::ptrdiff_t(tail), costs.end()}));
    if (!open)
        std::printf(" open_ms=%.3f", OpenResults());
    std::printf("\n");
    return EXIT_SUCCESS;
}

int Memory(TSession &session, int perQuiz, int questions, bool open)
{
    if (open)
        OpenResults();
    // The first fifth fills what Qt keeps once seen (glyphs, the style's pieces); the growth is
    // taken over the four fifths after it.
    constexpr int Fifths = 5;
    // Each fifth is whole quizzes, so that every reading falls at the same point of a quiz:
    // what the windows keep of the quiz under way is the same at each.
    const int fifth = std::max(1, questions / Fifths / perQuiz) * perQuiz;
    std::vector<TMemory> checkpoints{MemoryInUse()};
    for (int question = 0; question < Fifths * fifth; ++question) {
        const int inQuiz = question % perQuiz;
        if (inQuiz == 0)
            session.StartQuiz(perQuiz);
        session.PlayQuestion(inQuiz == perQuiz - 1);
        if ((question + 1) % fifth == 0)
            checkpoints.push_back(MemoryInUse());
    }
    const auto print = [&checkpoints](const char *name, long TMemory::*figure) {
        std::printf("%s=", name);
        for (std::size_t point = 0; point < checkpoints.size(); ++point)
            std::printf("%s%ld", point ? "," : "", checkpoints[point].*figure);
    };
    print("heap_kib", &TMemory::HeapKiB);
    print(" rss_kib", &TMemory::ResidentKiB);
    const long growth = checkpoints.back().HeapKiB - checkpoints[1].HeapKiB;
    std::printf(" questions=%d heap_bytes_per_question=%.2f\n", Fifths * fifth,
                double(growth) * 1024 / ((Fifths - 1) * fifth));
    return EXIT_SUCCESS;
}

int Number(const char *text)
{
    bool valid = false;
    const int number = QString::fromLocal8Bit(text).toInt(&valid);
    if (!valid || number < 1)
        Fail("the counts are whole numbers of at least 1");
    return number;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool answers = arguments.value(1) == QStringLiteral("answers");
    const bool memory = arguments.value(1) == QStringLiteral("memory");
    const QStringList options = arguments.mid(5);
    const bool open = options.contains(QStringLiteral("open"));
    const bool recording = options.contains(QStringLiteral("recording"));
    if (!(answers && argc == 5) &&
        !(memory && argc >= 5 && options.size() == int(open) + int(recording)))
        Fail("usage: bench_session answers <kind> <questions> open|closed, or memory <kind> "
             "<questions-per-quiz> <questions> [open] [recording]");
    const int kind = Number(argv[2]);
    if (kind > EmblemQuiz)
        Fail("the kind is 1 to 4");
    const int perQuiz = Number(argv[3]);
    const TPlayFolder folder(perQuiz);
    QTemporaryDir home;
    if (recording)
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    CreateWindows();
    ShowMainWindow();
    // Without a window manager the main window is active only when asked to be.
    fTarvo1->activateWindow();
    if (!QTest::qWaitForWindowActive(fTarvo1))
        Fail("the main window never became active");
    if (recording) {
        MainControl<QAction>("mLearnRecord")->trigger();
        if (!MainControl<QAction>("mLearnRecord")->isChecked())
            Fail("recording did not start");
    }
    TSession session(kind);
    const int status = answers
                           ? Answers(session, perQuiz, arguments.value(4) == QStringLiteral("open"))
                           : Memory(session, perQuiz, Number(argv[4]), open);
    DestroyWindows();
    return status;
}
