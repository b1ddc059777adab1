#include "naturalorder.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

namespace {

QLocale collationLocale()
{
    // The C locale names no collation, and Qt then compares code points and ignores numeric mode.
    // English collates in the common Unicode order that the other locales tailor.
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : locale;
}

} // namespace

QCollator naturalCollator()
{
    QCollator collator(collationLocale());
    collator.setNumericMode(true);
    return collator;
}

std::vector<int> naturalOrder(const QStringList &names, const std::atomic<bool> &cancel)
{
    const QCollator collator = naturalCollator();
    // Sort keys are built once per name; comparing strings through the collator in the sort
    // would build them again for every comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(names.size()));
    for (const QString &name : names) {
        if (cancel.load(std::memory_order_relaxed))
            return {};
        keys.push_back(collator.sortKey(name));
    }
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return c != 0 ? c < 0 : names[a] < names[b];
    });
    return order;
}
