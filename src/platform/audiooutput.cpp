#include "audiooutput.h"

namespace {

QByteArray &chosen()
{
    static QByteArray name;
    return name;
}

} // namespace

QByteArray ChosenAudioOutput()
{
    return chosen();
}

void NoteOpenedAudioOutput(const QByteArray &name)
{
    if (chosen().isEmpty())
        chosen() = name;
}

void ResetAudioOutputChoice()
{
    chosen().clear();
}
