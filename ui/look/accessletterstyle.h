// The desktop's style, with the menus' access letters underlined only while Alt is held.
#pragma once

#include <QProxyStyle>

// Underlines access letters only while Alt is held, as KDE and Windows do by default, so the
// menus look as if they had none until the keyboard reaches for them. Everything else is the
// style it wraps.
class TAccessLetterStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Takes the style over, as QProxyStyle does.
    explicit TAccessLetterStyle(QStyle *base);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetAltHeld(bool held);

    bool altHeld = false;
};

// Makes the application's style such a style, once: later calls leave it as it is. Call it before
// the application font is set, since a change of style resets the fonts that the desktop gives
// per kind of widget.
void UseAccessLetterStyle();
