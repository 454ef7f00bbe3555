// The program's fixed texts: the captions that name people and addresses, and the data
// that identifies the executable. The person in the portrait is fictional, and the
// addresses use the reserved .example domain.
#pragma once

#include <QStringView>

namespace settings {

inline constexpr QStringView MemorialCaption =
    u"In loving memory of Elena Marsh, who taught us to count on each other";
inline constexpr QStringView PortraitCaption = u"Elena Marsh";
inline constexpr QStringView MakerWebAddress = u"http://www.korvantis.example/";
inline constexpr QStringView MakerEmailAddress = u"quillory@korvantis.example";
inline constexpr QStringView AboutCredit = u"by Quillory";

// The program's title; no window shows it.
inline constexpr QStringView ApplicationTitle = u"VRN Calculator";

} // namespace settings
