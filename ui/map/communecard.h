// The card under the map: everything about the commune or canton last answered, or the commune
// looked at between questions, with links to its neighbours. It is empty while a question waits.
#pragma once

#include "communelink.h"
#include "townships.h"

#include <QFrame>
#include <QPixmap>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QToolButton;
class QWidget;

class TCommuneCard : public QFrame {
    Q_OBJECT

public:
    explicit TCommuneCard(QWidget *parent = nullptr);

    // The tables the card tells from; they outlive it. Until they are given the card stays empty.
    void SetTables(const TCommuneLink &link, const TTownships &communes,
                   const TCantonNames &cantons);

    // A commune of the map (an index into its communes), with what the table says of it.
    void ShowCommune(std::int32_t commune);
    // A commune of the table (an index into it), also one the map lacks.
    void ShowTownship(std::int32_t township);
    // A canton of the list: its arms, its communes' number, inhabitants and area.
    void ShowCanton(std::int32_t canton);
    // Nothing at all, for eyes and screen readers alike; the height of the card before stays.
    void Clear();
    bool IsEmpty() const { return empty; }

    bool hasHeightForWidth() const override;
    QSize sizeHint() const override;

signals:
    // A neighbour's link was pressed: an index into the map's communes.
    void neighbourChosen(std::int32_t commune);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Show(std::int32_t region, std::int32_t township);
    void ShowLines(const std::string &statusLine, const std::string &canton,
                   const std::string &frenchLine, const std::string &areaLine);
    void ShowNeighbours(const std::vector<std::int32_t> &communes);
    void ShowArms(const std::string &canton);
    void Describe(const std::string &name);
    QToolButton *Link(std::size_t index);

    const TCommuneLink *link = nullptr;
    const TTownships *communes = nullptr;
    const TCantonNames *cantons = nullptr;
    QLabel *arms;
    QLabel *status;
    QLabel *french;
    QLabel *area;
    QWidget *neighbourRow;
    QLabel *neighbourCaption;
    // Made as they are first needed and kept, so that a link never deletes itself when pressed.
    std::vector<QToolButton *> links;
    std::vector<std::int32_t> neighbours;
    std::map<std::string, QPixmap> armsOfCanton; // each read once
    bool empty = true;
};
