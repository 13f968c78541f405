// The map window: the map of the communes, beside the main window, the card of the commune
// answered or looked at under it, and the source's credit.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfMap;
}
class QCheckBox;
class QComboBox;
class TCommuneCard;
class TMapView;

class TfMap : public QWidget {
    Q_OBJECT

public:
    // A window of its own that the parent owns; it reads the map as it is made.
    explicit TfMap(QWidget *parent);
    ~TfMap() override;

    TMapView *View() const;
    // The choice of what the map colours, on a row with the legend of its colours.
    QComboBox *LayerChoice() const;
    QWidget *LayerRow() const;
    QWidget *Legend() const;
    // "Nimm weisen": every commune's name on the map, where it fits.
    QCheckBox *NamesChoice() const;
    // The card under the map: the commune or canton answered, or the commune looked at.
    TCommuneCard *Card() const;

signals:
    // The user closed the window.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::TfMap> ui;
    bool placed = false;
};
