/*
 * Gives the main window's playlist control its look: a saved-state bag of colours, the scroll bar
 * layout within the skin picture, and the SetScroller call. applyStartupAppearance runs these in a
 * fixed order. The saved state comes first, so the colour setters after it override what it
 * carried. The skin layout and picture are set before GUI, and SetScroller comes last with a
 * proportional thumb. A resize only repeats SetScroller, with a thumb of fixed length.
 */
#include "startupappearance.h"

#include "ctlPlayList.h"
#include "propertybag.h"

void ApplyScrollerSkin(ctlPlayList &list)
{
    // Only the control's own skin record is written here; the skin picture is set separately by
    // applyStartupAppearance, after this.
    ScrollerSkin &s = list.scrollerSkin();
    s.GUI_SSOzadjeNvrina = 13;
    s.GUI_SSOzadjeViBuna = 40;
    s.GUI_SSOzadjeX = 26;
    s.GUI_SSOzadjeY = 0;
    s.GUI_SSOzadjeXD = 26;
    s.GUI_SSOzadjeYD = 0;
    s.GUI_SSDrsnikOzadjeNvrina = 13;
    s.GUI_SSDrsnikOzadjeViBuna = 40;
    s.GUI_SSDrsnikOzadjeX = 65;
    s.GUI_SSDrsnikOzadjeY = 0;
    s.GUI_SSDrsnikOzadjeXD = 78;
    s.GUI_SSDrsnikOzadjeYD = 0;
    s.GUI_SSDrsnikGorNvrina = 13;
    s.GUI_SSDrsnikGorViBuna = 21;
    s.GUI_SSDrsnikGorX = 39;
    s.GUI_SSDrsnikGorY = 0;
    s.GUI_SSDrsnikGorXD = 52;
    s.GUI_SSDrsnikGorYD = 0;
    s.GUI_SSDrsnikDolNvrina = 13;
    s.GUI_SSDrsnikDolViBuna = 20;
    s.GUI_SSDrsnikDolX = 39;
    s.GUI_SSDrsnikDolY = 21;
    s.GUI_SSDrsnikDolXD = 52;
    s.GUI_SSDrsnikDolYD = 21;
    s.GUI_SSGorNvrina = 13;
    s.GUI_SSGorViBuna = 17;
    s.GUI_SSGorX = 0;
    s.GUI_SSGorY = 0;
    s.GUI_SSGorXD = 13;
    s.GUI_SSGorYD = 0;
    s.GUI_SSDolNvrina = 13;
    s.GUI_SSDolViBuna = 17;
    s.GUI_SSDolX = 0;
    s.GUI_SSDolY = 17;
    s.GUI_SSDolXD = 13;
    s.GUI_SSDolYD = 17;
    s.GUI_SSDrsnikMiniViBuna = 41;
    s.GUI_SSDrsnikScale = false;
    s.GUI_SSVednoKaQiang = true;
}

PropertyBag hostSavedState()
{
    PropertyBag bag;
    bag.writeColor(QStringLiteral("BackgroundColor"), 0xFFFFFF, 0xFEF5E9);
    bag.writeColor(QStringLiteral("BackgroundTimeColor"), 0xC0C0C0, 0xFAE2B7);
    bag.writeColor(QStringLiteral("PlayedTimeTextColor"), 0xE0E0E0, 0x0040C0);
    bag.writeColor(QStringLiteral("PlayedTitleTextColor"), 0xFFFFFF, 0x0040C0);
    bag.writeColor(QStringLiteral("PlayedBorderColor"), 0x404040, 0x0040C0);
    // An empty image, so the bag holds no background picture.
    bag.writePicture(QStringLiteral("BackgroundPicture"), QImage());
    bag.writeBool(QStringLiteral("CenterBackgroundPicture"), false, true);
    return bag;
}

namespace {

void callSetScroller(ctlPlayList &list, bool bScaleScroller)
{
    // The sizes are read back from the skin, so ApplyScrollerSkin must have run before either
    // caller.
    const ScrollerSkin &s = list.scrollerSkin();
    // Only the fourth argument differs between start-up (true) and resize (false).
    list.SetScroller(s.GUI_SSOzadjeNvrina, true, true, bScaleScroller, s.GUI_SSGorNvrina,
                     s.GUI_SSGorViBuna, s.GUI_SSDolNvrina, s.GUI_SSDolViBuna,
                     s.GUI_SSDrsnikMiniViBuna);
}

} // namespace

void applyStartupAppearance(ctlPlayList &list)
{
    // Read first: every setter below replaces a colour this bag may have set.
    list.readSavedState(hostSavedState());
    ApplyScrollerSkin(list);
    // A resource that cannot be loaded leaves a null QImage.
    list.scrollerSkin().PictureData = QImage(QStringLiteral(":/playlistview/scroller-skin.png"));
    list.setBackgroundColor(0xEFEFEF);
    list.setBackgroundTimeColor(0xC0C0C0);
    list.setPlayedBorderColor(0xFF8080);
    list.setPlayedTimeTextColor(0xFFFFFF);
    list.setPlayedTitleTextColor(0xFF8080);
    list.setSelectedBorderColor(0xC0C0C0);
    list.setSelectedTimeBackColor(0x400040);
    list.setSelectedTimeTextColor(0xFEF5E9);
    list.setSelectedTitleBackColor(0x400040);
    list.setSelectedTitleTextColor(0xFFFFFF);
    list.setTimeTextColor(0xFFFFFF);
    list.setTitleTextColor(0x000000);
    list.AlwaysShowScroller(true);
    // Comes after the skin layout and picture are in place, as the header's order requires.
    list.GUI();
    callSetScroller(list, true);
}

void setScrollerForResize(ctlPlayList &list)
{
    callSetScroller(list, false);
}
