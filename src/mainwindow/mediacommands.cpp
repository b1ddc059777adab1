#include "mediacommands.h"

#include "nextitem.h"
#include "playlistfile.h"

#include <QDir>
#include <QUrl>

MediaAction mediaActionFor(MediaCommand command, MovieState state)
{
    switch (state) {
    case MovieState::None:
        return command == MediaCommand::Pause ? MediaAction::None : MediaAction::StartList;
    case MovieState::Playing:
        return command == MediaCommand::Play ? MediaAction::None : MediaAction::Pause;
    case MovieState::Paused:
        return command == MediaCommand::Pause ? MediaAction::None : MediaAction::Resume;
    }
    return MediaAction::None;
}

int previousItem(int current, int count, int mode, const std::function<bool(int)> &playable)
{
    if (count < 1)
        return 0;
    const bool wraps = mode == NextItemRule::Repeat;
    // A current item beyond a list that was shortened comes after its last item. Each item is
    // looked at once at most (the current one last), so a list where nothing plays ends the search.
    int i = qBound(0, current, count + 1);
    for (int tried = 0; tried < count; ++tried) {
        if (--i < 1) {
            if (!wraps)
                return 0;
            i = count;
        }
        if (playable(i))
            return i;
    }
    return 0;
}

namespace {

bool isAddress(const QString &fileOrAddress)
{
    const QUrl url(fileOrAddress);
    // A one-letter scheme would be a drive letter, not an address.
    return url.isValid() && url.scheme().size() > 1;
}

} // namespace

QString mediaTitleOf(const QString &fileOrAddress)
{
    const QString path = isAddress(fileOrAddress) ? QUrl(fileOrAddress).path() : fileOrAddress;
    const QString title = FileTitleOf(path);
    if (!title.isEmpty())
        return title;
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return name.isEmpty() ? fileOrAddress : name;
}

QString mediaUrlOf(const QString &fileOrAddress)
{
    if (fileOrAddress.isEmpty() || isAddress(fileOrAddress))
        return fileOrAddress;
    return QString::fromLatin1(QUrl::fromLocalFile(QDir::cleanPath(QDir::current().absoluteFilePath(fileOrAddress)))
                                   .toEncoded());
}
