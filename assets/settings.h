// The program's fixed texts: the captions that name people and addresses, and the data
// that identifies the executable. The person in the portrait is fictional, and the
// addresses use the reserved .example domain.
#pragma once

#include <QString>

namespace settings {

using namespace Qt::StringLiterals;

inline const QString MemorialCaption =
    u"In loving memory of Elena Marsh, who taught us to count on each other"_s;
inline const QString PortraitCaption = u"Elena Marsh"_s;
inline const QString MakerWebAddress = u"http://www.korvantis.example/"_s;
inline const QString MakerEmailAddress = u"quillory@korvantis.example"_s;
inline const QString AboutCredit = u"by Quillory"_s;

// The program's title; no window shows it.
inline const QString ApplicationTitle = u"VRN Calculator"_s;

} // namespace settings
