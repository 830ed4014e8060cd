#pragma once

class QCoreApplication;

// Qt's own texts (the standard context menus, buttons of its dialogs) in Italian, like
// the program's. The translator belongs to the application. False when Qt's Italian
// translations are not installed: then those texts stay in English.
bool CaricaTraduzioniQt(QCoreApplication& applicazione);
