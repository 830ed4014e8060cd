#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "Unit5.h"

int main(int argc, char* argv[])
{
    QApplication applicazione(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Numerello!"));
    // Ties the window to its installed desktop entry and icon, where they are installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.numerello.Numerello"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.numerello.Numerello")));

    // A top-level window: it has its own task-bar button.
    TForm5 Form5;
    if (const QScreen* schermo = Form5.screen())
        Form5.move(schermo->availableGeometry().center() - Form5.rect().center());
    Form5.show();
    return QApplication::exec();
}
