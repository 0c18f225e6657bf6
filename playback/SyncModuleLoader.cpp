// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncModuleLoader.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstring>
#include <mutex>

namespace {

const QString kNoModule = QStringLiteral("자동 맞춤 모듈(%1)을 쓸 수 없습니다").arg(QLatin1String(kSyncModuleFile));

// The folder of the running program: where a build keeps the module beside it, and where the
// installed module's folder is found from.
QString programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace

SyncModuleLoader::AutoSyncFunction SyncModuleLoader::loadFrom(const QString &path, QString *why)
{
    *why = kNoModule;
    // Only a regular file is loaded: no device, pipe or folder by that name.
    if (!QFileInfo(path).isFile())
        return nullptr;
    void *library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qWarning("the sync module %s could not be loaded: %s", qPrintable(path), dlerror());
        return nullptr;
    }
    auto entryOf = reinterpret_cast<SyncModuleEntryFunction>(dlsym(library, kSyncModuleSymbol));
    const SyncModuleEntry *entry = entryOf ? entryOf() : nullptr;
    // A module of another version may lay out its types otherwise: only this version's is used.
    if (!entry || !entry->version || std::strcmp(entry->version, ORB_VERSION) != 0 || !entry->run) {
        qWarning("%s is not the sync module of this version (%s)", qPrintable(path), ORB_VERSION);
        dlclose(library);
        return nullptr;
    }
    why->clear();
    return entry->run;  // the library stays loaded for as long as the process runs
}

SyncModuleLoader::AutoSyncFunction SyncModuleLoader::autoSync(QString *why)
{
    static std::once_flag once;
    static AutoSyncFunction function = nullptr;
    static QString failure;
    std::call_once(once, [] {
        const QString folder = programFolder();
        const QString name = QLatin1String(kSyncModuleFile);
        for (const QString &path : {folder + QLatin1Char('/') + name,
                                    folder + QStringLiteral("/" ORB_MODULE_DIR_FROM_BIN "/") + name}) {
            if (QFileInfo(path).exists()) {
                function = loadFrom(path, &failure);
                return;
            }
        }
        failure = kNoModule;
        qWarning("no sync module (%s) beside the program or in " ORB_MODULE_DIR_FROM_BIN, kSyncModuleFile);
    });
    *why = failure;
    return function;
}
