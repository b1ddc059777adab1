#pragma once

#include <QCollator>
#include <QStringList>
#include <atomic>
#include <vector>

// The order a desktop file manager shows names in: the user's collation, with runs of digits
// compared by their value ("clip 9" before "clip 10").
QCollator naturalCollator();

// The natural order of `names`, as indexes into it: the order of naturalCollator(), and names it
// finds equal ("clip 01", "clip 1") in code-point order. Pure; safe on any thread. Returns an
// empty order once `cancel` is set.
std::vector<int> naturalOrder(const QStringList &names, const std::atomic<bool> &cancel);
