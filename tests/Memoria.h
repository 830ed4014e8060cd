#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// One line of this process's memory as the kernel counts it, in KiB ("VmRSS": resident
// now, "VmHWM": the most it was); -1 where it cannot be read.
inline long Memoria(const char* voce)
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray chiave = QByteArray(voce) + ':';
    for (const QByteArray& riga : stato.readAll().split('\n')) {
        if (riga.startsWith(chiave))
            return riga.mid(chiave.size()).trimmed().split(' ').front().toLong();
    }
    return -1;
}
