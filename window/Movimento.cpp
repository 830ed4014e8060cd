/*
 * Looks in three places where a Linux desktop may record that animations are off, and reports
 * reduced motion if any of them says so. The checks run in order and stop at the first yes, so the
 * gsettings process starts only when neither file has answered.
 */
#include "Movimento.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace {

bool GtkSenzaAnimazioni(const QString& configurazione)
{
    // GTK 3 and 4 keep separate files; a false in either counts. A missing file or key gives an
    // invalid value and is skipped.
    for (const char* versione : {"gtk-3.0", "gtk-4.0"}) {
        const QSettings gtk(QDir(configurazione).filePath(QStringLiteral("%1/settings.ini").arg(QLatin1String(versione))),
                            QSettings::IniFormat);
        const QVariant animazioni = gtk.value(QStringLiteral("Settings/gtk-enable-animations"));
        if (animazioni.isValid() && !animazioni.toBool())
            return true;
    }
    return false;
}

bool KdeIstantaneo(const QString& configurazione)
{
    const QSettings kde(QDir(configurazione).filePath(QStringLiteral("kdeglobals")), QSettings::IniFormat);
    const QVariant fattore = kde.value(QStringLiteral("KDE/AnimationDurationFactor"));
    // Only a factor of exactly 0 means instant; any other value, or none, leaves motion on.
    return fattore.isValid() && fattore.toDouble() == 0;
}

// GNOME keeps the switch in its own settings database, which only gsettings reads.
bool GnomeSenzaAnimazioni()
{
    if (!qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME"), Qt::CaseInsensitive))
        return false;
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (gsettings.isEmpty())
        return false;
    QProcess lettura;
    lettura.start(gsettings, {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                              QStringLiteral("enable-animations")});
    // At most half a second of waiting; a slow or hung gsettings is killed and taken as no answer.
    if (!lettura.waitForFinished(500)) {
        lettura.kill();
        lettura.waitForFinished(100);
        return false;
    }
    // gsettings prints the value followed by a newline; trimming leaves just true or false.
    return lettura.readAllStandardOutput().trimmed() == "false";
}

} // namespace

bool MovimentoRidotto()
{
    const QString configurazione = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return GtkSenzaAnimazioni(configurazione) || KdeIstantaneo(configurazione) || GnomeSenzaAnimazioni();
}
