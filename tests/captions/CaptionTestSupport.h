// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CaptionTable.h"
#include "SamiReader.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>

#include <utility>

// A table's entries 1..N as (start, text) pairs, for comparing whole tables at once.
using Entries = QList<std::pair<qint32, QByteArray>>;
// Start-time failures as (line, span) pairs.
using StartErrors = QList<std::pair<qsizetype, QByteArray>>;

Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(StartErrors)

inline Entries entriesOf(const CaptionTable &table)
{
    Entries entries;
    for (int slot = 1; slot <= table.count(); ++slot)
        entries.append({table.start(slot), table.text(slot).toByteArray()});
    return entries;
}

inline StartErrors errorsOf(const CaptionReadResult &result)
{
    StartErrors errors;
    for (const CaptionStartError &e : result.errors)
        errors.append({e.line, e.span});
    return errors;
}
