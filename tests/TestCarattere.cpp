/*
 * Tests that texts fit their boxes. Sta measures a text's wrapped bounds in a given font. One test
 * checks that CarattereCheSta shrinks a wide face until the hint fits, and leaves a fitting text's
 * size alone. The other builds TForm5 and checks that every label and button text fits its widget.
 */
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "Carattere.h"
#include "Unit5.h"

namespace {

const QString suggerimento = QStringLiteral(
    "(una volta effettuato il sorteggio, si potrà cambiare ciascuno dei numeri - sia l'obiettivo che i sei da "
    "usare per il calcolo, cliccando su ciascuno di questi)");
constexpr int aCapo = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

bool Sta(const QFont& carattere, const QString& testo, const QSize& riquadro, int allineamento)
{
    // The box is made 500 pixels taller so the measured height is not cut to the box. For example,
    // 273 × 41 is measured in 273 × 541, and a text fits only if its bounds stay within 273 by 41.
    const QRect usato = QFontMetrics(carattere).boundingRect(QRect(QPoint(), riquadro + QSize(0, 500)),
                                                             allineamento, testo);
    return usato.width() <= riquadro.width() && usato.height() <= riquadro.height();
}

// A wider face than Tahoma loses the hint's last line in its 273 × 41 box unless it is
// made smaller; a text that fits keeps its size.
TEST(Carattere, AWiderFaceShrinksUntilTheHintFits)
{
    QFont largo(QStringLiteral("DejaVu Sans"));
    largo.setPixelSize(11);
    // If the face already fit, the shrinking path would go untested, so the test stops here.
    ASSERT_FALSE(Sta(largo, suggerimento, {273, 41}, aCapo)) << "the face is no wider than Tahoma here";
    const QFont adattato = CarattereCheSta(largo, suggerimento, {273, 41}, aCapo);
    EXPECT_TRUE(Sta(adattato, suggerimento, {273, 41}, aCapo));
    // The shrunk face keeps at least 8 pixels.
    EXPECT_GE(adattato.pixelSize(), 8);

    // "100" already fits 77 × 41, so its 11 pixels stay.
    EXPECT_EQ(CarattereCheSta(largo, QStringLiteral("100"), {77, 41}, Qt::AlignCenter).pixelSize(), 11);
}

// Whatever face the system gives, every fixed text of the window fits its box.
TEST(Carattere, EveryTextOfTheWindowFitsItsBox)
{
    TForm5 form;
    for (const char* nome : {"Label1", "Label2"}) {
        const auto* label = form.findChild<QLabel*>(QString::fromLatin1(nome));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(Sta(label->font(), label->text(), label->size(), Qt::AlignHCenter | Qt::AlignTop)) << nome;
    }
    const auto* label3 = form.findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(label3, nullptr);
    EXPECT_TRUE(Sta(label3->font(), label3->text(), label3->size(), aCapo));
    for (const char* nome : {"PSorteggia", "PRisolvi"}) {
        const auto* pulsante = form.findChild<QPushButton*>(QString::fromLatin1(nome));
        ASSERT_NE(pulsante, nullptr);
        // The caption is measured in the button minus 12 by 8 pixels, a margin for the frame.
        // TextShowMnemonic keeps an ampersand from counting as a drawn character.
        EXPECT_TRUE(Sta(pulsante->font(), pulsante->text(), pulsante->size() - QSize(12, 8),
                        Qt::AlignCenter | Qt::TextShowMnemonic))
            << nome;
    }
}

} // namespace
