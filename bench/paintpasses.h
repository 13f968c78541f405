// Timing the paint passes of a window that may not exist yet, found by its object name.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <vector>

// Handles events until the application is idle: the repaints an action caused are done.
void Settle();

// Watches the whole application for the window's paint passes. A pass opens with the window's
// own paint event, before its children's, and ends once the event that runs it has been
// handled, so the end is taken by a call queued behind it.
class TPaintPasses : public QObject {
    Q_OBJECT

public:
    explicit TPaintPasses(const QString &windowName);

    // Milliseconds on the watch's clock, which starts with the watch.
    double Now() const;
    std::size_t Count() const { return ends.size(); }
    double Start(std::size_t pass) const { return starts.at(pass); }
    double End(std::size_t pass) const { return ends.at(pass); }
    // Handles events until that many passes have ended; false, with a message on stderr, after
    // ten seconds.
    bool WaitFor(std::size_t passes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString name;
    QElapsedTimer clock;
    std::vector<double> starts;
    std::vector<double> ends;
    bool inPass = false;
};
