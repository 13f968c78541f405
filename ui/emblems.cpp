// The emblem picker: twelve coats of arms in a new random arrangement at every showing.
#include "emblems.h"
// The generated set-up names its window parameter like the global window object.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_emblems.h"
#pragma GCC diagnostic pop

#include "draw.h"
#include "emblemimage.h"
#include "emblempicture.h"
#include "errordialog.h"
#include "keyboardplay.h"
#include "samplepicture.h"
#include "windowplacement.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>

TfEmblems *fEmblems = nullptr;

TfEmblems::TfEmblems(QWidget *parent) : QDialog(parent), ui(new Ui::TfEmblems)
{
    ui->setupUi(this);
    // No system menu, no close box: OK is the way back.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(675, 318);
    move(600, 339);
    setWindowModality(Qt::ApplicationModal);
    ConnectHandler(ui->btOK, &QPushButton::clicked, this, &TfEmblems::btOKClick);
    // The keyboard's way to pick: the arrows select as a click does, Return confirms as OK does.
    OnArrowKeys(this, [this](Qt::Key arrow) {
        SelectEmblem(SlotAfterArrow(SelectedSlot, arrow), EmblemImages, SelectedSlot);
    });
    PressOnReturn(ui->btOK, Qt::WindowShortcut);
    RunHandler([this] { FormCreate(); });
}

TfEmblems::~TfEmblems() = default;

void TfEmblems::FormCreate()
{
    EmblemImages = {ui->imEmblem1, ui->imEmblem2,  ui->imEmblem3,  ui->imEmblem4,
                    ui->imEmblem5, ui->imEmblem6,  ui->imEmblem7,  ui->imEmblem8,
                    ui->imEmblem9, ui->imEmblem10, ui->imEmblem11, ui->imEmblem12};
    for (std::int32_t slot = 0; slot < CantonCount; ++slot)
        connect(EmblemImages[static_cast<std::size_t>(slot)], &TEmblemImage::clicked, this,
                [this, slot] { SelectEmblem(slot, EmblemImages, SelectedSlot); });
}

void TfEmblems::PrepareFirstShowing()
{
    if (firstShowingPrepared)
        return;
    firstShowingPrepared = true;
    // Sizing the caption to its text lays it out, which the main window's first paint need
    // not wait for.
    ui->Label1->adjustSize();
    winId();
    // Drawing the picker once off screen puts its caption's glyphs and the style's pieces into
    // Qt's caches. The built-in sample picture in every slot runs the decoder's and the scaled
    // drawing's code once and gives the heap room for twelve pictures; no coat of arms is
    // read, each is still decoded at every showing.
    QImage scratch(size(), QImage::Format_ARGB32_Premultiplied);
    const std::vector<TDecodedPicture> samples = DecodeSamplePictures(CantonCount);
    for (std::size_t slot = 0; slot < samples.size(); ++slot)
        EmblemImages[slot]->setPicture(samples[slot]);
    render(&scratch);
    for (TEmblemImage *image : EmblemImages)
        image->clearPicture();
    // The window's pixel memory is taken and touched once here too; nothing is shown.
    QBackingStore *store = backingStore();
    store->resize(size());
    store->beginPaint(QRegion(rect()));
    QPainter(store->paintDevice()).fillRect(rect(), palette().window());
    store->endPaint();
}

void TfEmblems::ShowModal()
{
    PrepareFirstShowing();
    // The designed place runs past the right and bottom edges of a 1024 x 768 screen, where OK
    // and two columns of pictures could not be clicked.
    if (const QWidget *mainWindow = parentWidget())
        KeepOnMainWindowsScreen(this, mainWindow);
    show();
    try {
        FormActivate();
    } catch (...) {
        hide();
        throw;
    }
    exec();
}

void TfEmblems::FormActivate()
{
    SlotCanton.fill(-1);
    std::array<bool, CantonCount> slotTaken{};
    for (std::int32_t canton = 0; canton < CantonCount; ++canton) {
        const auto slot = static_cast<std::size_t>(DrawUnasked(slotTaken));
        SlotCanton[slot] = canton;
        EmblemImages[slot]->setPicture(
            LoadEmblemPicture(CantonNames[static_cast<std::size_t>(canton)]));
        EmblemImages[slot]->setStretch(false);
    }
    SelectedSlot = -1;
    Chosen.clear();
}

void SelectEmblem(std::int32_t slot, const TEmblemImages &EmblemImages, std::int32_t &SelectedSlot)
{
    if (SelectedSlot != -1)
        EmblemImages[static_cast<std::size_t>(SelectedSlot)]->setStretch(false);
    SelectedSlot = slot;
    EmblemImages[static_cast<std::size_t>(slot)]->setStretch(true);
}

void TfEmblems::btOKClick()
{
    if (SelectedSlot >= 0)
        Chosen = CantonNames[static_cast<std::size_t>(
            SlotCanton[static_cast<std::size_t>(SelectedSlot)])];
    close();
}
