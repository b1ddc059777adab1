// The appearance properties and the saved state. Rows are drawn from the templates whenever they
// are painted, so a colour set here reaches every row that shows the colour's style at once, and
// setting it costs the same for any length of list.
#include "ctlPlayList.h"

#include "propertybag.h"

namespace {

// One entry per colour property, so that readSavedState and writeSavedState walk the same table
// and cannot disagree on a key, a default or the order of the colours.
struct ColorProperty
{
    // Key in the property bag, turned into a QString with QLatin1String when read or written.
    const char *name;
    // Used when reading, for a key the bag lacks, and handed to writeColor when writing.
    quint32 defaultValue;
    // The getter that writeSavedState calls to fetch the value it stores.
    quint32 (ctlPlayList::*get)() const;
    // The setter that readSavedState calls, so a loaded colour also repaints like one set by the
    // host.
    void (ctlPlayList::*set)(quint32);
};

// In the order the saved state is read and written.
const ColorProperty kColorProperties[] = {
    {"BackgroundColor", 0xFEF5E9, &ctlPlayList::BackgroundColor, &ctlPlayList::setBackgroundColor},
    {"SelectedBorderColor", 0x8A6544, &ctlPlayList::SelectedBorderColor,
     &ctlPlayList::setSelectedBorderColor},
    {"SelectedTitleBackColor", 0xC89248, &ctlPlayList::SelectedTitleBackColor,
     &ctlPlayList::setSelectedTitleBackColor},
    {"SelectedTimeBackColor", 0xA76D46, &ctlPlayList::SelectedTimeBackColor,
     &ctlPlayList::setSelectedTimeBackColor},
    {"BackgroundTimeColor", 0xFAE2B7, &ctlPlayList::BackgroundTimeColor,
     &ctlPlayList::setBackgroundTimeColor},
    {"TimeTextColor", 0xA76D46, &ctlPlayList::TimeTextColor, &ctlPlayList::setTimeTextColor},
    {"TitleTextColor", 0xA76D46, &ctlPlayList::TitleTextColor, &ctlPlayList::setTitleTextColor},
    {"SelectedTitleTextColor", 0xFAE2B7, &ctlPlayList::SelectedTitleTextColor,
     &ctlPlayList::setSelectedTitleTextColor},
    {"SelectedTimeTextColor", 0xFEF5E9, &ctlPlayList::SelectedTimeTextColor,
     &ctlPlayList::setSelectedTimeTextColor},
    {"PlayedTimeTextColor", 0x0040C0, &ctlPlayList::PlayedTimeTextColor,
     &ctlPlayList::setPlayedTimeTextColor},
    {"PlayedTitleTextColor", 0x0040C0, &ctlPlayList::PlayedTitleTextColor,
     &ctlPlayList::setPlayedTitleTextColor},
    {"PlayedBorderColor", 0x0040C0, &ctlPlayList::PlayedBorderColor,
     &ctlPlayList::setPlayedBorderColor},
};

// Keys of the picture and its three placement flags, which are read and written after every
// colour.
const QString kBackgroundPictureName = QStringLiteral("BackgroundPicture");
const QString kCenterName = QStringLiteral("CenterBackgroundPicture");
const QString kStretchName = QStringLiteral("StretchBackgroundPicture");
const QString kLockName = QStringLiteral("LockBackgroundPicture");
// These defaults are passed both to readBool and to writeBool, so a read and a write of the same
// flag agree.
constexpr bool kCenterDefault = true;
constexpr bool kStretchDefault = false;
constexpr bool kLockDefault = false;

} // namespace

// The background colour and the picture settings repaint through repaintSurfaces, while the row
// colours below only repaint the rows.
void ctlPlayList::setBackgroundColor(quint32 c)
{
    m_templates.PicOzadjeBackColor = c;
    repaintSurfaces();
}

