// The emblem picker: twelve coats of arms in a new random arrangement at every showing.
#pragma once

#include "townships.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Ui {
class TfEmblems;
}
class TEmblemImage;

using TEmblemImages = std::array<TEmblemImage *, CantonCount>;

class TfEmblems : public QDialog {
    Q_OBJECT

public:
    explicit TfEmblems(QWidget *parent = nullptr);
    ~TfEmblems() override;

    // Shows the picker modally until it closes. An error while the pictures are arranged
    // closes it again before the user can act, and leaves this call.
    void ShowModal();

    // Does what the first showing needs once only, unless done already: sizes the caption,
    // creates the native window, draws the controls into Qt's caches and readies the picture
    // decoder. Loads no picture. The main window has it done in idle time after its first paint.
    void PrepareFirstShowing();

    // Written once by the main window at its first activation.
    TCantonNames CantonNames;
    // The canton confirmed with OK during the last showing; empty when none was.
    std::string Chosen;

private:
    void FormCreate();
    void FormActivate();
    void btOKClick();

    std::unique_ptr<Ui::TfEmblems> ui;

    bool firstShowingPrepared = false;
    std::int32_t SelectedSlot = -1;
    TEmblemImages EmblemImages{};
    std::array<std::int32_t, CantonCount> SlotCanton{};
};

// Marks the clicked slot as the selection by stretching its picture, unmarking the last one.
void SelectEmblem(std::int32_t slot, const TEmblemImages &EmblemImages,
                  std::int32_t &SelectedSlot);

extern TfEmblems *fEmblems;
