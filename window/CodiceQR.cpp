/*
 * Turns a text into a one-bit module image with libqrencode, adding the white border, and paints
 * that image scaled by a whole factor at the centre of the widget. Mostra stores the text and the
 * image and asks for a repaint.
 */
#include "CodiceQR.h"

#include <algorithm>
#include <memory>

#include <QPainter>

#include <qrencode.h>

namespace {

// The white border the standard asks for, in modules.
constexpr int margine = 4;

QImage Moduli(const QString& testo)
{
    // An empty text gives a null image, which paintEvent does not draw.
    if (testo.isEmpty())
        return {};
    const QByteArray byte = testo.toUtf8();
    // Version 0 lets libqrencode choose the smallest symbol that fits, with error correction at
    // level M. The unique_ptr frees the code with QRcode_free on every return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> codice(
        QRcode_encodeString8bit(byte.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!codice)
        return {};
    const int lato = codice->width;
    QImage immagine(lato + 2 * margine, lato + 2 * margine, QImage::Format_Mono);
    immagine.setColor(0, qRgb(255, 255, 255));
    immagine.setColor(1, qRgb(0, 0, 0));
    // Index 0 of the colour table is white, so the image starts all white.
    immagine.fill(0);
    for (int y = 0; y < lato; ++y) {
        for (int x = 0; x < lato; ++x) {
            // The lowest bit of each byte: a dark module.
            if (codice->data[y * lato + x] & 1)
                immagine.setPixel(x + margine, y + margine, 1);
        }
    }
    return immagine;
}

} // namespace

TCodiceQR::TCodiceQR(QWidget* genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("QRIndirizzo"));
    setAccessibleName(QStringLiteral("Codice QR dell'indirizzo"));
    setMinimumSize(120, 120);
}

void TCodiceQR::Mostra(const QString& testo)
{
    testo_ = testo;
    moduli_ = Moduli(testo);
    setAccessibleDescription(testo);
    update();
}

QSize TCodiceQR::sizeHint() const
{
    return {240, 240};
}

void TCodiceQR::paintEvent(QPaintEvent*)
{
    if (moduli_.isNull())
        return;
    QPainter pittore(this);
    // Whole pixels per module: a blurred edge is what a camera reads worst.
    const int lato = std::min(width(), height());
    // A 21-module code with its border is 29 pixels wide; in a 240-pixel widget that gives 240/29
    // = 8 pixels per module, 232 pixels drawn and 4 pixels left over on each side.
    const int modulo = std::max(1, lato / moduli_.width());
    const int disegnato = modulo * moduli_.width();
    const QRect dove((width() - disegnato) / 2, (height() - disegnato) / 2, disegnato, disegnato);
    pittore.drawImage(dove, moduli_);
}
