/*
 * Keeps the first reported audio output in a function-local static; later reports are ignored
 * until it is reset.
 */
#include "audiooutput.h"

namespace {

QByteArray &chosen()
{
    static QByteArray name;
    return name;
}

} // namespace

QByteArray chosenAudioOutput()
{
    return chosen();
}

void noteOpenedAudioOutput(const QByteArray &name)
{
    if (chosen().isEmpty())
        chosen() = name;
}

void resetAudioOutputChoice()
{
    chosen().clear();
}
