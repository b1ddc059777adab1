#pragma once

#include <QHash>
#include <QString>

// Splits a variables text ("&name=value&...") into its values, each URL-decoded ("%xx" escapes as
// UTF-8 bytes, "+" as a space; bytes that are not UTF-8 kept as fileNameFromBytes keeps them). Pairs without "=" and empty names are skipped; a later value of the
// same name wins.
QHash<QString, QString> parseFlashVars(const QString &vars);