// The title and the lblZongevilka0 label of a plain row share one colour. The getter reads lblIme0
// alone, so both fields must always be set together.
void ctlPlayList::setTitleTextColor(quint32 c)
{
    m_templates.lblIme0.color = c;
    m_templates.lblZongevilka0.color = c;
    repaintRows();
}

void ctlPlayList::setTimeTextColor(quint32 c)
{
    m_templates.lblBaos0.color = c;
    repaintRows();
}

void ctlPlayList::setBackgroundTimeColor(quint32 c)
{
    m_templates.shpBaos0Fill = c;
    repaintRows();
}

// As with the plain style, the A-style title and lblZongevilkaA labels get the same colour.
void ctlPlayList::setSelectedTitleTextColor(quint32 c)
{
    m_templates.lblImeA.color = c;
    m_templates.lblZongevilkaA.color = c;
    repaintRows();
}

void ctlPlayList::setSelectedTimeTextColor(quint32 c)
{
    m_templates.lblBaosA.color = c;
    repaintRows();
}

void ctlPlayList::setSelectedTitleBackColor(quint32 c)
{
    m_templates.shpOzadje0Fill = c;
    repaintRows();
}

void ctlPlayList::setSelectedTimeBackColor(quint32 c)
{
    m_templates.shpBaosAFill = c;
    repaintRows();
}

void ctlPlayList::setSelectedBorderColor(quint32 c)
{
    m_templates.shpOzadje0Border = c;
    repaintRows();
}

// The B-style title and lblZongevilkaB labels also share one colour, read back from lblImeB.
void ctlPlayList::setPlayedTitleTextColor(quint32 c)
{
    m_templates.lblImeB.color = c;
    m_templates.lblZongevilkaB.color = c;
    repaintRows();
}

void ctlPlayList::setPlayedTimeTextColor(quint32 c)
{
    m_templates.lblBaosB.color = c;
    repaintRows();
}

void ctlPlayList::setPlayedBorderColor(quint32 c)
{
    m_templates.shpBaosBBorder = c;
    repaintRows();
}

void ctlPlayList::setBackgroundPicture(const QImage &P)
{
    m_background.imgPicture = P;
    repaintSurfaces();
}

void ctlPlayList::setCenterBackgroundPicture(bool v)
{
    m_background.center = v;
    repaintSurfaces();
}

void ctlPlayList::setStretchBackgroundPicture(bool v)
{
    m_background.stretch = v;
    repaintSurfaces();
}

void ctlPlayList::setLockBackgroundPicture(bool v)
{
    m_background.lock = v;
    // The control's own surface does not depend on the lock.
    repaintRows();
}

// Each setter asks for its own repaint. Loading a state therefore requests one repaint per value,
// in the table's order and then the picture, centre, stretch and lock.
void ctlPlayList::readSavedState(const PropertyBag &bag)
{
    for (const ColorProperty &p : kColorProperties)
        (this->*p.set)(bag.readColor(QLatin1String(p.name), p.defaultValue));
    setBackgroundPicture(bag.readPicture(kBackgroundPictureName));
    setCenterBackgroundPicture(bag.readBool(kCenterName, kCenterDefault));
    setStretchBackgroundPicture(bag.readBool(kStretchName, kStretchDefault));
    setLockBackgroundPicture(bag.readBool(kLockName, kLockDefault));
}

// Reads every value through its public getter, so the written value is exactly what a host would
// see.
void ctlPlayList::writeSavedState(PropertyBag &bag) const
{
    for (const ColorProperty &p : kColorProperties)
        bag.writeColor(QLatin1String(p.name), (this->*p.get)(), p.defaultValue);
    // writePicture is given no default, unlike the colours and flags, so the picture is written
    // even when it is null.
    bag.writePicture(kBackgroundPictureName, BackgroundPicture());
    bag.writeBool(kCenterName, CenterBackgroundPicture(), kCenterDefault);
    bag.writeBool(kStretchName, StretchBackgroundPicture(), kStretchDefault);
    bag.writeBool(kLockName, LockBackgroundPicture(), kLockDefault);
}
