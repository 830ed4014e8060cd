/*
 * Paints a push button's own face first and then three overlays in order: a highlight that fades
 * while arrivo_ climbs from 0 to 1, a thick rounded ring while bagliore_ is set, and the key's
 * caption in the lower right corner. Arriva drives arrivo_ through one animation, made at the
 * first arrival and reused after it. Illumina and MostraTasto only set their flag and repaint.
 */
#include "PulsanteTasto.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QVariantAnimation>

namespace {

// The ring's colour: the target panel's green, and lighter under a dark scheme.
QColor ColoreBagliore(const QPalette& tavolozza)
{
    // A window lightness under 128 counts as a dark scheme: lightness 40 gets the lighter green.
    return tavolozza.color(QPalette::Window).lightness() < 128 ? QColor(0x66, 0xbb, 0x6a) : QColor(0, 128, 0);
}

} // namespace

TPulsanteTasto::TPulsanteTasto(const QString& tasto, QWidget* genitore) : QPushButton(genitore), tasto_(tasto) {}

void TPulsanteTasto::Arriva(int millisecondi)
{
    // A tile that arrives again during its flash starts over from full.
    if (animazione_)
        animazione_->stop();
    // Zero or less skips the flash: with arrivo_ at 1, paint draws no highlight.
    if (millisecondi <= 0) {
        arrivo_ = 1;
        update();
        return;
    }
    if (!animazione_) {
        // A child of the button, so it goes with it.
        animazione_ = new QVariantAnimation(this);
        animazione_->setStartValue(0.0);
        animazione_->setEndValue(1.0);
        animazione_->setEasingCurve(QEasingCurve::OutCubic);
        connect(animazione_, &QVariantAnimation::valueChanged, this, [this](const QVariant& valore) {
            arrivo_ = valore.toReal();
            update();
        });
    }
    // Set before starting, so a paint before the first valueChanged already shows the full flash.
    arrivo_ = 0;
    animazione_->setDuration(millisecondi);
    animazione_->start();
}

void TPulsanteTasto::Illumina(bool acceso)
{
    // An unchanged state costs no repaint.
    if (acceso == bagliore_)
        return;
    bagliore_ = acceso;
    update();
}

void TPulsanteTasto::MostraTasto(bool mostra)
{
    mostra_ = mostra;
    update();
}

void TPulsanteTasto::paintEvent(QPaintEvent* evento)
{
    // The base face first, so every overlay lands on top of it.
    QPushButton::paintEvent(evento);
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    if (arrivo_ < 1) {
        // The highlight of a step just made, fading: the eye goes to the new tile.
        QColor lampo = palette().color(QPalette::Highlight);
        // Alpha 0.55 on arrival, 0 once arrived: arrivo_ 0.5 gives 0.275.
        lampo.setAlphaF(0.55 * (1 - arrivo_));
        pittore.fillRect(rect(), lampo);
    }
    if (bagliore_) {
        // The ring thickens with the button: 70 px high gives 5, anything under 56 px gives 3.
        const int spesso = std::max(3, height() / 14);
        pittore.setPen(QPen(ColoreBagliore(palette()), spesso));
        pittore.setBrush(Qt::NoBrush);
        // Inset by half the pen, since a pen is centred on its path: the whole stroke stays inside
        // the button.
        pittore.drawRoundedRect(QRectF(rect()).adjusted(spesso / 2.0, spesso / 2.0, -spesso / 2.0, -spesso / 2.0),
                                spesso, spesso);
    }
    if (!mostra_ || tasto_.isEmpty())
        return;
    // The window's own face, whatever size the figures have: a caption, not a figure.
    QFont piccolo = parentWidget() ? parentWidget()->font() : QFont();
    piccolo.setBold(false);
    // 85% of the parent's size, never under 7 points: 10 points gives 8.5.
    piccolo.setPointSizeF(std::max<qreal>(7, piccolo.pointSizeF() * 0.85));
    pittore.setFont(piccolo);
    // A disabled button's caption greys like its text.
    const QPalette::ColorGroup gruppo = isEnabled() ? QPalette::Active : QPalette::Disabled;
    pittore.setPen(palette().color(gruppo, QPalette::ButtonText));
    // A quarter of a line's height, at least 3 px; the bottom keeps only half of it.
    const int margine = std::max(3, QFontMetrics(piccolo).height() / 4);
    pittore.drawText(rect().adjusted(margine, margine, -margine, -margine / 2), Qt::AlignRight | Qt::AlignBottom,
                     tasto_);
}
