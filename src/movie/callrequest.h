#pragma once

#include <QString>
#include <optional>

// Reads a "state" report out of a call request of the player component, by these exact steps
// (positions count from 1): p1 = the first "<string>"; p2 = the first "</number>" after p1; the
// text from p1 up to p2, with every "<string>" removed, is split at "</string><number>"; the first
// field must be "state" and a second field must exist. Returns that second field (the state number
// as sent), or nothing when the request is not such a report.
std::optional<QString> parseStateReport(const QString &request);

// The state field as a number, converted the locale-aware way with blanks allowed around it;
// nothing when it is not a number.
std::optional<double> stateValue(const QString &field);
