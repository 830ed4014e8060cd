#include <QApplication>

#include <gtest/gtest.h>

#include "TraduzioniQt.h"

// The window tests need a QApplication; without a display they run on Qt's
// offscreen platform.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication applicazione(argc, argv);
    // Named as the program is, so that the settings take writes as they do for the player
    // (with no organisation Qt refuses them all); the binary's own name keeps the tests
    // off the player's file.
    QApplication::setOrganizationName(QStringLiteral("numerello"));
    // As the program does, so that the tests see the texts the player sees.
    CaricaTraduzioniQt(applicazione);
    return RUN_ALL_TESTS();
}
