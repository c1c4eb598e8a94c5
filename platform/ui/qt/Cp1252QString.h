#pragma once

#include <QString>

#include "platform/text/Text.h"

namespace platform::qt {

// Every byte becomes its code page 1252 character, so that every text comes back unchanged.
QString toQString(const Text& text);

// The text is first composed as Unicode composes it (NFC), so that a letter followed by a
// combining accent becomes the accented letter. Then every character becomes its code page
// 1252 byte; a character that the code page lacks becomes '?', one for each character, however
// many UTF-16 units it takes.
Text toText(QStringView text);

}  // namespace platform::qt
