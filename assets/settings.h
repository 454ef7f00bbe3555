// The program's fixed texts: the captions that name people and addresses, and the data
// that identifies the executable. The person in the portrait is fictional, and the
// addresses use the reserved .example domain.
#pragma once

#include <QString>

namespace settings {

inline const QString MemorialCaption =
    u"In loving memory of Elena Marsh, who taught us to count on each other"_qs;
inline const QString PortraitCaption = u"Elena Marsh"_qs;
inline const QString MakerWebAddress = u"http://www.korvantis.example/"_qs;
inline const QString MakerEmailAddress = u"quillory@korvantis.example"_qs;
inline const QString AboutCredit = u"by Quillory"_qs;

// The program's title; no window shows it.
inline const QString ApplicationTitle = u"VRN Calculator"_qs;

} // namespace settings
