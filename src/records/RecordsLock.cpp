#include "records/RecordsLock.h"

#include <QString>
#include <QSysInfo>

namespace dorobera {

std::string RecordsLockPath(const std::string& programDir) {
    return programDir + "/dat/my.dat.lock";
}

RecordsLock::RecordsLock(const std::string& programDir)
    : lock_(QString::fromStdString(RecordsLockPath(programDir))) {
    // A game can stay open for days: only a holder that is gone makes its lock stale,
    // never the lock's age.
    lock_.setStaleLockTime(0);
}

bool RecordsLock::TryLock() {
    if (lock_.tryLock(0)) return true;
    return lock_.error() != QLockFile::LockFailedError;
}

std::string RecordsLock::HolderMessage() const {
    qint64 pid = 0;
    QString host;
    QString app;
    std::string holder;
    if (lock_.getLockInfo(&pid, &host, &app)) {
        holder = " (process " + std::to_string(pid);
        if (!host.isEmpty() && host != QSysInfo::machineHostName())
            holder += " on " + host.toStdString();
        holder += ")";
    }
    return "dorobera is already running on these records" + holder + ". Close it first.";
}

} // namespace dorobera
