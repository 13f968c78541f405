// The map window: the map of the communes, beside the main window, the card of the commune
// answered or looked at under it, and the source's credit.
#include "mapwindow.h"

#include "communecard.h"
#include "designfont.h"
#include "designlook.h"
#include "keyboardplay.h"
#include "mapview.h"
#include "ui_mapwindow.h"
#include "windowplacement.h"

#include <QCloseEvent>

TfMap::TfMap(QWidget *parent) : QWidget(parent, Qt::Window), ui(new Ui::TfMap)
{
    ui->setupUi(this);
    ui->laCredit->setFont(DesignFont(11));
    for (QWidget *tool :
         {static_cast<QWidget *>(ui->cbMapNames), static_cast<QWidget *>(ui->frCommuneCard)})
        tool->setFont(DesignFont(13));
    ui->laCredit->setText(Text(ui->pbMap->Map().Credit()));
    // Shown once there is a store to colour the map by.
    ui->wiMapLayer->hide();
    // The quiz goes on in the main window; the map comes up beside it without taking the keys.
    setAttribute(Qt::WA_ShowWithoutActivating);
    CloseOnEscape(this);
    // No two canton names meet on a map of this size.
    ui->pbMap->setMinimumSize(250, 350);
}

TfMap::~TfMap() = default;

TMapView *TfMap::View() const { return ui->pbMap; }
QComboBox *TfMap::LayerChoice() const { return ui->cobMapLayer; }
QWidget *TfMap::LayerRow() const { return ui->wiMapLayer; }
QWidget *TfMap::Legend() const { return ui->lgRecall; }
QCheckBox *TfMap::NamesChoice() const { return ui->cbMapNames; }
TCommuneCard *TfMap::Card() const { return ui->frCommuneCard; }

// Placed when first shown, with the row of layers that a store adds.
void TfMap::showEvent(QShowEvent *event)
{
    if (!placed) {
        PlaceBesideMainWindow(this, parentWidget(), TShrink::KeepingProportions);
        placed = true;
    }
    QWidget::showEvent(event);
}

void TfMap::closeEvent(QCloseEvent *event)
{
    emit closed();
    QWidget::closeEvent(event);
}
