#pragma once

#include <QFile>

namespace vantor::test {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1.
inline long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').front().toLong();
    return -1;
}

// The process's peak resident memory since the last reset, in KiB.
inline long peakResidentKiB() { return statusKiB("VmHWM"); }

// Starts counting the peak afresh from what is resident now.
inline void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// How far the peak rose while `work` ran, in KiB.
template <typename Work>
long peakRiseKiB(Work &&work)
{
    resetPeakResident();
    const long before = peakResidentKiB();
    work();
    return peakResidentKiB() - before;
}

} // namespace vantor::test
