/*
 * Loads Qt's own qtbase texts for Italy from Qt's translations directory and installs them on the
 * application, which then owns them.
 */
#include "TraduzioniQt.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool CaricaTraduzioniQt(QCoreApplication& applicazione)
{
    // Italian whatever the user's locale: every text of the program is.
    auto traduzione = std::make_unique<QTranslator>();
    if (!traduzione->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The application becomes the parent before installing, so it deletes the translator even if
    // installation fails.
    traduzione->setParent(&applicazione);
    return QCoreApplication::installTranslator(traduzione.release());
}
